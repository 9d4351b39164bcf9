// frmCode: the XML code view, an MDI child that shows one design window's interface XML as
// text or as a tree filled one level ahead of what the user opened. The text is made once,
// when the view opens. A closed view deletes itself (Qt::WA_DeleteOnClose): create it with new.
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
class Prompter;
class XmlHighlighter;
class frmChild;

class frmCode final : public QMdiSubWindow
{
    Q_OBJECT
public:
    // `text` is the writer's text of the design window shown; no value when no design window
    // was active, which the view says in its text and answers with an empty tree.
    frmCode(AppContext &context, Prompter &prompter, std::optional<QString> text,
            QWidget *parent = nullptr);
    ~frmCode() override;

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

    Prompter &m_prompter;
    std::optional<QString> m_text;
    CodeTree m_tree;
    std::unique_ptr<CodeTreeModel> m_model;

    QRadioButton *m_optText = nullptr;
    QRadioButton *m_optTree = nullptr;
    QPushButton *m_cmdExpand = nullptr;
    QPushButton *m_cmdCollapse = nullptr;
    QPlainTextEdit *m_txtCode = nullptr;
    QTreeView *m_tvCode = nullptr;
    XmlHighlighter *m_highlighter = nullptr;
    CodeEditing *m_editing = nullptr;
};

// View > XML Code: brings the open code view to the front, or opens one in `area` on the text
// of `active` (the active design window; nullptr when none is).
frmCode *showCodeView(QMdiArea &area, AppContext &context, Prompter &prompter,
                      const frmChild *active);

// The text the view shows when no design window was active.
inline constexpr const char *kNoDesignWindowText = "No design window is active.";

} // namespace panecraft
