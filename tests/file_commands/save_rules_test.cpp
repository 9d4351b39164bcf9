// The open and save dialogs as the file commands ask them, and the path a save ends up with.
#include "file_commands/save_rules.h"
#include "scripted_prompter.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

// Creates an empty file at path so the save's existence check finds something there. A failing
// ASSERT_TRUE inside a void helper returns from this helper only, not from the calling test.
void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(SaveRules, XmlSuffixIsAppendedWhenMissing)
{
    // Each pair is the path the dialog hands back and the path the save must use. The suffix check
    // ignores case ("Main.XML" is kept) and looks only at the last extension: "main.xml.bak" and
    // "mainxml" both gain ".xml", and a folder named "d.xml" does not count.
    const std::pair<const char *, const char *> cases[] = {
        {"/d/main", "/d/main.xml"},
        {"/d/main.xml", "/d/main.xml"},
        {"/d/Main.XML", "/d/Main.XML"},
        {"/d/main.txt", "/d/main.txt.xml"},
        {"/d/main.xml.bak", "/d/main.xml.bak.xml"},
        {"/d/mainxml", "/d/mainxml.xml"},
        {"/d.xml/main", "/d.xml/main.xml"},
    };
    for (const auto &[chosen, expected] : cases) {
        // Tags any failure with the input path, so a failing row can be told apart from the
        // others.
        SCOPED_TRACE(chosen);
        EXPECT_EQ(withXmlSuffix(QString::fromLatin1(chosen)), QString::fromLatin1(expected));
    }
}

TEST(SaveRules, SaveDialogAsksAsTheFileCommandsWant)
{
    test::ScriptedPrompter prompter;
    // The scripted answer has no suffix, so the returned path shows the suffix being added after
    // the dialog closes.
    prompter.answerFile(QStringLiteral("/tmp/somewhere/main"));
    // The third argument becomes the dialog's initial name (empty here) and the last one the
    // folder it opens in, as the request fields checked below show.
    EXPECT_EQ(showSaveDialog(prompter, nullptr, QString(), QStringLiteral("/tmp/somewhere")),
              QStringLiteral("/tmp/somewhere/main.xml"));

    // ASSERT rather than EXPECT, so front() below is never reached on an empty list.
    ASSERT_EQ(prompter.fileRequests().size(), 1u);
    const FileDialogRequest &request = prompter.fileRequests().front();
    EXPECT_EQ(request.title, QStringLiteral("Save File..."));
    EXPECT_EQ(request.filter, QStringLiteral("Window XML Files (*.xml)"));
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("xml"));
    EXPECT_FALSE(request.confirmOverwrite) << "a file holding windows is the save's own question";
    EXPECT_TRUE(request.hideReadOnly);
    EXPECT_TRUE(request.initialName.isEmpty());
    EXPECT_EQ(request.initialFolder, QStringLiteral("/tmp/somewhere"));
}

TEST(SaveRules, CancelGivesError)
{
    // Covers both ways the dialog can give nothing: no value at all (cancelled) and an accepted
    // empty path. Each must come back as the string "error" with no message box shown.
    for (const std::optional<QString> &answer :
         {std::optional<QString>(), std::optional(QString())}) {
        // The optional holds a value only in the empty-path case.
        SCOPED_TRACE(answer ? "empty path" : "cancelled");
        test::ScriptedPrompter prompter;
        prompter.answerFile(answer);
        EXPECT_EQ(showSaveDialog(prompter, nullptr, QStringLiteral("main"), QString()),
                  QStringLiteral("error"));
        EXPECT_TRUE(prompter.messages().empty());
    }
}

