// Drawn controls: the template table and the factory that makes elements from it.
#include "designer/drawn_controls.h"

#include "base/dialog_font.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <array>

namespace panecraft {

namespace {

constexpr const char *kTagProperty = "panecraftTag";
constexpr const char *kElementProperty = "panecraftElement";
constexpr const char *kTypeProperty = "panecraftType";

using enum ControlType;

// One row per control array. Combo has a template but no tool places it.
constexpr std::array<DrawnControlTemplate, 12> kTemplates{{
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
}};

QWidget *makeWidget(ControlType type, QWidget *parent)
{
    switch (type) {
    case Button:
        return new QPushButton(QStringLiteral("Command "), parent);
    case Edit: {
        auto *edit = new QLineEdit(QStringLiteral("EditControl"), parent);
        edit->setReadOnly(true);
        return edit;
    }
    case ListBox:
        return new QListWidget(parent);
    case CheckBox:
        return new QCheckBox(QStringLiteral("Check1"), parent);
    case Static: {
        auto *label = new QLabel(QStringLiteral("Label2"), parent);
        label->setAutoFillBackground(false); // the surface and its grid show through
        return label;
    }
    case Radio:
        return new QRadioButton(QStringLiteral("Option1"), parent);
    case DateTime: {
        auto *picker = new QDateTimeEdit(QDate::currentDate(), parent);
        picker->setCalendarPopup(true);
        return picker;
    }
    case Link: {
        auto *label = new QLabel(QStringLiteral("Label1"), parent);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
        label->setPalette(palette);
        return label;
    }
    case ListView: {
        // Report style: a header row and no items.
        auto *view = new QTreeWidget(parent);
        view->setRootIsDecorated(false);
        view->setHeaderLabels({QString()});
        return view;
    }
    case Progress: {
        auto *bar = new QProgressBar(parent);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    }
    case Image: {
        auto *box = new QFrame(parent);
        box->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        box->setAutoFillBackground(true);
        box->setBackgroundRole(QPalette::Base);
        return box;
    }
    case Combo:
        return new QComboBox(parent); // a template only: no tool or file places one
    }
    return nullptr;
}

} // namespace

const DrawnControlTemplate *drawnTemplate(ControlType type)
{
    for (const DrawnControlTemplate &row : kTemplates) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

QWidget *createDrawnControl(ControlType type, QWidget *parent)
{
    const DrawnControlTemplate *row = drawnTemplate(type);
    if (!row)
        return nullptr;
    QWidget *control = makeWidget(type, parent);
    if (!control)
        return nullptr;
    control->hide();
    control->setObjectName(QLatin1StringView(controlInfo(type).arrayName));
    control->setProperty(kTypeProperty, static_cast<int>(type));
    control->resize(row->templateSize);
    if (row->dialogFont) {
        QFont font = tahoma(8.25);
        font.setUnderline(type == Link);
        control->setFont(font);
    }
    control->setFocusPolicy(row->takesFocus ? Qt::TabFocus : Qt::NoFocus);
    return control;
}

void setControlTag(QWidget *control, const QString &tag)
{
    control->setProperty(kTagProperty, tag);
}

QString controlTag(const QWidget *control)
{
    return control ? control->property(kTagProperty).toString() : QString();
}

void setElementIndex(QWidget *control, int index)
{
    control->setProperty(kElementProperty, index);
}

int elementIndex(const QWidget *control)
{
    if (!control)
        return -1;
    const QVariant value = control->property(kElementProperty);
    return value.isValid() ? value.toInt() : -1;
}

ControlType drawnControlType(const QWidget *control)
{
    return static_cast<ControlType>(control->property(kTypeProperty).toInt());
}

bool isDrawnControl(const QWidget *control)
{
    return control && control->property(kTypeProperty).isValid();
}

void setDrawnCaption(QWidget *control, const QString &caption)
{
    if (!isDrawnControl(control) || !drawnTemplate(drawnControlType(control))->hasCaption)
        return;
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(caption);
    else if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setText(caption);
        // A label is transparent, so without a caption (statics read from a file carry none)
        // nothing of it would show on the surface: a dotted frame marks it while designing.
        label->setStyleSheet(caption.isEmpty()
                                 ? QStringLiteral("QLabel { border: 1px dotted #808080; }")
                                 : QString());
    }
}

void setDrawnLook(QWidget *control, const DrawnLook &look)
{
    if (!isDrawnControl(control))
        return;
    // Greyed, not disabled: a disabled widget would take no presses, and the designer must be
    // able to select it. The palette's disabled colours stand in for the active ones.
    constexpr const char *kOwnPalette = "panecraftPalette";
    constexpr const char *kOwnFill = "panecraftAutoFill";
    if (!control->property(kOwnPalette).isValid()) {
        control->setProperty(kOwnPalette, QVariant::fromValue(control->palette()));
        control->setProperty(kOwnFill, control->autoFillBackground());
    }
    QPalette palette = control->property(kOwnPalette).value<QPalette>();
    if (!look.enabled) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (const QPalette::ColorRole role :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Base,
                  QPalette::Button, QPalette::Highlight})
                palette.setColor(group, role, palette.color(QPalette::Disabled, role));
        }
    }
    if (look.textColour) {
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, *look.textColour);
    }
    if (look.backColour) {
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, *look.backColour);
    }
    // A label paints no background of its own unless asked to.
    control->setAutoFillBackground(look.backColour.has_value() ||
                                   control->property(kOwnFill).toBool());
    control->setPalette(palette);

    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(control->graphicsEffect());
    if (look.visible) {
        if (effect)
            control->setGraphicsEffect(nullptr);
    } else if (!effect) {
        effect = new QGraphicsOpacityEffect(control);
        effect->setOpacity(0.5);
        control->setGraphicsEffect(effect);
    }

    const DrawnControlTemplate *row = drawnTemplate(drawnControlType(control));
    QFont font = control->font();
    const bool defaultFace = look.fontFace.isEmpty() || look.fontFace == u"(Default)";
    const QString face = defaultFace ? (row && row->dialogFont ? tahoma(8.25).family()
                                                               : QApplication::font().family())
                                     : look.fontFace;
    if (font.family() != face) {
        font.setFamily(face);
        control->setFont(font);
    }

    const Qt::Alignment horizontal = look.align == 0   ? Qt::AlignLeft
                                     : look.align == 2 ? Qt::AlignRight
                                                       : Qt::AlignHCenter;
    // Only the kinds with an "Align" row show it; a link keeps its template's alignment.
    if (row && row->type == Static)
        static_cast<QLabel *>(control)->setAlignment(horizontal | Qt::AlignVCenter);
    else if (row && row->type == Edit)
        static_cast<QLineEdit *>(control)->setAlignment(horizontal | Qt::AlignVCenter);
}

