// The helper of scripts/recover_after_kill. "edit FILE RECOVERY EXPECTED" opens FILE in the
// designer offscreen and edits it through keys and clicks without end; at every recovery
// snapshot it stores the text the writer gives for the window at that moment under
// EXPECTED/<milliseconds>.xml, before the data is written, and prints "written" once the first
// recovery file is whole. The script kills it. "recover RECOVERY EXPECTED" starts again,
// reads the newest recovery file (it must read whole), answers the recovery dialog with
// Recover, and checks that the window it gives holds exactly the records of that file and the
// text stored for it. Exit status 0 when all holds, 1 with a line on what did not.
#include "base/app_context.h"
#include "base/file_save.h"
#include "designer/design_window.h"
#include "designer/drawn_controls.h"
#include "fixed_answer_prompter.h"
#include "interface_file/writer.h"
#include "recovery/recovery_format.h"
#include "shell/main_window.h"
#include "shell/recovery_dialog.h"
#include "shell/recovery_session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace panecraft {
namespace {

int fail(const QString &why)
{
    std::printf("FAILED: %s\n", qPrintable(why));
    std::fflush(stdout);
    return 1;
}

QString expectedPath(const QString &folder, const QDateTime &written)
{
    return folder + QStringLiteral("/%1.xml").arg(written.toMSecsSinceEpoch());
}

// A designer run: the main window with its recovery session on a context of its own.
struct Designer
{
    explicit Designer(const QString &recoveryFolder)
        : context(scratch.path(), scratch.path())
    {
        context.state.pixelsPerDlgUnit = 1.5f;
        context.state.ControlProperties.assign(1, ControlRecord{});
        context.state.WindowProperties.assign(1, WindowRecord{});
        context.recoveryFolder = recoveryFolder;
        gui = std::make_unique<frmGUI>(context, prompter);
        gui->loadPropertyControls();
        gui->show();
        session = std::make_unique<RecoverySession>(*gui, context, prompter);
    }

