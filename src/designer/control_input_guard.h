// ControlInputGuard: stands between the drawn controls of a design window and their events, so
// nothing on the surface acts as a live control.
#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QEvent;
class QKeyEvent;
class QWidget;

namespace panecraft {

class DrawnControl;

// Stands between a placed control and its events: swallows typing, clicks, wheel and context
// menus, and reports presses, moves with a button held, right releases, double-clicks and focus
// to the design window.
class ControlInputGuard : public QObject
{
    Q_OBJECT
public:
    struct Handlers
    {
        std::function<void(DrawnControl *control, Qt::MouseButton button, QPoint globalPos,
                           Qt::KeyboardModifiers modifiers)>
            pressed;
        // The mouse moved over a pressed control (the body drag), with the buttons held.
        std::function<void(DrawnControl *control, QPoint globalPos, Qt::MouseButtons buttons)>
            moved;
        std::function<void(DrawnControl *control, QPoint globalPos)> rightReleased;
        std::function<void(DrawnControl *control, Qt::MouseButton button)> doubleClicked;
        std::function<void(DrawnControl *control)> focused;
        // A key pressed while a control has the focus; true when the design window used it.
        std::function<bool(QKeyEvent *event)> keyPressed;
    };

    explicit ControlInputGuard(Handlers handlers, QObject *parent = nullptr);

    // Guards a drawn control: its events come here before it handles them itself.
    void guard(DrawnControl *control);
    // True when the event was used up here and must not reach the control.
    bool handle(DrawnControl *control, QEvent *event);

private:
    Handlers m_handlers;
};

} // namespace panecraft
