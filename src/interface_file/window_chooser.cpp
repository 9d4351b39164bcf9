// frmOpen, the window chooser, and the skin pictures that frame it.
#include "interface_file/window_chooser.h"

#include "base/dialog_font.h"
#include "base/log.h"

#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QWindow>

#include <algorithm>

namespace panecraft {

namespace {

constexpr QSize kChooserSize(239, 326);
constexpr QRgb kChooserBackground = qRgb(253, 253, 253);

struct LabelPlace
{
    const char *text;
    QPoint place;
    Qt::Key key; // with Alt, the label's key
};

// "All", "None" and "Invert", in the order selectWindows numbers them.
constexpr std::array<LabelPlace, 3> kSelectLabels = {{
    {"All", {68, 246}, Qt::Key_A},
    {"None", {87, 246}, Qt::Key_N},
    {"Invert", {121, 246}, Qt::Key_I},
}};

void setLabelColour(QLabel *label, const QColor &colour, bool underline)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    QFont font = label->font();
    font.setUnderline(underline);
    label->setFont(font);
}

QLabel *fittedLabel(const QString &text, QPoint place, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->move(place);
    label->adjustSize();
    return label;
}

} // namespace

// --- SkinPicture ---

SkinPicture::SkinPicture(const QString &resourcePath, QSize ownSize, QWidget *parent)
    : QWidget(parent)
    , m_path(resourcePath)
    , m_ownSize(ownSize)
{
    resize(ownSize);
}

void SkinPicture::setPicture(const QString &resourcePath)
{
    if (resourcePath == m_path)
        return;
    m_path = resourcePath;
    m_rendered = QImage();
    update();
}

void SkinPicture::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QSize wanted = (QSizeF(size()) * ratio).toSize();
    if (m_rendered.size() != wanted) {
        // Rendering at the laid-out size keeps stretched edges and the outer line crisp.
        QImageReader reader(m_path);
        reader.setScaledSize(wanted);
        m_rendered = reader.read();
        m_rendered.setDevicePixelRatio(ratio);
    }
    if (m_rendered.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_rendered);
}

void drawThemedForm(QWidget &form, const SkinPictures &imgWin, const Log &log)
{
    log.writeLog(QStringLiteral("Function Called:  drawThemedForm:  Form= ") + form.objectName());
    std::array<QSize, kSkinPieceCount> own{};
    for (std::size_t i = 0; i < imgWin.size(); ++i)
        own[i] = imgWin[i] ? imgWin[i]->ownSize() : QSize(0, 0);
    const std::array<QRect, kSkinPieceCount> places = themedFrameLayout(form.size(), own);
    for (std::size_t i = 0; i < imgWin.size(); ++i) {
        if (imgWin[i])
            imgWin[i]->setGeometry(places[i]);
    }
}

// --- frmOpen ---

frmOpen::frmOpen(const Log &log, WindowLoader loader, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_loader(std::move(loader))
{
    setObjectName(QStringLiteral("frmOpen"));
    setFixedSize(kChooserSize);
    setFont(tahoma());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(kChooserBackground));
    setPalette(palette);
    // Moves over the background reset the select labels even with no mouse button held.
    setMouseTracking(true);

    buildControls();
    drawThemedForm(*this, m_imgWin, log);
}

void frmOpen::buildControls()
{
    // The frame first, so everything else stands above it.
    const std::array<QSize, kSkinPieceCount> own = skinOwnSizes();
    for (int i = 0; i < kSkinPieceCount; ++i) {
        auto *picture = new SkinPicture(skinPicturePath(i), own[std::size_t(i)], this);
        picture->setObjectName(QStringLiteral("imgWin%1").arg(i));
        picture->setMouseTracking(true); // passes moves on to the background
        m_imgWin[std::size_t(i)] = picture;
    }

    // Labels ignore presses and moves, so the heading and "Select:" act as background: a press
    // there drags the dialog, a move there puts the select labels out (given mouse tracking,
    // without which Qt drops the moves instead of passing them on).
    m_lblTop =
        fittedLabel(QStringLiteral("Select which windows you want to load."), {20, 23}, this);
    m_lblTop->setObjectName(QStringLiteral("lblTop"));
    m_lblTop->setMouseTracking(true);

    m_lstWindows = new QListWidget(this);
    m_lstWindows->setObjectName(QStringLiteral("lstWindows"));
    m_lstWindows->setGeometry(24, 45, 183, 199);
    m_lstWindows->setAttribute(Qt::WA_NoMousePropagation);
    connect(m_lstWindows, &QListWidget::itemChanged, this, &frmOpen::updateOpenButton);

    m_lblSelectTitle = fittedLabel(QStringLiteral("Select:"), {26, 246}, this);
    m_lblSelectTitle->setObjectName(QStringLiteral("lblSelectTitle"));
    m_lblSelectTitle->setMouseTracking(true);

    for (std::size_t i = 0; i < kSelectLabels.size(); ++i) {
        QLabel *label =
            fittedLabel(QString::fromLatin1(kSelectLabels[i].text), kSelectLabels[i].place, this);
        label->setObjectName(QStringLiteral("lblSelect%1").arg(i + 1));
        label->setMouseTracking(true);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        m_lblSelect[i] = label;
        // The labels are links for the mouse; Alt and their first letter reach them from the
        // keyboard, as the buttons' mnemonics do.
        auto *shortcut = new QShortcut(QKeySequence(Qt::ALT | kSelectLabels[i].key), this);
        connect(shortcut, &QShortcut::activated, this, [this, i] { selectWindows(int(i) + 1); });
        label->setToolTip(shortcut->key().toString(QKeySequence::NativeText));
    }
    resetSelectLabels();

    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setGeometry(25, 283, 71, 24);
    m_cmdCancel->setAttribute(Qt::WA_NoMousePropagation);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    m_cmdOpen = new QPushButton(QStringLiteral("&Open"), this);
    m_cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    m_cmdOpen->setGeometry(134, 283, 71, 24);
    m_cmdOpen->setDefault(true);
    m_cmdOpen->setEnabled(false);
    m_cmdOpen->setAttribute(Qt::WA_NoMousePropagation); // no drag from it, enabled or not
    connect(m_cmdOpen, &QPushButton::clicked, this, &frmOpen::openChosenWindows);
}

