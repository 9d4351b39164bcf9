/*
 * Computes cascade positions only, in the given order, from window sizes and the available area.
 */
#include "shell/window_arrangement.h"

namespace panecraft {

std::vector<QPoint> cascadeOrigins(const std::vector<QSize> &sizes, QSize area, int step)
{
    std::vector<QPoint> origins;
    origins.reserve(sizes.size());
    QPoint next(0, 0);
    for (const QSize &size : sizes) {
        const bool fits =
            next.x() + size.width() <= area.width() && next.y() + size.height() <= area.height();
        // A window larger than the area never fits, so it always starts at the corner.
        if (!fits)
            next = QPoint(0, 0);
        origins.push_back(next);
        next += QPoint(step, step);
    }
    return origins;
}

} // namespace panecraft
