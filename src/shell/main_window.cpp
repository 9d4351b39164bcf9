#include "shell/main_window.h"

#include "code_view/code_window.h"
#include "designer/design_window.h"
#include "base/dialog_font.h"
#include "model/dialog_units.h"
#include "properties/common_dialog.h"
#include "base/app_context.h"
#include "base/prompter.h"
#include "base/unload_forms.h"
#include "shell/window_arrangement.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace panecraft {

// What a menu entry does.
enum class MenuCommand : int {
    None,
    Submenu,
    Separator,
    NewProject,
    Open,
    Save,
    SaveAll,
    Exit,
    Undo,
    Cut,
    Copy,
    Paste,
    Cascade,
    VisitWebsite,
    DeleteControl,
};

namespace {

const QString kTitle = QString::fromLatin1(kMessageTitle);

// Pane geometry in pixels.
constexpr int kTopPaneHeight = 26;
constexpr int kLeftPaneWidth = 81;
constexpr int kRightPaneWidth = 179;
constexpr int kToolboxButtonHeight = 22;

struct MenuRow
{
    const char *parent; // nullptr: a menu of the menu bar
    const char *name;
    const char *caption;
    MenuCommand command;
};

// Menu bar entries in order. Entries whose command comes with later work (the wizard,
// the code view, the preview, Options, About) exist and are connected by that work through
// menuAction(name); until then they do nothing, as do the entries that have no command.
constexpr MenuRow kMenus[] = {
    {nullptr, "mnufile", "&File", MenuCommand::Submenu},
    {"mnufile", "mnufilenew", "New", MenuCommand::Submenu},
    {"mnufilenew", "mnufilenewfile", "Project", MenuCommand::NewProject},
    {"mnufilenew", "mnufilenewwin", "Window", MenuCommand::None},
    {"mnufilenew", "mnufilenewsep", "-", MenuCommand::Separator},
    {"mnufilenew", "mnufilenewwiz", "Using Wizard", MenuCommand::None},
    {"mnufile", "mnufileopen", "Open", MenuCommand::Open},
    {"mnufile", "mnufilerecent", "Open Recent", MenuCommand::Submenu},
    {"mnufilerecent", "mnurecent1", "filename 1", MenuCommand::None},
    {"mnufilerecent", "mnurecent2", "filename 2", MenuCommand::None},
    {"mnufilerecent", "mnurecent3", "filename 3", MenuCommand::None},
    {"mnufilerecent", "mnurecent4", "filename 4", MenuCommand::None},
    {"mnufilerecent", "mnurecent5", "filename 5", MenuCommand::None},
    {"mnufile", "mnufilesep", "-", MenuCommand::Separator},
    {"mnufile", "mnufilesave", "Save", MenuCommand::Save},
    {"mnufile", "mnufilesaveall", "Save All", MenuCommand::SaveAll},
    {"mnufile", "mnufilesaveas", "Save As", MenuCommand::None},
    {"mnufile", "mnufilesep2", "-", MenuCommand::Separator},
    {"mnufile", "mnufileclose", "Close", MenuCommand::None},
    {"mnufile", "mnufilesep3", "-", MenuCommand::Separator},
    {"mnufile", "mnufileexit", "Exit", MenuCommand::Exit},
    {nullptr, "mnuedit", "&Edit", MenuCommand::Submenu},
    {"mnuedit", "mnueditundo", "Undo", MenuCommand::Undo},
    {"mnuedit", "nueditredo", "Redo", MenuCommand::None},
    {"mnuedit", "mnueditsep", "-", MenuCommand::Separator},
    {"mnuedit", "mnueditcut", "Cut", MenuCommand::Cut},
    {"mnuedit", "mnueditcopy", "Copy", MenuCommand::Copy},
    {"mnuedit", "mnueditpaste", "Paste", MenuCommand::Paste},
    {nullptr, "mnuview", "&View", MenuCommand::Submenu},
    {"mnuview", "mnuviewxml", "XML Code", MenuCommand::None},
    {"mnuview", "mnuviewpreview", "Window Preview", MenuCommand::None},
    {nullptr, "mnutools", "&Tools", MenuCommand::Submenu},
    {"mnutools", "mnutoolsoptions", "Options", MenuCommand::None},
    {nullptr, "mnuwindow", "&Window", MenuCommand::Submenu},
    {"mnuwindow", "mnuwindowcascade", "Cascade", MenuCommand::Cascade},
    {nullptr, "mnuhelp", "&Help", MenuCommand::Submenu},
    {"mnuhelp", "mnuhelpwebsite", "Visit Website", MenuCommand::VisitWebsite},
    {"mnuhelp", "mnuhelpsep1", "-", MenuCommand::Separator},
    {"mnuhelp", "mnuhelpupdate", "Check for Updates...", MenuCommand::None},
    {"mnuhelp", "mnuhelpsep2", "-", MenuCommand::Separator},
    {"mnuhelp", "mnuhelpabout", "About", MenuCommand::None},
};

// Top toolbar: key, tooltip and what the button does. A button either starts a menu entry
// (so it follows that entry's enabled state and its later wiring) or shows a placeholder box.
struct ToolbarRow
{
    const char *key;
    const char *tooltip;
    const char *menuEntry;   // nullptr: no menu entry behind it
    const char *placeholder; // message text when the button only shows a placeholder box
};

constexpr ToolbarRow kTopToolbar[] = {
    {"newproject", "Create a new project", "mnufilenewfile", nullptr},
    {"newwindow", "Create a new window", "mnufilenewwin", nullptr},
    {"open", "Open an existing file", "mnufileopen", nullptr},
    {"save", "Save this file", "mnufilesave", nullptr},
    {"saveall", "Save all Files", "mnufilesaveall", nullptr},
    {"cut", "Cut", "mnueditcut", nullptr},
    {"copy", "Copy", "mnueditcopy", nullptr},
    {"paste", "Paste", "mnueditpaste", nullptr},
    {"undo", "Undo", "mnueditundo", nullptr},
    {"redo", "Redo", nullptr, "redo"},
    {"codeview", "Code view", "mnuviewxml", nullptr},
    {"preview", "Preview", "mnuviewpreview", nullptr},
};

constexpr const char *kSelectKey = "select";

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

QIcon icon(const QString &name)
{
    return QIcon(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
}

// A borderless pane with absolutely placed children, as the layout gives them.
QWidget *makePane(const QString &name, QWidget *parent)
{
    auto *pane = new QWidget(parent);
    pane->setObjectName(name);
    return pane;
}

// Saving goes to the file commands unless a test puts its own saver in.
class FileCommandsSaver final : public WindowSaver
{
public:
    explicit FileCommandsSaver(FileCommands &commands)
        : m_commands(commands)
    {}
    bool saveWindow(frmChild &window) override { return m_commands.saveWindow(&window); }

private:
    FileCommands &m_commands;
};

QLabel *makeLabel(const QString &name, const QString &caption, QWidget *parent, bool bold = false)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(tahoma(8.25, bold));
    return label;
}

} // namespace

