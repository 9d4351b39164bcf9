// Start-up: Main builds the program's windows in a fixed order and owns them.
#pragma once

#include <QStringList>

#include <memory>

namespace panecraft {

struct AppContext;
class Prompter;
class frmGUI;
class RecoverySession;

class Application
{
public:
    Application(AppContext &context, Prompter &prompter);
    ~Application();

    // The start-up sequence; returns once the main window is up (and the welcome dialog,
    // when it is shown, has closed).
    void Main();

    frmGUI *mainWindow() const { return m_gui.get(); }
    // Recovery of unsaved windows; null while the context names no recovery folder.
    RecoverySession *recovery() const { return m_recovery.get(); }

    // Files named on the command line. Main opens each once the main window is up, as File >
    // Open does after its dialog; one that cannot be opened gives its message and the rest
    // still open. Set before Main.
    void setStartupFiles(const QStringList &paths) { m_startupFiles = paths; }
    // True when files were given: they take the welcome dialog's place, so it is not shown.
    bool filesGiven() const { return !m_startupFiles.isEmpty(); }

private:
    AppContext &m_context;
    Prompter &m_prompter;
    std::unique_ptr<frmGUI> m_gui;
    // After the main window, so it ends first, while the windows it follows still stand.
    std::unique_ptr<RecoverySession> m_recovery;
    QStringList m_startupFiles;
};

} // namespace panecraft
