/*
 * Builds the main window's menu bar, the controls' context menu and the top toolbar from the
 * kMenus and kTopToolbar tables, and records each entry, submenu and separator by name in
 * m_actions so that action() can hand them to whoever owns the command. The constructor builds the
 * toolbar and the menus first and only then ties each button to its entry, since it needs both: a
 * button copies the entry's status tip, takes its enabled state and follows later changes to it.
 * Pressing a button goes through runToolbarKey, which triggers the entry behind it, so anything
 * connected to the entry runs for the button as well. Entries given a placeholder text show that
 * text in a message box through the Prompter.
 */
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

// Submenu rows open a menu that later rows can name as their parent, Separator rows add a line,
// and Command rows add an entry that can be triggered.
enum class EntryKind { Submenu, Separator, Command };

// One row of kMenus; buildMenus reads the rows in order, so a row's parent must come before it in
// the table.
struct MenuRow
{
    const char *parent; // nullptr: a menu of the menu bar
    // The key of the entry in m_actions and its object name, as action() and findChild look it up,
    // e.g. "mnufilesave".
    const char *name;
    // The text shown in the menu; '&' marks the letter of the keyboard mnemonic, as in "&File".
    // Separator rows carry "-", which buildMenus does not use.
    const char *caption;
    EntryKind kind;
    const char *hint = nullptr;        // the status bar's line while the pointer is on it
    const char *placeholder = nullptr; // message text of an entry that only shows a message box
};