frmGUI::frmGUI(AppContext &context, Prompter &prompter, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_prompter(prompter)
{
    m_context.log.writeLog(QStringLiteral("Form Load:  frmGUI"));
    setObjectName(QStringLiteral("frmGUI"));
    setWindowTitle(kTitle);
    setWindowIcon(icon(QStringLiteral("panecraft")));

    buildPanes();
    buildMenus();

    setWindowState(windowState() | Qt::WindowMaximized);

    // The grid's two columns, without titles.
    m_lvProperties->setColumnCount(2);
    m_lvProperties->setColumnWidth(0, 73);
    m_lvProperties->setColumnWidth(1, 97);
    m_grid = std::make_unique<PropertyGrid>(
        m_context, m_prompter,
        PropertyGridWidgets{m_picRight, m_lvProperties, m_lblDescName, m_lblDesc}, *this);

    m_fileCommands = std::make_unique<FileCommands>(m_context, m_prompter, *this);
    m_fileSaver = std::make_unique<FileCommandsSaver>(*m_fileCommands);
    setWindowSaver(m_fileSaver.get());

    const std::array<QString, 5> recent = m_context.settings.recentItemCaptions();
    for (int i = 0; i < 5; ++i)
        menuAction(QStringLiteral("mnurecent%1").arg(i + 1))->setText(recent[std::size_t(i)]);

    // Until the first design window exists there is nothing for these to act on.
    disableWindowCommands();

    connect(menuAction(QStringLiteral("mnuviewxml")), &QAction::triggered, this,
            [this] { showCodeView(*m_mdi, m_context, m_prompter, activeDesignWindow()); });
}

frmGUI::~frmGUI() = default;

void frmGUI::loadPropertyControls()
{
    m_grid->loadPropertyControls();
}

clsCommonDialog &frmGUI::cc()
{
    return commonDialog(m_cc, m_prompter);
}

// ---- layout --------------------------------------------------------------------------------

void frmGUI::buildPanes()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("frmGUIClient"));
    auto *outer = new QVBoxLayout(client);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_picTop = makePane(QStringLiteral("picTop"), client);
    m_picTop->setFixedHeight(kTopPaneHeight);
    outer->addWidget(m_picTop);

    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    outer->addLayout(middle, 1);

    m_picLeft = makePane(QStringLiteral("picLeft"), client);
    m_picLeft->setFixedWidth(kLeftPaneWidth);
    middle->addWidget(m_picLeft);

    m_mdi = new QMdiArea(client);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    // The desktop's application-workspace colour is the palette's dark shade.
    m_mdi->setBackground(palette().brush(QPalette::Active, QPalette::Dark));
    middle->addWidget(m_mdi, 1);

    m_picRight = makePane(QStringLiteral("picRight"), client);
    m_picRight->setFixedWidth(kRightPaneWidth);
    m_picRight->setFont(tahoma());
    middle->addWidget(m_picRight);

    setCentralWidget(client);

    buildTopPane();
    buildLeftPane();
    buildRightPane();
}

