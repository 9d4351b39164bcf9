/*
 * Stateless helpers for moving among child windows: they take titles, indexes and rectangles and
 * return menu texts, a cycled index or a move, leaving the widgets to the caller. revealOffset
 * splits each rectangle into half-open spans and lets axisOffset work out each axis on its own.
 */
#include "shell/window_navigation.h"

namespace panecraft {

namespace {

// Moves [low, high) into [areaLow, areaHigh) along one axis, its low end first.
int axisOffset(int low, int high, int areaLow, int areaHigh)
{
    // A span wider than the area, or one starting before it, is aligned to the area's low end:
    // span [5,15) in area [10,20) moves by 5.
    if (high - low > areaHigh - areaLow || low < areaLow)
        return areaLow - low;
    // Otherwise only an overflowing high end shifts it back: [12,25) in [0,20) moves by -5.
    if (high > areaHigh)
        return areaHigh - high;
    return 0;
}

} // namespace

std::vector<WindowMenuEntry> windowMenuEntries(const QStringList &titles, int activeIndex)
{
    std::vector<WindowMenuEntry> entries;
    entries.reserve(std::size_t(titles.size()));
    for (int i = 0; i < titles.size(); ++i) {
        const int number = i + 1;
        QString title = titles[i];
        // Doubling each "&" makes the menu show it literally.
        title.replace(u'&', QStringLiteral("&&"));
        const QString prefix =
            number < 10 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number);
        entries.push_back({prefix + title, i == activeIndex});
    }
    return entries;
}

int cycledWindowIndex(int count, int current, bool forward)
{
    if (count <= 0)
        return -1;
    // An out-of-range current index is treated like no window at all.
    if (current < 0 || current >= count)
        return forward ? 0 : count - 1;
    // Going back adds count-1 instead of subtracting 1, so the value is never negative before the
    // modulo: count 4, current 0 gives 3.
    return (current + (forward ? 1 : count - 1)) % count;
}

QPoint revealOffset(const QRect &target, const QRect &area)
{
    // QRect's right() and bottom() are inclusive; half-open ends keep the arithmetic plain.
    return {axisOffset(target.left(), target.left() + target.width(), area.left(),
                       area.left() + area.width()),
            axisOffset(target.top(), target.top() + target.height(), area.top(),
                       area.top() + area.height())};
}

} // namespace panecraft
