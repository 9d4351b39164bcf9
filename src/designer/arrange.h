// Arranging the selected controls of a design window, free of widgets: alignment to the
// primary control, equal sizes, even spacing, centring in the window, z-order, and the moves
// of the arrow keys. Rectangles are the controls' bounds in design pixels.
#pragma once

#include <QRect>
#include <QSize>

#include <cstddef>
#include <optional>
#include <vector>

namespace panecraft {

enum class ArrangeKind {
    AlignLefts,
    AlignRights,
    AlignTops,
    AlignBottoms,
    AlignCentres, // the same horizontal centre as the primary: one above the other
    AlignMiddles, // the same vertical centre as the primary: side by side
    SameWidth,
    SameHeight,
    SameSize,
    SpaceAcross,
    SpaceDown,
    CentreInWindow,
};

// The new bounds of each control. Alignment and sizes follow `rects[primary]`; spacing keeps
// the outermost two controls where they are and gives the others equal gaps (fewer than three
// controls stay put); centring moves the controls as one block into the middle of `surface`.
std::vector<QRect> arrangeRects(ArrangeKind kind, const std::vector<QRect> &rects,
                                std::size_t primary, const QSize &surface);

// A rectangle moved by (dx, dy) and kept on `surface`: it never goes further past an edge than
// it already was, so a control that lay partly outside is not made to jump.
QRect movedRect(const QRect &rect, int dx, int dy, const QSize &surface);

// The outer box of `rects` (empty for none); a control 0 pixels wide still counts with its left
// edge.
QRect outerBox(const std::vector<QRect> &rects);

// The selection moved as one by (dx, dy): the delta is limited so the selection's outer box goes
// no further past an edge than it already was (movedRect on the box), and every control takes
// that same delta, so the gaps between them never change.
std::vector<QRect> movedTogether(const std::vector<QRect> &rects, int dx, int dy,
                                 const QSize &surface);

// A rectangle kept inside `surface`: no wider or higher than it, then moved in from the edges.
QRect keptInside(const QRect &rect, const QSize &surface);

// Where pasted controls go: `offset` is added to each of them, `fits` is false when their
// outer box `block` is wider or higher than `surface`. At `pointer` the block's top-left corner
// goes there, without one a grid `step` down and right of where it was; either way the block
// then lies wholly on `surface`, moved back from the edges it would cross. A block that cannot
// fit goes to the surface's top-left corner.
struct PastePlace
{
    QPoint offset;
    bool fits = true;
    friend bool operator==(const PastePlace &, const PastePlace &) = default;
};
PastePlace pastePlace(const QRect &block, const std::optional<QPoint> &pointer, int step,
                      const QSize &surface);

enum class NudgeKey { Left, Right, Up, Down };
// An arrow key: moves by `step` (movedRect), or with `resize` moves the right or bottom edge
// by `step`, never below 1 pixel and never past the surface's edge.
QRect nudgedRect(const QRect &rect, NudgeKey key, int step, bool resize, const QSize &surface);
// An arrow key on a selection: a move takes the controls as one (movedTogether); a resize sizes
// each control on its own (nudgedRect), since its left and top edges stay where they are.
std::vector<QRect> nudgedRects(const std::vector<QRect> &rects, NudgeKey key, int step, bool resize,
                               const QSize &surface);

// Z-order over the creation order: the positions (ascending or not) of the selected controls
// moved to the end (front) or the start (back), keeping their order among themselves; the
// others keep theirs. The result lists old positions in their new order.
std::vector<std::size_t> orderToFront(std::size_t count, const std::vector<std::size_t> &selected);
std::vector<std::size_t> orderToBack(std::size_t count, const std::vector<std::size_t> &selected);

} // namespace panecraft
