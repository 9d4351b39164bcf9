// A main window whose active design window holds 10,000 controls, for the benchmarks that time
// what a user does in a window that large: selecting, the grid, navigation, undo, the preview.
#pragma once

#include "fixed_answer_prompter.h"
#include "main_window_session.h"

#include "designer/design_window.h"
#include "shell/window_documents.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

#include <cstdint>

namespace panecraft::bench {

inline constexpr int kLargeControls = 10000;

// Two design windows: a small one with one button, and one filled with kLargeControls
// controls (Button, Edit, CheckBox, Static, Radio in turn, 10 x 10 pixels on a 40 x 25 lattice
// of 12-pixel steps, so ten deep at every place) as the reader fills a window from a file. The
// large one is made last, so it is the active window. Record n + 2 is control n (record 1 is the
// small window's button), and control n is of the n % 5-th type.
struct LargeDesign
{
    LargeDesign()
        : session(dir.path(), prompter)
    {
        static const char *const types[] = {"ButtonControl", "EditControl", "CheckBoxControl",
                                            "StaticControl", "RadioControl"};
        small = gui().documents().doNew(false, QStringLiteral("new"), QString(), QString());
        small->addControl(QStringLiteral("ButtonControl"), QStringLiteral("cmdSmall"), 10, 10, 80,
                          20, QStringLiteral("Small"));
        large = gui().documents().doNew(false, QStringLiteral("new"), QString(), QString());
        gui().deferPropertyLoads(true);
        large->bIsLoading = true;
        for (int i = 0; i < kLargeControls; ++i) {
            const QString type = QLatin1StringView(types[i % 5]);
            large->addControl(
                type, QStringLiteral("ctl%1").arg(i), std::int16_t(10 + (i % 40) * 12),
                std::int16_t(10 + (i / 40 % 25) * 12), 10, 10, QStringLiteral("c%1").arg(i));
        }
        large->bIsLoading = false;
        gui().deferPropertyLoads(false);
        QApplication::processEvents();
        list = gui().findChild<QComboBox *>(QStringLiteral("cmbItem"));
    }

    frmGUI &gui() { return session.gui; }

    QTemporaryDir dir;
    FixedAnswerPrompter prompter{QMessageBox::No};
    MainWindowSession session;
    frmChild *small = nullptr;
    frmChild *large = nullptr;
    QComboBox *list = nullptr; // the object list
};

// Built once per program (filling 10,000 controls takes seconds) and left to the end of the
// process: its widgets must not outlive the application object in a static destructor.
inline LargeDesign &largeDesign()
{
    static LargeDesign *shared = new LargeDesign;
    return *shared;
}

} // namespace panecraft::bench