void frmGUI::buildTopPane()
{
    m_tbTop = new QToolBar(m_picTop);
    m_tbTop->setObjectName(QStringLiteral("tbTop"));
    m_tbTop->setGeometry(1, 0, 324, 22);
    m_tbTop->setIconSize(QSize(16, 16));
    m_tbTop->setMovable(false);
    m_tbTop->setFloatable(false);
    m_tbTop->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolbarRow &row : kTopToolbar) {
        const QString key = text(row.key);
        QAction *action = m_tbTop->addAction(icon(QStringLiteral("tb_") + key), QString());
        action->setObjectName(key);
        action->setToolTip(text(row.tooltip));
        connect(action, &QAction::triggered, this, [this, key] { runToolbarKey(key); });
        m_tbTop->widgetForAction(action)->setObjectName(key);
    }

    m_txtLog = new QLineEdit(m_picTop);
    m_txtLog->setObjectName(QStringLiteral("txtLog"));
    m_txtLog->setGeometry(346, 5, 196, 17);
    m_txtLog->setFrame(false);
    // It only reports what the grid shows; typing into it would change nothing.
    m_txtLog->setReadOnly(true);
    m_txtLog->setFont(tahoma());
    QPalette logPalette = m_txtLog->palette();
    logPalette.setBrush(QPalette::Base, logPalette.brush(QPalette::Button));
    m_txtLog->setPalette(logPalette);

    m_picSizes = makePane(QStringLiteral("picSizes"), m_picTop);
    m_picSizes->setGeometry(592, 1, 174, 21);
    auto *posIcon = new QLabel(m_picSizes);
    posIcon->setObjectName(QStringLiteral("imgTopPos"));
    posIcon->setGeometry(3, 3, 16, 16);
    posIcon->setPixmap(icon(QStringLiteral("readout_position")).pixmap(16, 16));
    posIcon->setToolTip(QStringLiteral("Position"));
    m_lblTopPos = makeLabel(QStringLiteral("lblTopPos"), QStringLiteral("0 , 0"), m_picSizes);
    m_lblTopPos->setGeometry(26, 6, 56, 13);
    auto *sizeIcon = new QLabel(m_picSizes);
    sizeIcon->setObjectName(QStringLiteral("imgTopSize"));
    sizeIcon->setGeometry(84, 3, 16, 16);
    sizeIcon->setPixmap(icon(QStringLiteral("readout_size")).pixmap(16, 16));
    sizeIcon->setToolTip(QStringLiteral("Size"));
    m_lblTopSize = makeLabel(QStringLiteral("lblTopSize"), QStringLiteral("0 , 0"), m_picSizes);
    m_lblTopSize->setGeometry(107, 6, 66, 13);

    // The read-outs keep to the right end of the pane whatever the window's width.
    m_picTop->installEventFilter(this);
    placeSizeReadouts();
}

