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
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <memory>
#include <span>
#include <utility>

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

// The font a control of the preview is drawn in, from its layer's: a static takes the size and
// weight of its file's Font element, as on the design surface.
QFont itemFont(const QFont &layerFont, const PreviewItem &item)
{
    if (item.fontSize <= 0 && !item.bold)
        return layerFont;
    QFont font = layerFont;
    if (item.fontSize > 0)
        font.setPointSizeF(double(item.fontSize) + 1.0);
    if (item.bold)
        font.setBold(true);
    return font;
}

// The kinds the preview draws as the design surface draws them, by a drawn control: a date
// and time picker with today's date, an underlined link, a list view with its header, a
// progress bar and an image's framed placeholder (a file keeps no picture for it).
bool drawnAsOnTheSurface(ControlType type)
{
    switch (type) {
    case DateTime:
    case Link:
    case ListView:
    case Progress:
    case Image:
        return true;
    default:
        return false;
    }
}

// Labels, links and progress bars never take the focus, in the preview as on the surface.
bool takesFocus(ControlType type)
{
    const DrawnControlTemplate *row = drawnTemplate(type);
    return row && row->takesFocus;
}

DrawnControl *drawnPreviewControl(ControlType type, const QString &text, QWidget *parent)
{
    DrawnControl *control = createDrawnControl(type, parent);
    control->setCaption(text);
    control->setFocusPolicy(takesFocus(type) ? Qt::StrongFocus : Qt::NoFocus);
    return control;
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
        if (!drawnAsOnTheSurface(type))
            return nullptr;
        control = drawnPreviewControl(type, text, parent);
        break;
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

// Widgets that are never shown and lend their options, palette, font and style to the controls
// a layer draws itself; the options are those the real widget would paint with.
class StampButton : public QPushButton
{
public:
    using QPushButton::initStyleOption;
    using QPushButton::QPushButton;
};

class StampCheckBox : public QCheckBox
{
public:
    using QCheckBox::initStyleOption;
    using QCheckBox::QCheckBox;
};

class StampRadio : public QRadioButton
{
public:
    using QRadioButton::initStyleOption;
    using QRadioButton::QRadioButton;
};

// A button of a kind drawn as its widget draws itself, its background first where it fills one.
template <class Stamp>
void drawButtonKind(QPainter &painter, Stamp *stamp, const QString &text,
                    QStyle::ControlElement element)
{
    if (stamp->autoFillBackground())
        painter.fillRect(stamp->rect(), stamp->palette().brush(stamp->backgroundRole()));
    stamp->setText(text);
    QStyleOptionButton option;
    stamp->initStyleOption(&option);
    stamp->style()->drawControl(element, &option, &painter, stamp);
}

// More than a line edit's frame and margins take from its width.
constexpr int kEditSlack = 24;

// No character of a script written from right to left, nor a mark that turns the direction.
bool leftToRightOnly(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x0590; });
}

// A line edit back at no scroll: drawn once empty, wide enough for its empty text.
void unscroll(QLineEdit &edit)
{
    edit.setText(QString());
    edit.setGeometry(0, 0, 100, 30);
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    edit.render(&scratch, QPoint(), QRegion(0, 0, 1, 1), {});
}

} // namespace

// A layer of the preview: it draws its controls itself, as their widgets would, and makes a
// control's widget only when the user reaches for it (a press, Tab); from then on the widget
// draws and works that control.
class PreviewLayer : public QWidget
{
public:
    struct Entry
    {
        PreviewItem item;
        int order = 0;
        QPointer<QWidget> widget;
    };

    PreviewLayer(frmPreview *form, bool onBackground)
        : QWidget(form)
        , m_form(form)
        , m_onBackground(onBackground)
    {
        // The style draws a push button under the pointer otherwise: the pointer needs its
        // widget.
        setMouseTracking(true);
    }

    bool onBackground() const { return m_onBackground; }
    std::vector<Entry> &entries() { return m_entries; }

