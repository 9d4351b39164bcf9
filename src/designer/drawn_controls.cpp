// Drawn controls: the template table and the factory that makes elements from it.
#include "designer/drawn_controls.h"

#include "base/dialog_font.h"
#include "designer/control_input_guard.h"
#include "model/colour_text.h"
#include "model/file_rules.h"
#include "model/records.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOption>

#include <array>
#include <optional>

namespace panecraft {

namespace {

using enum ControlType;

// One row per control array. Combo has a template but no tool places it.
constexpr std::array<DrawnControlTemplate, 13> kTemplates{{
    // type, template size, dialogFont, hasCaption, pressLoadsGrid, rightPressTakesFocus,
    // takesFocus, focusLoadsGrid
    {Button, {74, 16}, true, true, false, false, true, false},
    {Edit, {84, 18}, true, false, true, true, true, false},
    {ListBox, {90, 17}, true, false, true, true, true, true},
    {CheckBox, {86, 13}, true, true, true, true, true, true},
    {Static, {32, 13}, true, true, true, false, false, false},
    {Radio, {89, 17}, true, true, true, true, true, true},
    {DateTime, {137, 17}, false, false, true, false, true, true},
    {Link, {137, 17}, true, true, true, false, false, false},
    {ListView, {145, 33}, false, false, true, false, true, true},
    {Progress, {145, 17}, false, false, true, false, false, false},
    {Image, {129, 33}, true, false, true, false, true, true},
    {Combo, {90, 21}, true, false, true, false, true, true},
    // Its caption is the label that names what it stands for.
    {Placeholder, {90, 21}, true, true, true, false, true, true},
}};

// A label of the design surface without a caption (statics read from a file carry none) would
// show nothing: a dotted frame marks it while designing.
void paintEmptyLabelFrame(QPainter &painter, const QRect &rect)
{
    QPen pen(QColor(0x80, 0x80, 0x80));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

// A sunken box filled with the base colour: a list box, an image, a list view's body.
void paintSunkenBox(QPainter &painter, const QWidget &control, const QStyleOption &from)
{
    QStyleOptionFrame frame;
    frame.QStyleOption::operator=(from);
    frame.frameShape = QFrame::StyledPanel;
    frame.state |= QStyle::State_Sunken;
    frame.lineWidth = control.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &control);
    frame.midLineWidth = 0;
    painter.fillRect(frame.rect, frame.palette.brush(QPalette::Base));
    control.style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, &control);
}

// A control of a kind the designer cannot edit: a hatched box in a dashed frame, named by its
// type and Id, so that it is seen for what it is and not taken for a control of ours.
void paintPlaceholder(QPainter &painter, const QRect &rect, const QPalette &palette,
                      const QString &label, int textFlags)
{
    // Opaque, so that the surface's dots do not run through the label.
    QColor ground = palette.color(QPalette::Base);
    ground.setAlpha(255);
    painter.fillRect(rect, ground);
    painter.fillRect(rect, QBrush(palette.color(QPalette::Midlight), Qt::BDiagPattern));
    QPen pen(palette.color(QPalette::Dark));
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    const QRect inside = rect.adjusted(3, 1, -3, -1);
    const QString shown =
        painter.fontMetrics().elidedText(label, Qt::ElideRight, std::max(inside.width(), 0));
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(inside, textFlags, shown);
}

QString todaysDate()
{
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

} // namespace

QString placeholderLabel(const ControlRecord &record)
{
    const QString type =
        record.sTypeName.isEmpty() ? QString::fromLatin1(kControlTag) : record.sTypeName;
    return record.sId.isEmpty() ? type : type + QStringLiteral(": ") + record.sId;
}

const DrawnControlTemplate *drawnTemplate(ControlType type)
{
    for (const DrawnControlTemplate &row : kTemplates) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

DrawnControl::DrawnControl(ControlType type, QWidget *parent)
    : QWidget(parent)
    , m_type(type)
{
    const DrawnControlTemplate *row = drawnTemplate(type);
    setObjectName(QLatin1StringView(controlInfo(type).arrayName));
    // Only a parent whose font differs makes the control carry a font of its own: the design
    // surface gives its controls the dialog font once, for all of them.
    const QFont font = templateFont();
    if (!parent || parent->font() != font)
        setFont(font);
    resize(row ? row->templateSize : QSize());
    setFocusPolicy(row && row->takesFocus ? Qt::TabFocus : Qt::NoFocus);
}

namespace {

// The colours are the same for every kind.
const ControlRecord kNewControl = defaultControlRecord(ControlType::Button);

// A colour row's text as a colour to draw, when it is one and differs from a new control's (a
// new control keeps its template's colours, a link its blue).
std::optional<QColor> recordColour(const QString &text, const QString &newControlText)
{
    if (text == newControlText)
        return std::nullopt;
    const std::optional<ColourValue> colour = parseColourText(text);
    if (!colour)
        return std::nullopt;
    return QColor(int(*colour & 255), int((*colour >> 8) & 255), int((*colour >> 16) & 255));
}

} // namespace

void DrawnControl::showRecord(const ControlRecord &record)
{
    setGeometry(record.iPosLeft, record.iPosTop, record.iPosWidth >= 0 ? record.iPosWidth : width(),
                record.iPosHeight >= 0 ? record.iPosHeight : height());
    setCaption(m_type == Placeholder ? placeholderLabel(record) : record.sCaption);
    // A static shows the size and weight of the Font element its file gave it; other kinds
    // keep their look and only write the element back.
    const bool fileFont = record.fileFont && m_type == ControlType::Static;
    setLook({record.bEnabled != 0, record.bVisible != 0, record.sFont,
             fileFont ? std::max<int>(record.fileFont->size.value_or(0), 0) : 0,
             fileFont && record.fileFont->bold.value_or(false), record.iAlign,
             recordColour(record.sTextColor, kNewControl.sTextColor),
             recordColour(record.sBackColor, kNewControl.sBackColor)});
}

void DrawnControl::setGuard(ControlInputGuard *guard)
{
    m_guard = guard;
}

QFont DrawnControl::templateFont() const
{
    const DrawnControlTemplate *row = drawnTemplate(m_type);
    QFont font = row && row->dialogFont ? tahoma(8.25) : QApplication::font();
    font.setUnderline(m_type == Link);
    return font;
}

QSize DrawnControl::sizeHint() const
{
    const DrawnControlTemplate *row = drawnTemplate(m_type);
    return row ? row->templateSize : QSize();
}

void DrawnControl::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    m_lookKey.clear();
    update();
}

QString DrawnControl::shownText() const
{
    switch (m_type) {
    case Edit:
        return QStringLiteral("EditControl");
    case DateTime:
        return todaysDate();
    default: {
        const DrawnControlTemplate *row = drawnTemplate(m_type);
        return row && row->hasCaption ? m_caption : QString();
    }
    }
}

void DrawnControl::setLook(const DrawnLook &look)
{
    // A move or a caption edit applies the whole record again: an unchanged look costs nothing.
    if (m_alignSet && look == m_look)
        return;
    m_look = look;
    m_alignSet = true;
    // The whole font follows the look, so that a look given back (an undo) gives back the font.
    QFont font = templateFont();
    if (!look.fontFace.isEmpty() && look.fontFace != u"(Default)")
        font.setFamily(look.fontFace);
    if (look.fontSize > 0)
        font.setPointSizeF(double(look.fontSize) + 1.0);
    if (look.bold)
        font.setBold(true);
    if (this->font() != font)
        setFont(font);
    m_lookKey.clear();
    update();
}

Qt::Alignment DrawnControl::textAlignment() const
{
    // Until the record's look is applied, a control keeps its template's alignment.
    if (!m_alignSet || (m_type != Static && m_type != Edit))
        return (m_type == Button ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    const Qt::Alignment horizontal = m_look.align == 0   ? Qt::AlignLeft
                                     : m_look.align == 2 ? Qt::AlignRight
                                                         : Qt::AlignHCenter;
    return horizontal | Qt::AlignVCenter;
}

QPalette DrawnControl::shownPalette() const
{
    QPalette shown = palette();
    if (m_type == Link) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            shown.setColor(group, QPalette::WindowText, shown.color(group, QPalette::Highlight));
    }
    // Greyed, not disabled: a disabled widget would take no presses, and the designer must be
    // able to select it. The disabled colours stand in for the active ones.
    if (!m_look.enabled) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (const QPalette::ColorRole role :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Base,
                  QPalette::Button, QPalette::Highlight})
                shown.setColor(group, role, shown.color(QPalette::Disabled, role));
        }
    }
    if (m_look.textColour) {
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            shown.setColor(role, *m_look.textColour);
    }
    if (m_look.backColour) {
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            shown.setColor(role, *m_look.backColour);
    }
    return shown;
}

