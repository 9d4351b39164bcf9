// CodeEditing: makes the code view's text an editor of the design window it shows. A pause in
// typing (about half a second) or Ctrl+Enter applies the text through a WindowTextRun, so the
// applies of one editing run are one undo step; a text with a fault shows where and why under
// the text, marks its line and leaves the design as it was. While the text has edits not yet
// applied, the live text stops following the design: a bar offers to apply the text or to
// discard it. Ctrl+Z undoes typing not yet applied, and otherwise is the window's Undo, which
// brings the text along. The run ends when the focus leaves the text (or endRun).
#pragma once

#include "interface_file/window_text_edit.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace panecraft {

class LiveText;
class WindowDocument;

class CodeEditing : public QObject
{
    Q_OBJECT
public:
    // The bar and the fault's line are made as children of `parent`; their owner places them.
    // `live` keeps the text on the design while nothing typed waits to be applied.
    CodeEditing(QPlainTextEdit &text, QWidget &parent, LiveText &live);
    ~CodeEditing() override;

    // The document the text is of; nullptr: nothing to edit, and the text stays read-only.
    void setDocument(WindowDocument *document);
    WindowDocument *document() const { return m_document; }

    // The "Edit" toggle's state: whether the text takes typing.
    void setEditing(bool on);
    bool isEditing() const { return m_editing; }

    // Applies the text now; false when it has a fault (shown) or there is no document.
    bool applyNow();
    // Ends the editing run: the next apply is a new undo step.
    void endRun();
    // Whether the text has edits not yet applied.
    bool hasUnappliedEdits() const { return m_unapplied; }
    // Drops what was typed: the text follows the design again, as the writer writes it.
    void discardEdits();

    QWidget *bar() const { return m_bar; }
    QLabel *faultLabel() const { return m_fault; }
    QPushButton *editToggle() const { return m_toggle; }
    const std::optional<TextFault> &fault() const { return m_lastFault; }

    // The pause after the last key before the text is applied.
    static constexpr int kApplyPauseMs = 500;

signals:
    // The bar or the fault's line came or went: the owner places its widgets again.
    void layoutChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void userTyped();
    void designChanged();
    // The live text wrote the design's text: nothing typed waits.
    void textShown();
    void showFault(const std::optional<TextFault> &fault);
    void setBarShown(bool shown);
    void undoKey();

    QPlainTextEdit &m_text;
    LiveText &m_live;
    QPointer<WindowDocument> m_document;
    std::unique_ptr<WindowTextRun> m_run;
    QTimer m_pause;
    QWidget *m_bar = nullptr;
    QLabel *m_fault = nullptr;
    QPushButton *m_toggle = nullptr;
    std::optional<TextFault> m_lastFault;
    QString m_appliedText; // the text as last applied or shown: typing back to it is no edit
    bool m_editing = false;
    bool m_unapplied = false;
    bool m_applying = false; // the design changes because of the text: it is not rewritten
};

} // namespace panecraft
