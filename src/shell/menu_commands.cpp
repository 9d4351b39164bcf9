#include "shell/menu_commands.h"

#include "base/prompter.h"
#include "shell/artwork.h"
#include "shell/latin1_text.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace panecraft {

namespace {

enum class EntryKind { Submenu, Separator, Command };

struct MenuRow
{
    const char *parent; // nullptr: a menu of the menu bar
    const char *name;
    const char *caption;
    EntryKind kind;
    const char *placeholder = nullptr; // message text of an entry that only shows a message box
};

// Menu bar entries in order. Commands are connected by name by whoever owns them; entries whose
// command comes with later work (the wizard, the code view, the preview, Options, About) exist
// and do nothing until then, as do the entries that have no command.
constexpr MenuRow kMenus[] = {
    {nullptr, "mnufile", "&File", EntryKind::Submenu},
    {"mnufile", "mnufilenew", "New", EntryKind::Submenu},
    {"mnufilenew", "mnufilenewfile", "Project", EntryKind::Command},
    {"mnufilenew", "mnufilenewwin", "Window", EntryKind::Command},
    {"mnufilenew", "mnufilenewsep", "-", EntryKind::Separator},
    {"mnufilenew", "mnufilenewwiz", "Using Wizard", EntryKind::Command},
    {"mnufile", "mnufileopen", "Open", EntryKind::Command},
    {"mnufile", "mnufilerecent", "Open Recent", EntryKind::Submenu},
    {"mnufilerecent", "mnurecent1", "filename 1", EntryKind::Command},
    {"mnufilerecent", "mnurecent2", "filename 2", EntryKind::Command},
    {"mnufilerecent", "mnurecent3", "filename 3", EntryKind::Command},
    {"mnufilerecent", "mnurecent4", "filename 4", EntryKind::Command},
    {"mnufilerecent", "mnurecent5", "filename 5", EntryKind::Command},
    {"mnufile", "mnufilesep", "-", EntryKind::Separator},
    {"mnufile", "mnufilesave", "Save", EntryKind::Command},
    {"mnufile", "mnufilesaveall", "Save All", EntryKind::Command},
    {"mnufile", "mnufilesaveas", "Save As", EntryKind::Command},
    {"mnufile", "mnufilesep2", "-", EntryKind::Separator},
    {"mnufile", "mnufileclose", "Close", EntryKind::Command},
    {"mnufile", "mnufilesep3", "-", EntryKind::Separator},
    {"mnufile", "mnufileexit", "Exit", EntryKind::Command},
    {nullptr, "mnuedit", "&Edit", EntryKind::Submenu},
    {"mnuedit", "mnueditundo", "Undo", EntryKind::Command},
    {"mnuedit", "nueditredo", "Redo", EntryKind::Command},
    {"mnuedit", "mnueditsep", "-", EntryKind::Separator},
    {"mnuedit", "mnueditcut", "Cut", EntryKind::Command},
    {"mnuedit", "mnueditcopy", "Copy", EntryKind::Command},
    {"mnuedit", "mnueditpaste", "Paste", EntryKind::Command},
    {nullptr, "mnuview", "&View", EntryKind::Submenu},
    {"mnuview", "mnuviewxml", "XML Code", EntryKind::Command},
    {"mnuview", "mnuviewpreview", "Window Preview", EntryKind::Command},
    {nullptr, "mnuformat", "F&ormat", EntryKind::Submenu},
    {"mnuformat", "mnuformatalignleft", "Align Left", EntryKind::Command},
    {"mnuformat", "mnuformatalignright", "Align Right", EntryKind::Command},
    {"mnuformat", "mnuformataligntop", "Align Top", EntryKind::Command},
    {"mnuformat", "mnuformatalignbottom", "Align Bottom", EntryKind::Command},
    {"mnuformat", "mnuformataligncentres", "Align Centres", EntryKind::Command},
    {"mnuformat", "mnuformatalignmiddles", "Align Middles", EntryKind::Command},
    {"mnuformat", "mnuformatsep1", "-", EntryKind::Separator},
    {"mnuformat", "mnuformatsamewidth", "Make Same Width", EntryKind::Command},
    {"mnuformat", "mnuformatsameheight", "Make Same Height", EntryKind::Command},
    {"mnuformat", "mnuformatsamesize", "Make Same Size", EntryKind::Command},
    {"mnuformat", "mnuformatsep2", "-", EntryKind::Separator},
    {"mnuformat", "mnuformatspaceacross", "Space Evenly Across", EntryKind::Command},
    {"mnuformat", "mnuformatspacedown", "Space Evenly Down", EntryKind::Command},
    {"mnuformat", "mnuformatsep3", "-", EntryKind::Separator},
    {"mnuformat", "mnuformatcentre", "Centre in Window", EntryKind::Command},
    {"mnuformat", "mnuformatsep4", "-", EntryKind::Separator},
    {"mnuformat", "mnuformatfront", "Bring to Front", EntryKind::Command},
    {"mnuformat", "mnuformatback", "Send to Back", EntryKind::Command},
    {nullptr, "mnutools", "&Tools", EntryKind::Submenu},
    {"mnutools", "mnutoolsoptions", "Options", EntryKind::Command},
    {nullptr, "mnuwindow", "&Window", EntryKind::Submenu},
    {"mnuwindow", "mnuwindowcascade", "Cascade", EntryKind::Command},
    // The open windows follow it (Navigator).
    {"mnuwindow", "mnuwindowsep", "-", EntryKind::Separator},
    {nullptr, "mnuhelp", "&Help", EntryKind::Submenu},
    {"mnuhelp", "mnuhelpwebsite", "Visit Website", EntryKind::Command},
    {"mnuhelp", "mnuhelpsep1", "-", EntryKind::Separator},
    {"mnuhelp", "mnuhelpupdate", "Check for Updates...", EntryKind::Command},
    {"mnuhelp", "mnuhelpsep2", "-", EntryKind::Separator},
    {"mnuhelp", "mnuhelpabout", "About", EntryKind::Command},
};

// Top toolbar: key, label, tooltip and what the button does. A button either starts a menu
// entry or shows a placeholder box; a button with neither does nothing. Labels are short, so
// that with "Show Toolbar Labels" every button fits beside the Tag box and the read-outs on a
// 1280-pixel screen, also in a wider face than Tahoma; the tooltip says the rest.
struct ToolbarRow
{
    const char *key;
    const char *label;
    const char *tooltip;
    const char *menuEntry;   // nullptr: no menu entry behind it
    const char *placeholder; // message text when the button only shows a placeholder box
};

constexpr ToolbarRow kTopToolbar[] = {
    {"newproject", "New Project", "Create a new project", "mnufilenewfile", nullptr},
    {"newwindow", "New Window", "Create a new window", "mnufilenewwin", nullptr},
    {"open", "Open", "Open an existing file", "mnufileopen", nullptr},
    {"save", "Save", "Save this file", "mnufilesave", nullptr},
    {"saveall", "Save All", "Save all Files", "mnufilesaveall", nullptr},
    {"cut", "Cut", "Cut", "mnueditcut", nullptr},
    {"copy", "Copy", "Copy", "mnueditcopy", nullptr},
    {"paste", "Paste", "Paste", "mnueditpaste", nullptr},
    {"undo", "Undo", "Undo", "mnueditundo", nullptr},
    {"redo", "Redo", "Redo", "nueditredo", nullptr},
    {"codeview", "XML Code", "Code view", "mnuviewxml", nullptr},
    {"preview", "Preview", "Preview", "mnuviewpreview", nullptr},
};

} // namespace