bool DrawnControl::event(QEvent *event)
{
    switch (event->type()) {
    // What the picture's key is made of, when it changes without a call of our own.
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::ActivationChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        m_lookKey.clear();
        break;
    default:
        break;
    }
    // A control of no width or no height has its mark painted by its parent: the parent
    // repaints where the mark was and where it is.
    switch (event->type()) {
    case QEvent::Move:
        updateMarker(QRect(static_cast<QMoveEvent *>(event)->oldPos(), size()));
        updateMarker(geometry());
        break;
    case QEvent::Resize:
        updateMarker(QRect(pos(), static_cast<QResizeEvent *>(event)->oldSize()));
        updateMarker(geometry());
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentAboutToChange:
    case QEvent::ParentChange:
        updateMarker(geometry());
        break;
    default:
        break;
    }
    if (m_guard && m_guard->handle(this, event))
        return true;
    return QWidget::event(event);
}

DrawnControl::~DrawnControl()
{
    // While its parent is being destroyed, the parent is a layer no more: nothing to repaint.
    if (qobject_cast<DrawnControlLayer *>(parentWidget()))
        updateMarker(geometry());
}

void DrawnControl::updateMarker(const QRect &geometry) const
{
    const QRect mark = zeroSizeMarker(geometry);
    if (!mark.isEmpty() && parentWidget())
        parentWidget()->update(mark);
}

