// panecraft --render, --help and --version as a user runs them: a separate process without a
// display, its exit status, its one line on stderr and the file it writes or does not write.
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Fixture folder from a build-time macro; the trailing slash lets file names be appended directly.
const QString kData = QStringLiteral(PANECRAFT_TEST_DATA "/preview/");

// Outcome of one run; exitCode stays -1 unless the process exited normally, so a crash or a kill
// never matches the expected 0, 1 or 2.
struct Finished
{
    int exitCode = -1;
    QString out;
    QString err;
};

Finished runPanecraft(const QStringList &arguments)
{
    QProcess process;
    // No display of any kind, as on a build machine.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing QT_QPA_PLATFORM too means the environment cannot pick a headless platform for the
    // program; it must manage without a display on its own.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PANECRAFT_EXECUTABLE), arguments);
    // Waits up to 60 seconds. On timeout the process is killed and awaited again, so its output
    // can still be read and the kill counts as a crash, giving -1.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace

// A successful render prints nothing on either stream and leaves a readable PNG whose top-left
// pixel has the window's outer line colour.
TEST(RenderCommand, WritesThePictureWithoutADisplay)
{
    const QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("options.png"));
    const Finished run = runPanecraft({QStringLiteral("--render"), kData + u"small_window.xml"_qs,
                                       QStringLiteral("--output"), output});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    QImageReader reader(output);
    // Checks the format the reader detects for the written file, so a non-PNG body under a .png
    // name would fail here.
    EXPECT_EQ(reader.format(), "png");
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0x4f, 0x6f, 0x94));
}

// Each row is a failure: runtime failures exit with 1 and usage mistakes with 2. Either way stdout
// is empty, stderr starts with "panecraft: " and the temporary folder stays empty.
TEST(RenderCommand, FailuresGiveOneLineAndWriteNothing)
{
    const QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out.png"));
    const QString fixture = kData + u"small_window.xml"_qs;
    struct Row
    {
        const char *name;
        QStringList arguments;
        int exitCode;
        QString cause;
    } rows[] = {
        {"missing file",
         {u"--render"_qs, folder.filePath(u"gone.xml"_qs), u"--output"_qs, output},
         1,
         u"cannot read"_qs},
        {"not an interface file",
         {u"--render"_qs, kData + u"plain_text.txt"_qs, u"--output"_qs, output},
         1,
         u"is not an interface file"_qs},
        {"unknown window",
         {u"--render"_qs, fixture, u"--window"_qs, u"Nowhere"_qs, u"--output"_qs, output},
         1,
         u"has no window with the Id"_qs},
        {"output cannot be written",
         {u"--render"_qs, fixture, u"--output"_qs, folder.filePath(u"none/out.png"_qs)},
         1,
         u"cannot write"_qs},
        {"no output", {u"--render"_qs, fixture}, 2, u"--render needs --output"_qs},
        {"output without render", {u"--output"_qs, output}, 2, u"go with --render"_qs},
        {"render without its file", {u"--render"_qs}, 2, u"Missing value"_qs},
        {"unknown option",
         {u"--render"_qs, fixture, u"--output"_qs, output, u"--bogus"_qs},
         2,
         u"bogus"_qs},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Finished run = runPanecraft(row.arguments);
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_TRUE(run.out.isEmpty());
        // SkipEmptyParts keeps a trailing newline from counting as an extra line.
        const QStringList lines = run.err.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.first().startsWith(u"panecraft: "_qs)) << run.err.toStdString();
        EXPECT_TRUE(lines.first().contains(row.cause)) << run.err.toStdString();
        // A usage mistake adds a pointer to --help; a failed render says one thing only.
        EXPECT_EQ(lines.size(), row.exitCode == 2 ? 2 : 1) << run.err.toStdString();
        // No output file or stray file may appear, and the "none" folder of the unwritable row
        // must not be created either.
        EXPECT_TRUE(QDir(folder.path())
                        .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)
                        .isEmpty());
    }
}

// QSaveFile renamed its picture over whatever lay at the path: a pipe or a device node became a
// PNG file.
TEST(RenderCommand, APipeOrADeviceAtTheOutputIsRefusedAndKept)
{
    const QTemporaryDir folder;
    struct Row
    {
        const char *name;
        // The file type bits and permissions passed to mknod; only the type bits are compared
        // after the run.
        mode_t mode;
        dev_t device;
    } rows[] = {
        {"fifo", S_IFIFO | 0644, 0},
        {"null device", S_IFCHR | 0666, makedev(1, 3)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString output = folder.filePath(QLatin1StringView(row.name));
        const QByteArray native = QFile::encodeName(output);
        // Making a device node needs root; elsewhere only the pipe is tried.
        if (mknod(native.constData(), row.mode, row.device) != 0) {
            // Only the character device may fail to be created; a failed fifo is a test failure,
            // because that case needs no privileges.
            EXPECT_TRUE(S_ISCHR(row.mode)) << "mknod failed for a fifo";
            continue;
        }
        const Finished run =
            runPanecraft({QStringLiteral("--render"), kData + u"small_window.xml"_qs,
                          QStringLiteral("--output"), output});
        EXPECT_EQ(run.exitCode, 1);
        const QStringList lines = run.err.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << run.err.toStdString();
        EXPECT_TRUE(lines.first().startsWith(u"panecraft: cannot write"_qs))
            << run.err.toStdString();
        // Zero-initialised so the check on st_rdev never reads garbage.
        struct stat after
        {
        };
        // lstat examines the path itself, so a node replaced by a regular file would show a
        // changed type and a device number of 0.
        ASSERT_EQ(lstat(native.constData(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, row.mode & S_IFMT);
        EXPECT_EQ(after.st_rdev, row.device);
    }
}

// Both options must succeed with the display variables removed and print to stdout.
TEST(RenderCommand, HelpAndVersionNeedNoDisplay)
{
    const Finished version = runPanecraft({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // The empty literal carries the _qs suffix, so it applies to the whole concatenated string.
    // trimmed() drops the trailing newline.
    EXPECT_EQ(version.out.trimmed(), u"Panecraft " PANECRAFT_VERSION ""_qs);

    const Finished help = runPanecraft({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    // The help text must show each option together with its value placeholder.
    for (const char *option : {"--render <FILE>", "--output <PNG>", "--window <ID>"})
        EXPECT_TRUE(help.out.contains(QLatin1StringView(option))) << help.out.toStdString();
}
