// frmGUI: the program's frame. It lays out the panes and composes the parts that own the state:
// the window documents (MDI area, project tree, object list), the toolbox, the menu and toolbar
// commands, the property grid with the read-outs, and the file commands.
#pragma once

#include "designer/design_host.h"
#include "file_commands/file_commands.h"
#include "properties/property_grid.h"
#include "shell/window_documents.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QTreeWidget;

namespace panecraft {

struct AppContext;
class Prompter;
class frmChild;
class clsCommonDialog;
class EditCommands;
class MenuCommands;
class RecentMenu;
class Navigator;
class Toolbox;

// The maker's web site, opened by Help > Visit Website.
inline constexpr const char *kWebsiteAddress = "https://panecraft.quilloria.example/";

// frmGUI owns the property grid, the position and size read-outs and the common dialog, so it
// serves the design windows' and the file commands' requests for them.
class frmGUI : public QMainWindow,
               public DesignPropertyView,
               public PropertyGridHost,
               public FileCommandsHost
{
    Q_OBJECT
public:
    frmGUI(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);
    ~frmGUI() override;

    // Prepares the property grid's editors; start-up calls it after loading the window.
    void loadPropertyControls();

    // Tag of the object the property grid shows, as its read-out shows it.
    QString curProperty() const { return m_grid->curProperty(); }
    PropertyGrid &propertyGrid() const { return *m_grid; }
    // The shared common-dialog object, created on first use.
    clsCommonDialog &cc() override;
    // Open, Save, Save All and the reader's designer half.
    FileCommands &fileCommands() const { return *m_fileCommands; }
    // doNew, the project tree, the object list and the open design windows.
    WindowDocuments &documents() const { return *m_documents; }
    // The toolbox and its currentTool.
    Toolbox &toolbox() const { return *m_toolbox; }
    // A menu entry by its name ("mnufilesave"), for commands that are connected later.
    QAction *menuAction(const QString &name) const;
    // Undo and redo, the clipboard, the Format menu.
    EditCommands &editCommands() const { return *m_edits; }

    // Shows each top toolbar button's tooltip under its icon, or the icons alone.
    void showToolbarLabels(bool show);

    void disableWindowCommands();
    void enableWindowCommands();
    // The status bar's line on what a command did; a hint under the pointer shows over it.
    void showStatusMessage(const QString &text) override;
    void visitWebsite();

signals:
    // Tools > Options stored new settings (Apply or OK).
    void optionsApplied();

public:
    // DesignPropertyView
    void loadProperties(const ObjectRef &window, const ObjectRef &object,
                        const QString &caller) override;
    void updateSizeLabels(int x1, int y1, int x2, int y2) override;
    void updateControlBounds(const ObjectRef &control, QWidget *drawn, int left, int top, int width,
                             int height) override;
    void focusPropertyRow(const QString &rowName) override;

    // FileCommandsHost (cc above)
    QWidget *ownerWidget() override { return this; }
    void deferPropertyLoads(bool defer) override { m_grid->deferLoads(defer); }

    // PropertyGridHost (updateSizeLabels above)
    QSize windowOuterSize(const ObjectRef &window) const override;
    void showCurrentTag(const ObjectRef &object) override;
    std::optional<QString> editProperty(const PropertyEdit &edit) override;
    void storeControlRecord(const ObjectRef &window, const ObjectRef &object,
                            const ControlRecord &after, const QString &what) override;
    std::optional<QFont> drawnFont(const ObjectRef &window, const ObjectRef &object) const override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPanes();
    void buildTopPane();
    void buildLeftPane();
    void buildRightPane();
    void connectCommands();
    void saveActive();
    void saveAll();
    void runCommand1();
    void placeSizeReadouts();
    // The top toolbar at its size with or without labels, and the Tag field after it.
    void placeTopToolbar();
    void setWindowCommandsEnabled(bool enabled);
    // Cut, Copy, Paste and the Format menu and toolbar: enabled while a design window is open.
    void followOpenWindows();

    AppContext &m_context;
    Prompter &m_prompter;

    QWidget *m_picTop = nullptr;
    QToolBar *m_tbTop = nullptr;
    QLineEdit *m_txtLog = nullptr;
    QWidget *m_picSizes = nullptr;
    QLabel *m_lblTopPos = nullptr;
    QLabel *m_lblTopSize = nullptr;
    QLabel *m_lblStatus = nullptr;
    QWidget *m_picLeft = nullptr;
    QWidget *m_picRight = nullptr;
    PropertyPane m_propertyPane;
    DocumentViews m_documentViews; // made by the layout, handed to the documents

    std::unique_ptr<PropertyGrid> m_grid;
    std::unique_ptr<clsCommonDialog> m_cc;
    std::unique_ptr<Toolbox> m_toolbox;
    std::unique_ptr<MenuCommands> m_menus;
    std::unique_ptr<WindowDocuments> m_documents;
    std::unique_ptr<FileCommands> m_fileCommands;
    std::unique_ptr<DesignHost> m_designHost;
    std::unique_ptr<EditCommands> m_edits;
    std::unique_ptr<RecentMenu> m_recentMenu;
    std::unique_ptr<Navigator> m_navigator; // goes first: it listens to all of the above
};

} // namespace panecraft
