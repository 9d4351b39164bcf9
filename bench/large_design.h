// A main window whose active design window holds 10,000 controls, for the benchmarks that time
// what a user does in a window that large: selecting, the grid, navigation, undo, dragging,
// typing, the preview.
#pragma once

#include "fixed_answer_prompter.h"
#include "main_window_session.h"

#include "designer/design_window.h"
#include "file_commands/file_commands.h"
#include "shell/window_documents.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace panecraft::bench {

inline constexpr int kLargeControls = 10000;

// Writes `body` (the controls' elements) as an interface file holding one window `id` of
// 355 x 222 dialog units (533 x 333 pixels at 1.5 pixels a unit, a new window's size), in
// UTF-16 as the designer saves it. Returns the file's path.
inline QString writeWindowFile(const QString &folder, const QString &id, const QString &body)
{
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
                                        "<Interfaces>\r\n<Window Id=\"%1\" Version=\"1\">"
                                        "<Position Width=\"355\" Height=\"222\" /><Controls>\r\n")
                             .arg(id) +
                         body + QStringLiteral("</Controls></Window>\r\n</Interfaces>\r\n");
    const QString path = folder + u'/' + id + QStringLiteral(".xml");
    QFile file(path);
    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    if (!file.open(QIODevice::WriteOnly) || file.write(toUtf16(text)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

// One control element; the Position in dialog units.
inline QString controlElement(const char *type, const QString &id, int left, int top, int width,
                              int height, const QString &caption)
{
    return QStringLiteral("<Control xsi:type=\"%1\" Id=\"%2\"><Position Left=\"%3\" Top=\"%4\" "
                          "Width=\"%5\" Height=\"%6\" /><Caption>%7</Caption></Control>\r\n")
        .arg(QLatin1StringView(type), id)
        .arg(left)
        .arg(top)
        .arg(width)
        .arg(height)
        .arg(caption);
}

// Two design windows, each read from a file by File > Open's own path (FileCommands::openPath,
// what Open runs once its dialog has given the path): a small one with one button, and one
// filled with kLargeControls controls (Button, Edit, CheckBox, Static, Radio in turn, Ids ctl0,
// ctl1..., captions c0, c1..., 11 x 11 pixels on a 40 x 25 lattice of 12-pixel steps from
// (9, 9), so ten deep at every place; in the file 7 x 7 dialog units on steps of 8 from 6). The
// large one is opened last, so it is the active window. Record n + 2 is control n (record 1 is
// the small window's button), and control n is of the n % 5-th type; control n lies at place
// n % 1,000 of the lattice, and the last ones made lie on top.
struct LargeDesign
{
    LargeDesign()
        : session(dir.path(), prompter)
    {
        static const char *const types[] = {"ButtonControl", "EditControl", "CheckBoxControl",
                                            "StaticControl", "RadioControl"};
        small = open(writeWindowFile(dir.path(), QStringLiteral("Small"),
                                     controlElement("ButtonControl", QStringLiteral("cmdSmall"), 7,
                                                    7, 53, 13, QStringLiteral("Small"))));
        QString body;
        for (int i = 0; i < kLargeControls; ++i) {
            body += controlElement(types[i % 5], QStringLiteral("ctl%1").arg(i), 6 + (i % 40) * 8,
                                   6 + (i / 40 % 25) * 8, 7, 7, QStringLiteral("c%1").arg(i));
        }
        large = open(writeWindowFile(dir.path(), QStringLiteral("Large"), body));
        QApplication::processEvents();
        list = gui().findChild<QComboBox *>(QStringLiteral("cmbItem"));
        // The window and its controls in the object list, or the figures would time nothing.
        if (!list || list->count() <= kLargeControls) {
            std::fprintf(stderr, "the large window was not read: %d entries\n",
                         list ? list->count() : -1);
            std::abort();
        }
    }

    frmGUI &gui() { return session.gui; }

    QTemporaryDir dir;
    FixedAnswerPrompter prompter{QMessageBox::No};
    MainWindowSession session;
    frmChild *small = nullptr;
    frmChild *large = nullptr;
    QComboBox *list = nullptr; // the object list

private:
    frmChild *open(const QString &path)
    {
        gui().fileCommands().openPath(path);
        frmChild *window = gui().documents().activeDesignWindow();
        if (!window) {
            std::fprintf(stderr, "%s did not open\n", qPrintable(path));
            std::abort();
        }
        return window;
    }
};

// Built once per program (filling 10,000 controls takes seconds) and left to the end of the
// process: its widgets must not outlive the application object in a static destructor.
inline LargeDesign &largeDesign()
{
    static LargeDesign *shared = new LargeDesign;
    return *shared;
}

} // namespace panecraft::bench
