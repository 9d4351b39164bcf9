// Accessibility of drawn controls: each stands for the kind of control it draws.
#include "designer/drawn_control_accessibility.h"

#include "designer/drawn_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace panecraft {

namespace {

QAccessible::Role accessibleRole(ControlType type)
{
    using enum ControlType;
    switch (type) {
    case Button:
        return QAccessible::Button;
    case Edit:
        return QAccessible::EditableText;
    case ListBox:
        return QAccessible::List;
    case CheckBox:
        return QAccessible::CheckBox;
    case Static:
        return QAccessible::StaticText;
    case Radio:
        return QAccessible::RadioButton;
    case DateTime:
    case Combo:
        return QAccessible::ComboBox;
    case Link:
        return QAccessible::Link;
    case ListView:
        return QAccessible::Table;
    case Progress:
        return QAccessible::ProgressBar;
    case Image:
        return QAccessible::Graphic;
    case Placeholder:
        return QAccessible::Grouping;
    }
    return QAccessible::Client;
}

// A drawn control tells assistive technology what it stands for: its kind's role and the text
// it shows (or its array and element when it shows none).
class DrawnControlAccessible : public QAccessibleWidget
{
public:
    explicit DrawnControlAccessible(DrawnControl *control)
        : QAccessibleWidget(control, accessibleRole(control->type()))
    {}

    QString text(QAccessible::Text kind) const override
    {
        const auto *control = static_cast<const DrawnControl *>(object());
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        const QString shown = control->shownText();
        return shown.isEmpty() ? control->objectName() + QString::number(control->element())
                               : shown;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const auto *control = static_cast<const DrawnControl *>(object());
        state.disabled = !control->look().enabled;
        return state;
    }
};

QAccessibleInterface *drawnControlAccessible(const QString &className, QObject *object)
{
    if (className != QLatin1StringView(DrawnControl::staticMetaObject.className()))
        return nullptr;
    auto *control = qobject_cast<DrawnControl *>(object);
    return control ? new DrawnControlAccessible(control) : nullptr;
}

} // namespace

void installDrawnControlAccessibility()
{
    // Qt keeps one list of factories and adds a factory only once.
    QAccessible::installFactory(drawnControlAccessible);
}

} // namespace panecraft
