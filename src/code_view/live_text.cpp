// The code view's live text: following a design window's document, line blocks, selection marks.
#include "code_view/live_text.h"

#include "code_view/code_window.h"
#include "code_view/xml_highlighter.h"
#include "designer/design_window.h"
#include "document/window_document.h"
#include "interface_file/writer.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

namespace panecraft {

LiveText::LiveText(QPlainTextEdit &edit, XmlHighlighter &highlighter, QObject *parent)
    : QObject(parent)
    , m_edit(edit)
    , m_highlighter(highlighter)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &LiveText::refresh);
    connect(&m_edit, &QPlainTextEdit::cursorPositionChanged, this, &LiveText::caretMoved);
    connect(m_edit.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_writing)
            markVisibleLines();
    });
    connect(m_edit.verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (!m_writing)
            markVisibleLines();
    });
}

LiveText::~LiveText()
{
    stopFollowing();
}

void LiveText::stopFollowing()
{
    for (const QMetaObject::Connection &connection : m_connections)
        disconnect(connection);
    m_connections.clear();
}

void LiveText::follow(frmChild *window)
{
    if (window && window == m_window)
        return;
    stopFollowing();
    m_window = window;
    m_timer->stop();
    m_pending = false;
    if (!window) {
        m_written.clear();
        m_elements.clear();
        m_index.reset();
        replaceText(QString::fromLatin1(kNoDesignWindowText));
        showSelection(false);
        return;
    }
    WindowDocument &document = window->document();
    const auto changed = [this] {
        if (m_window && !m_window->document().isPlacingMany())
            schedule();
    };
    m_connections = {
        connect(&document, &WindowDocument::inserted, this, changed),
        connect(&document, &WindowDocument::removed, this, changed),
        connect(&document, &WindowDocument::changed, this, changed),
        connect(&document, &WindowDocument::renamed, this, changed),
        connect(&document, &WindowDocument::reordered, this, changed),
        connect(&document, &WindowDocument::windowChanged, this, changed),
        connect(&document, &WindowDocument::placingManyFinished, this, changed),
        connect(window, &frmChild::selectionChanged, this, [this] { showSelection(true); }),
        connect(window, &QObject::destroyed, this,
                [this] {
                    follow(nullptr);
                    emit windowClosed();
                }),
    };
    m_pending = true;
    refresh();
    // A window shown anew starts at its top, whatever the previous one showed.
    m_edit.verticalScrollBar()->setValue(0);
    m_edit.horizontalScrollBar()->setValue(0);
}

void LiveText::setFollowing(bool following)
{
    if (following == m_following)
        return;
    m_following = following;
    if (following && m_window) {
        // Text typed meanwhile is not what the line blocks are reckoned from: write it anew.
        if (m_edit.toPlainText() != m_text)
            m_text.clear();
        m_pending = true;
        refresh();
    }
}

void LiveText::schedule()
{
    m_pending = true;
    if (m_following && !m_timer->isActive())
        m_timer->start();
}

void LiveText::refresh()
{
    m_timer->stop();
    if (!m_pending || !m_following || !m_window)
        return;
    m_pending = false;
    const AppState &state = m_window->document().state();
    const WindowModel &model = m_window->model();
    QString text = viewLineEnds(buildWindowXml(state, model));
    noteWritten();

    if (m_text.isEmpty() || m_edit.document()->isEmpty()) {
        replaceText(text);
    } else if (const std::optional<LineBlockEdit> edit = lineBlockEdit(m_text, text)) {
        applyEdit(*edit);
        noteText(std::move(text));
    } else {
        return;
    }
    emit textChanged();
    showSelection(false);
}

void LiveText::noteWritten()
{
    m_written.clear();
    if (m_window) {
        for (const PlacedControl *placed :
             writtenControls(m_window->document().state(), m_window->model()))
            m_written.push_back(WindowDocument::refOf(*placed));
    }
    m_index.reset();
}

void LiveText::followFromShownText()
{
    m_timer->stop();
    m_pending = false;
    m_following = true;
    noteWritten();
    noteText(m_edit.toPlainText());
    showSelection(false);
}

void LiveText::replaceText(const QString &text)
{
    m_writing = true;
    m_edit.setPlainText(text);
    m_writing = false;
    noteText(text);
}

void LiveText::noteText(QString text)
{
    m_text = std::move(text);
    m_elements = m_window ? controlElementLines(m_text) : std::vector<ElementLines>{};
}

