// CustomCombo: layout, properties and events.
#include "properties/custom_combo.h"

#include "properties/picture_button.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace panecraft {

namespace {

// Each grid row is 14 pixels high, and layOut forces the control back to this height whenever it
// is resized to another.
constexpr int kHeight = 14;          // one grid row
constexpr int kButtonSize = 13;      // the drop button
// The button's left edge is this far in from the right edge: at a width of 60 the button starts at
// 45 and, being 13 wide, stops 2 pixels short of the edge.
constexpr int kButtonFromRight = 15; // its left edge, counted from the control's right edge

// Colours are 0x00BBGGRR with red in the low byte, so 0x000080FF gives red 255, green 128 and blue
// 0.
QColor toQColor(ColourValue colour)
{
    return QColor(int(colour & 255), int((colour >> 8) & 255), int((colour >> 16) & 255));
}

// Shift, Ctrl and Alt become bits 1, 2 and 4, so Ctrl+Shift gives 3; Meta is not counted.
int shiftState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

CustomCombo::CustomCombo(QWidget *parent)
    : QWidget(parent)
{
    m_pic1 = new QWidget(this);
    m_combo = new QComboBox(m_pic1);
    m_combo->setFrame(false);
    m_combo->setEditable(false);
    // The filter runs before the combo sees each event, so eventFilter can raise the key and focus
    // signals and swallow input while the control is locked.
    m_combo->installEventFilter(this);
    m_pic2 = new PictureButton(gridPicture(QStringLiteral("grid_drop"), {kButtonSize, kButtonSize}),
                               this);
    m_pic2->setFixedSize(kButtonSize, kButtonSize);
    setFocusProxy(m_combo);
    setFixedHeight(kHeight);

    connect(m_pic2, &PictureButton::clicked, this, &CustomCombo::dropDown);
    // activated comes only from a choice made in the list, while currentTextChanged also comes
    // from setListIndex, Clear and AddItem into an empty list.
    connect(m_combo, &QComboBox::activated, this, [this] { emit Click(); });
    connect(m_combo, &QComboBox::currentTextChanged, this, [this] { emit Change(); });

    applyColours();
    resize(60, kHeight);
    // Called directly so that the parts are placed from the start, without waiting for a resize
    // event.
    layOut();
}

void CustomCombo::layOut()
{
    // resize below sends a resize event, which calls layOut again; the flag stops that nested
    // call.
    if (m_layingOut)
        return;
    m_layingOut = true;
    if (height() != kHeight)
        resize(width(), kHeight);
    // The container sits one pixel above the control and is one pixel taller than it.
    m_pic1->setGeometry(0, -1, width(), kHeight + 1);
    // The combo is made wider than its container by its own arrow, so the arrow lies outside
    // and is clipped away; our drop button takes its place.
    QStyleOptionComboBox option;
    option.initFrom(m_combo);
    option.frame = false;
    const int arrow =
        m_combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, m_combo)
            .width();
    // The combo is shifted 2 left and 3 up and made wider by the arrow plus those 2 pixels, so its
    // frameless edges and its arrow fall outside the container and are clipped. With a width of 60
    // and a 16-pixel arrow, the combo is 78 wide and its arrow covers 60 to 76, all outside.
    m_combo->setGeometry(-2, -3, m_pic1->width() + std::max(5, arrow + 2), m_pic1->height() + 6);
    m_pic2->move(width() - kButtonFromRight, 0);
    m_pic2->raise();
    m_layingOut = false;
}

void CustomCombo::resizeEvent(QResizeEvent *event)
{
    // Resize is emitted only after layOut, so handlers see the parts already placed.
    QWidget::resizeEvent(event);
    layOut();
    emit Resize();
}

void CustomCombo::markChanged(const QString &property)
{
    // Only the first write of a property adds its name, so the list keeps the order of first
    // writes without duplicates.
    if (std::find(m_changed.begin(), m_changed.end(), property) == m_changed.end())
        m_changed.push_back(property);
}

void CustomCombo::applyColours()
{
    QPalette palette = m_combo->palette();
    palette.setColor(QPalette::Text, toQColor(m_foreColor));
    palette.setColor(QPalette::ButtonText, toQColor(m_foreColor));
    palette.setColor(QPalette::WindowText, toQColor(m_foreColor));
    palette.setColor(QPalette::Base, toQColor(m_backColor));
    palette.setColor(QPalette::Button, toQColor(m_backColor));
    palette.setColor(QPalette::Window, toQColor(m_backColor));
    m_combo->setPalette(palette);
    // The container fills its background only with autoFillBackground set, so the window colour
    // has to be set on it as well.
    QPalette back = m_pic1->palette();
    back.setColor(QPalette::Window, toQColor(m_backColor));
    m_pic1->setPalette(back);
    m_pic1->setBackgroundRole(QPalette::Window);
    m_pic1->setAutoFillBackground(true);
}

void CustomCombo::setForeColor(ColourValue colour)
{
    m_foreColor = colour;
    applyColours();
    markChanged(QStringLiteral("ForeColor"));
}

void CustomCombo::setBackColor(ColourValue colour)
{
    m_backColor = colour;
    applyColours();
    markChanged(QStringLiteral("BackColor"));
    layOut();
}

void CustomCombo::setEnabledState(bool enabled)
{
    m_enabled = enabled;
    // m_enabled keeps the written value, while isEnabled also turns false under a disabled parent;
    // dropDown goes by isEnabled.
    setEnabled(enabled);
    markChanged(QStringLiteral("Enabled"));
    layOut();
}

void CustomCombo::setRightToLeft(bool rightToLeft)
{
    m_rightToLeft = rightToLeft;
    m_combo->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    markChanged(QStringLiteral("RightToLeft"));
    layOut();
}