    QWidget *realize(std::size_t index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (m_forwarding)
            return;
        forward(event);
        m_pressed = nullptr;
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override { mousePressEvent(event); }

private:
    QWidget *stamp(ControlType type);
    void paintControl(QPainter &painter, const PreviewItem &item);
    void forward(QMouseEvent *event);
    // The control drawn on top at `at`, by its index; none where no control lies.
    std::optional<std::size_t> entryAt(QPoint at) const;

    frmPreview *m_form;
    bool m_onBackground;
    std::vector<Entry> m_entries;
    std::array<QWidget *, kPreviewKindCount> m_stamps{};
    QPointer<QWidget> m_pressed;
    bool m_forwarding = false;
    bool m_editMayHaveScrolled = false;
};

QWidget *PreviewLayer::stamp(ControlType type)
{
    QWidget *&made = m_stamps[std::size_t(*previewRank(type))];
    if (made)
        return made;
    switch (type) {
    case Button:
        made = new StampButton(this);
        break;
    case Edit:
        made = new QLineEdit(this);
        break;
    case ListBox:
        made = new PreviewListBox(this);
        break;
    case CheckBox:
        made = onPreviewBackground(new StampCheckBox(this));
        break;
    case Static:
        made = plainLabel(QString(), this);
        break;
    case Radio:
        made = onPreviewBackground(new StampRadio(this));
        break;
    default:
        made = drawnPreviewControl(type, QString(), this);
        break;
    }
    made->hide(); // never shown, not even with the layer
    return made;
}

void PreviewLayer::paintControl(QPainter &painter, const PreviewItem &item)
{
    const PreviewRect &r = item.rect;
    QWidget *s = stamp(item.type);
    s->setGeometry(r.left, r.top, r.width, r.height);
    if (drawnAsOnTheSurface(item.type)) {
        auto *drawn = static_cast<DrawnControl *>(s);
        drawn->setCaption(item.text);
        painter.save();
        painter.translate(r.left, r.top);
        painter.setClipRect(QRect(0, 0, r.width, r.height), Qt::IntersectClip);
        drawn->paintOn(painter);
        painter.restore();
        return;
    }
    if (item.type == Edit) {
        auto *edit = static_cast<QLineEdit *>(s);
        if (m_editMayHaveScrolled) {
            unscroll(*edit);
            edit->setGeometry(r.left, r.top, r.width, r.height);
        }
        edit->setText(item.text);
        edit->render(&painter, QPoint(r.left, r.top), QRegion(), {});
        // A line edit keeps how far it scrolled a text too long for it (or one it aligns right),
        // and the next text would start from there. A left-to-right text that fits leaves it
        // unscrolled, as a fresh one is.
        m_editMayHaveScrolled =
            !leftToRightOnly(item.text) ||
            edit->fontMetrics().horizontalAdvance(item.text) + kEditSlack >= r.width;
        return;
    }
    painter.save();
    painter.translate(r.left, r.top);
    const QRect inside(0, 0, r.width, r.height);
    painter.setClipRect(inside, Qt::IntersectClip);
    const QPalette &palette = s->palette();
    painter.setFont(itemFont(s->font(), item));
    painter.setPen(palette.color(s->foregroundRole()));
    painter.setBackground(palette.brush(s->backgroundRole()));
    QStyle *style = s->style();
    switch (item.type) {
    case Button:
        drawButtonKind(painter, static_cast<StampButton *>(s), item.text, QStyle::CE_PushButton);
        break;
    case CheckBox:
        drawButtonKind(painter, static_cast<StampCheckBox *>(s), item.text, QStyle::CE_CheckBox);
        break;
    case Radio:
        drawButtonKind(painter, static_cast<StampRadio *>(s), item.text, QStyle::CE_RadioButton);
        break;
    case ListBox:
        static_cast<PreviewListBox *>(s)->paintOn(painter);
        break;
    case Static: {
        QStyleOption option;
        option.initFrom(s);
        const Qt::LayoutDirection direction =
            item.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        const int align = int(QStyle::visualAlignment(
            direction, Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs)));
        const int flags = align | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight
                                                                : Qt::TextForceRightToLeft);
        style->drawItemText(&painter, inside, flags, option.palette, s->isEnabled(), item.text,
                            s->foregroundRole());
        break;
    }
    default:
        break;
    }
    painter.restore();
}

void PreviewLayer::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    for (const Entry &entry : m_entries) {
        const PreviewRect &r = entry.item.rect;
        const QRect area(r.left, r.top, r.width, r.height);
        if (!entry.widget && !area.isEmpty() && area.intersects(dirty))
            paintControl(painter, entry.item);
    }
}

