// designer_screenshot: the README's picture of the designer. Starts the main window as the
// program does (offscreen, with settings of its own so the user's stay untouched), opens every
// window of an interface file, selects a control so the grid shows its rows, and writes the main
// window's picture to a PNG. Run by scripts/readme_pictures; not installed.
#include "base/app_context.h"
#include "base/dialog_font.h"
#include "base/file_save.h"
#include "base/process_setup.h"
#include "base/prompter.h"
#include "designer/design_window.h"
#include "shell/main_window.h"
#include "shell/window_documents.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void fail(const QString &text)
{
    std::fprintf(stderr, "designer_screenshot: %s\n", qPrintable(text));
}

// Nothing here asks a question; one that comes anyway is a fault of the run, not a dialog to
// wait for.
class RefusingPrompter final : public panecraft::Prompter
{
public:
    bool asked = false;

    QMessageBox::StandardButton message(QWidget *, const QString &, const QString &text,
                                        QMessageBox::Icon, QMessageBox::StandardButtons) override
    {
        fail(QStringLiteral("unexpected message: ") + text);
        asked = true;
        return QMessageBox::Cancel;
    }
    std::optional<panecraft::FileDialogAnswer>
    openFile(QWidget *, const panecraft::FileDialogRequest &) override
    {
        fail(QStringLiteral("unexpected dialog"));
        asked = true;
        return std::nullopt;
    }
    std::optional<panecraft::FileDialogAnswer>
    saveFile(QWidget *, const panecraft::FileDialogRequest &) override
    {
        fail(QStringLiteral("unexpected dialog"));
        asked = true;
        return std::nullopt;
    }
    std::optional<QColor> chooseColour(QWidget *, const QColor &, std::array<QRgb, 16> &) override
    {
        fail(QStringLiteral("unexpected dialog"));
        asked = true;
        return std::nullopt;
    }
    std::optional<QFont> chooseFont(QWidget *, const QFont &) override
    {
        fail(QStringLiteral("unexpected dialog"));
        asked = true;
        return std::nullopt;
    }
};

constexpr int kScreenWidth = 1180;
constexpr int kScreenHeight = 700;

bool writeScreenConfig(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray json =
        QStringLiteral(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": false,
        "screens": [{"name": "readme", "x": 0, "y": 0, "width": %1, "height": %2,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
            .arg(kScreenWidth)
            .arg(kScreenHeight)
            .toUtf8();
    return file.write(json) == json.size();
}

// The windows side by side rather than cascaded over each other: the first two along the top,
// the rest below the first, as far as they fit.
void layOutSideBySide(const std::vector<panecraft::frmChild *> &windows)
{
    constexpr int kGap = 8;
    QPoint at(kGap, kGap);
    int rowHeight = 0;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        QWidget *frame = windows[i]; // a sub-window of the main window's area
        if (i == 2)
            at = QPoint(kGap, kGap + rowHeight + kGap);
        frame->move(at);
        at.rx() += frame->width() + kGap;
        rowHeight = std::max(rowHeight, frame->height());
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: designer_screenshot FILE PNG\n", stderr);
        return 2;
    }
    // Offscreen, on a screen of a laptop's size rather than the platform's 800 x 600.
    const QTemporaryDir screenFolder;
    const QString screenFile = screenFolder.filePath(QStringLiteral("screen.json"));
    if (!writeScreenConfig(screenFile)) {
        fail(QStringLiteral("cannot write ") + screenFile);
        return EXIT_FAILURE;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screenFile));
    panecraft::prepareProcess();
    QApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);

    const QTemporaryDir programFolder;
    const QTemporaryDir configFolder;
    panecraft::AppContext context(programFolder.path(), configFolder.path());
    RefusingPrompter prompter;

    // Start-up's steps without the banner and the welcome dialog.
    panecraft::ensureDialogFont();
    QListWidget measuringBox;
    measuringBox.setFont(panecraft::tahoma());
    context.state.pixelsPerDlgUnit = panecraft::CalcPixelsPerDlgUnit(&measuringBox, context.log);
    context.state.ControlProperties.assign(1, panecraft::ControlRecord{});
    context.state.WindowProperties.assign(1, panecraft::WindowRecord{});
    // The toolbar with its labels, as a newcomer would turn them on to learn the buttons.
    context.state.AppSettings.ToolbarText = panecraft::kTrue;

    panecraft::frmGUI gui(context, prompter);
    gui.loadPropertyControls();
    gui.resize(kScreenWidth, kScreenHeight);
    gui.show();
    QApplication::processEvents();

    // As the welcome dialog's Sample opens it: every window at once, and the status line says so.
    gui.fileCommands().openEveryWindow(path);
    const QList<panecraft::frmChild *> opened = gui.documents().designWindows();
    std::vector<panecraft::frmChild *> windows(opened.begin(), opened.end());
    if (windows.empty()) {
        fail(QStringLiteral("no window of %1 opened").arg(path));
        return EXIT_FAILURE;
    }
    QApplication::processEvents();
    layOutSideBySide(windows);

    // The first window active with its first control selected, as a click on it leaves it:
    // handles and the control's rows in the grid.
    panecraft::frmChild *first = windows.front();
    gui.documents().activate(first);
    QApplication::processEvents();
    const auto controls = first->controls();
    if (!controls.empty() && controls.front())
        first->selectControl(controls.front());
    QApplication::processEvents();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // In a palette of its own colours: the picture stays small in the repository, and a user
    // interface has few colours.
    const QImage picture = gui.grab().toImage().convertToFormat(
        QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (!writer.write(picture)) {
        fail(QStringLiteral("cannot make the picture: ") + writer.errorString());
        return EXIT_FAILURE;
    }
    if (const std::optional<QString> failed = panecraft::saveFileBytes(output, bytes)) {
        fail(QStringLiteral("cannot write %1: %2").arg(output, *failed));
        return EXIT_FAILURE;
    }
    for (panecraft::frmChild *window : gui.documents().designWindows())
        window->closeWithoutAsking();
    QApplication::processEvents();
    return prompter.asked ? EXIT_FAILURE : EXIT_SUCCESS;
}
