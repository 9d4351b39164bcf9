// Colouring the text mode line by line.
#include "code_view/xml_highlighter.h"

namespace panecraft {

namespace {

// A hue at a lightness that stands off the background: dark on light bases, light on dark.
QColor hueFor(int hue, bool darkBase)
{
    return QColor::fromHsl(hue, darkBase ? 170 : 210, darkBase ? 175 : 80);
}

} // namespace

XmlHighlighter::XmlHighlighter(const QPalette &palette, QTextDocument *document)
    : QSyntaxHighlighter(document)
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
}

void XmlHighlighter::highlightBlock(const QString &text)
{
    const int previous = previousBlockState();
    const XmlScanState start = previous < 0 ? XmlScanState::Text : XmlScanState(previous);
    m_spans.clear();
    const XmlScanState end = scanXmlLine(text, start, m_spans);
    for (const XmlTextSpan &span : m_spans)
        setFormat(span.start, span.length, format(span.kind));
    setCurrentBlockState(int(end));
}

} // namespace panecraft