// Menu bar entries in order. Commands are connected by name by whoever owns them; entries whose
// command comes with later work (the wizard, the code view, the preview, Options, About) exist
// and do nothing until then, as do the entries that have no command.
constexpr MenuRow kMenus[] = {
    {nullptr, "mnufile", "&File", EntryKind::Submenu},
    {"mnufile", "mnufilenew", "New", EntryKind::Submenu},
    {"mnufilenew", "mnufilenewfile", "Project", EntryKind::Command,
     "Start a new project with an empty window"},
    {"mnufilenew", "mnufilenewwin", "Window", EntryKind::Command,
     "Add an empty window beside the active one, in its file's group"},
    {"mnufilenew", "mnufilenewsep", "-", EntryKind::Separator},
    {"mnufilenew", "mnufilenewwiz", "Using Wizard", EntryKind::Command,
     "Make a new window from a template"},
    {"mnufile", "mnufileopen", "Open", EntryKind::Command, "Open an interface file"},
    {"mnufile", "mnufilerecent", "Open Recent", EntryKind::Submenu},
    {"mnufilerecent", "mnurecent1", "filename 1", EntryKind::Command, "Open this file again"},
    {"mnufilerecent", "mnurecent2", "filename 2", EntryKind::Command, "Open this file again"},
    {"mnufilerecent", "mnurecent3", "filename 3", EntryKind::Command, "Open this file again"},
    {"mnufilerecent", "mnurecent4", "filename 4", EntryKind::Command, "Open this file again"},
    {"mnufilerecent", "mnurecent5", "filename 5", EntryKind::Command, "Open this file again"},
    {"mnufile", "mnufilesep", "-", EntryKind::Separator},
    {"mnufile", "mnufilesave", "Save", EntryKind::Command, "Save the active window to its file"},
    {"mnufile", "mnufilesaveall", "Save All", EntryKind::Command,
     "Save every open window to its file"},
    {"mnufile", "mnufilesaveas", "Save As", EntryKind::Command,
     "Save the active window under another name"},
    {"mnufile", "mnufilesep2", "-", EntryKind::Separator},
    {"mnufile", "mnufileclose", "Close", EntryKind::Command, "Close the active window"},
    {"mnufile", "mnufilesep3", "-", EntryKind::Separator},
    {"mnufile", "mnufileexit", "Exit", EntryKind::Command, "Close every window and quit"},
    {nullptr, "mnuedit", "&Edit", EntryKind::Submenu},
    {"mnuedit", "mnueditundo", "Undo", EntryKind::Command,
     "Undo the last change to the active window"},
    {"mnuedit", "nueditredo", "Redo", EntryKind::Command, "Redo the change undone last"},
    {"mnuedit", "mnueditsep", "-", EntryKind::Separator},
    {"mnuedit", "mnueditcut", "Cut", EntryKind::Command,
     "Take the selected controls off the window and put them on the clipboard"},
    {"mnuedit", "mnueditcopy", "Copy", EntryKind::Command,
     "Copy the selected controls to the clipboard"},
    {"mnuedit", "mnueditpaste", "Paste", EntryKind::Command,
     "Paste the controls on the clipboard into the active window"},
    {nullptr, "mnuview", "&View", EntryKind::Submenu},
    {"mnuview", "mnuviewxml", "XML Code", EntryKind::Command,
     "Show the active window's interface XML"},
    {"mnuview", "mnuviewpreview", "Window Preview", EntryKind::Command,
     "Show the active window as the add-on will show it"},
    {nullptr, "mnuformat", "F&ormat", EntryKind::Submenu},
    {"mnuformat", "mnuformatalignleft", "Align Left", EntryKind::Command,
     "Line the selected controls' left edges up with the primary control's"},
    {"mnuformat", "mnuformatalignright", "Align Right", EntryKind::Command,
     "Line the selected controls' right edges up with the primary control's"},
    {"mnuformat", "mnuformataligntop", "Align Top", EntryKind::Command,
     "Line the selected controls' top edges up with the primary control's"},
    {"mnuformat", "mnuformatalignbottom", "Align Bottom", EntryKind::Command,
     "Line the selected controls' bottom edges up with the primary control's"},
    {"mnuformat", "mnuformataligncentres", "Align Centres", EntryKind::Command,
     "Put the selected controls one above the other, centred on the primary control"},
    {"mnuformat", "mnuformatalignmiddles", "Align Middles", EntryKind::Command,
     "Put the selected controls side by side, centred on the primary control"},
    {"mnuformat", "mnuformatsep1", "-", EntryKind::Separator},
    {"mnuformat", "mnuformatsamewidth", "Make Same Width", EntryKind::Command,
     "Give the selected controls the primary control's width"},
    {"mnuformat", "mnuformatsameheight", "Make Same Height", EntryKind::Command,
     "Give the selected controls the primary control's height"},
    {"mnuformat", "mnuformatsamesize", "Make Same Size", EntryKind::Command,
     "Give the selected controls the primary control's size"},
    {"mnuformat", "mnuformatsep2", "-", EntryKind::Separator},
    {"mnuformat", "mnuformatspaceacross", "Space Evenly Across", EntryKind::Command,
     "Spread the selected controls evenly from left to right"},
    {"mnuformat", "mnuformatspacedown", "Space Evenly Down", EntryKind::Command,
     "Spread the selected controls evenly from top to bottom"},
    {"mnuformat", "mnuformatsep3", "-", EntryKind::Separator},
    {"mnuformat", "mnuformatcentre", "Centre in Window", EntryKind::Command,
     "Centre the selected controls in the window"},
    {"mnuformat", "mnuformatsep4", "-", EntryKind::Separator},
    {"mnuformat", "mnuformatfront", "Bring to Front", EntryKind::Command,
     "Put the selected controls over the others"},
    {"mnuformat", "mnuformatback", "Send to Back", EntryKind::Command,
     "Put the selected controls under the others"},
    {nullptr, "mnutools", "&Tools", EntryKind::Submenu},
    {"mnutools", "mnutoolsoptions", "Options", EntryKind::Command,
     "Change the grid, the toolbar labels and what shows at start"},
    {nullptr, "mnuwindow", "&Window", EntryKind::Submenu},
    {"mnuwindow", "mnuwindowcascade", "Cascade", EntryKind::Command,
     "Arrange the open windows in a cascade"},
    // The open windows follow it (Navigator).
    {"mnuwindow", "mnuwindowsep", "-", EntryKind::Separator},
    {nullptr, "mnuhelp", "&Help", EntryKind::Submenu},
    {"mnuhelp", "mnuhelpwebsite", "Visit Website", EntryKind::Command,
     "Open Panecraft's web site in the browser"},
    {"mnuhelp", "mnuhelpsep1", "-", EntryKind::Separator},
    {"mnuhelp", "mnuhelpupdate", "Check for Updates...", EntryKind::Command,
     "Look for a newer version of Panecraft"},
    {"mnuhelp", "mnuhelpsep2", "-", EntryKind::Separator},
    {"mnuhelp", "mnuhelpabout", "About", EntryKind::Command, "Show Panecraft's version"},
};