const QString &DrawnControl::cachedLookKey()
{
    // Made again only when something it is made of has changed; a date-time control shows
    // today's date, which changes with no event, and a move to another screen may change the
    // device pixel ratio, which is compared here.
    // A hidden control (the preview's stamp) gets its resize event only once shown, so its
    // size is compared too.
    const qreal ratio = devicePixelRatio();
    if (m_lookKey.isEmpty() || m_type == DateTime || ratio != m_lookKeyRatio ||
        size() != m_lookKeySize) {
        m_lookKey = lookKey();
        m_lookKeyRatio = ratio;
        m_lookKeySize = size();
    }
    return m_lookKey;
}

QString DrawnControl::lookKey() const
{
    // Everything the look depends on, so that controls that look alike share one picture. Built
    // for every control painted, so numbers go in as raw 16-bit units, not as text.
    QString key;
    const QString text = shownText();
    const QString styleName = style()->name();
    key.reserve(96 + styleName.size() + text.size());
    const auto put = [&key](quint64 value) {
        for (int shift = 0; shift < 64; shift += 16)
            key += QChar(char16_t((value >> shift) & 0xffff));
    };
    const auto colour = [](const std::optional<QColor> &c) {
        return c ? (quint64(1) << 32) | c->rgba() : quint64(0);
    };
    key += u"panecraft-drawn";
    put(quint64(m_type));
    put((quint64(quint32(width())) << 32) | quint32(height()));
    put(quint64(qRound64(devicePixelRatio() * 1000)));
    put((m_look.enabled ? 1 : 0) | (hasFocus() ? 2 : 0) | (isActiveWindow() ? 4 : 0) |
        (quint64(textAlignment()) << 8));
    put(colour(m_look.textColour));
    put(colour(m_look.backColour));
    put(quint64(palette().cacheKey()));
    // The font's own key is text made afresh on every call: its parts go in as numbers.
    const QFont &font = this->font();
    put(quint64(qRound64(font.pointSizeF() * 100)) | (quint64(font.pixelSize() & 0xffff) << 32));
    put(quint64(font.weight()) | (font.italic() ? 1 << 16 : 0) | (font.underline() ? 1 << 17 : 0) |
        (font.strikeOut() ? 1 << 18 : 0));
    key += font.family();
    key += u'|';
    key += styleName;
    key += u'|';
    key += text;
    return key;
}

