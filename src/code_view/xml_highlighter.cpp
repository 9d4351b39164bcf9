// Colouring the text mode line by line, as lines come into view.
#include "code_view/xml_highlighter.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace panecraft {

namespace {

// A block's user state holds the scan state its line ends in, plus this flag once the line's
// colours are applied; -1 (the default) means not scanned yet.
constexpr int kColoured = 0x100;

// A hue at a lightness that stands off the background: dark on light bases, light on dark.
QColor hueFor(int hue, bool darkBase)
{
    return QColor::fromHsl(hue, darkBase ? 170 : 210, darkBase ? 175 : 80);
}

} // namespace

XmlHighlighter::XmlHighlighter(const QPalette &palette, QPlainTextEdit *editor)
    : QObject(editor)
    , m_editor(editor)
{
    const bool darkBase = palette.color(QPalette::Base).lightness() < 128;
    const auto coloured = [](const QColor &colour) {
        QTextCharFormat format;
        format.setForeground(colour);
        return format;
    };
    m_formats[std::size_t(XmlTextKind::ElementName)] = coloured(hueFor(215, darkBase));
    m_formats[std::size_t(XmlTextKind::AttributeName)] = coloured(hueFor(15, darkBase));
    m_formats[std::size_t(XmlTextKind::AttributeValue)] = coloured(hueFor(125, darkBase));
    m_formats[std::size_t(XmlTextKind::EntityReference)] = coloured(hueFor(290, darkBase));
    // Comments recede: the palette's own colour for secondary text.
    QTextCharFormat comment = coloured(palette.color(QPalette::PlaceholderText));
    comment.setFontItalic(true);
    m_formats[std::size_t(XmlTextKind::Comment)] = comment;
    // Backgrounds: the selection's hue faintly, and a red that says something is wrong.
    m_selected = palette.color(QPalette::Highlight);
    m_selected.setAlpha(darkBase ? 90 : 60);
    m_fault = QColor::fromHsl(0, 200, darkBase ? 70 : 215);
    if (editor)
        editor->viewport()->installEventFilter(this);
}

void XmlHighlighter::forgetLines(int first, int last)
{
    if (!m_editor)
        return;
    QTextBlock block = m_editor->document()->findBlockByNumber(first);
    // The line after the block too: its start state is what the block ends in.
    for (int line = first; block.isValid() && line <= last + 1; ++line, block = block.next())
        block.setUserState(-1);
}

bool XmlHighlighter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        colourVisibleLines();
    return QObject::eventFilter(watched, event);
}

void XmlHighlighter::colourVisibleLines()
{
    if (!m_editor)
        return;
    // Without wrapping every line is one block of one line height.
    const int lineHeight = std::max(1, m_editor->fontMetrics().lineSpacing());
    int lines = m_editor->viewport()->height() / lineHeight + 2;
    for (QTextBlock block = m_editor->cursorForPosition(QPoint(0, 0)).block();
         block.isValid() && lines > 0; block = block.next(), --lines) {
        if (block.userState() < 0 || !(block.userState() & kColoured))
            colour(block);
    }
}

XmlScanState XmlHighlighter::startStateOf(const QTextBlock &block)
{
    // Back to the nearest line whose end state is known, then forward, noting each state.
    QTextBlock known = block.previous();
    while (known.isValid() && known.userState() < 0)
        known = known.previous();
    XmlScanState state =
        known.isValid() ? XmlScanState(known.userState() & ~kColoured) : XmlScanState::Text;
    for (QTextBlock line = known.isValid() ? known.next() : m_editor->document()->firstBlock();
         line.isValid() && line != block; line = line.next()) {
        m_spans.clear();
        state = scanXmlLine(line.text(), state, m_spans);
        line.setUserState(int(state));
    }
    return state;
}

void XmlHighlighter::colour(QTextBlock block)
{
    m_spans.clear();
    const XmlScanState end = scanXmlLine(block.text(), startStateOf(block), m_spans);
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(qsizetype(m_spans.size()));
    for (const XmlTextSpan &span : m_spans)
        ranges.append({span.start, span.length, format(span.kind)});
    block.setUserState(int(end) | kColoured);
    block.layout()->setFormats(ranges);
    m_editor->document()->markContentsDirty(block.position(), block.length());
}

} // namespace panecraft
