#include "shell/main_window.h"

#include "base/app_context.h"
#include "base/dialog_font.h"
#include "base/prompter.h"
#include "base/unload_forms.h"
#include "code_view/code_window.h"
#include "designer/design_window.h"
#include "designer/drawn_controls.h"
#include "model/dialog_units.h"
#include "preview/preview_window.h"
#include "properties/open_file_dialog.h"
#include "properties/property_pane.h"
#include "shell/about_dialog.h"
#include "shell/artwork.h"
#include "shell/command_gate.h"
#include "shell/edit_commands.h"
#include "shell/file_menu.h"
#include "shell/menu_commands.h"
#include "shell/navigator.h"
#include "shell/options_dialog.h"
#include "shell/recent_menu.h"
#include "shell/toolbox.h"
#include "wizard/wizard_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace panecraft {

namespace {

const QString kTitle = QString::fromLatin1(kMessageTitle);

// Pane geometry in pixels.
constexpr int kTopPaneHeight = 26;
constexpr int kLeftPaneWidth = 81;
constexpr int kRightPaneWidth = 179;
// The top toolbar with icons alone, and the gap between it and the Tag field.
const QRect kTopToolbarGeometry(1, 0, 324, 22);
constexpr int kToolbarToLogGap = 21;
// The Tag field's width, and the least it keeps when toolbar labels need its room.
constexpr int kTagFieldWidth = 196;
constexpr int kMinTagFieldWidth = 120;
// The widest pair a read-out shows: a control's edge can go no further than 32,767 pixels.
constexpr const char *kWidestReadout = "32767 , 32767 (21845 , 21845 du)";
// A read-out's icon and the gaps round it: the label starts this far after the icon's left.
constexpr int kReadoutIconLeft = 3;
constexpr int kReadoutLabelLeft = 26;
constexpr int kReadoutGap = 6;

// Entries that act on the active window's controls; with no design window open there is
// nothing for them to act on.
constexpr const char *kControlEntries[] = {"mnueditcut", "mnueditcopy", "mnueditpaste",
                                           "mnuformat"};

// A borderless pane with absolutely placed children, as the layout gives them.
QWidget *makePane(const QString &name, QWidget *parent)
{
    auto *pane = new QWidget(parent);
    pane->setObjectName(name);
    return pane;
}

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
    setWindowIcon(artwork(QStringLiteral("panecraft")));

    buildPanes();
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    // What the last file command did, under the hint of the entry or button the pointer rests
    // on: a hint is the bar's passing message, which the line shows through again once the
    // pointer leaves.
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->setFont(tahoma());
    m_lblStatus = makeLabel(QStringLiteral("lblStatus"), QString(), statusBar());
    statusBar()->addWidget(m_lblStatus, 1);
    m_menus = std::make_unique<MenuCommands>(*this, *m_tbTop, m_prompter);
    applyMenuKeys(*m_menus);

    setWindowState(windowState() | Qt::WindowMaximized);

    m_grid =
        std::make_unique<PropertyGrid>(m_context, m_prompter, m_picRight, m_propertyPane, *this);

    // The documents make design windows through the host, which needs the file commands, which
    // need the documents: the window factory reaches the host only when a window is made.
    m_documents = std::make_unique<WindowDocuments>(
        m_context, m_documentViews, *m_grid,
        [this] {
            auto *window = new frmChild(*m_designHost);
            m_edits->addWindow(window);
            return window;
        },
        [this] { enableWindowCommands(); });
    m_fileCommands = std::make_unique<FileCommands>(m_context, m_prompter, *this, *m_documents);
    m_designHost = std::make_unique<DesignHost>(m_context, m_prompter, *m_toolbox, *this,
                                                *m_documents, *m_menus, *m_fileCommands);
    connectCommands();
    auto *tbFormat = addToolBar(QStringLiteral("Format"));
    tbFormat->setObjectName(QStringLiteral("tbFormat"));
    tbFormat->setIconSize(QSize(16, 16));
    tbFormat->setMovable(false);
    m_edits = std::make_unique<EditCommands>(m_context, m_prompter, *m_menus, *m_documents,
                                             *m_documentViews.mdiArea, *tbFormat);
    m_navigator = std::make_unique<Navigator>(*this, m_documentViews, *m_documents, *this,
                                              *menuAction(QStringLiteral("mnuwindow"))->menu());

    std::array<QAction *, kRecentFileCount> recentEntries{};
    for (int i = 0; i < kRecentFileCount; ++i)
        recentEntries[std::size_t(i)] = menuAction(QStringLiteral("mnurecent%1").arg(i + 1));
    m_recentMenu = std::make_unique<RecentMenu>(recentEntries, m_context.settings, *m_fileCommands);
    m_fileCommands->setRecentFilesChanged([this] { m_recentMenu->refresh(); });
    showToolbarLabels(m_context.state.AppSettings.ToolbarText != 0);