void DrawnControl::paintEvent(QPaintEvent *)
{
    // Nothing of a control without an area can show (its parent paints its mark), and a
    // picture of that size could not be painted on.
    if (rect().isEmpty())
        return;
    QPainter painter(this);
    paintOn(painter);
}

void DrawnControl::paintOn(QPainter &painter)
{
    if (rect().isEmpty())
        return;
    // An invisible control stays on the surface, half transparent, so it can be selected.
    if (!m_look.visible)
        painter.setOpacity(0.5);
    // Many controls of a window look alike, and a repaint would draw each again: a control's
    // look is drawn once into a picture that others of the same look share.
    constexpr int kLargestCachedArea = 320 * 240;
    if (width() * height() > kLargestCachedArea) {
        paintLook(painter);
        return;
    }
    const QString &key = cachedLookKey();
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        const qreal ratio = devicePixelRatio();
        picture = QPixmap(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter onPicture(&picture);
        onPicture.setFont(font());
        paintLook(onPicture);
        onPicture.end();
        QPixmapCache::insert(key, picture);
    }
    painter.drawPixmap(0, 0, picture);
}

void DrawnControl::paintLook(QPainter &painter)
{
    QStyle *style = this->style();
    QStyleOption base;
    base.initFrom(this);
    base.palette = shownPalette();
    // Never drawn as disabled: the look says how greyed it is.
    base.state |= QStyle::State_Enabled;
    const QString text = shownText();
    const int textFlags = int(textAlignment()) | Qt::TextSingleLine;

    switch (m_type) {
    case Button: {
        QStyleOptionButton option;
        option.QStyleOption::operator=(base);
        option.state |= QStyle::State_Raised;
        option.text = text;
        style->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        break;
    }
    case CheckBox:
    case Radio: {
        QStyleOptionButton option;
        option.QStyleOption::operator=(base);
        option.state |= QStyle::State_Off;
        option.text = text;
        if (m_look.backColour)
            painter.fillRect(rect(), *m_look.backColour);
        style->drawControl(m_type == CheckBox ? QStyle::CE_CheckBox : QStyle::CE_RadioButton,
                           &option, &painter, this);
        break;
    }
    case Edit: {
        QStyleOptionFrame option;
        option.QStyleOption::operator=(base);
        option.state |= QStyle::State_Sunken;
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
        style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
        const QRect inside = style->subElementRect(QStyle::SE_LineEditContents, &option, this)
                                 .adjusted(2, 1, -2, -1);
        style->drawItemText(&painter, inside, textFlags, option.palette, true, text,
                            QPalette::Text);
        break;
    }
    case ListBox:
    case Image:
        paintSunkenBox(painter, *this, base);
        break;
    case ListView: {
        // Report style: a header row over an empty body.
        paintSunkenBox(painter, *this, base);
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &base, this);
        QStyleOptionHeader header;
        header.QStyleOption::operator=(base);
        header.rect = QRect(frame, frame, width() - 2 * frame,
                            fontMetrics().height() +
                                2 * style->pixelMetric(QStyle::PM_HeaderMargin, &base, this));
        header.position = QStyleOptionHeader::OnlyOneSection;
        header.orientation = Qt::Horizontal;
        header.state |= QStyle::State_Raised | QStyle::State_Horizontal;
        // Narrower or lower than its frame, the list view has no room for a header; the style
        // would draw it through a picture of no size.
        const QRect inside = rect().adjusted(frame, frame, -frame, -frame);
        if (inside.isEmpty() || header.rect.isEmpty())
            break;
        painter.save();
        painter.setClipRect(inside);
        style->drawControl(QStyle::CE_Header, &header, &painter, this);
        painter.restore();
        break;
    }
    case Static:
    case Link: {
        if (m_look.backColour)
            painter.fillRect(rect(), *m_look.backColour);
        if (text.isEmpty() && m_type == Static)
            paintEmptyLabelFrame(painter, rect());
        else
            style->drawItemText(&painter, rect(), textFlags, base.palette, true, text,
                                QPalette::WindowText);
        break;
    }
    case Progress: {
        QStyleOptionProgressBar option;
        option.QStyleOption::operator=(base);
        option.minimum = 0;
        option.maximum = 100;
        option.progress = 0;
        option.textVisible = false;
        option.state |= QStyle::State_Horizontal;
        style->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
        break;
    }
    case Placeholder:
        paintPlaceholder(painter, rect(), base.palette, text, textFlags);
        break;
    case DateTime:
    case Combo: {
        QStyleOptionComboBox option;
        option.QStyleOption::operator=(base);
        option.editable = m_type == DateTime;
        option.currentText = text;
        option.subControls = QStyle::SC_All;
        style->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
        const QRect field =
            style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        style->drawItemText(&painter, field.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                            option.palette, true, text, QPalette::Text);
        break;
    }
    }
}