ControlInputGuard::ControlInputGuard(Handlers handlers, QObject *parent)
    : QObject(parent)
    , m_handlers(std::move(handlers))
{}

void ControlInputGuard::guard(QWidget *control)
{
    control->installEventFilter(this);
    for (QWidget *child : control->findChildren<QWidget *>())
        child->installEventFilter(this);
}

QWidget *ControlInputGuard::owningControl(QObject *watched) const
{
    for (QObject *object = watched; object; object = object->parent()) {
        auto *widget = qobject_cast<QWidget *>(object);
        if (isDrawnControl(widget))
            return widget;
    }
    return nullptr;
}

bool ControlInputGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        // Scroll bars, editors and pop-ups made later are guarded as well.
        auto *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            guard(static_cast<QWidget *>(child));
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (QWidget *control = owningControl(watched); control && m_handlers.pressed)
            m_handlers.pressed(control, mouse->button(), mouse->globalPosition().toPoint(),
                               mouse->modifiers());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            if (QWidget *control = owningControl(watched); control && m_handlers.rightReleased)
                m_handlers.rightReleased(control, mouse->globalPosition().toPoint());
        }
        return true;
    }
    case QEvent::FocusIn: {
        if (QWidget *control = owningControl(watched); control && m_handlers.focused)
            m_handlers.focused(control);
        return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Tab still walks the focus from control to control; nothing else reaches a control.
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return false;
        // The design window's keys (arrows, Delete, Escape) work on the selection instead.
        if (event->type() == QEvent::KeyPress && m_handlers.keyPressed)
            m_handlers.keyPressed(keyEvent);
        return true;
    }
    case QEvent::ShortcutOverride:
        // A control's own keys (an edit box's Ctrl+Z, Ctrl+C) must not win over the designer's
        // menu shortcuts.
        event->ignore();
        return true;
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace panecraft
