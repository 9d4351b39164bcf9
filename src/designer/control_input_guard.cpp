// ControlInputGuard: keeps drawn controls from acting as live controls.
#include "designer/control_input_guard.h"

#include "designer/drawn_controls.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace panecraft {

ControlInputGuard::ControlInputGuard(Handlers handlers, QObject *parent)
    : QObject(parent)
    , m_handlers(std::move(handlers))
{}

void ControlInputGuard::guard(DrawnControl *control)
{
    control->setGuard(this);
}

bool ControlInputGuard::handle(DrawnControl *control, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_handlers.pressed)
            m_handlers.pressed(control, mouse->button(), mouse->globalPosition().toPoint(),
                               mouse->modifiers());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            if (m_handlers.rightReleased)
                m_handlers.rightReleased(control, mouse->globalPosition().toPoint());
        }
        return true;
    }
    case QEvent::FocusIn: {
        if (m_handlers.focused)
            m_handlers.focused(control);
        return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Tab still walks the focus from control to control; nothing else reaches a control.
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return false;
        // The design window's keys (arrows, Delete, Escape) work on the selection instead.
        if (event->type() == QEvent::KeyPress && m_handlers.keyPressed)
            m_handlers.keyPressed(keyEvent);
        return true;
    }
    case QEvent::ShortcutOverride:
        // A control's own keys (an edit box's Ctrl+Z, Ctrl+C) must not win over the designer's
        // menu shortcuts.
        event->ignore();
        return true;
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_handlers.moved && mouse->buttons() != Qt::NoButton)
            m_handlers.moved(control, mouse->globalPosition().toPoint(), mouse->buttons());
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_handlers.doubleClicked)
            m_handlers.doubleClicked(control, mouse->button());
        return true;
    }
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace panecraft