    // Until the first design window exists there is nothing for these to act on.
    disableWindowCommands();

    // Last, so that it sees every entry and button made above; the window owns it.
    new CommandGate(*this, *m_documentViews.mdiArea,
                    {[this] {
                         const frmChild *active = m_documents->activeDesignWindow();
                         return m_grid->hasPendingEdit() || (active && active->isEditingCaption());
                     },
                     [this] {
                         frmChild *active = m_documents->activeDesignWindow();
                         return m_grid->commitPendingEdit() &&
                                (!active || active->applyCaptionEdit());
                     },
                     [this] { m_toolbox->chooseSelectTool(); }});
}

frmGUI::~frmGUI()
{
    // The area and its windows go with the widgets, after the parts below: what they announce
    // on their way out must not reach parts that are gone.
    disconnect(m_documentViews.mdiArea, nullptr, this, nullptr);
}

void frmGUI::loadPropertyControls()
{
    m_grid->loadPropertyControls();
}

clsCommonDialog &frmGUI::cc()
{
    return commonDialog(m_cc, m_prompter);
}

QAction *frmGUI::menuAction(const QString &name) const
{
    return m_menus->action(name);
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

    auto *mdiArea = new QMdiArea(client);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    // The desktop's application-workspace colour is the palette's dark shade.
    mdiArea->setBackground(palette().brush(QPalette::Active, QPalette::Dark));
    middle->addWidget(mdiArea, 1);
    m_documentViews.mdiArea = mdiArea;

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
    m_tbTop->setGeometry(kTopToolbarGeometry);
    m_tbTop->setIconSize(QSize(16, 16));
    m_tbTop->setMovable(false);
    m_tbTop->setFloatable(false);
    m_tbTop->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_tbTop->setFont(tahoma());

    m_txtLog = new QLineEdit(m_picTop);
    m_txtLog->setObjectName(QStringLiteral("txtLog"));
    m_txtLog->setGeometry(346, 5, kTagFieldWidth, 17);
    m_txtLog->setFrame(false);
    // It only reports what the grid shows; typing into it would change nothing.
    m_txtLog->setReadOnly(true);
    m_txtLog->setFont(tahoma());
    QPalette logPalette = m_txtLog->palette();
    logPalette.setBrush(QPalette::Base, logPalette.brush(QPalette::Button));
    m_txtLog->setPalette(logPalette);

    // Each read-out is as wide as the widest pair it can show, in the face it is drawn in, so
    // the size icon never sits on the position's numbers.
    m_picSizes = makePane(QStringLiteral("picSizes"), m_picTop);
    int left = 0;
    const auto addReadout = [this, &left](const QString &name, const QString &iconName,
                                          const QString &tip) {
        auto *icon = new QLabel(m_picSizes);
        icon->setObjectName(QStringLiteral("img") + name);
        icon->setGeometry(left + kReadoutIconLeft, 3, 16, 16);
        icon->setPixmap(artwork(iconName).pixmap(16, 16));
        icon->setToolTip(tip);
        QLabel *label =
            makeLabel(QStringLiteral("lbl") + name, QStringLiteral("0 , 0"), m_picSizes);
        const int width =
            label->fontMetrics().horizontalAdvance(QString::fromLatin1(kWidestReadout)) + 2;
        label->setGeometry(left + kReadoutLabelLeft, 6, width, 13);
        left = label->geometry().right() + 1 + kReadoutGap;
        return label;
    };
    m_lblTopPos = addReadout(QStringLiteral("TopPos"), QStringLiteral("readout_position"),
                             QStringLiteral("Position"));
    m_lblTopSize = addReadout(QStringLiteral("TopSize"), QStringLiteral("readout_size"),
                              QStringLiteral("Size"));
    m_picSizes->setGeometry(592, 1, left, 21);

    // The read-outs keep to the right end of the pane whatever the window's width.
    m_picTop->installEventFilter(this);
    placeSizeReadouts();
}

void frmGUI::buildLeftPane()
{
    // The toolbox builds its buttons into the pane; a chosen tool arms the active window.
    m_toolbox = std::make_unique<Toolbox>(
        *m_picLeft, [this] { return m_documents ? m_documents->activeDesignWindow() : nullptr; });

    auto *command1 = new QPushButton(QStringLiteral("Command1"), m_picLeft);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setGeometry(16, 289, 50, 28);
    command1->setFont(tahoma());
    connect(command1, &QPushButton::clicked, this, &frmGUI::runCommand1);
}

