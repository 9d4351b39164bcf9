// Applies a pending grid edit before any command of the main window, and Escape's last step.
#include "shell/command_gate.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>

namespace panecraft {

namespace {

bool isEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

CommandGate::CommandGate(QMainWindow &window, QMdiArea &mdiArea, Hooks hooks)
    : QObject(&window)
    , m_window(window)
    , m_hooks(std::move(hooks))
{
    // Keys reach an entry as a shortcut event; buttons are pressed; menus choose on a release
    // or Enter. Each is seen before the entry triggers, so a refusal can still stop it.
    window.installEventFilter(this);
    for (QAction *action : window.findChildren<QAction *>())
        action->installEventFilter(this);
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        button->installEventFilter(this);
    for (QMenu *menu : window.findChildren<QMenu *>())
        menu->installEventFilter(this);
    connect(&mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *subWindow) {
        if (subWindow)
            subWindow->installEventFilter(this); // a second install changes nothing
    });
}

bool CommandGate::menuCommand(QMenu &menu, QEvent *event)
{
    QAction *action = event->type() == QEvent::MouseButtonRelease
                          ? menu.actionAt(static_cast<QMouseEvent *>(event)->position().toPoint())
                          : menu.activeAction();
    if (!action || action->isSeparator() || action->menu() || !action->isEnabled() ||
        !m_hooks.editPending())
        return false;
    // The menus close before a refusal's message shows; the entry runs only on an applied edit.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    if (m_hooks.applyEdit())
        action->trigger();
    return true;
}

bool CommandGate::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Shortcut:
        if (qobject_cast<QAction *>(watched))
            return !m_hooks.applyEdit();
        break;
    case QEvent::MouseButtonPress:
        if (qobject_cast<QAbstractButton *>(watched) &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            return !m_hooks.applyEdit();
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
        if (auto *menu = qobject_cast<QMenu *>(watched))
            return isEnterKey(event) || event->type() == QEvent::MouseButtonRelease
                       ? menuCommand(*menu, event)
                       : false;
        if (qobject_cast<QAbstractButton *>(watched) && isEnterKey(event))
            return !m_hooks.applyEdit();
        if (watched == &m_window && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            m_hooks.escape();
            return true;
        }
        break;
    case QEvent::Close:
        if (watched == &m_window || qobject_cast<QMdiSubWindow *>(watched)) {
            if (!m_hooks.applyEdit()) {
                event->ignore();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace panecraft
