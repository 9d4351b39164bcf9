// The main window as a user's start leaves it (grid built, shown and painted), for benchmarks
// that time what the whole program does: its settings and log go to the folder given.
#pragma once

#include "base/app_context.h"
#include "base/prompter.h"
#include "shell/main_window.h"

#include <QApplication>

namespace panecraft::bench {

struct MainWindowSession
{
    MainWindowSession(const QString &folder, Prompter &prompter)
        : context(folder, folder)
        , gui(atDialogScale(context), prompter)
    {
        gui.loadPropertyControls();
        gui.show();
        QApplication::processEvents();
    }

    AppContext context;
    frmGUI gui;

private:
    // A fixed dialog-unit factor, so that figures do not depend on the machine's fonts.
    static AppContext &atDialogScale(AppContext &context)
    {
        context.state.pixelsPerDlgUnit = 1.5f;
        return context;
    }
};

} // namespace panecraft::bench