void CustomCombo::setLocked(bool locked)
{
    // Locking is only stored here; eventFilter and dropDown enforce it.
    m_locked = locked;
    markChanged(QStringLiteral("Locked"));
    layOut();
}

QPixmap CustomCombo::ButtonIcon() const
{
    return m_pic2->picture();
}

void CustomCombo::setButtonIcon(const QPixmap &picture)
{
    m_pic2->setPicture(picture);
    markChanged(QStringLiteral("ButtonIcon"));
    layOut();
}

QString CustomCombo::Text() const
{
    return m_combo->currentText();
}

QString CustomCombo::ListIndex() const
{
    return QString::number(m_combo->currentIndex());
}

void CustomCombo::setListIndex(const QString &index)
{
    bool ok = false;
    const int value = index.trimmed().toInt(&ok);
    // The index is a 16-bit number; anything that does not convert selects nothing.
    const int wanted = (ok && value >= INT16_MIN && value <= INT16_MAX) ? value : -1;
    // " 3 " with five items selects item 3, while "7", "-2", "70000" or "x" select nothing.
    m_combo->setCurrentIndex(wanted >= 0 && wanted < m_combo->count() ? wanted : -1);
}

QString CustomCombo::ListCount() const
{
    return QString::number(m_combo->count());
}

QString CustomCombo::ListValue(int index) const
{
    return m_combo->itemText(index);
}

QString CustomCombo::FontName() const
{
    return m_combo->font().family();
}

QString CustomCombo::FontSize() const
{
    // A font set by pixel size has no point size, and pointSizeF gives -1 for it.
    return QString::number(m_combo->font().pointSizeF());
}

void CustomCombo::AddItem(const QString &item)
{
    m_combo->addItem(item);
}

void CustomCombo::RemoveItem(std::int16_t index)
{
    m_combo->removeItem(index);
}

void CustomCombo::Clear()
{
    m_combo->clear();
}

void CustomCombo::Refresh()
{
    m_combo->update();
}

void CustomCombo::dropDown()
{
    if (m_locked || !isEnabled())
        return;
    // Focus is moved first, as a click would move it, so focus-out handling finds the combo
    // focused while the list is open.
    m_combo->setFocus(Qt::MouseFocusReason);
    m_combo->showPopup();
}

CustomCombo::LayoutEntries CustomCombo::writeProperties() const
{
    // The order here is the stored order; readProperties looks each key up by name, so it does not
    // depend on it.
    return {
        {QStringLiteral("ForeColor"), QVariant::fromValue(m_foreColor)},
        {QStringLiteral("Font"), m_combo->font()},
        {QStringLiteral("ButtonIcon"), ButtonIcon()},
        {QStringLiteral("Enabled"), m_enabled},
        {QStringLiteral("RightToLeft"), m_rightToLeft},
        {QStringLiteral("BackColor"), QVariant::fromValue(m_backColor)},
        {QStringLiteral("Locked"), m_locked},
    };
}

void CustomCombo::readProperties(const LayoutEntries &entries)
{
    // The first entry with a matching name wins, and a missing key gives an invalid QVariant,
    // which each line below replaces by its default.
    const auto value = [&entries](const char *key) -> QVariant {
        for (const auto &[name, stored] : entries) {
            if (name == QLatin1StringView(key))
                return stored;
        }
        return {};
    };
    const QVariant fore = value("ForeColor");
    setForeColor(fore.isValid() ? fore.value<ColourValue>() : 0);
    const QVariant font = value("Font");
    // Font is set on the combo directly, so it is the one property readProperties never adds to
    // changedProperties; the six setters around it mark theirs.
    m_combo->setFont(font.isValid() ? font.value<QFont>()
                                    : (parentWidget() ? parentWidget()->font() : QFont()));
    const QVariant icon = value("ButtonIcon");
    setButtonIcon(icon.isValid() ? icon.value<QPixmap>() : QPixmap());
    const QVariant enabled = value("Enabled");
    setEnabledState(enabled.isValid() ? enabled.toBool() : true);
    const QVariant rtl = value("RightToLeft");
    setRightToLeft(rtl.isValid() ? rtl.toBool() : false);
    const QVariant back = value("BackColor");
    // 16777215 is 0x00FFFFFF, white, which is also the field's starting value.
    setBackColor(back.isValid() ? back.value<ColourValue>() : 16777215);
    const QVariant locked = value("Locked");
    setLocked(locked.isValid() ? locked.toBool() : false);
}

bool CustomCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_combo)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The key signals go out before the lock check, so listeners still hear keys a locked
        // control swallows.
        emit KeyDown(key->key(), shiftState(key->modifiers()));
        if (!key->text().isEmpty())
            emit KeyPress(key->text().front().unicode());
        // A locked control swallows every key except Tab and Backtab, so focus can still leave it.
        if (m_locked && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return true;
        break;
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        emit KeyUp(key->key(), shiftState(key->modifiers()));
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // Clicks and the wheel would change the selection, so a locked control drops them.
        if (m_locked)
            return true;
        break;
    case QEvent::FocusOut: {
        // The list popping up takes the focus (and the active window) only for itself; the
        // control has not lost it.
        const auto *focus = static_cast<QFocusEvent *>(event);
        if (focus->reason() == Qt::PopupFocusReason || m_combo->view()->isVisible())
            break;
        QWidget *next = QApplication::focusWidget();
        // Focus moving to this control or to any child of it, such as the drop button, is not a
        // loss of focus.
        if (next && (next == this || isAncestorOf(next)))
            break;
        emit LostFocus2();
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace panecraft
