// The main window as start-up leaves it (its grid's editors prepared, shown), on a fresh
// application context with a scripted prompter. Design windows a test leaves open are closed
// without questions afterwards. Test programs that use it link shell_ui.
#pragma once

#include "designer/design_window.h"
#include "named_child.h"
#include "scripted_prompter.h"
#include "shell/main_window.h"
#include "test_context.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace panecraft::test {

class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The toolbar with icons alone, the layout the main window's tests hold it to; a test
        // of its labels turns them on.
        context->state.AppSettings.ToolbarText = kFalse;
        gui = std::make_unique<frmGUI>(context.context(), prompter);
        gui->loadPropertyControls();
        gui->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        for (frmChild *window : gui->documents().designWindows())
            window->closeWithoutAsking();
        QApplication::processEvents();
    }

    WindowDocuments &documents() const { return gui->documents(); }
    // A widget of the main window by its object name.
    template <typename T> T *child(const char *name) const { return namedChild<T>(*gui, name); }
    // Chooses a menu entry by its name ("mnufilesave").
    void trigger(const char *menuEntry) const
    {
        gui->menuAction(QString::fromLatin1(menuEntry))->trigger();
    }

    TestContext context{1.5f};
    ScriptedPrompter prompter;
    std::unique_ptr<frmGUI> gui;
};

// The same, holding the test to every answer it scripted: an answer never asked for means a
// message or dialog that did not come.
class AnsweredMainWindowFixture : public MainWindowFixture
{
protected:
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        EXPECT_TRUE(prompter.allAnswersUsed()) << "a scripted answer was never asked for";
    }
};

// The same again, with a temporary folder for the files the test reads and writes.
class FolderMainWindowFixture : public AnsweredMainWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        AnsweredMainWindowFixture::SetUp();
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

} // namespace panecraft::test
