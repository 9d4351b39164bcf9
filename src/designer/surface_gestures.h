// SurfaceGestures: the mouse on the empty design surface. With the select tool a left drag is
// a rubber band that selects what it touches; with a tool armed it is a creation band that
// places a control where it was let go. A press or release over a control that reached the
// surface (a lower layer, no area of its own) is the control's. A left press on a control's body
// followed by a drag moves it, with the selection it belongs to, as its move handle does.
#pragma once

#include "designer/surface_geometry.h"

#include <QPoint>
#include <QPointer>

class QMouseEvent;

namespace panecraft {

class frmChild;
class DrawnControl;

class SurfaceGestures
{
public:
    explicit SurfaceGestures(frmChild &window)
        : m_window(window)
    {}

    void pressed(QMouseEvent *event);
    void moved(QMouseEvent *event);
    void released(QMouseEvent *event);
    // A double-click on the surface: over a control it is the control's.
    void doubleClicked(QMouseEvent *event);

    // The body drag. A press on a control (design pixels) that left the handles round it may
    // become a move; the mouse moving past the drag distance with the left button held starts
    // the move handle's drag from the press point, so the control moves by the whole distance
    // and a click that hardly moves only selects.
    void bodyPressed(DrawnControl *control, QPoint at, Qt::MouseButton button,
                     Qt::KeyboardModifiers modifiers);
    void bodyMoved(QPoint at, Qt::MouseButtons buttons);
    // Escape: a band under way goes without changing anything. False when none was.
    bool cancel();
    // The band as last drawn (design pixels).
    const Rect &band() const { return m_band; }

private:
    void drawCreateBand();
    void finishRubberBand(QMouseEvent *event);
    void placeFromBand();

    frmChild &m_window;
    Rect m_band;
    bool m_banding = false;               // a rubber band of the select tool
    bool m_creating = false;              // a creation band of an armed tool, from its press on
    QPointer<DrawnControl> m_bodyPressed; // a press on a control's body that may become a move
    QPoint m_bodyPressAt;
};

} // namespace panecraft
