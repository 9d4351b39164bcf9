// The preview's controls: order, placement and the moves off the frame's edges.
#include "preview/preview_controls.h"

#include <QRect>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace panecraft {

namespace {

using enum ControlType;

// Combo and Placeholder are left out, so previewRank gives nullopt for them and the layout drops
// them.
constexpr ControlType kPreviewOrder[] = {Button,   Edit, ListBox,  CheckBox, Static, Radio,
                                         DateTime, Link, ListView, Progress, Image};
// Ties the table's length to the count the header declares.
static_assert(std::size(kPreviewOrder) == kPreviewKindCount);

constexpr int kClickHeight = 20;

int clampToInt(std::int64_t value)
{
    // Callers add in 64 bits; the result is pinned to int's range, so INT_MAX plus a frame offset
    // of 9 stays INT_MAX rather than wrapping.
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
}

// The two conditions of rectsOverlap along one axis, in 64 bits so that no sum wraps.
bool spansOverlap(std::int64_t aStart, std::int64_t aLength, std::int64_t bStart,
                  std::int64_t bLength)
{
    // The comparisons are strict, so a span ending at 10 and one starting at 10 do not overlap.
    return aStart < bStart + bLength && aStart + aLength > bStart;
}

PreviewRect edgeRect(const PreviewFrameLayout &frame, PreviewPiece piece)
{
    return toPreviewRect(frame.piece(piece));
}

} // namespace

PreviewRect toPreviewRect(const QRect &rect)
{
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

std::optional<int> previewRank(ControlType type)
{
    const auto *found = std::find(std::begin(kPreviewOrder), std::end(kPreviewOrder), type);
    if (found == std::end(kPreviewOrder))
        return std::nullopt;
    return int(found - std::begin(kPreviewOrder));
}

bool sizedToCaption(ControlType type)
{
    return type == Static || type == Link;
}

bool rectsOverlap(const PreviewRect &a, const PreviewRect &b)
{
    return spansOverlap(a.left, a.width, b.left, b.width) &&
           spansOverlap(a.top, a.height, b.top, b.height);
}

// Moving up one pixel at a time changes only the vertical test; it fails first where the
// control's bottom reaches the edge's top, so that is where the loop would stop.
PreviewRect moveUpOutOf(PreviewRect rect, const PreviewRect &edge)
{
    if (rectsOverlap(rect, edge))
        rect.top = clampToInt(std::int64_t(edge.top) - rect.height);
    return rect;
}

PreviewRect moveLeftOutOf(PreviewRect rect, const PreviewRect &edge)
{
    if (rectsOverlap(rect, edge))
        rect.left = clampToInt(std::int64_t(edge.left) - rect.width);
    return rect;
}

PreviewRect addPreviewRect(int left, int top, int width, int height)
{
    // Only height is defaulted; a width of 0 is kept.
    return {left, top, width, height == 0 ? kClickHeight : height};
}

std::vector<PreviewItem> layoutPreviewControls(std::vector<PreviewItem> items,
                                               const PreviewFrameLayout &frame,
                                               const FitStaticCaption &fitStatic)
{
    // Unshown kinds are removed first, so the comparator's *previewRank always has a value.
    std::erase_if(items, [](const PreviewItem &item) { return !previewRank(item.type); });
    // The sort is stable, so items with equal rank and element index keep their input order.
    std::stable_sort(items.begin(), items.end(), [](const PreviewItem &a, const PreviewItem &b) {
        const int rankA = *previewRank(a.type);
        const int rankB = *previewRank(b.type);
        return rankA != rankB ? rankA < rankB : a.elementIndex < b.elementIndex;
    });

    const PreviewRect bottomEdge = edgeRect(frame, PreviewPiece::S);
    const PreviewRect rightEdge = edgeRect(frame, PreviewPiece::E);
    for (PreviewItem &item : items) {
        const PreviewRect &design = item.rect;
        // Design position is shifted by the left edge's width and by the bottom of the title bar.
        // Size is kept until a fit replaces it.
        PreviewRect rect = addPreviewRect(clampToInt(std::int64_t(design.left) + frame.frameLeft()),
                                          clampToInt(std::int64_t(design.top) + frame.frameTop()),
                                          design.width, design.height);
        // An empty fitStatic leaves statics and links at their design size.
        if (sizedToCaption(item.type) && fitStatic) {
            const QSize fitted = fitStatic(item);
            rect.width = fitted.width();
            rect.height = fitted.height();
        }
        // The bottom edge is handled first. The right-edge test then sees the already raised
        // rectangle, so each edge is cleared once and in that order.
        item.rect = moveLeftOutOf(moveUpOutOf(rect, bottomEdge), rightEdge);
    }
    return items;
}

} // namespace panecraft
