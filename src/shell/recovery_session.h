// RecoverySession: the main window's half of recovery. It takes this program's recovery
// folder, lets the keeper follow every design window made, writes at once when the program
// loses the focus, offers at start what a program that did not end cleanly left, and opens a
// recovered window as it was: its records, its place in the tree, its file, marked unsaved.
#pragma once

#include "recovery/recovery_keeper.h"
#include "recovery/recovery_store.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace panecraft {

struct AppContext;
class Prompter;
class frmChild;
class frmGUI;
class frmRecover;

class RecoverySession : public QObject
{
    Q_OBJECT
public:
    // Keeps the data of `gui`'s windows in `context.recoveryFolder`. A folder that cannot be
    // used is logged, and nothing is kept.
    RecoverySession(frmGUI &gui, AppContext &context, Prompter &prompter);
    // What is written waits to land. After a clean exit (the main window closed) this
    // program's folder goes; otherwise it stays while a window's data is in it.
    ~RecoverySession() override;

    // Shows the recovery dialog over the windows left behind, if any, and does what it is told.
    // Returns the windows recovered.
    int offerLeftOvers();
    // Runs the dialog modally and returns its answer; exec() unless replaced.
    using DialogRunner = std::function<int(frmRecover &dialog)>;
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    // Opens a design window as the snapshot has it, with unsaved changes.
    frmChild *restore(const RecoverySnapshot &snapshot);
    // The window's state now, as the keeper writes it.
    std::optional<RecoverySnapshot> snapshotOf(const frmChild &window) const;

    RecoveryKeeper &keeper() { return m_keeper; }
    RecoveryStore &store() { return m_store; }

private:
    frmGUI &m_gui;
    AppContext &m_context;
    Prompter &m_prompter;
    RecoveryStore m_store;
    RecoveryKeeper m_keeper;
    DialogRunner m_runDialog;
};

} // namespace panecraft