void frmGUI::buildRightPane()
{
    makeLabel(QStringLiteral("lblProjectTitle"), QStringLiteral("Project"), m_picRight, true)
        ->setGeometry(8, 0, 160, 14);

    auto *tvWindows = new QTreeWidget(m_picRight);
    tvWindows->setObjectName(QStringLiteral("tvWindows"));
    tvWindows->setGeometry(8, 16, 167, 169);
    tvWindows->setHeaderHidden(true);
    tvWindows->setColumnCount(1);
    tvWindows->setIconSize(QSize(16, 16));
    // A design window is activated by clicking it; the tree only shows.
    tvWindows->setSelectionMode(QAbstractItemView::SingleSelection);
    tvWindows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_documentViews.tvWindows = tvWindows;

    makeLabel(QStringLiteral("lblPropertiesTitle"), QStringLiteral("Properties"), m_picRight, true)
        ->setGeometry(8, 200, 160, 14);

    auto *cmbItem = new QComboBox(m_picRight);
    cmbItem->setObjectName(QStringLiteral("cmbItem"));
    cmbItem->setGeometry(4, 214, 170, 21);
    cmbItem->setEditable(false);
    m_documentViews.cmbItem = cmbItem;

    m_propertyPane = buildPropertyPane(m_picRight);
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
    placeTopToolbar();
}

// ---- commands ------------------------------------------------------------------------------

void frmGUI::connectCommands()
{
    // The menu entries whose commands the main window's parts carry out. The toolbar buttons
    // start these same entries.
    const std::pair<const char *, std::function<void()>> handlers[] = {
        {"mnufilenewfile",
         [this] { m_documents->doNew(false, QStringLiteral("new"), QString(), QString()); }},
        {"mnufilenewwiz",
         [this] { showWizard(this, m_context, m_prompter, cc(), *m_fileCommands); }},
        {"mnufilenewwin",
         [this] {
             newWindowBeside(*m_documents, m_context.state, m_documents->activeDesignWindow());
         }},
        {"mnufileopen", [this] { m_fileCommands->openInterfaceFile(); }},
        {"mnufilesave", [this] { saveActive(); }},
        {"mnufilesaveall", [this] { saveAll(); }},
        {"mnufilesaveas",
         [this] {
             if (frmChild *window = m_documents->activeDesignWindow())
                 m_fileCommands->saveWindowAs(*window);
         }},
        // Close closes the active window as its close box does: a design window asks first.
        {"mnufileclose",
         [this] {
             if (QMdiSubWindow *window = m_documentViews.mdiArea->activeSubWindow())
                 window->close();
         }},
        // Exit ends the program the way closing the main window does: each design window is
        // asked about saving first, and a Cancel keeps everything open.
        {"mnufileexit", [this] { close(); }},
        {"mnuviewxml",
         [this] {
             showCodeView(*m_documentViews.mdiArea, m_context, m_prompter,
                          m_documents->activeDesignWindow());
         }},
        {"mnuviewpreview",
         [this] { showPreview(this, m_documents->activeDesignWindow(), m_context.log); }},
        {"mnuwindowcascade", [this] { m_documents->cascade(); }},
        {"mnuhelpwebsite", [this] { visitWebsite(); }},
        {"mnutoolsoptions", [this] { showOptionsDialog(*this, m_context, m_prompter); }},
        {"mnuhelpabout", [this] { showAboutDialog(*this); }},
        {"mnuhelpupdate", [this] { showUpdateMessage(this, m_prompter); }},
        {"mnucontroldel",
         [this] {
             if (frmChild *window = m_documents->activeDesignWindow())
                 window->deleteSelectedControl();
         }},
    };
    for (const auto &[entry, handler] : handlers)
        connect(menuAction(QString::fromLatin1(entry)), &QAction::triggered, this, handler);
    connect(m_documentViews.mdiArea, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow *window) {
                if (window)
                    leaveCloseKeysToFileMenu(*window);
                followActiveWindow(*m_documentViews.mdiArea, qobject_cast<frmChild *>(window));
                followOpenWindows();
            });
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
    if (frmChild *window = m_documents->activeDesignWindow())
        m_fileCommands->saveWindow(*window);
}

void frmGUI::saveAll()
{
    const int saved = m_fileCommands->saveAll(m_documents->designWindows());
    // Each save said where it went; several say how many went in all.
    if (saved > 1)
        showStatusMessage(QStringLiteral("Saved %1 windows").arg(saved));
}

void frmGUI::visitWebsite()
{
    // A failure to open the browser is the desktop's to report; nothing more happens here.
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kWebsiteAddress)));
}

