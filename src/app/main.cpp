// The panecraft executable: creates the application object and runs Main.
#include "base/app_context.h"
#include "shell/application.h"
#include "base/prompter.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (noDisplay) {
        std::fputs("panecraft: no display found (DISPLAY is not set); run it on a desktop or under xvfb-run.\n", stderr);
        return EXIT_FAILURE;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Panecraft"));
    QApplication::setOrganizationName(QStringLiteral("Quilloria"));

    panecraft::AppContext context(QCoreApplication::applicationDirPath(),
                                  panecraft::SettingsStore::defaultConfigFolder());
    panecraft::QtPrompter prompter;
    panecraft::Application application(context, prompter);
    application.Main();
    return app.exec();
}
