#include "shell/main_window.h"

#include "shell/app_context.h"

#include <QIcon>

namespace panecraft {

frmGUI::frmGUI(AppContext &context, Prompter &prompter, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_prompter(prompter)
{
    m_context.log.writeLog(QStringLiteral("Form Load:  frmGUI"));
    setObjectName(QStringLiteral("frmGUI"));
    setWindowTitle(QStringLiteral("Panecraft"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/panecraft.svg")));
    setWindowState(windowState() | Qt::WindowMaximized);
}

void frmGUI::loadPropertyControls()
{
    m_context.log.writeLog(QStringLiteral("Function Called:  loadPropertyControls"));
}

} // namespace panecraft
