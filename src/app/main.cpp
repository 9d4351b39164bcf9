// The panecraft executable: reads the command line, then starts the designer (creates the
// application object and runs Main, opening the files named), renders a window's preview, or
// checks files; the last two need no display.
#include "base/app_context.h"
#include "base/log.h"
#include "base/process_setup.h"
#include "base/prompter.h"
#include "interface_file/file_check.h"
#include "preview/render.h"
#include "recovery/recovery_store.h"
#include "shell/application.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kUsageError = 2;

const QCommandLineOption
    kCheckOption(QStringLiteral("check"),
                 QStringLiteral("Check each FILE without a display: one line "
                                "per problem, FILE:LINE:COLUMN: error|warning: "
                                "text. Exit status 0 when no file has an "
                                "error, 1 when one has."));
const QCommandLineOption kRenderOption(QStringLiteral("render"),
                                       QStringLiteral("Render the preview of a window of FILE to "
                                                      "a PNG picture, without a display."),
                                       QStringLiteral("FILE"));
const QCommandLineOption kOutputOption(QStringLiteral("output"),
                                       QStringLiteral("The PNG file --render writes."),
                                       QStringLiteral("PNG"));
const QCommandLineOption kWindowOption(QStringLiteral("window"),
                                       QStringLiteral("The Id of the window --render draws "
                                                      "(the file's first window without it)."),
                                       QStringLiteral("ID"));

void printLine(FILE *stream, const QString &text)
{
    std::fputs(qPrintable(text + u'\n'), stream);
}

int usageError(const QString &text)
{
    printLine(stderr, QStringLiteral("panecraft: ") + text);
    printLine(stderr, QStringLiteral("Try 'panecraft --help' for more information."));
    return kUsageError;
}

void quietRenderMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        printLine(stderr, message);
}

void describeCommandLine(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Panecraft designs dialog windows and saves them as interface XML files."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Interface files to open (or to check)."),
                                 QStringLiteral("[FILE...]"));
    parser.addOption(kCheckOption);
    parser.addOption(kRenderOption);
    parser.addOption(kOutputOption);
    parser.addOption(kWindowOption);
}

// --render FILE --output PNG [--window ID]: one line on stderr and a non-zero status when it
// fails, nothing on stdout.
int runRender(int argc, char *argv[], const QCommandLineParser &parser)
{
    if (!parser.unknownOptionNames().isEmpty() || !parser.positionalArguments().isEmpty())
        return usageError(parser.errorText().isEmpty()
                              ? QStringLiteral("unexpected argument '%1'")
                                    .arg(parser.positionalArguments().constFirst())
                              : parser.errorText());
    if (!parser.isSet(kOutputOption))
        return usageError(QStringLiteral("--render needs --output PNG"));

    // Rendering never shows a window: the offscreen platform needs no display. Its notes
    // (no runtime folder, say) are no business of a render; errors still come through.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietRenderMessages);
    panecraft::prepareProcess();
    QApplication app(argc, argv);
    const panecraft::Log log(QCoreApplication::applicationDirPath());
    if (const std::optional<QString> error =
            panecraft::renderPreviewToPng(parser.value(kRenderOption), parser.value(kWindowOption),
                                          parser.value(kOutputOption), log)) {
        printLine(stderr, QStringLiteral("panecraft: ") + *error);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

// --check FILE...: the problems of every file on stdout, nothing for a clean file. Reads files
// only, so it makes no application object at all and runs anywhere.
int runCheck(const QCommandLineParser &parser)
{
    if (!parser.unknownOptionNames().isEmpty())
        return usageError(parser.errorText());
    if (parser.isSet(kRenderOption) || parser.isSet(kOutputOption) || parser.isSet(kWindowOption))
        return usageError(
            QStringLiteral("--check does not go with --render, --output or --window"));
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return usageError(QStringLiteral("--check needs at least one FILE"));

    bool anyError = false;
    for (const QString &file : files) {
        for (const panecraft::CheckDiagnostic &diagnostic : panecraft::checkInterfaceFile(file)) {
            printLine(stdout, panecraft::formatDiagnostic(file, diagnostic));
            anyError = anyError || diagnostic.severity == panecraft::CheckSeverity::Error;
        }
    }
    return anyError ? EXIT_FAILURE : EXIT_SUCCESS;
}

int runDesigner(int argc, char *argv[])
{
    const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") &&
                           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (noDisplay) {
        std::fputs("panecraft: no display found (DISPLAY is not set); run it on a desktop or under "
                   "xvfb-run.\n",
                   stderr);
        return EXIT_FAILURE;
    }

    panecraft::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Panecraft"));
    QApplication::setOrganizationName(QStringLiteral("Quilloria"));

    // Qt has taken its own options (-platform, -style...) out; anything else left is ours.
    QCommandLineParser parser;
    describeCommandLine(parser);
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());

    panecraft::AppContext context(QCoreApplication::applicationDirPath(),
                                  panecraft::SettingsStore::defaultConfigFolder());
    context.recoveryFolder = panecraft::RecoveryStore::defaultFolder();
    panecraft::QtPrompter prompter;
    panecraft::Application application(context, prompter);
    // Relative names are taken from the folder the program was started in.
    QStringList files = parser.positionalArguments();
    std::transform(files.begin(), files.end(), files.begin(),
                   [](const QString &file) { return QFileInfo(file).absoluteFilePath(); });
    application.setStartupFiles(files);
    application.Main();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("Panecraft"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PANECRAFT_VERSION));

    // The command line decides what kind of application object is made, so it is read before
    // there is one. Options of Qt's own are not known here; they only reach the designer,
    // which reads its options again once Qt has removed them.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    describeCommandLine(parser);
    // An option of Qt's own shows as unknown here; a missing value is a mistake either way.
    if (!parser.parse(arguments) && parser.unknownOptionNames().isEmpty())
        return usageError(parser.errorText());

    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))) {
        QCoreApplication app(argc, argv);
        if (parser.isSet(QStringLiteral("version")))
            parser.showVersion();
        parser.showHelp();
    }
    if (parser.isSet(kCheckOption))
        return runCheck(parser);
    if (parser.isSet(kRenderOption))
        return runRender(argc, argv, parser);
    if (parser.isSet(kOutputOption) || parser.isSet(kWindowOption))
        return usageError(QStringLiteral("--output and --window go with --render FILE"));
    return runDesigner(argc, argv);
}
