// frmGUI: the program's frame.
#pragma once

#include <QMainWindow>

namespace panecraft {

struct AppContext;
class Prompter;

class frmGUI : public QMainWindow
{
    Q_OBJECT
public:
    frmGUI(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);

    // Prepares the property grid's editors; start-up calls it after loading the window.
    void loadPropertyControls();

private:
    AppContext &m_context;
    Prompter &m_prompter;
};

} // namespace panecraft
