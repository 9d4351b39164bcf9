// SurfaceGestures: the mouse on the empty design surface. With the select tool a left drag is
// a rubber band that selects what it touches; with a tool armed it is a creation band that
// places a control where it was let go. A press or release over a control that reached the
// surface (a lower layer, no area of its own) is the control's.
#pragma once

#include "designer/surface_geometry.h"

class QMouseEvent;

namespace panecraft {

class frmChild;

class SurfaceGestures
{
public:
    explicit SurfaceGestures(frmChild &window)
        : m_window(window)
    {}

    void pressed(QMouseEvent *event);
    void moved(QMouseEvent *event);
    void released(QMouseEvent *event);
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
    bool m_banding = false;  // a rubber band of the select tool
    bool m_creating = false; // a creation band of an armed tool, from its press on
};

} // namespace panecraft
