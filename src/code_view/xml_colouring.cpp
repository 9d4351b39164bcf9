// The line scanner behind the text mode's colours.
#include "code_view/xml_colouring.h"

#include <optional>

namespace panecraft {

namespace {

bool isNameChar(QChar c)
{
    // Any character at or above 0x80 counts as part of a name, as well as letters, digits and "_ :
    // - .".
    return c.isLetterOrNumber() || c == u'_' || c == u':' || c == u'-' || c == u'.' ||
           c.unicode() >= 0x80;
}

// One scanner per line: m_at only moves forward and spans are appended to the caller's vector in
// line order. Every step moves m_at on by at least one character, so run always ends.
class LineScanner
{
public:
    LineScanner(QStringView line, std::vector<XmlTextSpan> &spans)
        : m_line(line)
        , m_spans(spans)
    {}

    XmlScanState run(XmlScanState state)
    {
        // An empty line adds no spans and returns the state it started in.
        while (m_at < m_line.size())
            state = step(state);
        return state;
    }

private:
    XmlScanState step(XmlScanState state)
    {
        switch (state) {
        case XmlScanState::Text:
            return text();
        case XmlScanState::InTag:
            return tag();
        case XmlScanState::InDoubleQuotedValue:
            return value(u'"');
        case XmlScanState::InSingleQuotedValue:
            return value(u'\'');
        case XmlScanState::InComment:
            return until(u"-->", XmlTextKind::Comment, XmlScanState::InComment);
        case XmlScanState::InCData:
            return until(u"]]>", std::nullopt, XmlScanState::InCData);
        }
        // A state outside the enumerators ends this line's scan with no spans.
        m_at = m_line.size();
        return state;
    }

    bool startsWith(QStringView what) const { return m_line.sliced(m_at).startsWith(what); }

    void add(qsizetype start, qsizetype end, XmlTextKind kind)
    {
        if (end > start)
            m_spans.push_back({int(start), int(end - start), kind});
    }

    // Runs to the end marker (included) or the end of the line; `stay` is the state when the
    // marker is not on this line.
    XmlScanState until(QStringView marker, std::optional<XmlTextKind> kind, XmlScanState stay)
    {
        const qsizetype start = m_at;
        const qsizetype found = m_line.indexOf(marker, m_at);
        m_at = found < 0 ? m_line.size() : found + marker.size();
        if (kind)
            add(start, m_at, *kind);
        // CDATA is scanned for its end but gets no span, since `kind` is empty there.
        return found < 0 ? stay : XmlScanState::Text;
    }

    void name(XmlTextKind kind)
    {
        const qsizetype start = m_at;
        while (m_at < m_line.size() && isNameChar(m_line[m_at]))
            ++m_at;
        add(start, m_at, kind);
    }

    // At an ampersand: the end of "&name;" or "&#...;", or 0 for a lone ampersand.
    qsizetype entityEnd() const
    {
        // Example: "&amp;" and "&#60;" both give m_at + 5. "& x" or "&amp" with no ';' on the line
        // gives 0.
        qsizetype end = m_at + 1;
        if (end < m_line.size() && m_line[end] == u'#')
            ++end;
        const qsizetype nameStart = end;
        while (end < m_line.size() && isNameChar(m_line[end]))
            ++end;
        if (end == nameStart || end >= m_line.size() || m_line[end] != u';')
            return 0;
        return end + 1;
    }

    XmlScanState text()
    {
        const QChar c = m_line[m_at];
        if (c == u'&') {
            const qsizetype end = entityEnd();
            // With end 0, add pushes nothing, because it needs end > start.
            add(m_at, end, XmlTextKind::EntityReference);
            m_at = end > 0 ? end : m_at + 1;
            return XmlScanState::Text;
        }
        if (c != u'<') {
            ++m_at;
            return XmlScanState::Text;
        }
        if (startsWith(u"<!--"))
            return until(u"-->", XmlTextKind::Comment, XmlScanState::InComment);
        if (startsWith(u"<![CDATA["))
            return until(u"]]>", std::nullopt, XmlScanState::InCData);
        ++m_at;
        // Skips '/', '?' or '!' so the name after it is coloured without the sign, as in
        // "</Control" or "<?xml".
        if (m_at < m_line.size() &&
            (m_line[m_at] == u'/' || m_line[m_at] == u'?' || m_line[m_at] == u'!'))
            ++m_at;
        name(XmlTextKind::ElementName);
        return XmlScanState::InTag;
    }

    XmlScanState tag()
    {
        const QChar c = m_line[m_at];
        if (c == u'>') {
            ++m_at;
            return XmlScanState::Text;
        }
        if (c == u'"' || c == u'\'') {
            // The value's span starts at the opening quote, so the quotes are coloured with it.
            m_valueStart = m_at++;
            return value(c);
        }
        if (isNameChar(c)) {
            name(XmlTextKind::AttributeName);
            return XmlScanState::InTag;
        }
        ++m_at; // white space, "=", "/" and "?"
        return XmlScanState::InTag;
    }

    // Inside a value; entity references in it get their own colour.
    XmlScanState value(QChar quote)
    {
        const XmlScanState inside =
            quote == u'"' ? XmlScanState::InDoubleQuotedValue : XmlScanState::InSingleQuotedValue;
        while (m_at < m_line.size()) {
            const QChar c = m_line[m_at];
            if (c == quote) {
                ++m_at;
                add(m_valueStart, m_at, XmlTextKind::AttributeValue);
                return XmlScanState::InTag;
            }
            // An entity splits the value into spans. Example: "\"a&amp;b\"" gives value "\"a",
            // entity "&amp;", then value "b\"".
            if (const qsizetype end = c == u'&' ? entityEnd() : 0; end > 0) {
                add(m_valueStart, m_at, XmlTextKind::AttributeValue);
                add(m_at, end, XmlTextKind::EntityReference);
                m_at = m_valueStart = end;
                continue;
            }
            ++m_at;
        }
        // Without a closing quote, the value runs to the line's end and the next line's scan
        // continues from position 0.
        add(m_valueStart, m_at, XmlTextKind::AttributeValue);
        return inside;
    }

    QStringView m_line;
    std::vector<XmlTextSpan> &m_spans;
    qsizetype m_at = 0;
    qsizetype m_valueStart = 0; // a value continued from the line before starts at 0
};

} // namespace

XmlScanState scanXmlLine(QStringView line, XmlScanState start, std::vector<XmlTextSpan> &spans)
{
    // A fresh scanner per line: m_at and m_valueStart start at 0 for every line.
    return LineScanner(line, spans).run(start);
}

} // namespace panecraft
