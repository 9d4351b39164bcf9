/*
 * Builds the welcome dialog by hand from four group boxes at fixed pixel positions, three of them
 * holding icon-and-label tasks whose clicks run a WelcomeCommands callback and then close the
 * dialog. The Recent rows keep their labels, icons and paths in three parallel arrays indexed by
 * row, which loadRecentRows fills after construction and again when a recent file turns out to be
 * gone. Every way of closing passes through done, which stores the "don't show" choice first.
 * showWelcomeDialog binds the callbacks to the main window and runs the dialog modally.
 */
#include "shell/welcome_dialog.h"

#include "base/app_context.h"
#include "base/prompter.h"
#include "base/sample_file.h"
#include "base/text_helpers.h"
#include "shell/click_label.h"
#include "shell/dialog_frame.h"
#include "shell/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>

namespace panecraft {

namespace {

// The two widgets addTask made, so that a caller can connect the label or keep both; the frame is
// their parent.
struct Task
{
    QLabel *icon;
    ClickLabel *label;
};

// An icon and a clickable label in a frame; the icon sits left of the label, a pixel higher.
// The label is named `name`, the icon `iconName`.
Task addTask(QWidget *frame, const QString &name, const QString &iconName, const QString &caption,
             const QString &artworkName, const QPoint &labelTopLeft, int iconLeft = 20)
{
    // The icon's top is one pixel above the label's top, at x = iconLeft: 20 by default, 19 for
    // the Recent rows.
    QLabel *icon =
        addPicture(frame, iconName, artworkName, QRect(iconLeft, labelTopLeft.y() - 1, 16, 16));
    auto *label = new ClickLabel(caption, frame);
    label->setObjectName(name);
    label->setCursor(Qt::PointingHandCursor);
    // The label reaches to 6 pixels short of the frame's right edge: in a 167-pixel frame with the
    // label at x = 44 it is 117 wide.
    label->setGeometry(labelTopLeft.x(), labelTopLeft.y(), frame->width() - labelTopLeft.x() - 6,
                       14);
    return {icon, label};
}

QGroupBox *addFrame(QWidget *parent, const QString &name, const QString &caption,
                    const QRect &geometry)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    return frame;
}

// The rows stand about 20 pixels apart, the first label at y = 19 and the last at y = 98.
int recentRowTop(int row)
{
    // Steps of 79/4 = 19.75 pixels, rounded down after adding 2: rows 0 to 4 land at y = 19, 39,
    // 59, 78 and 98.
    return 19 + (row * 79 + 2) / 4;
}

} // namespace