void frmGUI::buildLeftPane()
{
    // The toolbox is a column of toggle buttons of 22 pixels each, placed exactly so that all
    // eleven fill its 242 pixels (a toolbar's own margins would push the last ones into an
    // overflow menu). The buttons carry the actions, so tbLeft->actions() lists them in order.
    m_tbLeft = new QWidget(m_picLeft);
    m_tbLeft->setObjectName(QStringLiteral("tbLeft"));
    m_tbLeft->setGeometry(0, 1, 89, 242);
    m_tbLeft->setFont(tahoma());
    m_toolGroup = new QActionGroup(this);
    m_toolGroup->setExclusive(true);

    const auto addTool = [this](const QString &key, const QString &caption, const QString &tip) {
        auto *action = new QAction(icon(QStringLiteral("tool_") + key), caption, m_tbLeft);
        action->setObjectName(key);
        action->setToolTip(tip);
        action->setCheckable(true);
        m_tbLeft->addAction(action);
        m_toolGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, key] { chooseTool(key); });
        auto *button = new QToolButton(m_tbLeft);
        button->setObjectName(key);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(16, 16));
        button->setAutoRaise(true);
        const int row = int(m_tbLeft->actions().size()) - 1;
        button->setGeometry(0, row * kToolboxButtonHeight, kLeftPaneWidth, kToolboxButtonHeight);
        return action;
    };
    m_selectTool = addTool(text(kSelectKey), QStringLiteral("Select"), QStringLiteral("Select"));
    for (const ControlTypeInfo &info : controlCatalogue()) {
        if (info.toolboxKey)
            addTool(text(info.toolboxKey), text(info.toolboxCaption), text(info.toolboxTooltip));
    }
    m_selectTool->setChecked(true);

    m_command1 = new QPushButton(QStringLiteral("Command1"), m_picLeft);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(16, 289, 50, 28);
    m_command1->setFont(tahoma());
    connect(m_command1, &QPushButton::clicked, this, &frmGUI::runCommand1);
}