// Top toolbar: key, label, tooltip and what the button does. A button either starts a menu
// entry or shows a placeholder box; a button with neither does nothing. Labels are short, so
// that with "Show Toolbar Labels" every button fits beside the Tag box and the read-outs on a
// 1280-pixel screen, also in a wider face than Tahoma; the tooltip says the rest.
struct ToolbarRow
{
    // The object name of both the button's action and its tool button, the key runToolbarKey looks
    // up, and the end of its artwork name, e.g. "save" gives "tb_save".
    const char *key;
    const char *label;
    const char *tooltip;
    const char *menuEntry;   // nullptr: no menu entry behind it
    const char *placeholder; // message text when the button only shows a placeholder box
};

// Buttons in the order they appear on the toolbar. Each menuEntry here names a Command row of
// kMenus.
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

// The menus and toolbar are built here, so action() and the button links work as soon as
// construction ends.
MenuCommands::MenuCommands(QMainWindow &window, QToolBar &tbTop, Prompter &prompter)
    : m_window(window)
    , m_prompter(prompter)
{
    // The buttons' triggered handlers look their entry up only when pressed, so the toolbar can be
    // built before the menus exist.
    buildToolbar(tbTop);
    buildMenus();
    // A button shows the hint of the entry it starts, and is enabled while the entry is.
    for (const ToolbarRow &row : kTopToolbar) {
        // findChild<QAction *> matches only actions, so the tool button that carries the same name
        // is not returned here.
        QAction *button = tbTop.findChild<QAction *>(text(row.key));
        QAction *entry = row.menuEntry ? action(text(row.menuEntry)) : nullptr;
        if (!button || !entry)
            continue;
        // The status tip is copied once. The enabled state is set now and then kept in step by the
        // connection below, so disabling "mnueditundo" also disables the Undo button.
        button->setStatusTip(entry->statusTip());
        button->setEnabled(entry->isEnabled());
        connect(entry, &QAction::enabledChanged, button, &QAction::setEnabled);
    }
}

// The actions are added in table order. Each button's handler captures its key by value, so the
// lambda does not depend on the loop's row.
void MenuCommands::buildToolbar(QToolBar &tbTop)
{
    for (const ToolbarRow &row : kTopToolbar) {
        const QString key = text(row.key);
        // QToolBar::addAction creates the action as a child of the toolbar, which is what lets the
        // constructor find it by name later.
        QAction *action = tbTop.addAction(artwork(QStringLiteral("tb_") + key), text(row.label));
        action->setObjectName(key);
        action->setToolTip(text(row.tooltip));
        connect(action, &QAction::triggered, this, [this, key] { runToolbarKey(key); });
        // The tool button widget gets the same key as its action, so it can also be found by name.
        tbTop.widgetForAction(action)->setObjectName(key);
    }
}

