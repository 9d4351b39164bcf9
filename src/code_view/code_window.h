// frmCode: the XML code view, an MDI child that shows the active design window's interface XML
// as text or as a tree filled one level ahead of what the user opened. Both follow the window's
// changes and its selection (LiveText), and a control chosen in either is selected in the
// window. A closed view deletes itself (Qt::WA_DeleteOnClose): create it with new.
#pragma once

#include "code_view/code_tree.h"

#include <QMdiSubWindow>
#include <QString>

#include <memory>
#include <optional>

class QMdiArea;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace panecraft {

struct AppContext;
class CodeEditing;
class CodeTreeModel;
class LiveText;
class Prompter;
class XmlHighlighter;
class frmChild;

class frmCode final : public QMdiSubWindow
{
    Q_OBJECT
public:
    // `text` is a fixed text to show until a design window is followed; no value when no
    // design window is active, which the view says in its text and answers with an empty tree.
    frmCode(AppContext &context, Prompter &prompter, std::optional<QString> text,
            QWidget *parent = nullptr);
    ~frmCode() override;

    // Shows `window`'s text and tree from now on, following its changes and its selection;
    // nullptr says that no design window is active. A closed window shows none.
    void followWindow(frmChild *window);
    frmChild *followedWindow() const;
    // The live text, for an editing layer: its setFollowing(false) keeps the window's changes
    // from rewriting the text while the text has edits of its own; its markFaultLine and
    // clearFaultLine mark the line of a fault.
    LiveText &liveText() const { return *m_live; }
    void setFollowing(bool following);
    void markFaultLine(int line);
    void clearFaultLine();

    // The tree as data, and the model the tree view shows it through.
    const CodeTree &tree() const { return m_tree; }
    CodeTreeModel &treeModel() const { return *m_model; }

    // Expand All without its question: fills and opens every level, with the tree's drawing
    // stopped meanwhile. Returns the passes it took.
    int expandAllNodes();

    // Editing the text and applying it to the design window it shows.
    CodeEditing &editing() const { return *m_editing; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void showTextMode();
    void showTreeMode();
    void askExpandAll();
    void placeControls();
    // The text the tree is built from: the followed window's, else the fixed one.
    std::optional<QString> treeSource() const;
    // The text changed: the tree follows now when shown, else when next shown.
    void textChanged();
    void rebuildTree();
    void showSelectionInTree();
    void treeNodeChosen(const QModelIndex &index);
    // The tree entry of the written control `element` (0 for the first), its path filled.
    int controlEntry(int element);

    Prompter &m_prompter;
    std::optional<QString> m_text;
    bool m_treeStale = false;
    bool m_treeSelecting = false; // the tree is being moved to the window's selection
    CodeTree m_tree;
    std::unique_ptr<CodeTreeModel> m_model;

    QRadioButton *m_optText = nullptr;
    QRadioButton *m_optTree = nullptr;
    QPushButton *m_cmdExpand = nullptr;
    QPushButton *m_cmdCollapse = nullptr;
    QPlainTextEdit *m_txtCode = nullptr;
    QTreeView *m_tvCode = nullptr;
    XmlHighlighter *m_highlighter = nullptr;
    LiveText *m_live = nullptr;
    CodeEditing *m_editing = nullptr;
};

// View > XML Code: brings the open code view to the front, or opens one in `area`, following
// `active` (the active design window; nullptr when none is).
frmCode *showCodeView(QMdiArea &area, AppContext &context, Prompter &prompter, frmChild *active);

// A design window became the active one: the code view open in `area`, if any, follows it.
void followActiveWindow(QMdiArea &area, frmChild *active);

// The text the view shows when no design window was active.
inline constexpr const char *kNoDesignWindowText = "No design window is active.";

} // namespace panecraft
