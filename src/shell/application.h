// Start-up: Main builds the program's windows in a fixed order and owns them.
#pragma once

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

private:
    AppContext &m_context;
    Prompter &m_prompter;
    std::unique_ptr<frmGUI> m_gui;
};

} // namespace panecraft
