#include "base/unload_forms.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace panecraft {

void unloadOtherForms(const QString &name)
{
    // Collected first: closing one window may delete others (its children, its dialogs).
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
            continue;
        if (widget->objectName() != name)
            windows << widget;
    }
    for (const QPointer<QWidget> &window : windows) {
        // A hidden window is still loaded: its close handling runs all the same.
        if (window)
            window->close();
    }
}

} // namespace panecraft