    QTemporaryDir scratch;
    AppContext context;
    // Questions get No (the delete question among them), dialogs are cancelled.
    bench::FixedAnswerPrompter prompter{QMessageBox::No};
    std::unique_ptr<frmGUI> gui;
    std::unique_ptr<RecoverySession> session;
};

int edit(const QString &file, const QString &recoveryFolder, const QString &expectedFolder)
{
    Designer designer(recoveryFolder);
    // Writes follow edits closely, so a kill finds one under way as often as not.
    designer.session->keeper().setQuietDelay(std::chrono::milliseconds(15));
    designer.gui->fileCommands().openPath(file);
    frmChild *window = designer.gui->documents().activeDesignWindow();
    if (!window || window->document().controlRefs().empty())
        return fail(QStringLiteral("the file gave no window with controls"));
    QObject::connect(&designer.session->keeper(), &RecoveryKeeper::snapshotTaken,
                     [&](const QString &, const QDateTime &written) {
                         const QString text =
                             buildWindowXml(designer.context.state, window->model());
                         saveFileBytes(expectedPath(expectedFolder, written), text.toUtf8());
                     });
    bool announced = false;
    QObject::connect(&designer.session->keeper(), &RecoveryKeeper::written, [&] {
        if (!std::exchange(announced, true)) {
            std::printf("written\n");
            std::fflush(stdout);
        }
    });

    // The edits: select a control by a click, move and size it by keys, now and then undo.
    struct Step
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Step steps[] = {{Qt::Key_Right, Qt::NoModifier},    {Qt::Key_Down, Qt::NoModifier},
                          {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Left, Qt::NoModifier},
                          {Qt::Key_Up, Qt::ControlModifier},  {Qt::Key_Down, Qt::ShiftModifier},
                          {Qt::Key_Left, Qt::ShiftModifier},  {Qt::Key_Up, Qt::NoModifier},
                          {Qt::Key_Z, Qt::ControlModifier}};
    QRandomGenerator random(7);
    for (int i = 0; i < 100000; ++i) {
        const std::vector<ObjectRef> refs = window->document().controlRefs();
        if (i % 6 == 0) {
            if (DrawnControl *control = window->controlOf(refs[std::size_t(i / 6) % refs.size()]))
                QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        }
        const Step &step = steps[random.bounded(int(std::size(steps)))];
        QTest::keyClick(window->surface(), step.key, step.modifiers);
        QTest::qWait(int(random.bounded(5, 40)));
    }
    return 0;
}

int recover(const QString &recoveryFolder, const QString &expectedFolder)
{
    // The newest recovery file, as the killed run left it: it reads whole, or the gate fails.
    QString newest;
    QDateTime newestTime;
    for (const QString &folder :
         QDir(recoveryFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir dir(recoveryFolder + u'/' + folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
            const QFileInfo info(dir.filePath(name));
            if (newest.isEmpty() || info.lastModified() > newestTime) {
                newest = info.filePath();
                newestTime = info.lastModified();
            }
        }
    }
    if (newest.isEmpty())
        return fail(QStringLiteral("no recovery file was left"));
    QFile in(newest);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 cannot be read").arg(newest));
    const ReadSnapshot left = deserialiseSnapshot(in.readAll());
    if (!left.snapshot)
        return fail(QStringLiteral("%1 is not whole: %2").arg(newest, left.error));
    QFile expected(expectedPath(expectedFolder, left.snapshot->written));
    if (!expected.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("no text was stored for the snapshot of %1")
                        .arg(left.snapshot->written.toString(Qt::ISODateWithMs)));
    const QString expectedText = QString::fromUtf8(expected.readAll());

    Designer designer(recoveryFolder);
    int rows = -1;
    QString shownId;
    designer.session->setDialogRunner([&](frmRecover &dialog) {
        rows = dialog.list()->topLevelItemCount();
        shownId = rows > 0 ? dialog.list()->topLevelItem(0)->text(0) : QString();
        return int(frmRecover::Recover);
    });
    if (designer.session->offerLeftOvers() != 1 || rows != 1)
        return fail(QStringLiteral("the dialog offered %1 windows, not the one left").arg(rows));
    if (shownId != left.snapshot->window.sId)
        return fail(QStringLiteral("the dialog showed %1").arg(shownId));
    frmChild *window = designer.gui->documents().activeDesignWindow();
    if (!window)
        return fail(QStringLiteral("Recover opened no window"));
    const RecoverySnapshot got = designer.session->snapshotOf(*window).value_or(RecoverySnapshot{});
    if (got.window != left.snapshot->window)
        return fail(QStringLiteral("the window's record differs"));
    if (got.controls != left.snapshot->controls)
        return fail(QStringLiteral("the controls' records differ (%1 recovered, %2 written)")
                        .arg(got.controls.size())
                        .arg(left.snapshot->controls.size()));
    if (got.origin != left.snapshot->origin || got.treeGroup != left.snapshot->treeGroup)
        return fail(QStringLiteral("the window's file or tree group differs"));
    if (buildWindowXml(designer.context.state, window->model()) != expectedText)
        return fail(QStringLiteral("the written text differs from the one of the last write"));
    if (!window->windowTitle().endsWith(u'*'))
        return fail(QStringLiteral("the recovered window is not marked unsaved"));
    std::printf("recovered %zu controls\n", got.controls.size());
    return 0;
}

} // namespace
} // namespace panecraft

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 5 && args[1] == u"edit")
        return panecraft::edit(args[2], args[3], args[4]);
    if (args.size() == 4 && args[1] == u"recover")
        return panecraft::recover(args[2], args[3]);
    std::fprintf(stderr, "usage: recover_after_kill edit FILE RECOVERY EXPECTED | recover "
                         "RECOVERY EXPECTED\n");
    return 2;
}