QWidget *PreviewLayer::realize(std::size_t index)
{
    Entry &entry = m_entries[index];
    if (entry.widget)
        return entry.widget;
    QWidget *widget = makePreviewControl(entry.item.type, entry.item.text, this);
    widget->setObjectName(widget->objectName() + QString::number(entry.item.elementIndex));
    const PreviewRect &r = entry.item.rect;
    widget->setGeometry(r.left, r.top, r.width, r.height);
    if (entry.item.fontSize > 0 || entry.item.bold)
        widget->setFont(itemFont(font(), entry.item));
    widget->setProperty("previewOrder", entry.order);
    entry.widget = widget;
    // The radios of the form are one group, whichever layer holds them. An id of its own (the
    // element index, unique among radios) keeps adding to the group cheap.
    if (entry.item.type == Radio)
        m_form->radios()->addButton(static_cast<QRadioButton *>(widget), entry.item.elementIndex);
    widget->show();
    return widget;
}

std::optional<std::size_t> PreviewLayer::entryAt(QPoint at) const
{
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        const PreviewRect &r = m_entries[i].item.rect;
        if (QRect(r.left, r.top, r.width, r.height).contains(at))
            return i;
    }
    return std::nullopt;
}

void PreviewLayer::mousePressEvent(QMouseEvent *event)
{
    const std::optional<std::size_t> index = entryAt(event->position().toPoint());
    if (!index) {
        event->ignore();
        return;
    }
    event->accept(); // a press on any control keeps the preview open
    // A widget that leaves a press unhandled (a check box beside its caption) hands it on to
    // the layer: it has had it already.
    if (m_forwarding || m_entries[*index].widget || !takesFocus(m_entries[*index].item.type))
        return;
    QWidget *widget = m_form->realizeControl(m_entries[*index].order);
    if (widget->focusPolicy() & Qt::ClickFocus)
        widget->setFocus(Qt::MouseFocusReason);
    m_pressed = widget;
    forward(event);
}

void PreviewLayer::mouseMoveEvent(QMouseEvent *event)
{
    if (m_forwarding)
        return;
    if (m_pressed) {
        forward(event);
        return;
    }
    const std::optional<std::size_t> index = entryAt(event->position().toPoint());
    if (index && m_entries[*index].item.type == Button)
        m_form->realizeControl(m_entries[*index].order);
}

void PreviewLayer::forward(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    QMouseEvent copy(event->type(), m_pressed->mapFrom(this, event->position()),
                     event->scenePosition(), event->globalPosition(), event->button(),
                     event->buttons(), event->modifiers(), event->pointingDevice());
    const bool forwarding = std::exchange(m_forwarding, true);
    QApplication::sendEvent(m_pressed, &copy);
    m_forwarding = forwarding;
}

