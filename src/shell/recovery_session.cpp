#include "shell/recovery_session.h"

#include "base/app_context.h"
#include "base/prompter.h"
#include "designer/design_window.h"
#include "document/window_document.h"
#include "shell/dialog_frame.h"
#include "shell/main_window.h"
#include "shell/recovery_dialog.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QUndoStack>

namespace panecraft {

RecoverySession::RecoverySession(frmGUI &gui, AppContext &context, Prompter &prompter)
    : m_gui(gui)
    , m_context(context)
    , m_prompter(prompter)
    , m_store(context.recoveryFolder, context.log)
    , m_keeper(m_store, context.state.AppSettings)
{
    if (const std::optional<QString> failure = m_store.open())
        m_context.log.writeLog(QStringLiteral("Recovery: nothing is kept: ") + *failure);
    connect(&m_keeper, &RecoveryKeeper::writeFailed, this,
            [this](const QString &key, const QString &reason) {
                m_context.log.writeLog(QStringLiteral("Recovery: ") + key +
                                       QStringLiteral(" not written: ") + reason);
            });
    gui.documents().setWindowMade([this](frmChild &window) {
        QPointer<frmChild> kept(&window);
        m_keeper.watch(window.document(), [this, kept]() -> std::optional<RecoverySnapshot> {
            return kept ? snapshotOf(*kept) : std::nullopt;
        });
    });
    // A program in the background may be ended without a word (a session logging out, a
    // power cut): what is not written yet is written now.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    m_keeper.writeNow();
            });
    connect(&gui, &frmGUI::optionsApplied, this, [this] { m_keeper.settingsChanged(); });
}

RecoverySession::~RecoverySession()
{
    m_gui.documents().setWindowMade({});
    m_keeper.stop();
    // The main window closes only once every design window was saved or closed without
    // saving: that is a clean exit. Torn down while it is still up (the program told to quit
    // from outside), the windows' data stays for the next start.
    m_store.close(m_gui.isVisible() ? RecoveryStore::Ending::Keeping
                                    : RecoveryStore::Ending::Clean);
}

std::optional<RecoverySnapshot> RecoverySession::snapshotOf(const frmChild &window) const
{
    const WindowDocument &document = window.document();
    if (!document.windowRecord())
        return std::nullopt;
    RecoverySnapshot snapshot = takeSnapshot(document);
    if (!document.outerSize().isValid()) {
        snapshot.outerWidth = window.designOuterSize().width();
        snapshot.outerHeight = window.designOuterSize().height();
    }
    snapshot.savePath = window.bSaved ? window.sSavePath : QString();
    if (const ProjectTreeNode *root = m_gui.documents().rootNodeOf(window.windowRef());
        root && root->key != QLatin1StringView(kUnsavedRootKey))
        snapshot.treeGroup = root->text;
    return snapshot;
}

frmChild *RecoverySession::restore(const RecoverySnapshot &snapshot)
{
    const WindowRecord &record = snapshot.window;
    // Made as a file's window is read: the grid waits until the window is complete.
    m_gui.deferPropertyLoads(true);
    frmChild *window = m_gui.documents().doNew(
        true, snapshot.treeGroup, record.sCaption.isEmpty() ? record.sId : record.sCaption,
        record.sCaption);
    if (!window) {
        m_gui.deferPropertyLoads(false);
        return nullptr;
    }
    window->bIsLoading = true;
    WindowDocument &document = window->document();
    document.setWindowState({record, QSize(snapshot.outerWidth, snapshot.outerHeight)});

    std::vector<NewControl> made;
    made.reserve(snapshot.controls.size());
    for (const RecoveredControl &control : snapshot.controls) {
        NewControl spec;
        spec.type = control.type;
        spec.left = control.record.iPosLeft;
        spec.top = control.record.iPosTop;
        spec.width = control.record.iPosWidth;
        spec.height = control.record.iPosHeight;
        spec.caption = control.record.sCaption;
        spec.chooseId = [id = control.record.sId](int index) { return ChosenId{id, index}; };
        made.push_back(std::move(spec));
    }
    std::vector<ObjectRef> refs;
    {
        const frmChild::PlacingMany placing(*window);
        refs = document.createControls(made);
    }
    // Every field as it was, beyond what placing sets.
    std::vector<std::pair<ObjectRef, ControlRecord>> records;
    records.reserve(refs.size());
    for (std::size_t i = 0; i < refs.size() && i < snapshot.controls.size(); ++i)
        records.emplace_back(refs[i], snapshot.controls[i].record);
    document.setControlRecords(records);
    document.setFileOrigin(snapshot.origin);
    if (!snapshot.savePath.isEmpty()) {
        window->bSaved = true;
        window->sSavePath = snapshot.savePath;
    }
    window->bIsLoading = false;
    m_gui.deferPropertyLoads(false);
    // Its changes are saved nowhere: the title carries "*" and the keeper keeps it.
    document.undoStack()->resetClean();
    return window;
}

int RecoverySession::offerLeftOvers()
{
    const std::vector<LeftOverWindow> windows = m_store.adoptLeftOvers();
    if (windows.empty())
        return 0;
    frmRecover dialog(windows, &m_gui);
    centreOnOwner(dialog);
    const int answer = m_runDialog ? m_runDialog(dialog) : dialog.exec();
    const std::vector<std::size_t> ticked = dialog.tickedRows();
    if (ticked.empty() || answer == frmRecover::Later)
        return 0;
    if (answer == frmRecover::Discard) {
        const QMessageBox::StandardButton sure = m_prompter.message(
            &m_gui, QString::fromLatin1(kMessageTitle),
            QStringLiteral("Discard the unsaved changes of %1? They cannot be brought back.")
                .arg(ticked.size() == 1 ? QStringLiteral("1 window")
                                        : QStringLiteral("%1 windows").arg(ticked.size())),
            QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No);
        if (sure != QMessageBox::Yes)
            return 0;
        for (const std::size_t row : ticked)
            m_store.discard(windows[row]);
        return 0;
    }
    std::vector<std::pair<std::size_t, QPointer<frmChild>>> recovered;
    for (const std::size_t row : ticked) {
        if (frmChild *window = restore(windows[row].snapshot))
            recovered.emplace_back(row, window);
    }
    // The windows' data is in this program's folder before the old files go; one that could
    // not be written keeps its old file (unless the user keeps no recovery data at all).
    m_keeper.writeNow();
    m_keeper.flush();
    const bool keeping = m_context.state.AppSettings.KeepRecovery != 0;
    for (const auto &[row, window] : recovered) {
        if (!keeping || (window && QFileInfo::exists(
                                       m_store.pathOf(RecoveryKeeper::keyOf(window->document())))))
            m_store.discard(windows[row]);
    }
    return int(recovered.size());
}

} // namespace panecraft