frmStartup::frmStartup(AppContext &context, Prompter &prompter, WelcomeCommands commands,
                       QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_prompter(prompter)
    , m_commands(std::move(commands))
{
    setUpToolDialog(*this, QStringLiteral("frmStartup"), QStringLiteral("Welcome to Panecraft"),
                    553, 248);
    addPicture(this, QStringLiteral("imgHeader"), QStringLiteral("dlg_welcome"),
               QRect(0, 0, 48, 48));
    addHeaderTitle(this, QStringLiteral("lblTitle"), QStringLiteral("Select a task..."),
                   QPoint(56, 16));
    buildNewFrame();
    buildOpenFrame();
    buildRecentFrame();
    buildBottomFrame();
    // Runs last because it writes into the labels and icons that buildRecentFrame has just
    // created.
    loadRecentRows();
}

void frmStartup::buildNewFrame()
{
    QGroupBox *frame =
        addFrame(this, QStringLiteral("fraNew"), QStringLiteral("New"), QRect(10, 64, 167, 123));
    connect(addTask(frame, QStringLiteral("lblNew"), QStringLiteral("imgNew"),
                    QStringLiteral("New Empty Project"), QStringLiteral("task_new"), QPoint(44, 21))
                .label,
            &ClickLabel::clicked, this, [this] { runAndClose(m_commands.newEmptyProject); });
    connect(addTask(frame, QStringLiteral("lblWiz"), QStringLiteral("imgWiz"),
                    QStringLiteral("New From Wizard"), QStringLiteral("task_wizard"),
                    QPoint(44, 43))
                .label,
            &ClickLabel::clicked, this, [this] { runAndClose(m_commands.newFromWizard); });
}

void frmStartup::buildOpenFrame()
{
    QGroupBox *frame =
        addFrame(this, QStringLiteral("fraOpen"), QStringLiteral("Open"), QRect(193, 64, 167, 123));
    connect(addTask(frame, QStringLiteral("lblOpen"), QStringLiteral("imgOpenProject"),
                    QStringLiteral("Project"), QStringLiteral("tb_open"), QPoint(44, 21))
                .label,
            &ClickLabel::clicked, this, [this] { runAndClose(m_commands.openProject); });
    connect(addTask(frame, QStringLiteral("lblSample"), QStringLiteral("imgSample"),
                    QStringLiteral("Sample"), QStringLiteral("task_sample"), QPoint(44, 42))
                .label,
            &ClickLabel::clicked, this, [this] { runAndClose(m_commands.openSample); });
}

void frmStartup::buildRecentFrame()
{
    QGroupBox *frame = addFrame(this, QStringLiteral("fraRecent"), QStringLiteral("Recent"),
                                QRect(377, 64, 167, 123));
    for (int i = 0; i < kRecentFileCount; ++i) {
        const Task row =
            addTask(frame, QStringLiteral("lblRecent%1").arg(i), QStringLiteral("imgOpen%1").arg(i),
                    QStringLiteral("Open Existing File"), QStringLiteral("task_recent"),
                    QPoint(42, recentRowTop(i)), 19);
        m_imgOpen[std::size_t(i)] = row.icon;
        m_lblRecent[std::size_t(i)] = row.label;
        // The row index is captured by value, so each label opens its own row.
        connect(row.label, &ClickLabel::clicked, this, [this, i] { openRecentRow(i); });
    }
}

void frmStartup::buildBottomFrame()
{
    QGroupBox *frame =
        addFrame(this, QStringLiteral("fraBottom"), QString(), QRect(10, 193, 534, 46));
    m_chkWelcomeShow = new QCheckBox(QStringLiteral("Don't show this on startup"), frame);
    m_chkWelcomeShow->setObjectName(QStringLiteral("chkWelcomeShow"));
    m_chkWelcomeShow->move(9, 17);
    m_chkWelcomeShow->adjustSize();
    auto *close = new QPushButton(QStringLiteral("Close"), frame);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setGeometry(438, 13, 88, 25);
    // The default button lets Enter close the dialog; accept reaches done like any other way of
    // closing.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void frmStartup::loadRecentRows()
{
    // Reads the stored list into state.recentFiles each time, so the rows show what is stored now
    // rather than what was read at start.
    m_context.settings.loadRecentFiles(m_context.state.recentFiles, m_context.log);
    for (std::size_t i = 0; i < m_lblRecent.size(); ++i) {
        // The rows take recentFiles entries by position, using the same index as the label, icon
        // and path arrays.
        const WelcomeRecentRow row = welcomeRecentRow(m_context.state.recentFiles[i]);
        m_lblRecent[i]->setText(row.caption);
        m_lblRecent[i]->setToolTip(QDir::toNativeSeparators(row.path));
        // An empty path marks a row with nothing to open: it gets the arrow cursor, and
        // openRecentRow ignores a click on it.
        m_lblRecent[i]->setCursor(row.path.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
        m_recentPaths[i] = row.path;
        m_imgOpen[i]->setVisible(row.showIcon);
    }
}

void frmStartup::runAndClose(const std::function<void()> &command)
{
    if (command)
        command();
    // Closes even when the command is empty, so a task left unbound still ends the dialog.
    accept();
}

void frmStartup::openRecentRow(int row)
{
    const QString path = m_recentPaths[std::size_t(row)];
    if (path.isEmpty())
        return; // "<No Recent Files>" and empty rows do nothing
    // With no openRecent bound, a click only closes the dialog. When it returns false, the dialog
    // stays open and the rows are filled again.
    if (m_commands.openRecent && !m_commands.openRecent(path)) {
        // The file was gone and has left the lists: show them as they are now.
        loadRecentRows();
        return;
    }
    accept();
}

void frmStartup::done(int result)
{
    // Checked before QDialog::done, so the choice is stored whether the dialog was accepted,
    // rejected with Escape or closed from its title bar.
    if (m_chkWelcomeShow->isChecked())
        storeDontShow();
    QDialog::done(result);
}

void frmStartup::storeDontShow()
{
    const SettingsStore &store = m_context.settings;
    // The file is written first; the in-memory ShowSplash changes only when the write succeeded,
    // so memory and file agree.
    const std::optional<QString> failure = store.writeSetting(
        QStringLiteral("Settings"), QStringLiteral("ShowSplash"), QStringLiteral("0"));
    if (!failure) {
        m_context.state.AppSettings.ShowSplash = kFalse;
        return;
    }
    // On failure the user sees the settings file's path and the reason; done still goes on and
    // closes the dialog afterwards.
    m_prompter.message(this, QString::fromLatin1(kMessageTitle),
                       QStringLiteral("The choice not to show this dialog could not be stored in "
                                      "\"%1\".\n\n%2")
                           .arg(QDir::toNativeSeparators(store.settingsFilePath()), *failure),
                       QMessageBox::Critical, QMessageBox::Ok);
}

namespace {

void openSample(frmGUI &gui, Prompter &prompter, const QString &programFolder)
{
    // When no sample is found, every candidate path that was searched is listed in the warning.
    if (const std::optional<QString> sample = findSampleFile(programFolder)) {
        // The sample shows what the program makes: all its windows at once, no chooser.
        gui.fileCommands().openEveryWindow(*sample);
        return;
    }
    QStringList places;
    for (const QString &candidate : sampleFileCandidates(programFolder))
        places << QDir::toNativeSeparators(candidate);
    prompter.message(&gui, QString::fromLatin1(kMessageTitle),
                     QStringLiteral("The sample file is missing. It was looked for in:\n") +
                         places.join(u'\n'),
                     QMessageBox::Warning, QMessageBox::Ok);
}

} // namespace

void showWelcomeDialog(frmGUI &gui, AppContext &context, Prompter &prompter)
{
    WelcomeCommands commands;
    // bLoad false makes a new numbered window that is not read from a file.
    commands.newEmptyProject = [&gui] {
        gui.documents().doNew(false, QString(), QString(), QString());
    };
    // Triggers the menu's own action, so the wizard runs as it does from the menu.
    commands.newFromWizard = [&gui] { gui.menuAction(QStringLiteral("mnufilenewwiz"))->trigger(); };
    commands.openProject = [&gui] { gui.fileCommands().openInterfaceFile(); };
    commands.openSample = [&gui, &prompter, &context] {
        openSample(gui, prompter, context.log.programFolder());
    };
    commands.openRecent = [&gui](const QString &path) {
        return gui.fileCommands().openRecentFile(path);
    };
    // The callbacks capture gui, prompter and context by reference; this stays valid because exec
    // returns before this function does.
    frmStartup welcome(context, prompter, std::move(commands), &gui);
    centreOnOwner(welcome);
    welcome.exec();
}

} // namespace panecraft
