// frmStartup: the welcome dialog shown after start-up. It offers a new empty project, the
// wizard, the open command, the sample file and the five recent files, and closes after each.
#pragma once

#include "base/recent_files.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;

namespace panecraft {

struct AppContext;
class Prompter;
class ClickLabel;
class frmGUI;

// What the dialog's tasks do; the main window's commands fill them in.
struct WelcomeCommands
{
    std::function<void()> newEmptyProject;
    std::function<void()> newFromWizard;
    std::function<void()> openProject;
    std::function<void()> openSample;
    // Opens a recent file; false when it was gone (and has left the recent lists).
    std::function<bool(const QString &path)> openRecent;
};

class frmStartup : public QDialog
{
    Q_OBJECT
public:
    frmStartup(AppContext &context, Prompter &prompter, WelcomeCommands commands,
               QWidget *parent = nullptr);

    // Reads the recent files again (loadRecentFiles) and fills the Recent rows from them.
    void loadRecentRows();

    // Closing the dialog in any way with "Don't show this on startup" ticked stores ShowSplash
    // as "0", so the next start shows no welcome dialog.
    void done(int result) override;

private:
    void buildNewFrame();
    void buildOpenFrame();
    void buildRecentFrame();
    void buildBottomFrame();
    // Runs `command` and closes the dialog.
    void runAndClose(const std::function<void()> &command);
    void openRecentRow(int row);
    void storeDontShow();

    AppContext &m_context;
    Prompter &m_prompter;
    WelcomeCommands m_commands;
    std::array<QLabel *, kRecentFileCount> m_imgOpen{};
    std::array<ClickLabel *, kRecentFileCount> m_lblRecent{};
    std::array<QString, kRecentFileCount> m_recentPaths;
    QCheckBox *m_chkWelcomeShow = nullptr;
};

// The welcome dialog over the main window, its tasks bound to the main window's commands;
// returns when it has closed.
void showWelcomeDialog(frmGUI &gui, AppContext &context, Prompter &prompter);

} // namespace panecraft
