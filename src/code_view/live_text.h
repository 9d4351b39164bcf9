// LiveText: keeps the code view's text box on what the writer gives for one design window. A
// change the window's document announces replaces only the block of lines that differs, with
// the scroll position and the caret kept; the window's selected controls are marked in the
// text, and the caret placed inside a Control element selects that control in the window.
#pragma once

#include "code_view/text_lines.h"
#include "designer/design_window.h"
#include "model/object_ref.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

class QPlainTextEdit;
class QTimer;

namespace panecraft {

class XmlHighlighter;

class LiveText final : public QObject
{
    Q_OBJECT
public:
    // Keeps `edit` (read-only to the user) in step; `highlighter` colours it.
    LiveText(QPlainTextEdit &edit, XmlHighlighter &highlighter, QObject *parent = nullptr);
    ~LiveText() override;

    // Shows `window`'s text from now on and follows its changes and its selection; nullptr
    // shows kNoDesignWindowText. Showing the window shown already changes nothing.
    void follow(frmChild *window);
    frmChild *window() const { return m_window; }

    // While not following, the window's changes leave the text as it is (an editing layer
    // holds it while the text has edits of its own); following again brings it up to date at
    // once. Selection marks follow either way.
    void setFollowing(bool following);
    bool isFollowing() const { return m_following; }
    // Follows again from the text the box shows now (a text typed and applied), without
    // writing it anew: the design's next change replaces only the lines that differ from it.
    void followFromShownText();
    // Whether the text box is being changed here (not typed in).
    bool isWriting() const { return m_writing; }

    // Changes are gathered and applied once control returns to the event loop; this applies
    // a waiting one now.
    void refresh();

    // The text shown, with LF line ends (the text box's own text).
    const QString &text() const { return m_text; }
    // The Control elements of the text, in the writer's order.
    const std::vector<ElementLines> &elements() const { return m_elements; }
    // The control whose Control element holds `line` (from 0), if any.
    std::optional<ObjectRef> controlAtLine(int line) const;
    // The lines of a control's element; none for a control not written.
    std::optional<ElementLines> linesOf(const ObjectRef &ref) const;

    // A fault's line (from 0) gets a mark across the text box until cleared.
    void markFaultLine(int line);
    void clearFaultLine();
    std::optional<int> faultLine() const { return m_faultLine; }

signals:
    // The text was replaced, wholly or by a block of lines (not emitted while not following).
    void textChanged();
    // The window's selection was marked in the text.
    void selectionShown();
    // The window followed is gone; the text says that none is shown.
    void windowClosed();

private:
    void stopFollowing();
    void schedule();
    void replaceText(const QString &text);
    void applyEdit(const LineBlockEdit &edit);
    void noteText(QString text);
    void noteWritten();
    const QHash<ObjectRef, int> &writtenIndex() const;
    void showSelection(bool scrollToPrimary);
    void scrollToElementOf(const std::vector<ObjectRef> &selected);
    int visibleLines() const;
    void markVisibleLines();
    void caretMoved();

    QPlainTextEdit &m_edit;
    XmlHighlighter &m_highlighter;
    QPointer<frmChild> m_window;
    std::vector<QMetaObject::Connection> m_connections;
    QTimer *m_timer = nullptr;
    bool m_following = true;
    bool m_pending = false;
    bool m_writing = false;   // the text box is being changed here: its caret moves are ours
    bool m_selecting = false; // the window is being told the caret's control
    QString m_text;
    std::vector<ElementLines> m_elements;
    std::vector<ObjectRef> m_written; // the controls of m_elements, in order
    mutable std::optional<QHash<ObjectRef, int>> m_index;
    std::optional<int> m_faultLine;
};

} // namespace panecraft
