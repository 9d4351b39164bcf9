// SurfaceGestures: rubber band and creation band on the design surface.
#include "designer/surface_gestures.h"

#include "base/app_context.h"
#include "designer/control_sizer.h"
#include "designer/design_window.h"
#include "designer/drawn_controls.h"
#include "designer/mouse_position.h"
#include "designer/outline_overlay.h"
#include "document/document_commands.h"

#include <QApplication>
#include <QMouseEvent>

#include <utility>

namespace panecraft {

void SurfaceGestures::pressed(QMouseEvent *event)
{
    frmChild &w = m_window;
    m_bodyPressed = nullptr;
    // A control under a higher layer, or of no width or no height, takes no presses itself:
    // they come here, and are its presses.
    if (!w.m_armed) {
        if (DrawnControl *control = w.controlUnder(wholePixels(event))) {
            w.controlPressed(control, event->button(), event->modifiers());
            bodyPressed(control, wholePixels(event), event->button(), event->modifiers());
            return;
        }
    }
    if (w.clsMover)
        w.clsMover->HideHandles();
    OutlineOverlay::forSurface(w.m_surface)->clearOutline();
    w.m_surface->update();
    w.m_surface->setFocus(Qt::MouseFocusReason);
    const QPoint p = wholePixels(event);
    m_band = {p.x(), p.y(), p.x(), p.y()};
    // With the select tool a left drag is a rubber band; without Ctrl it starts afresh. The
    // selected control itself stays what it was until something else is selected.
    m_banding = event->button() == Qt::LeftButton && !w.m_armed;
    m_creating = event->button() == Qt::LeftButton && w.m_armed;
    if (m_banding && !(event->modifiers() & Qt::ControlModifier))
        w.m_selection->clearChosen();
}

bool SurfaceGestures::cancel()
{
    m_bodyPressed = nullptr;
    if (!m_banding && !m_creating)
        return false;
    m_banding = false;
    m_creating = false;
    OutlineOverlay::forSurface(m_window.m_surface)->clearOutline();
    return true;
}

void SurfaceGestures::moved(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint p = wholePixels(event);
    if (m_bodyPressed) {
        bodyMoved(p, event->buttons());
        return;
    }
    if (m_banding) {
        m_band.Right = p.x();
        m_band.Bottom = p.y();
        OutlineOverlay::forSurface(m_window.m_surface)->showOutline(m_band);
        return;
    }
    if (!m_window.m_armed || !m_creating)
        return;
    followBandMouse(m_band, p.x(), p.y(), snapUnit(m_window.m_host.context().state.AppSettings));
    drawCreateBand();
}

void SurfaceGestures::doubleClicked(QMouseEvent *event)
{
    frmChild &w = m_window;
    if (w.m_armed)
        return;
    if (DrawnControl *control = w.controlUnder(wholePixels(event)))
        w.controlDoubleClicked(control, event->button());
}

void SurfaceGestures::bodyPressed(DrawnControl *control, QPoint at, Qt::MouseButton button,
                                  Qt::KeyboardModifiers modifiers)
{
    m_bodyPressed = nullptr;
    // Ctrl and Shift presses change the selection; only a plain left press that put the
    // handles round the control can move it.
    const clsControlSizer *sizer = m_window.clsMover.get();
    if (button != Qt::LeftButton || (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) ||
        !sizer || sizer->sizedControl() != control)
        return;
    m_bodyPressed = control;
    m_bodyPressAt = at;
}

void SurfaceGestures::bodyMoved(QPoint at, Qt::MouseButtons buttons)
{
    clsControlSizer *sizer = m_window.clsMover.get();
    if (!m_bodyPressed || !(buttons & Qt::LeftButton) || !sizer ||
        sizer->sizedControl() != m_bodyPressed) {
        m_bodyPressed = nullptr;
        return;
    }
    if ((at - m_bodyPressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    m_bodyPressed = nullptr;
    // The move handle's own drag, pressed where the body was: from here on the handle's
    // capture takes every move and the release, so snapping, read-outs, the outline, Escape and
    // the one command at the end are the handle's. Its positions are in the handle's pixels,
    // and the handle stays where it is while hidden, so only the difference counts.
    const SizerHandle *handle = sizer->handle(HandleKind::Move);
    if (!handle)
        return;
    const QPoint origin = handle->pos();
    sizer->handlePressed(HandleKind::Move, m_bodyPressAt - origin);
    sizer->handleMoved(HandleKind::Move, at - origin);
}

void SurfaceGestures::drawCreateBand()
{
    const DesignHost &host = m_window.m_host;
    clampCreateBand(m_band, SurfaceLimits::fromOuterSize(m_window.size()),
                    snapUnit(host.context().state.AppSettings));
    host.properties().updateSizeLabels(m_band.Left, m_band.Top, m_band.Right, m_band.Bottom);
    OutlineOverlay::forSurface(m_window.m_surface)->showOutline(m_band);
}

void SurfaceGestures::released(QMouseEvent *event)
{
    frmChild &w = m_window;
    m_bodyPressed = nullptr;
    OutlineOverlay::forSurface(w.m_surface)->clearOutline();
    if (std::exchange(m_banding, false) && event->button() == Qt::LeftButton) {
        finishRubberBand(event);
        return;
    }
    // The release of a press on a control that came here is the control's.
    if (!w.m_armed && w.controlUnder(wholePixels(event))) {
        if (event->button() == Qt::RightButton)
            w.m_host.controlMenu().popupControlMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton && w.m_armed && std::exchange(m_creating, false)) {
        w.setToolArmed(false);
        placeFromBand();
        w.m_host.toolbox().resetToolboxToSelect();
        return;
    }
    w.m_host.properties().loadProperties(w.windowRef(), w.windowRef(), QStringLiteral("MouseUp"));
}

void SurfaceGestures::finishRubberBand(QMouseEvent *event)
{
    frmChild &w = m_window;
    const Rect band = orderedRect(m_band);
    const QRect area(QPoint(band.Left, band.Top), QPoint(band.Right, band.Bottom));
    QList<DrawnControl *> touched;
    if (band.width() > 0 || band.height() > 0) {
        for (const QPointer<DrawnControl> &control : w.controls()) {
            if (!control)
                continue;
            // A control of no width or no height is touched through its mark.
            const QRect geometry = control->geometry();
            if ((geometry.isEmpty() ? zeroSizeMarker(geometry) : geometry).intersects(area))
                touched << control;
        }
    }
    if (touched.isEmpty()) {
        // A click on the empty surface: the grid shows the window.
        w.m_host.properties().loadProperties(w.windowRef(), w.windowRef(),
                                             QStringLiteral("MouseUp"));
        return;
    }
    QList<DrawnControl *> chosen = w.selection();
    if (!(event->modifiers() & Qt::ControlModifier))
        chosen.clear();
    for (DrawnControl *control : touched) {
        if (!chosen.contains(control))
            chosen << control;
    }
    w.setSelection(chosen, touched.front());
}

void SurfaceGestures::placeFromBand()
{
    const std::optional<ControlType> tool = m_window.m_host.toolbox().currentTool();
    if (!tool)
        return;
    // A band dragged up or to the left is put in order first, so it places what it shows.
    const Rect band = orderedRect(m_band);
    m_window.placeNewControl(*tool, QRect(band.Left, band.Top, band.width(), band.height()));
}

} // namespace panecraft
