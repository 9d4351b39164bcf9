// Every fixture opened as `panecraft FILE` opens it: through Application's start-up files, with
// the questions answered by the ScriptedPrompter and the window chooser cancelled. Each ends
// with the outcome its rule gives (a message, the windows it holds, or the chooser), and the
// program can then be closed with every window gone.
#include "designer/design_window.h"
#include "file_commands/file_commands.h"
#include "interface_file/window_chooser.h"
#include "scripted_prompter.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/window_documents.h"
#include "test_context.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

enum class Message {
    None,
    Invalid,        // the invalid-file message alone
    InvalidAtPlace, // the invalid-file message with the parser's line and position
    CannotOpen,     // "Could not open ..." with the reason
};

struct Case
{
    const char *file; // under tests/data
    Message message;
    bool chooser; // the window chooser comes up (and is cancelled)
    int windows;  // design windows open afterwards
};

// The bad inputs among the fixtures, and a good file of one and of several windows beside them.
const Case kCases[] = {
    {"commands/plain_text.txt", Message::Invalid, false, 0},
    {"preview/plain_text.txt", Message::Invalid, false, 0},
    {"commands/no_window_tag.xml", Message::Invalid, false, 0},
    {"commands/two_windows_broken.xml", Message::InvalidAtPlace, false, 0},
    {"commands/one_window_broken.xml", Message::None, false, 1},
    {"preview/broken.xml", Message::None, false, 1},
    {"preview/no_window.xml", Message::None, false, 1},
    {"commands/windows_outside_interfaces.xml", Message::None, false, 1},
    {"interface/doctype_entities.xml", Message::None, false, 1},
    {"interface/windows_1252.xml", Message::None, false, 1},
    {"commands/white_space_ids.xml", Message::None, true, 0},
    {"interface/no_such_file.xml", Message::CannotOpen, false, 0},
    {"interface/worked_example.xml", Message::None, false, 1},
    {"interface/kept_content.xml", Message::None, false, 1},
    {"commands/three_windows.xml", Message::None, true, 0},
};

QString fixture(const char *relative)
{
    return QStringLiteral(PANECRAFT_TEST_DATA "/") + QLatin1StringView(relative);
}

bool messageMatches(Message expected, const QString &text)
{
    const QString invalid = QString::fromLatin1(kInvalidWindowFileMessage);
    switch (expected) {
    case Message::None:
        return false;
    case Message::Invalid:
        return text == invalid;
    case Message::InvalidAtPlace:
        return text.startsWith(invalid + QStringLiteral("\n\nLine "));
    case Message::CannotOpen:
        return text.startsWith(QStringLiteral("Could not open \""));
    }
    return false;
}

} // namespace

TEST(StartupBadInput, EachFixtureEndsWithItsOutcomeAndEveryWindowCloses)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.file);
        test::TestContext context{1.5f};
        test::ScriptedPrompter prompter;
        if (c.message != Message::None)
            prompter.answerMessage(QMessageBox::Ok);
        Application application(context.context(), prompter);
        application.setStartupFiles({fixture(c.file)});

        // Anything modal inside Main is noted and dismissed, so that the run always ends: the
        // chooser is cancelled, any other dialog rejected (and counted against the case).
        bool chooserShown = false;
        QStringList otherDialogs;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *chooser = qobject_cast<frmOpen *>(modal)) {
                chooserShown = true;
                chooser->cmdCancel()->click();
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                otherDialogs << dialog->objectName();
                dialog->reject();
            }
        });
        poll.start(10);
        application.Main();
        poll.stop();

        EXPECT_TRUE(otherDialogs.isEmpty()) << otherDialogs.join(u' ').toStdString();
        EXPECT_EQ(chooserShown, c.chooser);
        if (c.message == Message::None) {
            EXPECT_TRUE(prompter.messages().empty()) << prompter.messages()[0].text.toStdString();
        } else {
            ASSERT_EQ(prompter.messages().size(), 1u);
            EXPECT_TRUE(messageMatches(c.message, prompter.messages()[0].text))
                << prompter.messages()[0].text.toStdString();
            EXPECT_EQ(prompter.messages()[0].icon, QMessageBox::Critical);
        }
        frmGUI *gui = application.mainWindow();
        ASSERT_NE(gui, nullptr);
        EXPECT_EQ(gui->documents().designWindows().size(), c.windows);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        // The user closes the program, answering No to each window's save question: no window
        // stays up.
        const std::size_t asked = prompter.messages().size();
        for (int i = 0; i < c.windows; ++i)
            prompter.answerMessage(QMessageBox::No);
        EXPECT_TRUE(gui->close());
        EXPECT_EQ(prompter.messages().size(), asked + std::size_t(c.windows));
        QApplication::processEvents();
        EXPECT_TRUE(gui->documents().designWindows().isEmpty());
        for (QWidget *top : QApplication::topLevelWidgets())
            EXPECT_FALSE(top->isVisible())
                << top->metaObject()->className() << " " << top->objectName().toStdString();
        EXPECT_TRUE(prompter.allAnswersUsed());
    }
}
