// Plain geometry of bands, handles and drags; the widgets call these and keep no rules of
// their own.
#include "designer/surface_geometry.h"

#include "model/dialog_units.h"

#include <utility>

namespace panecraft {

// Returns GridSize only when GridSnap is set and the size is above 0; any other case gives 1.
int snapUnit(const Settings &settings)
{
    return (settings.GridSnap != 0 && settings.GridSize > 0) ? settings.GridSize : 1;
}

// Snaps the anchor corner on each call, while the corner at the mouse follows it unsnapped. Right
// may fall below Left; orderedRect sorts that out when the band is drawn.
void followBandMouse(Rect &band, int x, int y, int g)
{
    band.Left = snapInt(band.Left, g);
    band.Top = snapInt(band.Top, g);
    band.Right = x;
    band.Bottom = y;
}

// The right and bottom edges are clamped to the surface's limits. The loop below then sets any
// edge at or below 0 to 0, Right and Bottom included. A band from Left 50 dragged to x -20 ends
// with Right 0. Every edge is snapped after clamping.
void clampCreateBand(Rect &band, SurfaceLimits limits, int g)
{
    if (band.Left < 0)
        band.Left = 0;
    if (band.Right > limits.maxW)
        band.Right = limits.maxW;
    if (band.Top < 0)
        band.Top = 0;
    if (band.Bottom >= limits.maxH)
        band.Bottom = limits.maxH;
    for (int *edge : {&band.Left, &band.Right, &band.Bottom, &band.Top}) {
        if (*edge <= 0)
            *edge = 0;
    }
    for (int *edge : {&band.Left, &band.Top, &band.Right, &band.Bottom})
        *edge = snapInt(*edge, g);
}

// (30,40)-(10,5) becomes (10,5)-(30,40); a box already in order comes back unchanged.
Rect orderedRect(const Rect &rect)
{
    Rect ordered = rect;
    if (ordered.Right < ordered.Left)
        std::swap(ordered.Left, ordered.Right);
    if (ordered.Bottom < ordered.Top)
        std::swap(ordered.Top, ordered.Bottom);
    return ordered;
}

// handleSpec indexes this table by the HandleKind value, so the rows must stand in the enum's
// order. Move moves no edge because draggedRect handles it on its own.
const std::array<HandleSpec, 9> &handleTable()
{
    using enum HandleKind;
    // kind, name, pointer, then the edges it moves: left, top, right, bottom
    static constexpr std::array<HandleSpec, 9> kHandles{{
        {TopLeft, "pTL", Qt::SizeFDiagCursor, true, true, false, false},
        {Top, "pT", Qt::SizeVerCursor, false, true, false, false},
        {TopRight, "pTR", Qt::SizeBDiagCursor, false, true, true, false},
        {Left, "pL", Qt::SizeHorCursor, true, false, false, false},
        {Right, "pR", Qt::SizeHorCursor, false, false, true, false},
        {BottomLeft, "pBL", Qt::SizeBDiagCursor, true, false, false, true},
        {Bottom, "pB", Qt::SizeVerCursor, false, false, false, true},
        {BottomRight, "pBR", Qt::SizeFDiagCursor, false, false, true, true},
        {Move, "pM", Qt::SizeAllCursor, false, false, false, false},
    }};
    return kHandles;
}

const HandleSpec &handleSpec(HandleKind kind)
{
    return handleTable()[static_cast<std::size_t>(kind)];
}

// The move handle's box is twice the size of a sizing handle's.
int handleBoxSize(HandleKind kind, int handleSize)
{
    return kind == HandleKind::Move ? 2 * handleSize : handleSize;
}

// Corner and side handles sit kHandleGap outside the control's edges, and centred ones are offset
// by half the difference in size. For a control at x 100, 40 wide, with a 6-pixel handle, centreX
// is 100 + 34/2 = 117.
QPoint handlePosition(HandleKind kind, const QRect &control, const QSize &handle)
{
    const int L = control.x();
    const int T = control.y();
    const int W = control.width();
    const int H = control.height();
    const int w = handle.width();
    const int h = handle.height();
    const int left = L - w - kHandleGap;
    const int centreX = L + (W - w) / 2;
    const int right = L + W + kHandleGap;
    const int top = T - h - kHandleGap;
    const int centreY = T + (H - h) / 2;
    const int bottom = T + H + kHandleGap;
    switch (kind) {
    case HandleKind::TopLeft:
        return {left, top};
    case HandleKind::Top:
        return {centreX, top};
    case HandleKind::TopRight:
        return {right, top};
    case HandleKind::Left:
        return {left, centreY};
    case HandleKind::Right:
        return {right, centreY};
    case HandleKind::BottomLeft:
        return {left, bottom};
    case HandleKind::Bottom:
        return {centreX, bottom};
    case HandleKind::BottomRight:
        return {right, bottom};
    case HandleKind::Move:
        return {centreX, centreY};
    }
    // Reached only for a value outside the listed kinds.
    return {};
}

// A move snaps only the new top-left, and only when GridSnap is set, then rebuilds Right and
// Bottom from controlSize, so the size never changes. A resize snaps each edge its handle moves
// and leaves the others as they were.
Rect draggedRect(HandleKind kind, const Rect &ctlRect, int dx, int dy, const QSize &controlSize,
                 int gridSize, bool gridSnap)
{
    Rect rect = ctlRect;
    if (kind == HandleKind::Move) {
        const int g = (gridSnap && gridSize > 0) ? gridSize : 1;
        rect.Left = snapInt(ctlRect.Left + dx, g);
        rect.Right = rect.Left + controlSize.width();
        rect.Top = snapInt(ctlRect.Top + dy, g);
        rect.Bottom = rect.Top + controlSize.height();
        return rect;
    }
    // Resizing lands on the grid whatever GridSnap says.
    const int g = gridSize > 0 ? gridSize : 1;
    const HandleSpec &spec = handleSpec(kind);
    if (spec.movesLeft)
        rect.Left = snapInt(ctlRect.Left + dx, g);
    if (spec.movesRight)
        rect.Right = snapInt(ctlRect.Right + dx, g);
    if (spec.movesTop)
        rect.Top = snapInt(ctlRect.Top + dy, g);
    if (spec.movesBottom)
        rect.Bottom = snapInt(ctlRect.Bottom + dy, g);
    return rect;
}

// Moving hands over to clampMoveRect with the control as its own group; any mode other than Moving
// or Sizing leaves the box as it is. When sizing, an edge past the surface is pinned there and the
// opposite edge goes back to the control's own. For example, a left handle dragged to -5 on a
// control at x 20, 30 wide, gives Left 0 and Right 50.
void clampDragRect(Rect &r, DragMode mode, const QRect &control, SurfaceLimits limits)
{
    if (mode == DragMode::Moving) {
        clampMoveRect(r, control, control, limits);
        return;
    }
    if (mode != DragMode::Sizing)
        return;
    const int L = control.x();
    const int T = control.y();
    const int W = control.width();
    const int H = control.height();
    if (r.Left < 0) {
        r.Left = 0;
        r.Right = L + W;
    }
    if (r.Right > limits.maxW) {
        r.Right = limits.maxW;
        r.Left = L;
    }
    if (r.Top < 0) {
        r.Top = 0;
        r.Bottom = T + H;
    }
    // At or beyond the bottom, unlike the right edge.
    if (r.Bottom >= limits.maxH) {
        r.Bottom = limits.maxH;
        r.Top = T;
    }
    for (int *edge : {&r.Left, &r.Right, &r.Bottom, &r.Top}) {
        if (*edge <= 0)
            *edge = 0;
    }
}

// Shifts r by however far the group's box, moved by r's offset from the control, must go to lie
// within the limits; the checks for the far edges come last and win. For a group at (10,10), 100
// wide, a control at (30,20) and r.Left 5, the box starts at -15, is set to 0, and r moves 15 to
// the right.
void clampMoveRect(Rect &r, const QRect &control, const QRect &group, SurfaceLimits limits)
{
    const int W = group.width();
    const int H = group.height();
    const Rect wanted =
        Rect::fromBounds(group.translated(r.Left - control.x(), r.Top - control.y()));
    Rect box = wanted;
    if (box.Right < W || box.Left < 0) {
        box.Left = 0;
        box.Right = W;
    }
    if (box.Bottom < H || box.Top < 0) {
        box.Top = 0;
        box.Bottom = H;
    }
    if (box.Left > limits.maxW - W || box.Right > limits.maxW) {
        box.Right = limits.maxW;
        box.Left = limits.maxW - W;
    }
    if (box.Top > limits.maxH - H || box.Bottom > limits.maxH) {
        box.Bottom = limits.maxH;
        box.Top = limits.maxH - H;
    }
    const int dx = box.Left - wanted.Left;
    const int dy = box.Top - wanted.Top;
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}

// Orders the box and keeps it at least 1 by 1: (20,10)-(20,30) gives a width of 1 and a height of
// 20.
QRect sizedBounds(const Rect &dragRect)
{
    Rect r = orderedRect(dragRect);
    if (r.Right - r.Left <= 0)
        r.Right = r.Left + 1;
    if (r.Bottom - r.Top <= 0)
        r.Bottom = r.Top + 1;
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

} // namespace panecraft