QRect zeroSizeMarker(const QRect &geometry)
{
    // Three pixels across the side that has no length, centred on it; five by five for a
    // control of neither width nor height.
    constexpr int kAcross = 3;
    constexpr int kDot = 5;
    const QPoint at = geometry.topLeft();
    if (geometry.width() <= 0 && geometry.height() <= 0)
        return {at.x() - kDot / 2, at.y() - kDot / 2, kDot, kDot};
    if (geometry.width() <= 0)
        return {at.x() - kAcross / 2, at.y(), kAcross, geometry.height()};
    if (geometry.height() <= 0)
        return {at.x(), at.y() - kAcross / 2, geometry.width(), kAcross};
    return {};
}

bool onZeroSizeMarker(const QWidget *control, QPoint position)
{
    constexpr int kSlack = 2;
    if (!control || control->isHidden())
        return false;
    const QRect mark = zeroSizeMarker(control->geometry());
    return !mark.isEmpty() && mark.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(position);
}

DrawnControlLayer::DrawnControlLayer(QWidget *parent)
    : QWidget(parent)
{}

void DrawnControlLayer::paintEvent(QPaintEvent *event)
{
    std::optional<QPainter> painter;
    for (const QObject *child : children()) {
        if (!child->isWidgetType() || static_cast<const QWidget *>(child)->isHidden())
            continue;
        const QRect mark = zeroSizeMarker(static_cast<const QWidget *>(child)->geometry());
        if (mark.isEmpty() || !event->region().intersects(mark))
            continue;
        if (!painter)
            painter.emplace(this);
        // Dark and hatched, so that it shows on the dot grid and on any control under it.
        painter->fillRect(mark, QBrush(QColor(0x00, 0x00, 0x80), Qt::Dense4Pattern));
        painter->setPen(QColor(0x00, 0x00, 0x80));
        if (mark.width() < mark.height())
            painter->drawLine(mark.center().x(), mark.top(), mark.center().x(), mark.bottom());
        else
            painter->drawLine(mark.left(), mark.center().y(), mark.right(), mark.center().y());
    }
}

DrawnControl *createDrawnControl(ControlType type, QWidget *parent)
{
    if (!drawnTemplate(type))
        return nullptr;
    return new DrawnControl(type, parent);
}

} // namespace panecraft
