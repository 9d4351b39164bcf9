#include "shell/application.h"

#include "base/app_context.h"
#include "base/dialog_font.h"
#include "shell/loading_banner.h"
#include "shell/main_window.h"
#include "shell/recovery_session.h"
#include "shell/welcome_dialog.h"

#include <QCoreApplication>
#include <QListWidget>

namespace panecraft {

Application::Application(AppContext &context, Prompter &prompter)
    : m_context(context)
    , m_prompter(prompter)
{}

Application::~Application() = default;

void Application::Main()
{
    // Qt's widgets need no native control classes registered before use, so start-up begins
    // with the log.
    const Log &log = m_context.log;
    log.writeLog(QString(), false, true);
    log.writeLog(QStringLiteral("******************** Panecraft Load ******************"), false);
    log.writeLog(QString(), false);

    ensureDialogFont();
    auto banner = std::make_unique<frmLoading>(log);
    banner->show();
    QCoreApplication::processEvents();

    m_context.settings.loadAllSettings(m_context.state.AppSettings, log);
    m_context.state.pixelsPerDlgUnit = CalcPixelsPerDlgUnit(banner->lsbListBox(), log);

    m_context.state.ControlProperties.assign(1, ControlRecord{});
    m_context.state.WindowProperties.assign(1, WindowRecord{});

    m_gui = std::make_unique<frmGUI>(m_context, m_prompter);
    m_gui->loadPropertyControls();
    m_gui->show();
    QCoreApplication::processEvents();

    banner.reset();

    // Windows a run that did not end cleanly left are offered before anything else opens.
    int recovered = 0;
    if (!m_context.recoveryFolder.isEmpty()) {
        m_recovery = std::make_unique<RecoverySession>(*m_gui, m_context, m_prompter);
        recovered = m_recovery->offerLeftOvers();
    }
    for (const QString &path : m_startupFiles)
        m_gui->fileCommands().openPath(path);
    // Files named on the command line, or windows recovered, are what the user came for: no
    // welcome dialog over them.
    if (m_context.state.AppSettings.ShowSplash != 0 && m_startupFiles.isEmpty() && recovered == 0)
        showWelcomeDialog(*m_gui, m_context, m_prompter);
}

} // namespace panecraft
