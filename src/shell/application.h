// Start-up: Main builds the program's windows in a fixed order and owns them.
#pragma once

#include <QStringList>

#include <memory>

namespace panecraft {

struct AppContext;
class Prompter;
class frmGUI;

class Application
{
public:
    Application(AppContext &context, Prompter &prompter);
    ~Application();

    // The start-up sequence; returns once the main window is up (and the welcome dialog,
    // when it is shown, has closed).
    void Main();

    frmGUI *mainWindow() const { return m_gui.get(); }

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
    QStringList m_startupFiles;
};

} // namespace panecraft
