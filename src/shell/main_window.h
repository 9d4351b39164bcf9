// frmGUI: the program's frame. Menus and toolbars start the commands, the toolbox chooses what
// the mouse draws, the right pane holds the project tree, the object list and the property grid,
// and the MDI area holds one design window per window document.
#pragma once

#include "designer/design_host.h"
#include "file_commands/file_commands.h"
#include "properties/property_grid.h"
#include "shell/project_tree.h"

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace panecraft {

struct AppContext;
class Prompter;
class frmChild;
class clsCommonDialog;
enum class MenuCommand : int;

// The one way a window is saved. The file commands provide the real one; tests a stand-in.
class WindowSaver
{
public:
    virtual ~WindowSaver() = default;
    // False when the user cancelled or the write failed.
    virtual bool saveWindow(frmChild &window) = 0;
};

// The maker's web site, opened by Help > Visit Website.
inline constexpr const char *kWebsiteAddress = "https://panecraft.quilloria.example/";

class frmGUI : public QMainWindow,
               public DesignHost,
               public PropertyGridHost,
               public FileCommandsHost
{
    Q_OBJECT
public:
    frmGUI(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);
    ~frmGUI() override;

    // Prepares the property grid's editors; start-up calls it after loading the window.
    void loadPropertyControls();

    // Tag of the object the property grid shows.
    QString curProperty() const { return m_grid->curProperty(); }
    PropertyGrid &propertyGrid() const { return *m_grid; }
    // The shared common-dialog object, created on first use.
    clsCommonDialog &cc() override;
    // Open, Save and the reader's designer half; Save, Save All and the close question reach
    // them through the window saver, which is theirs unless setWindowSaver replaces it.
    FileCommands &fileCommands() const { return *m_fileCommands; }

    // Window documents. doNew makes a design window with its record, tree node and object-list
    // entry; bLoad marks a window the reader fills from a file. Returns the new window.
    frmChild *doNew(bool bLoad, const QString &sFile, const QString &sId,
                    const QString &sCaption) override;
    // Adds a window's tree node under its file's root and returns the node's index. With
    // bReplace the old node of `frm` goes first and the new node becomes that window's node.
    int addWindowTree(const QString &sFile, const QString &sId, bool bReplace,
                      frmChild *frm) override;

    void disableWindowCommands();
    void enableWindowCommands();
    void visitWebsite();

    // The save entry point delegates to this (not owned; nullptr saves nothing). The file
    // commands' saver is set at construction.
    void setWindowSaver(WindowSaver *saver) { m_saver = saver; }

    // The active design window, or nullptr when none is (or another kind of child is) active.
    frmChild *activeDesignWindow() const override;
    // Open design windows in the order they were loaded.
    QList<frmChild *> designWindows() const override;
    // The project tree as data (keys, texts, images).
    const ProjectTree &projectTree() const { return m_tree; }
    // Key of a design window's tree node; empty when it has none.
    QString treeNodeKey(const QString &windowTag) const { return m_nodeKeys.value(windowTag); }

    // Widgets that other parts of the program fill or read.
    QMdiArea *mdiArea() const { return m_mdi; }
    QTreeWidget *tvWindows() const { return m_tvWindows; }
    QComboBox *cmbItem() const { return m_cmbItem; }
    QTreeWidget *lvProperties() const { return m_lvProperties; }
    QLineEdit *txtLog() const { return m_txtLog; }
    QLabel *lblTopPos() const { return m_lblTopPos; }
    QLabel *lblTopSize() const { return m_lblTopSize; }
    QLabel *lblDescName() const { return m_lblDescName; }
    QLabel *lblDesc() const { return m_lblDesc; }
    QGroupBox *frmDesc() const { return m_frmDesc; }
    QWidget *picTop() const { return m_picTop; }
    QWidget *picLeft() const { return m_picLeft; }
    QWidget *picRight() const { return m_picRight; }
    QWidget *picSizes() const { return m_picSizes; }
    QToolBar *tbTop() const { return m_tbTop; }
    QWidget *tbLeft() const { return m_tbLeft; }
    QMenu *mnucontrol() const { return m_mnucontrol; }
    // A menu entry by its name ("mnufilesave"), for commands that are connected later.
    QAction *menuAction(const QString &name) const { return m_menuActions.value(name); }

    // DesignHost
    AppContext &context() override { return m_context; }
    Prompter &prompter() override { return m_prompter; }
    QString currentTool() const override { return m_currentTool; }
    void resetToolboxToSelect() override;
    void loadProperties(const QString &tag, const QString &caller) override;
    void deferPropertyLoads(bool defer) override { m_grid->deferLoads(defer); }
    void updateSizeLabels(int x1, int y1, int x2, int y2) override;
    void updateControlBounds(const QString &tag, QWidget *control, int left, int top, int width,
                             int height) override;
    void windowSizeChanged(const QString &windowTag, int widthUnits, int heightUnits) override;
    void addObjectListEntry(const QString &entry) override;
    void popupControlMenu(const QPoint &globalPos) override;
    void removeTreeNode(const QString &sTag) override;
    bool saveWindow(frmChild &window) override;

    // FileCommandsHost (doNew, addWindowTree, designWindows, activeDesignWindow, cc above)
    QWidget *ownerWidget() override { return this; }

    // PropertyGridHost
    QSize windowOuterSize(const QString &windowTag) const override;
    void showCurrentTag(const QString &tag) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPanes();
    void buildTopPane();
    void buildLeftPane();
    void buildRightPane();
    void buildMenus();
    QAction *addMenuAction(QMenu *menu, const char *name, const char *caption, MenuCommand command);
    void runCommand(MenuCommand command);
    void runToolbarKey(const QString &key);
    void chooseTool(const QString &key);
    void placeholderMessage(const QString &text);
    void runCommand1();
    void saveActive();
    void saveAll();
    void cascadeChildren();
    void placeSizeReadouts();
    void setWindowCommandsEnabled(bool enabled);

    // Project tree view, kept in step with m_tree.
    QTreeWidgetItem *treeItem(const QString &key) const;
    void showAddedNode(const ProjectTree::Added &added);
    // addWindowTree's work on the tree: logs the call, removes the node of the window tagged
    // `replacedTag` (none when empty), adds the new node and shows it.
    ProjectTree::Added addTreeNode(const QString &sFile, const QString &sId,
                                   const QString &replacedTag);

    AppContext &m_context;
    Prompter &m_prompter;
    WindowSaver *m_saver = nullptr;
    QString m_currentTool;

    ProjectTree m_tree;
    QHash<QString, QString> m_nodeKeys; // window Tag -> its node's key

    QMdiArea *m_mdi = nullptr;
    QWidget *m_picTop = nullptr;
    QToolBar *m_tbTop = nullptr;
    QLineEdit *m_txtLog = nullptr;
    QWidget *m_picSizes = nullptr;
    QLabel *m_lblTopPos = nullptr;
    QLabel *m_lblTopSize = nullptr;
    QWidget *m_picLeft = nullptr;
    QWidget *m_tbLeft = nullptr;
    QActionGroup *m_toolGroup = nullptr;
    QAction *m_selectTool = nullptr;
    QPushButton *m_command1 = nullptr;
    QWidget *m_picRight = nullptr;
    QTreeWidget *m_tvWindows = nullptr;
    QComboBox *m_cmbItem = nullptr;
    QTreeWidget *m_lvProperties = nullptr;
    QGroupBox *m_frmDesc = nullptr;
    QLabel *m_lblDescName = nullptr;
    QLabel *m_lblDesc = nullptr;
    QMenu *m_mnucontrol = nullptr;
    QHash<QString, QAction *> m_menuActions;
    std::unique_ptr<PropertyGrid> m_grid;
    std::unique_ptr<clsCommonDialog> m_cc;
    std::unique_ptr<FileCommands> m_fileCommands;
    std::unique_ptr<WindowSaver> m_fileSaver; // FileCommands as the window saver
};

} // namespace panecraft
