// Window documents: every window being designed is a design window in the MDI area, a record, a
// node in the project tree and an entry in the object list. WindowDocuments makes them (doNew),
// keeps the tree in step when a window is saved under a file name or closed, and knows the open
// design windows and the active one. The object list, the tree's texts and the property grid
// follow what each window's document announces.
#pragma once

#include "designer/design_host.h"
#include "file_commands/file_commands.h"
#include "shell/object_list.h"
#include "shell/project_tree.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>

class QComboBox;
class QMdiArea;
class QTreeWidget;
class QTreeWidgetItem;

namespace panecraft {

struct AppContext;
class PropertyGrid;
class WindowDocument;
class frmChild;

// The widgets the documents keep: made and placed by the main window, filled here.
struct DocumentViews
{
    QMdiArea *mdiArea = nullptr;
    QTreeWidget *tvWindows = nullptr;
    QComboBox *cmbItem = nullptr;
};

class WindowDocuments final : public DesignDocuments, public FileDocuments
{
public:
    // A new design window, wired to the rest of the program.
    using WindowFactory = std::function<frmChild *()>;

    // `grid` shows each new window once it has its Tag, and follows what the windows'
    // documents change; `enableWindowCommands` runs at the end of every doNew.
    WindowDocuments(AppContext &context, const DocumentViews &views, PropertyGrid &grid,
                    WindowFactory newWindow, std::function<void()> enableWindowCommands);

    // Makes a design window with its record, tree node and object-list entry; bLoad marks a
    // window the reader fills from a file. Returns the new window, which is left active.
    frmChild *doNew(bool bLoad, const QString &sFile, const QString &sId,
                    const QString &sCaption) override;
    // Adds a window's tree node under its file's root and returns the node's index. With
    // bReplace the old node of `frm` goes first and the new node becomes that window's node.
    int addWindowTree(const QString &sFile, const QString &sId, bool bReplace,
                      frmChild *frm) override;
    // Removes the node of this window, and its root when it was the only child.
    void removeTreeNode(const ObjectRef &window) override;
    // Adds an entry to the sorted object list, for `object` on `window`.
    void addObjectListEntry(const QString &entry, const ObjectRef &object, const ObjectRef &window);
    // An object's name changed (an edit, its undo or redo): its entry shows the new name, a
    // control's Id or a window's shown caption, and moves to its sorted place.
    void renameObjectListEntry(const ObjectRef &object, const QString &name);

    // The active design window, or nullptr when none (or another kind of child) is active.
    frmChild *activeDesignWindow() const override;
    // Open design windows in the order they were loaded.
    QList<frmChild *> designWindows() const override;
    // Makes a design window the active one.
    void activate(frmChild *window) override;
    // Outer size in pixels of this design window; empty when it is not open.
    QSize windowOuterSize(const ObjectRef &window) const;
    // Window > Cascade: moves the windows into a cascade, keeping their sizes.
    void cascade();

    void setObjectListEnabled(bool enabled);
    // The object list's entries, which cmbItem shows.
    ObjectList &objectList() { return m_objectList; }
    // The open design window `window` names, or nullptr.
    frmChild *designWindow(const ObjectRef &window) const;
    // The Ids of the other open design windows whose nodes stand under the same root as
    // `window`'s: a window's Id must be none of them.
    QSet<QString> windowIdsBeside(const ObjectRef &window) const override;
    // The root `window`'s node stands under ("<unsaved>", "main.xml"); nullptr when it has no
    // node.
    const ProjectTreeNode *rootNodeOf(const ObjectRef &window) const;
    // Gives a window the program made an Id no other window under its root has (freeWindowId),
    // outside the undo stack: it is the Id the window is made with.
    void giveFreeWindowId(frmChild &window);
    // The object of an open design window; nothing for a window these documents did not make.
    ObjectRef windowRef(const frmChild *window) const { return m_refOf.value(window); }

    // Runs at the end of every doNew with the window made (recovery follows it from then on).
    void setWindowMade(std::function<void(frmChild &)> made) { m_windowMade = std::move(made); }

    // The project tree as data (keys, texts, images).
    const ProjectTree &projectTree() const { return m_tree; }
    // Key of a design window's tree node; empty when it has none.
    QString treeNodeKey(const ObjectRef &window) const { return m_nodeKeys.value(window); }
    // The open design window whose node has this key, or nullptr.
    frmChild *windowOfNode(const QString &key) const;
    // The tree view's item of a node, or nullptr.
    QTreeWidgetItem *treeItem(const QString &key) const;

private:
    const ControlRecord *controlRecordOf(const ObjectRef &object) const;
    // addWindowTree's work on the tree: logs the call, removes the node of the window
    // `replaced` (none when it names nothing), adds the new node, makes it the node of `window`
    // (none when it names nothing) and shows it.
    ProjectTree::Added addTreeNode(const QString &sFile, const QString &sId,
                                   const ObjectRef &replaced, const ObjectRef &window);
    // The Ids of the open design windows whose nodes stand under the root `rootKey`, but
    // `except`'s.
    QSet<QString> windowIdsUnder(const QString &rootKey, const ObjectRef &except) const;
    // The tree view, kept in step with m_tree.
    void showAddedNode(const ProjectTree::Added &added);
    // The object list, the tree and the grid follow what `window`'s document announces.
    void followDocument(WindowDocument &document, const ObjectRef &window);
    // A window's record changed: its entry and its node show its caption (or its Id), the grid
    // its rows.
    void windowChanged(const WindowDocument &document, const ObjectRef &window);

    AppContext &m_context;
    DocumentViews m_views;
    PropertyGrid &m_grid;
    WindowFactory m_newWindow;
    std::function<void()> m_enableWindowCommands;
    std::function<void(frmChild &)> m_windowMade;
    ProjectTree m_tree;
    QHash<ObjectRef, QString> m_nodeKeys; // window -> its node's key
    // The open design windows both ways, so a window is found without a walk over all of them.
    QHash<ObjectRef, QPointer<frmChild>> m_windows;
    QHash<const frmChild *, ObjectRef> m_refOf;
    ObjectList m_objectList;
};

} // namespace panecraft
