// Alignment, sizes, spacing, centring, z-order and nudges over plain rectangles.
#include "designer/arrange.h"

#include <algorithm>
#include <numeric>

namespace panecraft {

namespace {

// Equal gaps between the controls sorted by their leading edge on one axis.
void spaceEvenly(std::vector<QRect> &rects, bool across)
{
    // With fewer than three controls, the two outermost stay put and there is nothing between them
    // to move.
    if (rects.size() < 3)
        return;
    const auto start = [across](const QRect &r) { return across ? r.x() : r.y(); };
    const auto extent = [across](const QRect &r) { return across ? r.width() : r.height(); };
    std::vector<std::size_t> order(rects.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Only the indices are sorted, so `rects` keeps its input order. Equal leading edges keep
    // their input order among themselves.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return start(rects[a]) < start(rects[b]);
    });
    const QRect &first = rects[order.front()];
    const QRect &last = rects[order.back()];
    long long inner = 0;
    for (std::size_t i = 1; i + 1 < order.size(); ++i)
        inner += extent(rects[order[i]]);
    // `free` is the room left between the first and last control once the inner ones are laid end
    // to end. It can be negative when they overlap.
    const long long span = start(last) - (start(first) + extent(first));
    const long long free = span - inner;
    const long long gaps = static_cast<long long>(order.size()) - 1;
    long long at = start(first) + extent(first);
    for (std::size_t i = 1; i + 1 < order.size(); ++i) {
        // Rounding spreads the remainder, so the last gap differs from the others by at most 1.
        at += (free * static_cast<long long>(i)) / gaps -
              (free * static_cast<long long>(i - 1)) / gaps;
        QRect &r = rects[order[i]];
        if (across)
            r.moveLeft(int(at));
        else
            r.moveTop(int(at));
        at += extent(r);
    }
}

void centreInWindow(std::vector<QRect> &rects, const QSize &surface)
{
    if (rects.empty())
        return;
    const QRect block = outerBox(rects);
    // Integer division rounds toward zero. Example: surface width 300 and a block at x 10, 100
    // wide, gives dx 90, so the block starts at 100.
    const int dx = (surface.width() - block.width()) / 2 - block.x();
    const int dy = (surface.height() - block.height()) / 2 - block.y();
    for (QRect &r : rects)
        r.translate(dx, dy);
}

// The bounds always include `at`, so a rectangle already past an edge may stay there but cannot go
// further. Example: at -5, delta -3, length 20, limit 100 stays at -5; delta +10 gives 5.
int keptOn(int at, int delta, int length, int limit)
{
    const int wanted = at + delta;
    const int low = std::min(at, 0);
    const int high = std::max(at, limit - length);
    return std::clamp(wanted, low, std::max(low, high));
}

QPoint nudgeDelta(NudgeKey key, int step)
{
    switch (key) {
    case NudgeKey::Left:
        return {-step, 0};
    case NudgeKey::Right:
        return {step, 0};
    case NudgeKey::Up:
        return {0, -step};
    case NudgeKey::Down:
        return {0, step};
    }
    // A key outside the enumerators gives no move.
    return {};
}

std::vector<std::size_t> reorder(std::size_t count, const std::vector<std::size_t> &selected,
                                 bool toFront)
{
    // Out-of-range indices are ignored, and a duplicate marks its control only once.
    std::vector<bool> chosen(count, false);
    for (std::size_t i : selected) {
        if (i < count)
            chosen[i] = true;
    }
    std::vector<std::size_t> rest;
    std::vector<std::size_t> moved;
    for (std::size_t i = 0; i < count; ++i)
        (chosen[i] ? moved : rest).push_back(i);
    // Example: count 4 with {1,3} selected gives {0,2,1,3} to the front and {1,3,0,2} to the back.
    std::vector<std::size_t> &head = toFront ? rest : moved;
    const std::vector<std::size_t> &tail = toFront ? moved : rest;
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

} // namespace

std::vector<QRect> arrangeRects(ArrangeKind kind, const std::vector<QRect> &rects,
                                std::size_t primary, const QSize &surface)
{
    std::vector<QRect> out = rects;
    if (rects.empty())
        return out;
    // An out-of-range primary falls back to the last control. `p` is read from the input, so the
    // changes made below never shift it.
    const QRect p = rects[std::min(primary, rects.size() - 1)];
    for (QRect &r : out) {
        switch (kind) {
        case ArrangeKind::AlignLefts:
            r.moveLeft(p.x());
            break;
        case ArrangeKind::AlignRights:
            r.moveLeft(p.x() + p.width() - r.width());
            break;
        case ArrangeKind::AlignTops:
            r.moveTop(p.y());
            break;
        case ArrangeKind::AlignBottoms:
            r.moveTop(p.y() + p.height() - r.height());
            break;
        case ArrangeKind::AlignCentres:
            // Example: primary at x 0, 11 wide, and a control 4 wide give 0 + 7/2 = 3.
            r.moveLeft(p.x() + (p.width() - r.width()) / 2);
            break;
        case ArrangeKind::AlignMiddles:
            r.moveTop(p.y() + (p.height() - r.height()) / 2);
            break;
        case ArrangeKind::SameWidth:
            r.setWidth(p.width());
            break;
        case ArrangeKind::SameHeight:
            r.setHeight(p.height());
            break;
        case ArrangeKind::SameSize:
            r.setSize(p.size());
            break;
        case ArrangeKind::SpaceAcross:
        case ArrangeKind::SpaceDown:
        case ArrangeKind::CentreInWindow:
            break;
        }
    }
    // These kinds skipped the loop above and work on the whole set at once.
    if (kind == ArrangeKind::SpaceAcross || kind == ArrangeKind::SpaceDown)
        spaceEvenly(out, kind == ArrangeKind::SpaceAcross);
    else if (kind == ArrangeKind::CentreInWindow)
        centreInWindow(out, surface);
    return out;
}

QRect movedRect(const QRect &rect, int dx, int dy, const QSize &surface)
{
    QRect out = rect;
    out.moveTo(keptOn(rect.x(), dx, rect.width(), surface.width()),
               keptOn(rect.y(), dy, rect.height(), surface.height()));
    return out;
}

QRect outerBox(const std::vector<QRect> &rects)
{
    if (rects.empty())
        return {};
    // Plain edges rather than QRect::united, which passes over a rectangle of no width and height.
    int left = rects.front().x();
    int top = rects.front().y();
    int right = left + rects.front().width();
    int bottom = top + rects.front().height();
    for (const QRect &r : rects) {
        left = std::min(left, r.x());
        top = std::min(top, r.y());
        right = std::max(right, r.x() + r.width());
        bottom = std::max(bottom, r.y() + r.height());
    }
    return {left, top, right - left, bottom - top};
}

std::vector<QRect> movedTogether(const std::vector<QRect> &rects, int dx, int dy,
                                 const QSize &surface)
{
    const QRect box = outerBox(rects);
    // The allowed move is worked out once for the outer box and then given to every control.
    const QPoint delta = movedRect(box, dx, dy, surface).topLeft() - box.topLeft();
    std::vector<QRect> out = rects;
    for (QRect &r : out)
        r.translate(delta);
    return out;
}

QRect keptInside(const QRect &rect, const QSize &surface)
{
    QRect out = rect;
    // At least 1 pixel is allowed, even on a surface with no width or height.
    out.setWidth(std::min(rect.width(), std::max(1, surface.width())));
    out.setHeight(std::min(rect.height(), std::max(1, surface.height())));
    out.moveTo(std::clamp(rect.x(), 0, std::max(0, surface.width() - out.width())),
               std::clamp(rect.y(), 0, std::max(0, surface.height() - out.height())));
    return out;
}

QRect nudgedRect(const QRect &rect, NudgeKey key, int step, bool resize, const QSize &surface)
{
    const QPoint delta = nudgeDelta(key, step);
    const int dx = delta.x();
    const int dy = delta.y();
    if (!resize)
        return movedRect(rect, dx, dy, surface);
    QRect out = rect;
    // Never less than the current width, so a control already past the right edge may shrink but
    // not grow. Example: x 90, width 20, surface 100 gives 20 for a Right key and 19 for a Left
    // key.
    const int maxWidth = std::max(rect.width(), surface.width() - rect.x());
    const int maxHeight = std::max(rect.height(), surface.height() - rect.y());
    out.setWidth(std::clamp(rect.width() + dx, 1, std::max(1, maxWidth)));
    out.setHeight(std::clamp(rect.height() + dy, 1, std::max(1, maxHeight)));
    return out;
}

std::vector<QRect> nudgedRects(const std::vector<QRect> &rects, NudgeKey key, int step, bool resize,
                               const QSize &surface)
{
    // A move keeps the selection together; only a resize goes control by control.
    if (!resize) {
        const QPoint delta = nudgeDelta(key, step);
        return movedTogether(rects, delta.x(), delta.y(), surface);
    }
    std::vector<QRect> out;
    out.reserve(rects.size());
    for (const QRect &r : rects)
        out.push_back(nudgedRect(r, key, step, true, surface));
    return out;
}

std::vector<std::size_t> orderToFront(std::size_t count, const std::vector<std::size_t> &selected)
{
    return reorder(count, selected, true);
}

std::vector<std::size_t> orderToBack(std::size_t count, const std::vector<std::size_t> &selected)
{
    return reorder(count, selected, false);
}

PastePlace pastePlace(const QRect &block, const std::optional<QPoint> &pointer, int step,
                      const QSize &surface)
{
    // A block that cannot fit is moved so that its top-left corner lands at (0,0).
    if (block.width() > surface.width() || block.height() > surface.height())
        return {-block.topLeft(), false};
    // Example: a block at (10,10) with step 8 and no pointer is wanted at (18,18), then clamped so
    // it lies on the surface.
    const QPoint wanted = pointer ? *pointer : block.topLeft() + QPoint(step, step);
    const QPoint kept(std::clamp(wanted.x(), 0, surface.width() - block.width()),
                      std::clamp(wanted.y(), 0, surface.height() - block.height()));
    return {kept - block.topLeft(), true};
}

} // namespace panecraft