void LiveText::applyEdit(const LineBlockEdit &edit)
{
    QScrollBar *vertical = m_edit.verticalScrollBar();
    QScrollBar *horizontal = m_edit.horizontalScrollBar();
    const int top = vertical->value();
    const int left = horizontal->value();
    // A caret inside the replaced lines goes back to its line and column; elsewhere the
    // document carries it along.
    const QTextCursor caret = m_edit.textCursor();
    const bool caretInside =
        caret.position() >= edit.from && caret.position() < edit.from + std::max(edit.removed, 1);
    const int caretLine = caret.blockNumber();
    const int caretColumn = caret.positionInBlock();

    m_writing = true;
    // The marks are made again after the edit: each holds a cursor that every change of the
    // document would otherwise carry along.
    m_edit.setExtraSelections({});
    // Lines changed in place keep their blocks: replacing a run of thousands of lines whole
    // would lay all of them out again.
    QTextCursor cursor(m_edit.document());
    cursor.beginEditBlock();
    for (const LineBlockEdit &line : splitByLines(m_text, edit)) {
        cursor.setPosition(line.from);
        cursor.setPosition(line.from + line.removed, QTextCursor::KeepAnchor);
        cursor.insertText(line.inserted);
    }
    cursor.endEditBlock();
    const int firstLine = m_edit.document()->findBlock(edit.from).blockNumber();
    const int lastLine =
        m_edit.document()->findBlock(edit.from + int(edit.inserted.size())).blockNumber();
    m_highlighter.forgetLines(firstLine, lastLine);
    if (caretInside) {
        const QTextBlock block = m_edit.document()->findBlockByNumber(
            std::min(caretLine, m_edit.document()->blockCount() - 1));
        QTextCursor placed(block);
        placed.setPosition(block.position() + std::min(caretColumn, block.length() - 1));
        m_edit.setTextCursor(placed);
    }
    vertical->setValue(top);
    horizontal->setValue(left);
    m_writing = false;
}

const QHash<ObjectRef, int> &LiveText::writtenIndex() const
{
    if (!m_index) {
        m_index.emplace();
        m_index->reserve(qsizetype(m_written.size()));
        for (std::size_t i = 0; i < m_written.size(); ++i)
            m_index->insert(m_written[i], int(i));
    }
    return *m_index;
}

std::optional<ObjectRef> LiveText::controlAtLine(int line) const
{
    // The written controls and the elements found in the text are matched by their order; a
    // text the scan reads otherwise (kept content laid out like a Control) matches nothing.
    if (m_written.size() != m_elements.size())
        return std::nullopt;
    const int element = elementAtLine(m_elements, line);
    if (element < 0)
        return std::nullopt;
    return m_written[std::size_t(element)];
}

std::optional<ElementLines> LiveText::linesOf(const ObjectRef &ref) const
{
    if (m_written.size() != m_elements.size())
        return std::nullopt;
    const auto found = writtenIndex().constFind(ref);
    if (found == writtenIndex().constEnd())
        return std::nullopt;
    return m_elements[std::size_t(*found)];
}

void LiveText::markFaultLine(int line)
{
    m_faultLine = line;
    showSelection(false);
}

void LiveText::clearFaultLine()
{
    m_faultLine.reset();
    showSelection(false);
}

void LiveText::showSelection(bool scrollToPrimary)
{
    // A selection changed by a command whose text is still waiting marks the new text.
    if (m_pending && m_following)
        refresh();
    // The primary's element comes into view unless the caret chose it.
    if (scrollToPrimary && !m_selecting && m_window)
        scrollToElementOf(m_window->selectedRefs());
    markVisibleLines();
    emit selectionShown();
}

void LiveText::scrollToElementOf(const std::vector<ObjectRef> &selected)
{
    if (selected.empty())
        return;
    const std::optional<ElementLines> lines = linesOf(selected.front());
    if (!lines)
        return;
    const int first = lines->first;
    const int last = lines->last;
    QScrollBar *vertical = m_edit.verticalScrollBar();
    if (first < vertical->value() || last >= vertical->value() + visibleLines())
        vertical->setValue(first);
}

int LiveText::visibleLines() const
{
    const int lineHeight = std::max(1, m_edit.fontMetrics().lineSpacing());
    return std::max(1, m_edit.viewport()->height() / lineHeight) + 1;
}

void LiveText::markVisibleLines()
{
    // Only the lines in view are marked, again as the view scrolls: a mark off screen shows
    // nothing, and each costs the text box a cursor to carry and a layout to measure.
    const int top = m_edit.verticalScrollBar()->value();
    const int bottom = top + visibleLines();
    QList<QTextEdit::ExtraSelection> marks;
    QTextDocument *document = m_edit.document();
    const auto lineMark = [&](int first, int last, const QColor &colour) {
        if (last < top || first > bottom)
            return;
        const QTextBlock from = document->findBlockByNumber(std::max(first, top));
        const QTextBlock to = document->findBlockByNumber(std::min(last, bottom));
        if (!from.isValid() || !to.isValid())
            return;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(from);
        mark.cursor.setPosition(to.position() + to.length() - 1, QTextCursor::KeepAnchor);
        mark.format.setBackground(colour);
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(mark);
    };
    if (m_window) {
        const QColor selected = m_highlighter.selectedElementColour();
        for (const ObjectRef &ref : m_window->selectedRefs()) {
            if (const std::optional<ElementLines> lines = linesOf(ref))
                lineMark(lines->first, lines->last, selected);
        }
    }
    if (m_faultLine)
        lineMark(*m_faultLine, *m_faultLine, m_highlighter.faultLineColour());
    m_edit.setExtraSelections(marks);
}

void LiveText::caretMoved()
{
    // While the text does not follow, its lines need not be the ones the map was made from.
    if (m_writing || !m_window || !m_following)
        return;
    const std::optional<ObjectRef> ref = controlAtLine(m_edit.textCursor().blockNumber());
    if (!ref)
        return;
    const std::vector<ObjectRef> selected = m_window->selectedRefs();
    if (selected.size() == 1 && selected.front() == *ref)
        return;
    m_selecting = true;
    m_window->selectKeepingFocus(m_window->controlOf(*ref));
    m_selecting = false;
}

} // namespace panecraft