void frmGUI::buildRightPane()
{
    makeLabel(QStringLiteral("lblProjectTitle"), QStringLiteral("Project"), m_picRight, true)
        ->setGeometry(8, 0, 160, 14);

    m_tvWindows = new QTreeWidget(m_picRight);
    m_tvWindows->setObjectName(QStringLiteral("tvWindows"));
    m_tvWindows->setGeometry(8, 16, 167, 169);
    m_tvWindows->setHeaderHidden(true);
    m_tvWindows->setColumnCount(1);
    m_tvWindows->setIconSize(QSize(16, 16));
    // A design window is activated by clicking it; the tree only shows.
    m_tvWindows->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tvWindows->setEditTriggers(QAbstractItemView::NoEditTriggers);

    makeLabel(QStringLiteral("lblPropertiesTitle"), QStringLiteral("Properties"), m_picRight, true)
        ->setGeometry(8, 200, 160, 14);

    m_cmbItem = new QComboBox(m_picRight);
    m_cmbItem->setObjectName(QStringLiteral("cmbItem"));
    m_cmbItem->setGeometry(4, 214, 170, 21);
    m_cmbItem->setEditable(false);

    m_lvProperties = new QTreeWidget(m_picRight);
    m_lvProperties->setObjectName(QStringLiteral("lvProperties"));
    m_lvProperties->setGeometry(4, 238, 172, 317);
    m_lvProperties->setHeaderHidden(true);
    m_lvProperties->setRootIsDecorated(false);
    m_lvProperties->setUniformRowHeights(true);
    // A vertical scroll bar must not push the value column under a horizontal one.
    m_lvProperties->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lvProperties->setColumnCount(0);

    m_frmDesc = new QGroupBox(m_picRight);
    m_frmDesc->setObjectName(QStringLiteral("frmDesc"));
    m_frmDesc->setGeometry(5, 554, 171, 69);
    m_lblDescName = makeLabel(QStringLiteral("lblDescName"), QString(), m_frmDesc, true);
    m_lblDescName->setGeometry(6, 8, 159, 14);
    m_lblDesc = makeLabel(QStringLiteral("lblDesc"), QString(), m_frmDesc);
    m_lblDesc->setGeometry(6, 24, 159, 40);
    m_lblDesc->setWordWrap(true);
    m_lblDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void frmGUI::buildMenus()
{
    QHash<QString, QMenu *> menus;
    for (const MenuRow &row : kMenus) {
        const QString name = text(row.name);
        const QString caption = text(row.caption);
        const MenuCommand command = row.command;
        QMenu *parentMenu = row.parent ? menus.value(text(row.parent)) : nullptr;
        if (command == MenuCommand::Submenu) {
            QMenu *menu = parentMenu ? parentMenu->addMenu(caption) : menuBar()->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            menus.insert(name, menu);
            m_menuActions.insert(name, menu->menuAction());
        } else if (command == MenuCommand::Separator) {
            QAction *separator = parentMenu->addSeparator();
            separator->setObjectName(name);
            m_menuActions.insert(name, separator);
        } else {
            addMenuAction(parentMenu, row.name, row.caption, command);
        }
    }

    // The context menu of a drawn control; the design window pops it up.
    m_mnucontrol = new QMenu(QStringLiteral("Right Click Controls"), this);
    m_mnucontrol->setObjectName(QStringLiteral("mnucontrol"));
    m_mnucontrol->menuAction()->setObjectName(QStringLiteral("mnucontrol"));
    m_menuActions.insert(QStringLiteral("mnucontrol"), m_mnucontrol->menuAction());
    addMenuAction(m_mnucontrol, "mnucontroldel", "Delete", MenuCommand::DeleteControl);
}

QAction *frmGUI::addMenuAction(QMenu *menu, const char *name, const char *caption,
                               MenuCommand command)
{
    QAction *action = menu->addAction(text(caption));
    action->setObjectName(text(name));
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    m_menuActions.insert(text(name), action);
    return action;
}

bool frmGUI::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picTop && event->type() == QEvent::Resize)
        placeSizeReadouts();
    return QMainWindow::eventFilter(watched, event);
}

void frmGUI::placeSizeReadouts()
{
    m_picSizes->move(m_picTop->width() - m_picSizes->width(), m_picSizes->y());
}

// ---- commands ------------------------------------------------------------------------------

