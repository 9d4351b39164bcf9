#include "base/process_setup.h"

#include <QCoreApplication>

namespace panecraft {

void prepareProcess()
{
    // Qt reads it when the application object makes its event dispatcher; any value the user
    // gave already turns GLib off.
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

} // namespace panecraft
