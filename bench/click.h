// Clicks and other mouse input on widgets, for benchmarks that time what the input does.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace panecraft::bench {

// A left click on a widget as the mouse delivers it.
inline void leftClick(QWidget *widget, QPointF at = QPointF(3, 3))
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Where the platform delivers input meant for `pos` in a widget: the widget's top-level window,
// at that place in it. QTest's input on a window goes the whole way a real mouse's does (the
// widget under it, grabs, enter and leave).
struct PlatformPoint
{
    QWindow *window = nullptr;
    QPoint pos;
};

inline PlatformPoint platformPoint(QWidget *widget, QPoint pos)
{
    QWidget *top = widget->window();
    if (!top->windowHandle())
        top->winId();
    return {top->windowHandle(), widget->mapTo(top, pos)};
}

} // namespace panecraft::bench
