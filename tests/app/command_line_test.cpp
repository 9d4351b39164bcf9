// panecraft --check on small files: what it prints and its exit status, with no display.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "test_files.h"

namespace {

// Default status -1 matches no expected status, so a run that times out fails every row.
struct ProgramRun
{
    int status = -1;
    QString out;
    QString err;
};

// Runs the program with no display of any kind in its environment.
ProgramRun runPanecraft(const QStringList &arguments, const QString &folder)
{
    // Removing all three variables makes the run fail if --check needs any display platform.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(PANECRAFT_EXECUTABLE), arguments);
    // After 60 seconds without an exit the empty ProgramRun is returned instead of partial output.
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

const char *const kHead = "<?xml version=\"1.0\"?>\n<Interfaces>\n<Window Id=\"W\">\n"
                          "<Position Width=\"100\" Height=\"50\" />\n";
const char *const kTail = "\n</Window>\n</Interfaces>\n";

} // namespace

TEST(CommandLine, CheckPrintsProblemsAndExitsWithTheirVerdict)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto write = [&](const char *name, const QByteArray &body) {
        ASSERT_TRUE(panecraft::test::writeBytes(folder.filePath(QString::fromLatin1(name)),
                                                kHead + body + kTail));
    };
    // Left 1 plus Width 20 is 21, inside the 94 by 32 surface, so nothing is printed.
    write("clean.xml", "<Control xsi:type=\"EditControl\" Id=\"E1\"><Position Left=\"1\" "
                       "Top=\"1\" Width=\"20\" Height=\"10\" /></Control>");
    // Left 90 plus Width 20 reaches 110, past the surface width of 94, which gives a warning, but
    // the exit status stays 0.
    write("warning.xml", "<Control xsi:type=\"EditControl\" Id=\"E1\"><Position Left=\"90\" "
                         "Top=\"1\" Width=\"20\" Height=\"10\" /></Control>");
    write("error.xml", "<Control xsi:type=\"EditControl\" />");

    struct Row
    {
        QStringList arguments;
        int status;
        QStringList lines; // stdout, line by line
    };
    // Status 0 means no errors, 1 means at least one file had an error, and 2 means bad arguments.
    // With several files, problems are printed in argument order and a clean file prints nothing.
    const Row rows[] = {
        {{"--check", "clean.xml"}, 0, {}},
        {{"--check", "warning.xml"},
         0,
         {"warning.xml:5:1: warning: control lies outside the design surface: Left 90, Top 1, "
          "Width 20, Height 10 on a surface of 94 by 32 in a window of 100 by 50"}},
        {{"--check", "error.xml"}, 1, {"error.xml:5:1: error: a control without an Id"}},
        {{"--check", "clean.xml", "missing.xml", "warning.xml"},
         1,
         {"missing.xml:1:1: error: cannot read: ", "warning.xml:5:1: warning: "}},
        {{"--check"}, 2, {}},
        {{"--check", "--render", "clean.xml", "--output", "x.png"}, 2, {}},
        {{"--check", "--no-such-option", "clean.xml"}, 2, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        const ProgramRun run = runPanecraft(row.arguments, folder.path());
        EXPECT_EQ(run.status, row.status) << run.err.toStdString();
        // Skipping empty parts keeps the trailing newline from counting as a line.
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), row.lines.size()) << run.out.toStdString();
        // Expected lines are prefixes, so the text after "cannot read: " may vary.
        for (int i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].startsWith(row.lines[i])) << lines[i].toStdString();
        // Only argument errors write to stderr, and they start with the program name.
        if (row.status == 2)
            EXPECT_TRUE(run.err.startsWith(u"panecraft: ")) << run.err.toStdString();
        else
            EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}
