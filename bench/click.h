// A left click on a widget as the mouse delivers it, for benchmarks that time what a click does.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace panecraft::bench {

inline void leftClick(QWidget *widget, QPointF at = QPointF(3, 3))
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace panecraft::bench
