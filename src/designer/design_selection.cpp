// DesignSelection: the selected controls of a design window, their primary and their frames.
#include "designer/design_selection.h"

#include "designer/outline_overlay.h"

#include <vector>

namespace panecraft {

DesignSelection::DesignSelection(QWidget *surface, Hooks hooks)
    : m_surface(surface)
    , m_hooks(std::move(hooks))
{}

// The primary goes first only while it is still chosen; entries whose control was deleted read
// null through QPointer and are skipped.
QList<DrawnControl *> DesignSelection::controls() const
{
    QList<DrawnControl *> out;
    if (m_primary && m_chosen.contains(m_primary))
        out << m_primary;
    for (const QPointer<DrawnControl> &control : m_chosen) {
        if (control && control != m_primary)
            out << control;
    }
    return out;
}

void DesignSelection::notePrimary(DrawnControl *control)
{
    m_primary = control;
    m_primaryRef = control->ref();
}

void DesignSelection::set(const QList<DrawnControl *> &controls, DrawnControl *primary)
{
    m_chosen.clear();
    for (DrawnControl *control : controls)
        m_chosen << control;
    // A primary outside `controls` hides the handles but leaves m_primary as it was.
    if (primary && controls.contains(primary)) {
        notePrimary(primary);
        m_hooks.attachHandles(primary);
    } else {
        m_hooks.hideHandles();
    }
    showFrames();
    m_hooks.changed();
}

void DesignSelection::toggle(DrawnControl *control)
{
    QList<DrawnControl *> chosen = controls();
    if (chosen.contains(control)) {
        chosen.removeAll(control);
        // With [P, A, B] chosen, toggling out P leaves [A, B] with B as primary; toggling out the
        // only control passes nullptr, which hides the handles.
        DrawnControl *primary =
            control == m_primary ? (chosen.isEmpty() ? nullptr : chosen.back()) : m_primary.data();
        set(chosen, primary);
        return;
    }
    chosen << control;
    set(chosen, control);
}

void DesignSelection::clear()
{
    m_chosen.clear();
    m_primary = nullptr;
    m_hooks.hideHandles();
    showFrames();
    m_hooks.changed();
}

void DesignSelection::clearChosen()
{
    // Neither m_primary nor the handles are touched here.
    m_chosen.clear();
    showFrames();
    m_hooks.changed();
}

void DesignSelection::pressOn(DrawnControl *control)
{
    // No hook runs here; the caller shows the frames and announces the change.
    notePrimary(control);
    if (!m_chosen.contains(control))
        m_chosen = {control};
}

void DesignSelection::selectOnly(DrawnControl *control)
{
    m_chosen = {control};
    notePrimary(control);
}

void DesignSelection::forget(DrawnControl *control)
{
    // m_primaryRef is kept, so the ref of a deleted primary stays readable.
    m_chosen.removeAll(control);
    if (m_primary == control)
        m_primary = nullptr;
}

void DesignSelection::showFrames() const
{
    std::vector<QRect> frames;
    for (const QPointer<DrawnControl> &control : m_chosen) {
        // The primary is left out since it wears the handles; geometry is read at each call, so
        // calling again after a move puts the frames where the controls now are.
        if (control && control != m_primary)
            frames.push_back(control->geometry());
    }
    OutlineOverlay::forSurface(m_surface)->showFrames(frames);
}

} // namespace panecraft