MenuCommands::MenuCommands(QMainWindow &window, QToolBar &tbTop, Prompter &prompter)
    : m_window(window)
    , m_prompter(prompter)
{
    buildToolbar(tbTop);
    buildMenus();
}

void MenuCommands::buildToolbar(QToolBar &tbTop)
{
    for (const ToolbarRow &row : kTopToolbar) {
        const QString key = text(row.key);
        QAction *action = tbTop.addAction(artwork(QStringLiteral("tb_") + key), text(row.label));
        action->setObjectName(key);
        action->setToolTip(text(row.tooltip));
        connect(action, &QAction::triggered, this, [this, key] { runToolbarKey(key); });
        tbTop.widgetForAction(action)->setObjectName(key);
    }
}

void MenuCommands::buildMenus()
{
    QHash<QString, QMenu *> menus;
    for (const MenuRow &row : kMenus) {
        const QString name = text(row.name);
        const QString caption = text(row.caption);
        QMenu *parentMenu = row.parent ? menus.value(text(row.parent)) : nullptr;
        switch (row.kind) {
        case EntryKind::Submenu: {
            QMenu *menu =
                parentMenu ? parentMenu->addMenu(caption) : m_window.menuBar()->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            menus.insert(name, menu);
            m_actions.insert(name, menu->menuAction());
            break;
        }
        case EntryKind::Separator: {
            QAction *separator = parentMenu->addSeparator();
            separator->setObjectName(name);
            m_actions.insert(name, separator);
            break;
        }
        case EntryKind::Command:
            addEntry(parentMenu, name, caption, row.placeholder);
            break;
        }
    }

    // The context menu of a drawn control; the design window pops it up.
    m_mnucontrol = new QMenu(QStringLiteral("Right Click Controls"), &m_window);
    m_mnucontrol->setObjectName(QStringLiteral("mnucontrol"));
    m_mnucontrol->menuAction()->setObjectName(QStringLiteral("mnucontrol"));
    m_actions.insert(QStringLiteral("mnucontrol"), m_mnucontrol->menuAction());
    // It acts on the selection (a right-click selects first). Cut, Copy and the stacking entries
    // are the menu bar's own; its Paste is an entry of its own, which pastes where the menu
    // opened rather than where the pointer is when the entry is chosen.
    for (const char *name : {"mnueditcut", "mnueditcopy"})
        m_mnucontrol->addAction(action(text(name)));
    addEntry(m_mnucontrol, QStringLiteral("mnucontrolpaste"), QStringLiteral("Paste"), nullptr);
    addEntry(m_mnucontrol, QStringLiteral("mnucontroldel"), QStringLiteral("Delete"), nullptr);
    QAction *separator = m_mnucontrol->addSeparator();
    separator->setObjectName(QStringLiteral("mnucontrolsep"));
    m_actions.insert(separator->objectName(), separator);
    for (const char *name : {"mnuformatfront", "mnuformatback"})
        m_mnucontrol->addAction(action(text(name)));
}

QAction *MenuCommands::addEntry(QMenu *menu, const QString &name, const QString &caption,
                                const char *placeholder)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    if (placeholder) {
        const QString message = text(placeholder);
        connect(action, &QAction::triggered, this,
                [this, message] { placeholderMessage(message); });
    }
    m_actions.insert(name, action);
    return action;
}

void MenuCommands::runToolbarKey(const QString &key)
{
    for (const ToolbarRow &row : kTopToolbar) {
        if (key != QLatin1StringView(row.key))
            continue;
        if (row.menuEntry)
            action(text(row.menuEntry))->trigger();
        else if (row.placeholder)
            placeholderMessage(text(row.placeholder));
        return;
    }
}

void MenuCommands::placeholderMessage(const QString &message)
{
    m_prompter.message(&m_window, QString::fromLatin1(kMessageTitle), message, QMessageBox::NoIcon,
                       QMessageBox::Ok);
}

void MenuCommands::popupControlMenu(const QPoint &globalPos)
{
    m_controlMenuAt = globalPos;
    m_mnucontrol->popup(globalPos);
}

} // namespace panecraft
