// Geometry of the design surface without widgets: the creation band, the sizer's handle
// places, the rectangles a handle drag produces and the limits that keep them on the window.
#pragma once

#include "model/app_state.h"
#include "model/dialog_units.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

namespace panecraft {

// Four edges, Right and Bottom just past the area (Left + Width, Top + Height).
struct Rect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static Rect fromBounds(const QRect &bounds)
    {
        return {bounds.x(), bounds.y(), bounds.x() + bounds.width(), bounds.y() + bounds.height()};
    }
    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
    friend bool operator==(const Rect &, const Rect &) = default;
};

// The usable client area of a design window from its outer size (frame and caption included).
struct SurfaceLimits
{
    int maxW = 0;
    int maxH = 0;
    static SurfaceLimits fromOuterSize(const QSize &outer)
    {
        return {outer.width() - kDesignFrameWidth, outer.height() - kDesignFrameHeight};
    }
};

// Snap unit of bands and moves: GridSize while GridSnap is on, else 1.
int snapUnit(const Settings &settings);

// One mouse move of a creation band: the anchored corner is snapped, the free corner follows
// the mouse.
void followBandMouse(Rect &band, int x, int y, int g);
// Keeps a band on the usable area and snaps its four edges (what drawCreateBand does before it
// draws).
void clampCreateBand(Rect &band, SurfaceLimits limits, int g);
// A band dragged up or to the left, put in order so it places a control of positive size.
Rect orderedRect(const Rect &rect);

enum class HandleKind {
    TopLeft,
    Top,
    TopRight,
    Left,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    Move
};

struct HandleSpec
{
    HandleKind kind;
    const char *name;       // the handle box's name on the window: "pTL" ... "pM"
    Qt::CursorShape cursor; // pointer over the box
    bool movesLeft;
    bool movesTop;
    bool movesRight;
    bool movesBottom;
};

inline constexpr int kHandleGap = 3;
inline constexpr int kDefaultHandleSize = 8;

// The nine handles in the order they are created, placed and raised (the move handle last, so
// it ends on top).
const std::array<HandleSpec, 9> &handleTable();
const HandleSpec &handleSpec(HandleKind kind);
// Edge length of a handle box: HandleSize, twice that for the move handle.
int handleBoxSize(HandleKind kind, int handleSize);

// Top-left corner of a handle of size `handle` around a control's bounds.
QPoint handlePosition(HandleKind kind, const QRect &control, const QSize &handle);

// The outline a drag of `kind` by (dx, dy) gives, from the bounds at the start of the drag.
// Resizing always snaps to GridSize; moving snaps to GridSize only with GridSnap.
Rect draggedRect(HandleKind kind, const Rect &ctlRect, int dx, int dy, const QSize &controlSize,
                 int gridSize, bool gridSnap);

enum class DragMode { None, Moving, Sizing };
// Keeps a drag outline on the usable area: a move shifts it whole, a resize holds each edge.
// `control` is the control's current bounds.
void clampDragRect(Rect &dragRect, DragMode mode, const QRect &control, SurfaceLimits limits);
// The move outline of a control that takes others with it: `group` is the outer box of all that
// moves (the control's own bounds when it moves alone). The box, not the control, is shifted
// inside the area as a whole, and the outline keeps its place in the box, so a selection stops
// when its outer box meets an edge and its gaps stay.
void clampMoveRect(Rect &dragRect, const QRect &control, const QRect &group, SurfaceLimits limits);

// The bounds SizeControl gives a control: edges swapped into order, at least 1 x 1.
QRect sizedBounds(const Rect &dragRect);

} // namespace panecraft