QFont previewCaptionFont()
{
    QFont font(QString::fromLatin1(kCaptionFamily));
    font.setFamilies(
        {QString::fromLatin1(kCaptionFamily), QString::fromLatin1(kCaptionFallbackFamily)});
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

std::optional<PreviewItem> previewItemOf(const DrawnControl *drawnControl)
{
    if (!drawnControl || drawnControl->isHidden())
        return std::nullopt;
    PreviewItem item{drawnControl->type(), drawnControl->element(),
                     toPreviewRect(drawnControl->geometry()), drawnControl->shownText()};
    if (item.type == Static) {
        item.fontSize = drawnControl->look().fontSize;
        item.bold = drawnControl->look().bold;
    }
    return item;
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
    paintOn(painter);
}

void PreviewListBox::paintOn(QPainter &painter)
{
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
    for (const QPointer<DrawnControl> &control : window.controls()) {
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
    // One label measures every caption of a static or a link, in its font (a link's underline
    // takes no room).
    const QFont controlFont = tahoma();
    const std::unique_ptr<QWidget> probe(makePreviewControl(Static, QString(), nullptr));
    probe->setFont(controlFont);
    auto *measure = static_cast<QLabel *>(probe.get());
    const FitStaticCaption fitStatic = [measure, &controlFont](const PreviewItem &item) {
        if (const QFont font = itemFont(controlFont, item); font != measure->font())
            measure->setFont(font);
        measure->setText(item.text);
        return measure->sizeHint();
    };

    // The controls go into layers in their order; each layer draws its own. A layer holds
    // either controls on the preview's colour or others, so that it can carry the palette and
    // the font for all of them.
    PreviewLayer *layer = nullptr;
    for (const PreviewItem &control : layoutPreviewControls(items, m_frame, fitStatic)) {
        if (!previewRank(control.type))
            continue;
        const bool onBackground = standsOnPreviewBackground(control.type);
        if (!layer || qsizetype(layer->entries().size()) >= kLayerSize ||
            onBackground != layer->onBackground()) {
            layer = new PreviewLayer(this, onBackground);
            layer->setObjectName(QLatin1StringView(kLayerName));
            layer->setGeometry(rect());
            // Set once here rather than on each control: a font set on a widget is resolved
            // and handed to its children anew every time.
            layer->setFont(controlFont);
            if (onBackground)
                onPreviewBackgroundLayer(layer);
            layer->show();
            m_layers.push_back(layer);
        }
        const int order = int(m_placed.size());
        layer->entries().push_back({control, order, nullptr});
        m_placed.push_back({layer, layer->entries().size() - 1});
    }
    m_layersMasked = false;
    if (isVisible())
        maskControlLayers();
}

void frmPreview::setVisible(bool visible)
{
    if (visible && !m_layersMasked)
        maskControlLayers();
    if (visible) {
        // Shown, the dialog gives the focus to its first control and makes its first button
        // the default one: both need their widgets.
        bool focusMade = false;
        bool buttonMade = false;
        for (int order = 0; order < int(m_placed.size()) && !(focusMade && buttonMade); ++order) {
            const ControlType type = m_placed[std::size_t(order)]
                                         .layer->entries()[m_placed[std::size_t(order)].index]
                                         .item.type;
            if (!focusMade && takesFocus(type)) {
                realizeControl(order);
                focusMade = true;
            }
            if (!buttonMade && type == Button) {
                realizeControl(order);
                buttonMade = true;
            }
        }
    }
    QDialog::setVisible(visible);
}

// Each layer's mask is the area its controls cover: a press anywhere else goes through the layer
// to the controls of the layers under it or to the form. Only presses and the pointer need it,
// so a preview that is only drawn (--render) never joins the areas.
void frmPreview::maskControlLayers()
{
    std::vector<QRect> covered;
    for (PreviewLayer *layer : m_layers) {
        covered.clear();
        for (const PreviewLayer::Entry &entry : layer->entries()) {
            const PreviewRect &r = entry.item.rect;
            covered.emplace_back(r.left, r.top, r.width, r.height);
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

QWidget *frmPreview::realizeControl(int order)
{
    const Placed &placed = m_placed[std::size_t(order)];
    if (QWidget *made = placed.layer->entries()[placed.index].widget)
        return made;
    QWidget *widget = placed.layer->realize(placed.index);
    // In the focus chain after the nearest control before it that has a widget, or after the
    // frame's own widgets, which come first.
    QWidget *before = m_lblTitleCaption;
    for (int earlier = order - 1; earlier >= 0; --earlier) {
        const Placed &p = m_placed[std::size_t(earlier)];
        if (QWidget *made = p.layer->entries()[p.index].widget) {
            before = made;
            break;
        }
    }
    QWidget::setTabOrder(before, widget);
    return widget;
}

QWidget *frmPreview::controlWidget(ControlType type, int elementIndex)
{
    for (std::size_t order = 0; order < m_placed.size(); ++order) {
        const PreviewItem &item = m_placed[order].layer->entries()[m_placed[order].index].item;
        if (item.type == type && item.elementIndex == elementIndex)
            return realizeControl(int(order));
    }
    return nullptr;
}

int frmPreview::orderOf(const QWidget *widget) const
{
    for (; widget && widget != this; widget = widget->parentWidget()) {
        const QVariant order = widget->property("previewOrder");
        if (order.isValid())
            return order.toInt();
    }
    return -1;
}

// Tab goes through the controls in the order the preview lays them out, making the widget of
// the one it reaches. The radios are one group: Tab enters it at its checked radio (or the one
// it reaches) and leaves it past the others.
bool frmPreview::focusNextPrevChild(bool next)
{
    const int count = int(m_placed.size());
    const auto typeAt = [this](int order) {
        const Placed &p = m_placed[std::size_t(order)];
        return p.layer->entries()[p.index].item.type;
    };
    const int from = orderOf(QApplication::focusWidget());
    const bool fromRadio = from >= 0 && typeAt(from) == Radio;
    int at = from;
    for (int step = 0; step < count; ++step) {
        at = next ? (at + 1) % count : (at <= 0 ? count - 1 : at - 1);
        const ControlType type = typeAt(at);
        if (!takesFocus(type) || (fromRadio && type == Radio && at != from))
            continue;
        if (at == from && fromRadio)
            break;
        QWidget *widget = realizeControl(at);
        if (type == Radio && m_radios->checkedButton())
            widget = m_radios->checkedButton();
        widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QDialog::focusNextPrevChild(next);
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
