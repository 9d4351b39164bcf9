#include "code_view/code_editing.h"

#include "code_view/live_text.h"

#include "document/window_document.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QUndoStack>

namespace panecraft {

namespace {

bool isApplyKey(const QKeyEvent &key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           key.modifiers().testFlag(Qt::ControlModifier);
}

} // namespace

CodeEditing::CodeEditing(QPlainTextEdit &text, QWidget &parent, LiveText &live)
    : QObject(&text)
    , m_text(text)
    , m_live(live)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(kApplyPauseMs);
    connect(&m_pause, &QTimer::timeout, this, [this] { applyNow(); });

    m_toggle = new QPushButton(QStringLiteral("Edit"), &parent);
    m_toggle->setObjectName(QStringLiteral("cmdEditText"));
    m_toggle->setCheckable(true);
    m_toggle->setEnabled(false);
    m_toggle->setToolTip(QStringLiteral("Edit the XML text; it is applied to the design as you "
                                        "pause, or at Ctrl+Enter"));
    connect(m_toggle, &QPushButton::toggled, this, &CodeEditing::setEditing);

    m_fault = new QLabel(&parent);
    m_fault->setObjectName(QStringLiteral("lblTextFault"));
    m_fault->setWordWrap(true);
    m_fault->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_fault->hide();

    m_bar = new QWidget(&parent);
    m_bar->setObjectName(QStringLiteral("barDesignChanged"));
    m_bar->setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(m_bar);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(new QLabel(QStringLiteral("The design changed."), m_bar), 1);
    auto *apply = new QPushButton(QStringLiteral("Apply my text"), m_bar);
    apply->setObjectName(QStringLiteral("cmdApplyMyText"));
    auto *discard = new QPushButton(QStringLiteral("Discard my text"), m_bar);
    discard->setObjectName(QStringLiteral("cmdDiscardMyText"));
    layout->addWidget(apply);
    layout->addWidget(discard);
    m_bar->hide();
    connect(apply, &QPushButton::clicked, this, [this] {
        // The design moved on since the run began: the text is a step of its own.
        endRun();
        applyNow();
    });
    connect(discard, &QPushButton::clicked, this, &CodeEditing::discardEdits);

    connect(&m_text, &QPlainTextEdit::textChanged, this, &CodeEditing::userTyped);
    connect(&m_live, &LiveText::textChanged, this, &CodeEditing::textShown);
    m_text.installEventFilter(this);
}

CodeEditing::~CodeEditing() = default;

void CodeEditing::setDocument(WindowDocument *document)
{
    if (m_document == document)
        return;
    // Typing that waits for its pause belongs to the window it was typed for: it lands there
    // before the text shows another window, as it does when the editor is left.
    if (m_document && m_unapplied)
        applyNow();
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    m_run = document ? std::make_unique<WindowTextRun>(*document) : nullptr;
    m_unapplied = false;
    m_appliedText = m_text.toPlainText();
    m_pause.stop();
    setBarShown(false);
    showFault(std::nullopt);
    m_live.setFollowing(true);
    m_toggle->setEnabled(document != nullptr);
    if (!document) {
        m_toggle->setChecked(false);
        return;
    }
    connect(document, &WindowDocument::inserted, this, &CodeEditing::designChanged);
    connect(document, &WindowDocument::removed, this, &CodeEditing::designChanged);
    connect(document, &WindowDocument::changed, this, &CodeEditing::designChanged);
    connect(document, &WindowDocument::reordered, this, &CodeEditing::designChanged);
    connect(document, &WindowDocument::windowChanged, this, &CodeEditing::designChanged);
    connect(document, &QObject::destroyed, this, [this] { setDocument(nullptr); });
}

void CodeEditing::setEditing(bool on)
{
    on = on && m_document;
    m_editing = on;
    if (m_toggle->isChecked() != on)
        m_toggle->setChecked(on);
    m_text.setReadOnly(!on);
    m_text.setUndoRedoEnabled(on);
    if (on) {
        m_text.setFocus();
        return;
    }
    // Leaving the editor applies what was typed, or shows why it cannot be.
    if (m_unapplied)
        applyNow();
    endRun();
}

bool CodeEditing::applyNow()
{
    m_pause.stop();
    if (!m_document || !m_run)
        return false;
    TextApplyOutcome outcome;
    {
        m_applying = true;
        outcome = m_run->apply(m_text.toPlainText());
        m_applying = false;
    }
    showFault(outcome.fault);
    if (outcome.fault)
        return false;
    m_unapplied = false;
    m_appliedText = m_text.toPlainText();
    setBarShown(false);
    // What was typed is in the design now, and stays as typed; the design's later changes
    // are followed from it.
    m_live.followFromShownText();
    // Ctrl+Z from here is the window's Undo.
    m_text.document()->clearUndoRedoStacks();
    return true;
}

void CodeEditing::endRun()
{
    if (m_run)
        m_run->end();
}

void CodeEditing::discardEdits()
{
    m_pause.stop();
    m_unapplied = false;
    setBarShown(false);
    showFault(std::nullopt);
    endRun();
    m_live.setFollowing(true);
}

void CodeEditing::userTyped()
{
    if (m_live.isWriting() || !m_editing)
        return;
    // Typing undone back to the text last applied or shown leaves nothing to apply.
    m_unapplied = m_text.toPlainText() != m_appliedText;
    // While something typed waits, the design's changes do not rewrite the text.
    m_live.setFollowing(!m_unapplied);
    if (m_unapplied)
        m_pause.start();
    else
        m_pause.stop();
}

void CodeEditing::textShown()
{
    m_appliedText = m_text.toPlainText();
    m_unapplied = false;
    m_pause.stop();
}

void CodeEditing::designChanged()
{
    if (m_applying || !m_document)
        return;
    // The design moved on without the text: the run that was under way is over.
    endRun();
    // Without typing that waits, the live text follows the change itself.
    if (m_unapplied)
        setBarShown(true);
}

void CodeEditing::showFault(const std::optional<TextFault> &fault)
{
    m_lastFault = fault;
    if (fault) {
        QString reason = fault->reason;
        if (!reason.endsWith(u'.'))
            reason += u'.';
        m_fault->setText(QStringLiteral("Line %1, column %2: %3 The design is unchanged.")
                             .arg(fault->line)
                             .arg(fault->column)
                             .arg(reason));
        m_live.markFaultLine(fault->line - 1);
    } else {
        m_live.clearFaultLine();
    }
    if (m_fault->isVisibleTo(m_fault->parentWidget()) != fault.has_value()) {
        m_fault->setVisible(fault.has_value());
        emit layoutChanged();
    }
}

void CodeEditing::setBarShown(bool shown)
{
    if (m_bar->isVisibleTo(m_bar->parentWidget()) == shown)
        return;
    m_bar->setVisible(shown);
    emit layoutChanged();
}

void CodeEditing::undoKey()
{
    if (m_unapplied && m_text.document()->isUndoAvailable()) {
        m_text.undo();
        return;
    }
    if (m_document)
        m_document->undoStack()->undo();
}

bool CodeEditing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_text && m_editing) {
        switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // Undo and Ctrl+Enter are the text's while it is edited, not the main window's.
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Undo) || isApplyKey(*key)) {
                key->accept();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (isApplyKey(*key)) {
                applyNow();
                return true;
            }
            if (key->matches(QKeySequence::Undo)) {
                undoKey();
                return true;
            }
            break;
        }
        case QEvent::FocusOut:
            endRun();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace panecraft