void frmGUI::runCommand(MenuCommand command)
{
    switch (command) {
    case MenuCommand::NewProject:
        doNew(false, QStringLiteral("new"), QString(), QString());
        break;
    case MenuCommand::Open:
        m_fileCommands->openInterfaceFile();
        break;
    case MenuCommand::Save:
        saveActive();
        break;
    case MenuCommand::SaveAll:
        saveAll();
        break;
    case MenuCommand::Exit:
        // Exit ends the program the way closing the main window does: each design window is
        // asked about saving first, and a Cancel keeps everything open.
        close();
        break;
    case MenuCommand::Undo:
        placeholderMessage(QStringLiteral("undo"));
        break;
    case MenuCommand::Cut:
        placeholderMessage(QStringLiteral("cut"));
        break;
    case MenuCommand::Copy:
        placeholderMessage(QStringLiteral("copy"));
        break;
    case MenuCommand::Paste:
        placeholderMessage(QStringLiteral("paste"));
        break;
    case MenuCommand::Cascade:
        cascadeChildren();
        break;
    case MenuCommand::VisitWebsite:
        visitWebsite();
        break;
    case MenuCommand::DeleteControl:
        if (frmChild *window = activeDesignWindow())
            window->deleteSelectedControl();
        break;
    case MenuCommand::None:
    case MenuCommand::Submenu:
    case MenuCommand::Separator:
        break;
    }
}

void frmGUI::runToolbarKey(const QString &key)
{
    for (const ToolbarRow &row : kTopToolbar) {
        if (key != QLatin1StringView(row.key))
            continue;
        if (row.menuEntry)
            menuAction(text(row.menuEntry))->trigger();
        else if (row.placeholder)
            placeholderMessage(text(row.placeholder));
        return;
    }
}

void frmGUI::placeholderMessage(const QString &message)
{
    m_prompter.message(this, kTitle, message, QMessageBox::NoIcon, QMessageBox::Ok);
}

void frmGUI::chooseTool(const QString &key)
{
    // The action group has already pressed this button and released the others.
    frmChild *window = activeDesignWindow();
    if (key == QLatin1StringView(kSelectKey)) {
        if (window)
            window->setToolArmed(false);
        return;
    }
    if (!window)
        return;
    const ControlTypeInfo *info = findByToolboxKey(key);
    if (!info || !info->toolName)
        return;
    window->setToolArmed(true);
    m_currentTool = text(info->toolName);
}

void frmGUI::resetToolboxToSelect()
{
    // setChecked does not emit triggered, so chooseTool does not run and currentTool stays.
    m_selectTool->setChecked(true);
}

void frmGUI::runCommand1()
{
    const auto &records = m_context.state.ControlProperties;
    const int upperBound = int(records.size()) - 1;
    m_prompter.message(this, kTitle, QStringLiteral("ControlProperties Count:  %1").arg(upperBound),
                       QMessageBox::NoIcon, QMessageBox::Ok);
    if (upperBound <= 0)
        return;
    for (int i = 0; i <= upperBound; ++i) {
        m_prompter.message(this, kTitle,
                           QStringLiteral("Enabled:  ") +
                               boolFlagToText(records[std::size_t(i)].bEnabled),
                           QMessageBox::NoIcon, QMessageBox::Ok);
    }
}

void frmGUI::saveActive()
{
    if (frmChild *window = activeDesignWindow())
        saveWindow(*window);
}

void frmGUI::saveAll()
{
    for (frmChild *window : designWindows())
        saveWindow(*window);
}

bool frmGUI::saveWindow(frmChild &window)
{
    return m_saver && m_saver->saveWindow(window);
}

void frmGUI::cascadeChildren()
{
    // QMdiArea::cascadeSubWindows sizes every child from its size hint, and a design surface has
    // none: it would shrink the windows and so change what Save writes. Here windows only move.
    // The most recently active window comes last, so it ends on top of the pile.
    QList<QMdiSubWindow *> children;
    std::vector<QSize> sizes;
    for (QMdiSubWindow *sub : m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder)) {
        if (!sub->isVisible() || sub->isMinimized())
            continue;
        children << sub;
        sizes.push_back(sub->size());
    }
    if (children.isEmpty())
        return;
    const int step = children.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr,
                                                            children.front());
    const std::vector<QPoint> origins =
        cascadeOrigins(sizes, m_mdi->viewport()->size(), std::max(step, 1));
    for (qsizetype i = 0; i < children.size(); ++i) {
        children[i]->move(origins[std::size_t(i)]);
        children[i]->raise();
    }
}

