#include "shell/file_menu.h"

#include "designer/design_window.h"
#include "model/app_state.h"
#include "model/dialog_units.h"
#include "shell/menu_commands.h"
#include "shell/window_documents.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <algorithm>

namespace panecraft {

namespace {

const QString kNewGroup = QStringLiteral("new");

// A menu entry's keys: a standard key where the platform has one, else the fallback; and the
// letter its caption underlines (0 for none).
struct EntryKeys
{
    const char *entry;
    QKeySequence::StandardKey standard;
    QKeyCombination fallback;
    char mnemonic;
};

constexpr QKeyCombination kNone{};

// The Edit menu's keys come with its commands; the Window menu lists the open windows.
const EntryKeys kEntryKeys[] = {
    {"mnufilenew", QKeySequence::UnknownKey, kNone, 'N'},
    {"mnufilenewfile", QKeySequence::New, Qt::CTRL | Qt::Key_N, 'P'},
    {"mnufilenewwin", QKeySequence::UnknownKey, kNone, 'W'},
    {"mnufilenewwiz", QKeySequence::UnknownKey, kNone, 'U'},
    {"mnufileopen", QKeySequence::Open, Qt::CTRL | Qt::Key_O, 'O'},
    {"mnufilerecent", QKeySequence::UnknownKey, kNone, 'R'},
    {"mnufilesave", QKeySequence::Save, Qt::CTRL | Qt::Key_S, 'S'},
    {"mnufilesaveall", QKeySequence::UnknownKey, kNone, 'l'},
    {"mnufilesaveas", QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S, 'A'},
    {"mnufileclose", QKeySequence::Close, Qt::CTRL | Qt::Key_W, 'C'},
    {"mnufileexit", QKeySequence::Quit, Qt::CTRL | Qt::Key_Q, 'x'},
    {"mnuviewxml", QKeySequence::UnknownKey, Qt::Key_F7, 'X'},
    {"mnuviewpreview", QKeySequence::UnknownKey, Qt::Key_F5, 'P'},
    {"mnutoolsoptions", QKeySequence::UnknownKey, kNone, 'O'},
    {"mnuhelpwebsite", QKeySequence::UnknownKey, kNone, 'W'},
    {"mnuhelpupdate", QKeySequence::UnknownKey, kNone, 'U'},
    {"mnuhelpabout", QKeySequence::UnknownKey, kNone, 'A'},
};

// `caption` with "&" before the first `letter`; unchanged when it has none or has a mnemonic.
QString withMnemonic(const QString &caption, char letter)
{
    const qsizetype at = caption.indexOf(QLatin1Char(letter));
    if (letter == 0 || at < 0 || caption.contains(u'&'))
        return caption;
    return caption.left(at) + u'&' + caption.mid(at);
}

} // namespace

std::optional<QString> windowGroup(const WindowDocuments &documents, const frmChild &window)
{
    const ProjectTreeNode *root = documents.rootNodeOf(documents.windowRef(&window));
    if (!root)
        return std::nullopt;
    if (root->key == QLatin1StringView(kUnsavedRootKey))
        return QString();
    return root->text;
}

frmChild *newWindowBeside(WindowDocuments &documents, AppState &state, frmChild *active)
{
    const QString group = active ? windowGroup(documents, *active).value_or(kNewGroup) : kNewGroup;
    // doNew places new windows in "new" or "<unsaved>"; in a file's group the node moves there
    // at once, as a save moves it, before anything is drawn.
    frmChild *window =
        documents.doNew(false, group.isEmpty() ? QString() : kNewGroup, QString(), QString());
    if (!window || group.isEmpty() || group == kNewGroup)
        return window;
    const int node = documents.addWindowTree(group, window->windowTitle(), true, window);
    if (WindowRecord *record = state.windowRecord(documents.windowRef(window)))
        record->iNodeIndex = node;
    // The file's windows are its neighbours now: their Ids are taken.
    documents.giveFreeWindowId(*window);
    return window;
}

void leaveCloseKeysToFileMenu(QMdiSubWindow &window)
{
    QMenu *menu = window.systemMenu();
    if (!menu)
        return;
    const QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    for (QAction *action : menu->actions()) {
        const QList<QKeySequence> keys = action->shortcuts();
        if (std::any_of(keys.begin(), keys.end(),
                        [&](const QKeySequence &key) { return closeKeys.contains(key); }))
            action->setShortcuts({});
    }
}

void applyMenuKeys(MenuCommands &menus)
{
    for (const EntryKeys &keys : kEntryKeys) {
        QAction *action = menus.action(QString::fromLatin1(keys.entry));
        if (!action)
            continue;
        QList<QKeySequence> shortcuts;
        if (keys.standard != QKeySequence::UnknownKey)
            shortcuts = QKeySequence::keyBindings(keys.standard);
        if (shortcuts.isEmpty() && keys.fallback != kNone)
            shortcuts = {QKeySequence(keys.fallback)};
        action->setShortcuts(shortcuts);
        action->setText(withMnemonic(action->text(), keys.mnemonic));
    }
}

} // namespace panecraft
