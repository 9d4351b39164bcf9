// frmPreview, its frame and its controls.
#include "preview/preview_window.h"

#include "base/dialog_font.h"
#include "base/log.h"
#include "designer/design_window.h"
#include "designer/drawn_controls.h"
#include "interface_file/window_chooser.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScreen>

#include <memory>
#include <span>

namespace panecraft {

namespace {

using enum ControlType;

constexpr const char *kCaptionFamily = "Courier New";
constexpr const char *kCaptionFallbackFamily = "Liberation Mono";

QColor previewBackground()
{
    return QColor::fromRgb(QRgb(kPreviewBackgroundRgb));
}

// Check boxes and radios stand on the preview's own colour: they fill their background with
// the button colour, which their layer sets to that colour (onPreviewBackgroundLayer).
bool standsOnPreviewBackground(ControlType type)
{
    return type == CheckBox || type == Radio;
}

QWidget *onPreviewBackground(QWidget *control)
{
    control->setAutoFillBackground(true);
    return control;
}

// A layer's palette is handed to its controls once, rather than each control's own being
// resolved and handed on.
void onPreviewBackgroundLayer(QWidget *layer)
{
    QPalette palette = layer->palette();
    palette.setColor(QPalette::Button, previewBackground());
    layer->setPalette(palette);
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(false); // transparent: the frame or the background shows
    return label;
}

// The preview's control of a kind, showing `text`; nullptr for the kinds it does not show.
// Unlike the design surface's controls these take input: trying them is what the preview is for.
QWidget *makePreviewControl(ControlType type, const QString &text, QWidget *parent)
{
    QWidget *control = nullptr;
    switch (type) {
    case Button:
        control = new QPushButton(text, parent);
        break;
    case Edit:
        control = new QLineEdit(text, parent);
        break;
    case ListBox:
        control = new PreviewListBox(parent);
        break;
    case CheckBox:
        control = onPreviewBackground(new QCheckBox(text, parent));
        break;
    case Static:
        control = plainLabel(text, parent);
        break;
    case Radio:
        control = onPreviewBackground(new QRadioButton(text, parent));
        break;
    default:
        return nullptr;
    }
    control->setObjectName(QLatin1StringView(controlInfo(type).arrayName));
    return control; // in the dialog font of its layer
}

// How many controls a layer of the preview holds. Qt paints a widget's children by recursing
// once per child, and tens of thousands of controls side by side on the form overflowed the
// stack; a layer bounds that depth, and the layers themselves are few.
constexpr qsizetype kLayerSize = 512;

constexpr const char *kLayerName = "previewLayer";

// The area a layer's controls cover, joined in halves, so that each union meets regions of
// about its own size.
QRegion coveredArea(std::span<const QRect> rects)
{
    if (rects.empty())
        return {};
    if (rects.size() == 1)
        return QRegion(rects.front());
    const std::size_t half = rects.size() / 2;
    return coveredArea(rects.first(half)).united(coveredArea(rects.subspan(half)));
}

} // namespace

QFont previewCaptionFont()
{
    QFont font(QString::fromLatin1(kCaptionFamily));
    font.setFamilies(
        {QString::fromLatin1(kCaptionFamily), QString::fromLatin1(kCaptionFallbackFamily)});
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

std::optional<PreviewItem> previewItemOf(const QWidget *drawnControl)
{
    if (!isDrawnControl(drawnControl) || drawnControl->isHidden())
        return std::nullopt;
    return PreviewItem{drawnControlType(drawnControl), elementIndex(drawnControl),
                       toPreviewRect(drawnControl->geometry()), drawnText(drawnControl)};
}

// --- PreviewListBox ---

// A scroll area's own frame and focus; its viewport, filled with the base colour, would cover
// exactly the frame's contents.
PreviewListBox::PreviewListBox(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
}

void PreviewListBox::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect inside = contentsRect();
    if (inside.isEmpty())
        return;
    painter.setBrushOrigin(inside.topLeft()); // where the viewport's own would be
    painter.fillRect(inside, palette().brush(QPalette::Base));
}

// --- frmPreview ---

frmPreview::frmPreview(const Log &log, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , m_log(log)
{
    setObjectName(QStringLiteral("frmPreview"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, previewBackground());
    setPalette(palette);

    static constexpr std::array<const char *, kPreviewPieceCount> kNames = {
        "imgNW", "imgNE", "imgSW", "imgSE",    "imgW",
        "imgE",  "imgN",  "imgS",  "imgTitle", "imgTitleLogo",
    };
    const std::array<QSize, kPreviewPieceCount> own = previewOwnSizes();
    for (int i = 0; i < kPreviewPieceCount; ++i) {
        const auto piece = PreviewPiece(i);
        auto *picture = new SkinPicture(previewPicturePath(piece, true), own[std::size_t(i)], this);
        picture->setObjectName(QLatin1StringView(kNames[std::size_t(i)]));
        m_pictures[std::size_t(i)] = picture;
    }

    m_radios = new QButtonGroup(this);
    m_radios->setExclusive(true);

    m_lblTitleCaption = plainLabel(QString(), this);
    m_lblTitleCaption->setObjectName(QStringLiteral("lblTitleCaption"));
    m_lblTitleCaption->setFont(previewCaptionFont());
    QPalette captionPalette = m_lblTitleCaption->palette();
    captionPalette.setColor(QPalette::WindowText,
                            QApplication::palette().color(QPalette::WindowText));
    m_lblTitleCaption->setPalette(captionPalette);
}

void frmPreview::loadFrom(const frmChild &window)
{
    std::vector<PreviewItem> items;
    for (const QPointer<QWidget> &control : window.controls()) {
        if (std::optional<PreviewItem> item = previewItemOf(control))
            items.push_back(*item);
    }
    load(window.size(), window.caption(), items);
}

void frmPreview::load(QSize outerSize, const QString &caption,
                      const std::vector<PreviewItem> &items)
{
    m_log.writeLog(QStringLiteral("Form Load:  frmPreview"));
    setFixedSize(outerSize);
    setWindowTitle(caption);
    m_lblTitleCaption->setText(caption);
    m_lblTitleCaption->adjustSize();
    // Without Courier New the caption is drawn in another face; say which.
    const QString family = QFontInfo(m_lblTitleCaption->font()).family();
    if (family != QLatin1StringView(kCaptionFamily))
        m_log.writeLog(QStringLiteral("    Caption font:  ") + family);

    drawPreviewFrame(*this, true);
    const QRect title = picture(PreviewPiece::Title)->geometry();
    iFrameTop = title.top() + title.height();
    iFrameLeft = picture(PreviewPiece::W)->width();
    redrawControls(items);
}

void frmPreview::redrawControls(const std::vector<PreviewItem> &items)
{
    // One label measures every static's caption.
    const QFont controlFont = tahoma();
    const std::unique_ptr<QWidget> probe(makePreviewControl(Static, QString(), nullptr));
    probe->setFont(controlFont);
    auto *measure = static_cast<QLabel *>(probe.get());
    const FitStaticCaption fitStatic = [measure](const QString &caption) {
        measure->setText(caption);
        return measure->sizeHint();
    };

    // The controls go into hidden layers in their order, each layer shown once it is full: a
    // control shown on a visible form would be laid out and noted for repainting on its own. A
    // layer holds either controls on the preview's colour or others, so that it can carry the
    // palette and the font for all of them.
    QWidget *layer = nullptr;
    bool layerOnBackground = false;
    for (const PreviewItem &control : layoutPreviewControls(items, m_frame, fitStatic)) {
        if (!previewRank(control.type))
            continue;
        const bool onBackground = standsOnPreviewBackground(control.type);
        if (!layer || layer->children().size() >= kLayerSize || onBackground != layerOnBackground) {
            if (layer)
                layer->show();
            layer = new QWidget(this);
            layer->setObjectName(QLatin1StringView(kLayerName));
            layer->setGeometry(rect());
            // Set once here rather than on each control: a font set on a widget is resolved
            // and handed to its children anew every time.
            layer->setFont(controlFont);
            if (onBackground)
                onPreviewBackgroundLayer(layer);
            layerOnBackground = onBackground;
            layer->hide();
        }
        addPreviewControl(control, layer);
    }
    if (layer)
        layer->show();
    m_layersMasked = false;
    if (isVisible())
        maskControlLayers();
}

void frmPreview::setVisible(bool visible)
{
    if (visible && !m_layersMasked)
        maskControlLayers();
    QDialog::setVisible(visible);
}

// Each layer's mask is the area its controls cover: a press anywhere else goes through the layer
// to the controls of the layers under it or to the form. Only presses and the pointer need it,
// so a preview that is only drawn (--render) never joins the areas.
void frmPreview::maskControlLayers()
{
    std::vector<QRect> covered;
    for (QObject *child : children()) {
        auto *layer = qobject_cast<QWidget *>(child);
        if (!isControlLayer(layer))
            continue;
        covered.clear();
        for (QObject *control : layer->children()) {
            if (control->isWidgetType())
                covered.push_back(static_cast<QWidget *>(control)->geometry());
        }
        // A mask of nothing would be no mask at all: a layer whose controls have no area
        // takes no presses.
        const QRegion area = coveredArea(covered);
        if (area.isEmpty())
            layer->setAttribute(Qt::WA_TransparentForMouseEvents);
        else
            layer->setMask(area);
    }
    m_layersMasked = true;
}

void frmPreview::addPreviewControl(const PreviewItem &control, QWidget *layer)
{
    QWidget *widget = makePreviewControl(control.type, control.text, layer);
    if (!widget)
        return;
    widget->setObjectName(widget->objectName() + QString::number(control.elementIndex));
    const PreviewRect &r = control.rect;
    widget->setGeometry(r.left, r.top, r.width, r.height);
    // The radios of the form are one group, whichever layer holds them, as they were when they
    // all stood on the form itself. An id of its own (the element index, unique among radios)
    // keeps adding to the group cheap.
    if (control.type == Radio)
        m_radios->addButton(static_cast<QRadioButton *>(widget), control.elementIndex);
    widget->show();
}

bool frmPreview::isControlLayer(const QWidget *widget) const
{
    return widget && widget->parentWidget() == this &&
           widget->objectName() == QLatin1StringView(kLayerName);
}

void frmPreview::mousePressEvent(QMouseEvent *event)
{
    // Presses that a control, a picture or a label leaves unhandled come up to the form as well;
    // only one on the bare background closes the preview.
    QWidget *at = childAt(event->position().toPoint());
    if (!at || isControlLayer(at))
        close();
    event->accept();
}

void drawPreviewFrame(frmPreview &form, bool withTitleBar)
{
    form.setUpdatesEnabled(false);
    std::array<QSize, kPreviewPieceCount> own{};
    for (int i = 0; i < kPreviewPieceCount; ++i)
        own[std::size_t(i)] = form.picture(PreviewPiece(i))->ownSize();
    const PreviewFrameLayout frame = previewFrameLayout(form.size(), own, withTitleBar);

    form.picture(PreviewPiece::NW)->setPicture(previewPicturePath(PreviewPiece::NW, withTitleBar));
    form.picture(PreviewPiece::NE)->setPicture(previewPicturePath(PreviewPiece::NE, withTitleBar));
    for (int i = 0; i < kPreviewPieceCount; ++i) {
        const auto piece = PreviewPiece(i);
        if ((piece == PreviewPiece::Title || piece == PreviewPiece::Logo) && !withTitleBar)
            continue;
        form.picture(piece)->setGeometry(frame.piece(piece));
    }
    QLabel *caption = form.lblTitleCaption();
    if (withTitleBar)
        caption->move(frame.captionPlace);
    for (QWidget *titlePiece : {static_cast<QWidget *>(form.picture(PreviewPiece::Title)),
                                static_cast<QWidget *>(form.picture(PreviewPiece::Logo)),
                                static_cast<QWidget *>(caption)})
        titlePiece->setVisible(withTitleBar);
    caption->raise();
    form.setFrameLayout(frame);
    form.setUpdatesEnabled(true);
}

void showPreview(QWidget *owner, const frmChild *window, const Log &log)
{
    if (!window)
        return;
    frmPreview preview(log, owner);
    preview.loadFrom(*window);
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        preview.move(screen->geometry().center() - preview.rect().center());
    preview.exec();
}

} // namespace panecraft