void frmGUI::visitWebsite()
{
    // A failure to open the browser is the desktop's to report; nothing more happens here.
    QDesktopServices::openUrl(QUrl(text(kWebsiteAddress)));
}

void frmGUI::disableWindowCommands()
{
    setWindowCommandsEnabled(false);
}

void frmGUI::enableWindowCommands()
{
    setWindowCommandsEnabled(true);
}

void frmGUI::setWindowCommandsEnabled(bool enabled)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{m_tbLeft, m_lvProperties, m_cmbItem})
        widget->setEnabled(enabled);
    for (const char *name : {"mnufilesave", "mnufilesaveall", "mnufilesaveas", "mnufileclose"})
        menuAction(text(name))->setEnabled(enabled);
}

frmChild *frmGUI::activeDesignWindow() const
{
    // currentSubWindow, unlike activeSubWindow, also answers while another application has the
    // focus (and on platforms without window activation).
    return qobject_cast<frmChild *>(m_mdi->currentSubWindow());
}

QList<frmChild *> frmGUI::designWindows() const
{
    QList<frmChild *> windows;
    for (QMdiSubWindow *sub : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (auto *window = qobject_cast<frmChild *>(sub))
            windows << window;
    }
    return windows;
}

// ---- the DesignHost side -------------------------------------------------------------------

void frmGUI::loadProperties(const QString &tag, const QString &caller)
{
    m_grid->loadProperties(tag, caller);
}

void frmGUI::showCurrentTag(const QString &tag)
{
    m_txtLog->setText(tag);
}

QSize frmGUI::windowOuterSize(const QString &windowTag) const
{
    for (const frmChild *window : designWindows()) {
        if (window->tag() == windowTag)
            return window->size();
    }
    return {};
}

void frmGUI::updateSizeLabels(int x1, int y1, int x2, int y2)
{
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    m_lblTopPos->setText(QStringLiteral("%1 , %2").arg(left).arg(top));
    m_lblTopSize->setText(
        QStringLiteral("%1 , %2").arg(std::max(x1, x2) - left).arg(std::max(y1, y2) - top));
}

void frmGUI::updateControlBounds(const QString &tag, QWidget *control, int left, int top, int width,
                                 int height)
{
    m_grid->updateControlBounds(tag, control, left, top, width, height);
}

void frmGUI::windowSizeChanged(const QString &windowTag, int widthUnits, int heightUnits)
{
    m_grid->windowSizeChanged(windowTag, widthUnits, heightUnits);
}

void frmGUI::addObjectListEntry(const QString &entry)
{
    // The list is sorted: the entry goes before the first one that sorts after it. A binary
    // search keeps reading a file with thousands of controls from comparing every entry.
    int low = 0;
    int high = m_cmbItem->count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (QString::compare(m_cmbItem->itemText(middle), entry, Qt::CaseInsensitive) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    m_cmbItem->insertItem(low, entry);
}

void frmGUI::popupControlMenu(const QPoint &globalPos)
{
    m_mnucontrol->popup(globalPos);
}

// ---- closing -------------------------------------------------------------------------------

void frmGUI::closeEvent(QCloseEvent *event)
{
    const QList<frmChild *> windows = designWindows();
    // Every design window is asked first; one Cancel (or a save that did not happen) keeps the
    // whole program open with all its windows.
    for (frmChild *window : windows) {
        m_mdi->setActiveSubWindow(window);
        if (!window->confirmClose()) {
            event->ignore();
            return;
        }
    }
    for (frmChild *window : windows)
        window->closeWithoutAsking();
    unloadOtherForms(objectName());
    event->accept();
}

} // namespace panecraft