QLabel *frmOpen::lblSelect(int index) const
{
    if (index < 1 || index > int(m_lblSelect.size()))
        return nullptr;
    return m_lblSelect[std::size_t(index - 1)];
}

SkinPicture *frmOpen::imgWin(int index) const
{
    if (index < 0 || index >= kSkinPieceCount)
        return nullptr;
    return m_imgWin[std::size_t(index)];
}

void frmOpen::addWindowEntry(const QString &windowId)
{
    auto *item = new QListWidgetItem(windowId);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    m_lstWindows->addItem(item);
}

void frmOpen::addWindowEntries(const QStringList &windowIds)
{
    for (const QString &id : windowIds)
        addWindowEntry(id);
}

bool frmOpen::anyWindowChecked() const
{
    for (int row = 0; row < m_lstWindows->count(); ++row) {
        if (m_lstWindows->item(row)->checkState() == Qt::Checked)
            return true;
    }
    return false;
}

QStringList frmOpen::checkedWindows() const
{
    QStringList ids;
    for (int row = 0; row < m_lstWindows->count(); ++row) {
        const QListWidgetItem *item = m_lstWindows->item(row);
        if (item->checkState() == Qt::Checked)
            ids << item->text();
    }
    return ids;
}

void frmOpen::selectWindows(int which)
{
    if (which < 1 || which > 3)
        return;
    for (int row = 0; row < m_lstWindows->count(); ++row) {
        QListWidgetItem *item = m_lstWindows->item(row);
        const bool ticked = item->checkState() == Qt::Checked;
        const bool tick = which == 1 || (which == 3 && !ticked);
        item->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
    }
    if (m_lstWindows->count() > 0)
        m_lstWindows->setCurrentRow(0);
    // Also when nothing changed (an empty list emits nothing).
    updateOpenButton();
}

void frmOpen::updateOpenButton()
{
    m_cmdOpen->setEnabled(anyWindowChecked());
}

void frmOpen::resetSelectLabels()
{
    for (QLabel *label : m_lblSelect)
        setLabelColour(label, selectRestColour(), false);
}

void frmOpen::highlightSelectLabel(int index)
{
    resetSelectLabels();
    if (QLabel *label = lblSelect(index))
        setLabelColour(label, selectHoverColour(), true);
}

bool frmOpen::eventFilter(QObject *watched, QEvent *event)
{
    const auto found = std::find(m_lblSelect.begin(), m_lblSelect.end(), watched);
    if (found == m_lblSelect.end())
        return QDialog::eventFilter(watched, event);
    const int index = int(found - m_lblSelect.begin()) + 1;
    QLabel *label = *found;

    switch (event->type()) {
    case QEvent::MouseMove:
        highlightSelectLabel(index);
        return true; // not on to the background, which would reset it again
    case QEvent::Leave:
        // Leaving towards the list or a button would otherwise leave it lit.
        resetSelectLabels();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true; // a link, not a handle to drag the dialog by
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            label->rect().contains(mouse->position().toPoint()))
            selectWindows(index);
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void frmOpen::beginDrag(const QPoint &globalPos)
{
    QWindow *window = windowHandle();
    if (window && window->startSystemMove())
        return;
    // The platform will not move it (offscreen, some compositors): follow the mouse ourselves.
    m_dragging = true;
    m_dragOffset = globalPos - pos();
}

void frmOpen::mousePressEvent(QMouseEvent *event)
{
    // Reaches here from the background, the heading, "Select:" and the skin pictures; the
    // list, the buttons and the select labels keep their presses.
    if (event->button() == Qt::LeftButton)
        beginDrag(event->globalPosition().toPoint());
    event->accept();
}

void frmOpen::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        event->accept();
        return;
    }
    resetSelectLabels();
    event->accept();
}

void frmOpen::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    event->accept();
}

void frmOpen::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // The skin pieces on the right and at the bottom stand one pixel in; the outer line that
    // closes the frame there is ours.
    QPainter painter(this);
    painter.setPen(QColor::fromRgb(QRgb(kSkinOuterLineRgb)));
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.drawLine(right, 0, right, bottom);
    painter.drawLine(0, bottom, right, bottom);
}

void frmOpen::openChosenWindows()
{
    if (checkedWindows().isEmpty())
        return;
    hide();
    for (int row = 0; row < m_lstWindows->count(); ++row) {
        const QListWidgetItem *item = m_lstWindows->item(row);
        if (m_loader && item->checkState() == Qt::Checked)
            m_loader(sFile, item->text(), row);
    }
    accept();
}

} // namespace panecraft
