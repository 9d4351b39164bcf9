// A mouse event's position in whole pixels, as the design surface and the sizer work in them.
#pragma once

#include <QMouseEvent>
#include <QPoint>

namespace panecraft {

inline QPoint wholePixels(const QMouseEvent *event)
{
    const QPointF p = event->position();
    return {qRound(p.x()), qRound(p.y())};
}

} // namespace panecraft