// Builds the menu bar from kMenus and then the context menu of controls. A parent's QMenu is found
// through the local menus map, which only holds submenus seen in earlier rows.
void MenuCommands::buildMenus()
{
    QHash<QString, QMenu *> menus;
    for (const MenuRow &row : kMenus) {
        const QString name = text(row.name);
        const QString caption = text(row.caption);
        // Rows with no parent are menus of the menu bar; other rows take the submenu their parent
        // row made, e.g. "mnufilenewfile" goes into the "New" menu made by the "mnufilenew" row.
        QMenu *parentMenu = row.parent ? menus.value(text(row.parent)) : nullptr;
        switch (row.kind) {
        case EntryKind::Submenu: {
            QMenu *menu =
                parentMenu ? parentMenu->addMenu(caption) : m_window.menuBar()->addMenu(caption);
            menu->setObjectName(name);
            // The submenu's own action is registered too, so action("mnufile") returns the action
            // that shows, hides or disables the whole menu.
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
            // Rows in kMenus carry no placeholder, so addEntry connects nothing here. The hint
            // becomes the status bar text shown while the pointer rests on the entry.
            addEntry(parentMenu, name, caption, row.placeholder)->setStatusTip(text(row.hint));
            break;
        }
    }

    // The context menu of a drawn control; the design window pops it up.
    m_mnucontrol = new QMenu(QStringLiteral("Right Click Controls"), &m_window);
    // The menu is parented to the main window, which owns it and deletes it. It is registered
    // under "mnucontrol" like any other submenu.
    m_mnucontrol->setObjectName(QStringLiteral("mnucontrol"));
    m_mnucontrol->menuAction()->setObjectName(QStringLiteral("mnucontrol"));
    m_actions.insert(QStringLiteral("mnucontrol"), m_mnucontrol->menuAction());
    // It acts on the selection (a right-click selects first). Cut, Copy and the stacking entries
    // are the menu bar's own; its Paste is an entry of its own, which pastes where the menu
    // opened rather than where the pointer is when the entry is chosen.
    for (const char *name : {"mnueditcut", "mnueditcopy"})
        m_mnucontrol->addAction(action(text(name)));
    // Cut and Copy above are the very QActions of the Edit menu, so they share its enabled state
    // and its connected commands. Paste gets its own action so that its owner can paste at
    // controlMenuPosition().
    addEntry(m_mnucontrol, QStringLiteral("mnucontrolpaste"), QStringLiteral("Paste"), nullptr)
        ->setStatusTip(QStringLiteral("Paste the copied controls where the menu opened"));
    addEntry(m_mnucontrol, QStringLiteral("mnucontroldel"), QStringLiteral("Delete"), nullptr)
        ->setStatusTip(QStringLiteral("Delete the selected controls"));
    QAction *separator = m_mnucontrol->addSeparator();
    separator->setObjectName(QStringLiteral("mnucontrolsep"));
    // The separator's object name is reused as its key, so it is found as "mnucontrolsep".
    m_actions.insert(separator->objectName(), separator);
    for (const char *name : {"mnuformatfront", "mnuformatback"})
        m_mnucontrol->addAction(action(text(name)));
}

// Adds a captioned entry to `menu`, names it, registers it in m_actions under `name` and returns
// it so the caller can set its status tip. A later entry with the same name replaces the earlier
// one in m_actions.
QAction *MenuCommands::addEntry(QMenu *menu, const QString &name, const QString &caption,
                                const char *placeholder)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    // Only entries with a placeholder text get a handler here; the others stay inert until their
    // owner connects to triggered. The message is converted once and captured by value.
    if (placeholder) {
        const QString message = text(placeholder);
        connect(action, &QAction::triggered, this,
                [this, message] { placeholderMessage(message); });
    }
    m_actions.insert(name, action);
    return action;
}

// Searches the table for the pressed button's key. An entry behind the button wins over a
// placeholder, and the search stops at the first match. A key that is not in the table does
// nothing.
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
    // The box uses the shared title, no icon and a single OK button, and is placed over the main
    // window.
    m_prompter.message(&m_window, QString::fromLatin1(kMessageTitle), message, QMessageBox::NoIcon,
                       QMessageBox::Ok);
}

void MenuCommands::popupControlMenu(const QPoint &globalPos)
{
    // The position is stored before popup(), which returns at once. The context menu's Paste
    // handler can then read it through controlMenuPosition() whenever the entry is chosen.
    m_controlMenuAt = globalPos;
    m_mnucontrol->popup(globalPos);
}

} // namespace panecraft