void frmGUI::showToolbarLabels(bool show)
{
    m_tbTop->setToolButtonStyle(show ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    m_picTop->setFixedHeight(show ? std::max(kTopPaneHeight, m_tbTop->sizeHint().height() + 4)
                                  : kTopPaneHeight);
    placeTopToolbar();
}

void frmGUI::placeTopToolbar()
{
    const int logTop = m_txtLog->y();
    if (m_tbTop->toolButtonStyle() == Qt::ToolButtonIconOnly) {
        m_tbTop->setGeometry(kTopToolbarGeometry);
        m_txtLog->setGeometry(kTopToolbarGeometry.right() + 1 + kToolbarToLogGap, logTop,
                              kTagFieldWidth, m_txtLog->height());
        return;
    }
    // With labels the toolbar takes the room they need; the Tag field gives up width for them
    // down to a minimum before the toolbar's extension button has to offer any of them.
    const QSize wanted = m_tbTop->sizeHint();
    const int room =
        m_picSizes->x() - kMinTagFieldWidth - 2 * kToolbarToLogGap - kTopToolbarGeometry.x();
    const int width = std::max(kTopToolbarGeometry.width(), std::min(wanted.width(), room));
    m_tbTop->setGeometry(QRect(kTopToolbarGeometry.topLeft(), QSize(width, wanted.height())));
    const int logLeft = m_tbTop->geometry().right() + 1 + kToolbarToLogGap;
    const int logWidth =
        std::clamp(m_picSizes->x() - kToolbarToLogGap - logLeft, kMinTagFieldWidth, kTagFieldWidth);
    m_txtLog->setGeometry(logLeft, logTop, logWidth, m_txtLog->height());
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
    m_toolbox->setEnabled(enabled);
    m_propertyPane.lvProperties->setEnabled(enabled);
    m_documents->setObjectListEnabled(enabled);
    for (const char *name : {"mnufilesave", "mnufilesaveall", "mnufilesaveas", "mnufileclose"})
        menuAction(QString::fromLatin1(name))->setEnabled(enabled);
    followOpenWindows();
}

void frmGUI::followOpenWindows()
{
    // A window closing is still listed, hidden, when the area hands the activation on.
    const QList<frmChild *> windows = m_documents->designWindows();
    const bool open = std::any_of(windows.begin(), windows.end(),
                                  [](const frmChild *window) { return !window->isHidden(); });
    for (const char *name : kControlEntries)
        menuAction(QString::fromLatin1(name))->setEnabled(open);
    // The Format menu's entries are the format toolbar's buttons.
    for (QAction *entry : menuAction(QStringLiteral("mnuformat"))->menu()->actions())
        entry->setEnabled(open);
}

void frmGUI::showStatusMessage(const QString &text)
{
    m_lblStatus->setText(text);
    statusBar()->clearMessage();
}

// ---- the property grid and the read-outs ---------------------------------------------------

void frmGUI::loadProperties(const ObjectRef &window, const ObjectRef &object, const QString &caller)
{
    m_grid->loadProperties(window, object, caller);
}

void frmGUI::showCurrentTag(const ObjectRef &object)
{
    m_txtLog->setText(tagText(object));
    if (m_navigator)
        m_navigator->followSelection(object);
}

std::optional<QString> frmGUI::editProperty(const PropertyEdit &edit)
{
    return m_edits->editProperty(edit);
}

void frmGUI::storeControlRecord(const ObjectRef &window, const ObjectRef &object,
                                const ControlRecord &after, const QString &what)
{
    m_edits->storeControlRecord(window, object, after, what);
}

std::optional<QFont> frmGUI::drawnFont(const ObjectRef &window, const ObjectRef &object) const
{
    const frmChild *open = m_documents->designWindow(window);
    const DrawnControl *control = open && object.isControl() ? open->controlOf(object) : nullptr;
    return control ? std::optional<QFont>(control->font()) : std::nullopt;
}

QSize frmGUI::windowOuterSize(const ObjectRef &window) const
{
    return m_documents->windowOuterSize(window);
}

void frmGUI::updateSizeLabels(int x1, int y1, int x2, int y2)
{
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    m_lblTopPos->setText(pixelsAndDialogUnits(left, top, m_context.state.pixelsPerDlgUnit));
    m_lblTopSize->setText(pixelsAndDialogUnits(std::max(x1, x2) - left, std::max(y1, y2) - top,
                                               m_context.state.pixelsPerDlgUnit));
}

void frmGUI::updateControlBounds(const ObjectRef &control, QWidget *drawn, int left, int top,
                                 int width, int height)
{
    m_grid->updateControlBounds(control, drawn, left, top, width, height);
}

void frmGUI::focusPropertyRow(const QString &rowName)
{
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        if (m_grid->rowName(row) != rowName)
            continue;
        QLineEdit *box = m_grid->txtData(row);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return;
    }
}

// ---- closing -------------------------------------------------------------------------------

void frmGUI::closeEvent(QCloseEvent *event)
{
    const QList<frmChild *> windows = m_documents->designWindows();
    // Every design window is asked first; one Cancel (or a save that did not happen) keeps the
    // whole program open with all its windows.
    for (frmChild *window : windows) {
        m_documents->activate(window);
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