TEST(SaveRules, AppendedNameIsNotReplacedUnasked)
{
    QTemporaryDir dir;
    // The typed name lacks ".xml", so the save appends it. touch() then makes that appended target
    // exist, a name the dialog never saw and so never asked about replacing.
    const QString typed = dir.filePath(QStringLiteral("main.v2"));
    const QString target = typed + QStringLiteral(".xml");
    touch(target);

    // Declining offers the dialog again where the user was; cancelling it then writes nothing.
    {
        test::ScriptedPrompter prompter;
        prompter.answerFile(typed);
        // Answers are used in order: the typed path, No to the replace question, then nullopt to
        // cancel the dialog that opens again.
        prompter.answerMessage(QMessageBox::No);
        prompter.answerFile(std::nullopt);
        EXPECT_EQ(showSaveDialog(prompter, nullptr, QString(), QString()), QStringLiteral("error"));
        ASSERT_EQ(prompter.messages().size(), 1u);
        // The question names the target with native separators, for example backslashes on
        // Windows.
        EXPECT_TRUE(prompter.messages().front().text.contains(QDir::toNativeSeparators(target)));
        EXPECT_EQ(prompter.messages().front().buttons, QMessageBox::Yes | QMessageBox::No);
        ASSERT_EQ(prompter.fileRequests().size(), 2u);
        // The reopened dialog starts from the name as typed and its folder, not from the appended
        // name.
        EXPECT_EQ(prompter.fileRequests()[1].initialName, QStringLiteral("main.v2"));
        EXPECT_EQ(prompter.fileRequests()[1].initialFolder, dir.path());
    }
    // Agreeing keeps the path.
    {
        test::ScriptedPrompter prompter;
        prompter.answerFile(typed);
        prompter.answerMessage(QMessageBox::Yes);
        // Yes accepts the appended path as it stands.
        EXPECT_EQ(showSaveDialog(prompter, nullptr, QString(), QString()), target);
    }
    // The dialog does not ask before replacing: a file chosen as named is asked about here
    // once as well, unless nothing is there or it holds windows (the save asks about those).
    const QString windows = dir.filePath(QStringLiteral("windows.xml"));
    {
        QFile file(windows);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?><Interfaces><Window Id=\"A\"/></Interfaces>");
    }
    // Each row gives a chosen path and whether a replace question is expected. The existing target
    // is asked about; "fresh" does not exist; windows.xml holds an Interfaces document with a
    // Window, which the save asks about itself.
    const struct
    {
        QString chosen;
        bool asked;
    } rows[] = {{target, true}, {dir.filePath(QStringLiteral("fresh")), false}, {windows, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.chosen.toStdString());
        test::ScriptedPrompter prompter;
        prompter.answerFile(row.chosen);
        if (row.asked)
            prompter.answerMessage(QMessageBox::Yes);
        // The expected path goes through withXmlSuffix, so "fresh" comes back as "fresh.xml".
        EXPECT_EQ(showSaveDialog(prompter, nullptr, QString(), QString()),
                  withXmlSuffix(row.chosen));
        // Exactly one message when a Yes was scripted, none otherwise.
        EXPECT_EQ(prompter.messages().size(), row.asked ? 1u : 0u);
    }
}

TEST(SaveRules, DialogsStartInTheLastFolderUsed)
{
    QTemporaryDir fallback;
    QTemporaryDir work;
    // With nothing remembered yet, folder() gives the fallback passed in.
    LastFolder folders(fallback.path());
    EXPECT_EQ(folders.folder(), fallback.path());

    test::ScriptedPrompter prompter;
    // The three answers are used in order by the three showSaveDialog calls below.
    prompter.answerFile(std::nullopt);                             // cancelled: nothing learnt
    prompter.answerFile(work.filePath(QStringLiteral("one")));     // saved in `work`
    prompter.answerFile(work.filePath(QStringLiteral("two.xml"))); // starts there
    // Passing folders lets the dialog start where folders points and lets a finished save update
    // it. The cancelled first call changes nothing.
    EXPECT_EQ(showSaveDialog(prompter, nullptr, QString(), folders), QStringLiteral("error"));
    EXPECT_EQ(showSaveDialog(prompter, nullptr, QString(), folders),
              work.filePath(QStringLiteral("one.xml")));
    showSaveDialog(prompter, nullptr, QString(), folders);
    ASSERT_EQ(prompter.fileRequests().size(), 3u);
    EXPECT_EQ(prompter.fileRequests()[0].initialFolder, fallback.path());
    // The second dialog still opened in the fallback, because the folder is learnt only once that
    // dialog has returned a path.
    EXPECT_EQ(prompter.fileRequests()[1].initialFolder, fallback.path());
    // The third dialog starts in work, learnt from the second save's "one.xml".
    EXPECT_EQ(prompter.fileRequests()[2].initialFolder, work.path());

    // An opened file counts as well; an empty path changes nothing.
    QTemporaryDir opened;
    // remember() takes a file path and keeps the folder that holds it.
    folders.remember(opened.filePath(QStringLiteral("in.xml")));
    folders.remember(QString());
    EXPECT_EQ(folders.folder(), opened.path());

    // A folder that has gone since is no place to start.
    opened.remove();
    EXPECT_EQ(folders.folder(), fallback.path());
}

TEST(SaveRules, WithoutHistoryTheDocumentsFolder)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The expectation is worked out the same way, so the test holds on machines that have no
    // documents folder, where the home folder is used instead.
    const QString expected = QDir(documents).exists() ? documents : QDir::homePath();
    EXPECT_EQ(LastFolder().folder(), expected);
}
