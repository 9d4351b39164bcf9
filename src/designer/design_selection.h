// DesignSelection: which controls of a design window are selected, and which of them is the
// primary one (the one with the handles, shown in the grid). The others wear frames.
#pragma once

#include "designer/drawn_controls.h"
#include "model/object_ref.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace panecraft {

class DesignSelection
{
public:
    // What a change of the selection does to the window around it.
    struct Hooks
    {
        std::function<void(DrawnControl *control)> attachHandles;
        std::function<void()> hideHandles;
        std::function<void()> changed;
    };

    DesignSelection(QWidget *surface, Hooks hooks);

    // The primary control, or nullptr.
    QPointer<DrawnControl> primary() const { return m_primary; }
    // The control last made the primary, known after it is gone.
    const ObjectRef &primaryRef() const { return m_primaryRef; }
    // The selected controls, the primary first.
    QList<DrawnControl *> controls() const;
    bool contains(DrawnControl *control) const { return m_chosen.contains(control); }

    // Selects `controls`, `primary` among them getting the handles.
    void set(const QList<DrawnControl *> &controls, DrawnControl *primary);
    // Adds a control to the selection (it becomes the primary) or takes it out (a primary taken
    // out hands over to the last of the remaining selection, if any is left).
    void toggle(DrawnControl *control);
    // Nothing selected, no primary, no handles.
    void clear();
    // Nothing selected, the primary kept (a rubber band starting afresh).
    void clearChosen();
    // A press on a control: one outside the selection is selected alone; one inside keeps the
    // selection. Either way it becomes the primary.
    void pressOn(DrawnControl *control);
    // `control` becomes the primary without announcing a change (a control taking the focus, a
    // control placed).
    void notePrimary(DrawnControl *control);
    // Only `control`, as primary, without announcing a change.
    void selectOnly(DrawnControl *control);
    // A control leaves the window.
    void forget(DrawnControl *control);
    // The frames round the selected controls other than the primary, where they are now.
    void showFrames() const;

private:
    QWidget *m_surface;
    Hooks m_hooks;
    QPointer<DrawnControl> m_primary;
    ObjectRef m_primaryRef;
    QList<QPointer<DrawnControl>> m_chosen;
};

} // namespace panecraft
