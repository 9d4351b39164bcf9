// Finding a file's windows in its text and splicing one window's element into it.
#include "interface_file/file_splice.h"

#include "interface_file/format.h"
#include "model/file_rules.h"

#include <QHashFunctions>
#include <QtEndian>

namespace panecraft {

namespace {

// The characters a tag or attribute name may hold: anything but white space and the markup
// delimiters, so a name ends at the first of these.
bool isNameChar(QChar c)
{
    return !c.isSpace() && c != u'>' && c != u'/' && c != u'=' && c != u'<';
}

// One past the end of `terminator` after `from`, or -1.
qsizetype skipPast(QStringView text, qsizetype from, QStringView terminator)
{
    const qsizetype at = text.indexOf(terminator, from);
    // A -1 here makes findWindowLayout stop its walk and give nullopt.
    return at < 0 ? -1 : at + terminator.size();
}

// One past the ">" closing a document type declaration that starts at `from`, stepping over
// its internal subset and quoted texts.
qsizetype skipDoctype(QStringView text, qsizetype from)
{
    // Counts the depth of the internal subset, so a ">" that closes a declaration inside "[...]"
    // does not end the doctype. Inside quotes, brackets and ">" are not counted. For `<!DOCTYPE a
    // [<!ENTITY b "x>y">]>`, the quoted ">" and the one at depth 1 are passed over, and only the
    // last ">" returns.
    int brackets = 0;
    QChar quote;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[') {
            ++brackets;
        } else if (c == u']') {
            --brackets;
        } else if (c == u'>' && brackets <= 0) {
            return i + 1;
        }
    }
    // No closing ">" before the end of the text, which the walk treats as an unterminated
    // declaration.
    return -1;
}

// The five predefined entities and character references; anything else is left as written.
QString resolveEntities(QStringView value)
{
    // Most values hold no reference, so they are copied once without a scan.
    if (!value.contains(u'&'))
        return value.toString();
    QString out;
    qsizetype i = 0;
    while (i < value.size()) {
        // An "&" with no ";" anywhere after it is copied as a plain character.
        const qsizetype semicolon = value[i] == u'&' ? value.indexOf(u';', i) : -1;
        if (semicolon < 0) {
            out.append(value[i++]);
            continue;
        }
        // The text between "&" and ";". For "&#38;" this is "#38", which gives code 38, an "&".
        const QStringView name = value.sliced(i + 1, semicolon - i - 1);
        bool known = true;
        if (name == u"amp")
            out.append(u'&');
        else if (name == u"lt")
            out.append(u'<');
        else if (name == u"gt")
            out.append(u'>');
        else if (name == u"quot")
            out.append(u'"');
        else if (name == u"apos")
            out.append(u'\'');
        else if (name.startsWith(u'#')) {
            bool ok = false;
            const uint code = name.startsWith(u"#x") ? name.sliced(2).toUInt(&ok, 16)
                                                     : name.sliced(1).toUInt(&ok, 10);
            // A number that does not parse (as in "&#;" or "&#xZZ;") or lies above U+10FFFF is not
            // a character, so the whole reference is kept as written.
            known = ok && code <= 0x10FFFF;
            if (known)
                out.append(QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1));
        } else {
            known = false;
        }
        if (!known) {
            out.append(value.sliced(i, semicolon - i + 1));
        }
        i = semicolon + 1;
    }
    return out;
}

// The name and the positions point into the walked text, so a tag is good only while that text
// lives. `id` is filled only when the caller asks for it.
struct StartTag
{
    QStringView name;
    qsizetype end = -1; // one past its ">"
    bool empty = false; // "<x/>"
    std::optional<QString> id;
};

// The start tag whose "<" is at `from`; end -1 when it does not close.
StartTag readStartTag(QStringView text, qsizetype from, bool wantId)
{
    StartTag tag;
    qsizetype i = from + 1;
    // The element name runs from just after "<" to the first character that cannot be in a name.
    while (i < text.size() && isNameChar(text[i]))
        ++i;
    tag.name = text.sliced(from + 1, i - from - 1);
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'>') {
            tag.end = i + 1;
            // Judged by the character just before ">", so "<x />" is an empty element as well as
            // "<x/>".
            tag.empty = text[i - 1] == u'/';
            return tag;
        }
        // Steps over white space and a "/" between attributes.
        if (!isNameChar(c) || c == u'/') {
            ++i;
            continue;
        }
        // An attribute: name = "value".
        const qsizetype nameStart = i;
        while (i < text.size() && isNameChar(text[i]))
            ++i;
        const QStringView attribute = text.sliced(nameStart, i - nameStart);
        while (i < text.size() && text[i].isSpace())
            ++i;
        // An attribute without "=" or without a quoted value stops the read with end still -1, so
        // the caller gives up on the file.
        if (i >= text.size() || text[i] != u'=')
            return tag;
        ++i;
        while (i < text.size() && text[i].isSpace())
            ++i;
        if (i >= text.size() || (text[i] != u'"' && text[i] != u'\''))
            return tag;
        // The value runs to the next quote of the same kind, so a ">" or the other quote inside a
        // value does not end the tag.
        const qsizetype close = text.indexOf(text[i], i + 1);
        if (close < 0)
            return tag;
        // Only the first Id counts. A repeated Id attribute is passed over.
        if (wantId && attribute == u"Id" && !tag.id)
            tag.id = resolveEntities(text.sliced(i + 1, close - i - 1));
        i = close + 1;
    }
    return tag;
}

// The line end used just before `at` (the nearest one before it, else the first after it);
// CR LF when the text has none.
QStringView lineEndNear(QStringView text, qsizetype at)
{
    // Looks back from the character before `at`, then forward when no line break stands before it.
    // A "\n" with "\r" just before it means CR LF.
    qsizetype newline = at > 0 ? text.lastIndexOf(u'\n', at - 1) : -1;
    if (newline < 0)
        newline = text.indexOf(u'\n', at);
    if (newline < 0)
        return u"\r\n";
    return newline > 0 && text[newline - 1] == u'\r' ? QStringView(u"\r\n") : QStringView(u"\n");
}

// `element` (written with CR LF) with the line ends `lineEnd`.
QString withLineEnds(QStringView element, QStringView lineEnd)
{
    QString out = element.toString();
    // The element comes in with CR LF, so it is rewritten only when the file uses bare LF.
    if (lineEnd != u"\r\n")
        out.replace(QStringLiteral("\r\n"), lineEnd.toString());
    return out;
}

// The white space between the start of the line holding `at` and `at`; nullopt when something
// else stands before `at` on its line.
std::optional<QStringView> indentBefore(QStringView text, qsizetype at)
{
    qsizetype start = at;
    // Only spaces and tabs count as indentation. Reaching the start of the text counts as reaching
    // the start of a line.
    while (start > 0 && (text[start - 1] == u' ' || text[start - 1] == u'\t'))
        --start;
    if (start > 0 && text[start - 1] != u'\n')
        return std::nullopt;
    return text.sliced(start, at - start);
}

// Where the quoted value of the pseudo-attribute `name` of an XML declaration stands, quotes
// excluded.
struct QuotedValue
{
    qsizetype begin = 0;
    qsizetype end = 0;
};
std::optional<QuotedValue> pseudoAttribute(QStringView declaration, QStringView name)
{
    // Takes the first place the name appears anywhere in the declaration.
    const qsizetype at = declaration.indexOf(name);
    if (at < 0)
        return std::nullopt;
    qsizetype quote = at + name.size();
    // Steps over "=" and any white space up to the opening quote.
    while (quote < declaration.size() && declaration[quote] != u'"' && declaration[quote] != u'\'')
        ++quote;
    if (quote >= declaration.size())
        return std::nullopt;
    const qsizetype end = declaration.indexOf(declaration[quote], quote + 1);
    if (end < 0)
        return std::nullopt;
    return QuotedValue{quote + 1, end};
}

} // namespace

std::optional<WindowLayout> findWindowLayout(QStringView text)
{
    WindowLayout layout;
    std::vector<QStringView> open; // names of the open elements, outermost first
    bool rootSeen = false;
    bool rootIsInterfaces = false;
    qsizetype i = 0;
    // Hops from "<" to "<". Character data between tags is never looked at.
    while ((i = text.indexOf(u'<', i)) >= 0) {
        const QStringView rest = text.sliced(i);
        qsizetype next = -1;
        if (rest.startsWith(u"<?")) {
            next = skipPast(text, i + 2, u"?>");
        } else if (rest.startsWith(u"<!--")) {
            next = skipPast(text, i + 4, u"-->");
        } else if (rest.startsWith(u"<![CDATA[")) {
            next = skipPast(text, i + 9, u"]]>");
        } else if (rest.startsWith(u"<!")) {
            next = skipDoctype(text, i + 2);
        } else if (rest.startsWith(u"</")) {
            next = skipPast(text, i + 2, u">");
            if (next < 0 || open.empty())
                return std::nullopt;
            // The name between "</" and ">". For "</Window>" at i, next is i+9, and the 9-3 = 6
            // characters give "Window".
            const QStringView name = text.sliced(i + 2, next - i - 3).trimmed();
            if (name != open.back())
                return std::nullopt;
            // A window written with separate start and end tags ends after its end tag. An empty
            // one keeps the end set from its start tag.
            if (open.size() == 2 && rootIsInterfaces && name == QLatin1StringView(kWindowTag))
                layout.windows.back().end = next;
            // The "<" of the document element's end tag, where appendWindowElement puts a first
            // window.
            if (open.size() == 1)
                layout.interfacesEnd = i;
            open.pop_back();
        } else {
            // Ids are parsed only for direct children of Interfaces. Deeper Window elements are
            // not windows of the file.
            const bool windowLevel = open.size() == 1 && rootIsInterfaces;
            StartTag tag = readStartTag(text, i, windowLevel);
            if (tag.end < 0 || tag.name.isEmpty())
                return std::nullopt;
            if (open.empty()) {
                if (rootSeen)
                    return std::nullopt; // a second document element
                rootSeen = true;
                rootIsInterfaces = tag.name == QLatin1StringView(kInterfacesTag);
            }
            if (windowLevel && tag.name == QLatin1StringView(kWindowTag)) {
                WindowSpan span;
                span.begin = i;
                span.end = tag.end;
                span.hasId = tag.id.has_value();
                span.id = tag.id.value_or(QString());
                layout.windows.push_back(std::move(span));
            }
            // An empty-element tag opens nothing, so it is not pushed and needs no end tag.
            if (!tag.empty)
                open.push_back(tag.name);
            next = tag.end;
        }
        if (next < 0)
            return std::nullopt;
        i = next;
    }
    // The walk holds only when the text had a document element named Interfaces and every element
    // closed.
    if (!rootSeen || !rootIsInterfaces || !open.empty())
        return std::nullopt;
    return layout;
}

std::optional<QString> writtenWindowElement(QStringView writtenFile)
{
    const std::optional<WindowLayout> layout = findWindowLayout(writtenFile);
    // Exactly one window, or there is no one element to take.
    if (!layout || layout->windows.size() != 1)
        return std::nullopt;
    const WindowSpan &span = layout->windows.front();
    return writtenFile.sliced(span.begin, span.end - span.begin).toString();
}

std::optional<QString> replaceWindowElement(QStringView fileText, const WindowPlace &place,
                                            QStringView element)
{
    const std::optional<WindowLayout> layout = findWindowLayout(fileText);
    if (!layout || place.index < 0 || std::size_t(place.index) >= layout->windows.size())
        return std::nullopt;
    const WindowSpan &span = layout->windows[std::size_t(place.index)];
    // The index alone is not enough: when the window at that place carries a different Id, nothing
    // is replaced.
    if (span.id != place.id)
        return std::nullopt;
    QString out;
    out.reserve(fileText.size() + element.size());
    out.append(fileText.first(span.begin));
    // The element gets the line ends the file uses around the window it replaces.
    out.append(withLineEnds(element, lineEndNear(fileText, span.begin)));
    out.append(fileText.sliced(span.end));
    return out;
}

std::optional<QString> appendWindowElement(QStringView fileText, QStringView element)
{
    const std::optional<WindowLayout> layout = findWindowLayout(fileText);
    if (!layout)
        return std::nullopt;
    QString out;
    out.reserve(fileText.size() + element.size() + 8);
    if (!layout->windows.empty()) {
        const WindowSpan &last = layout->windows.back();
        const QStringView lineEnd = lineEndNear(fileText, last.begin);
        // The new window follows the last one on its own line, with that window's indentation. The
        // rest of the text follows unchanged. For "  <Window/>\r\n</Interfaces>" this gives "
        // <Window/>\r\n  NEW\r\n</Interfaces>".
        out.append(fileText.first(last.end));
        out.append(lineEnd);
        out.append(indentBefore(fileText, last.begin).value_or(QStringView()));
        out.append(withLineEnds(element, lineEnd));
        out.append(fileText.sliced(last.end));
        return out;
    }
    // "<Interfaces/>" has no end tag, so there is nowhere to insert.
    if (layout->interfacesEnd < 0)
        return std::nullopt;
    // No window yet: the new one takes a line of its own before "</Interfaces>".
    const qsizetype at = layout->interfacesEnd;
    const QStringView lineEnd = lineEndNear(fileText, at);
    const std::optional<QStringView> indent = indentBefore(fileText, at);
    // When the end tag stands alone on its line, the element goes at that line's start and the end
    // tag keeps its indentation after the added line end. For "<Interfaces></Interfaces>" a line
    // end is added first, which gives "<Interfaces>\r\nNEW\r\n</Interfaces>" when the text has no
    // line break.
    const qsizetype lineStart = indent ? at - indent->size() : at;
    out.append(fileText.first(lineStart));
    if (!indent)
        out.append(lineEnd);
    out.append(withLineEnds(element, lineEnd));
    out.append(lineEnd);
    out.append(fileText.sliced(lineStart));
    return out;
}

QString withUtf16Declaration(QStringView text)
{
    // A declaration is "<?xml" followed by white space, so "<?xml-stylesheet" is not one. Without
    // one, the writer's declaration is put in front with the text's own line end.
    if (!text.startsWith(u"<?xml") || text.size() < 6 || !text[5].isSpace()) {
        QString out = QLatin1StringView(kXmlDeclaration) + lineEndNear(text, 0).toString();
        out.append(text);
        return out;
    }
    const qsizetype close = text.indexOf(u"?>");
    // An unterminated declaration is left as it is.
    if (close < 0)
        return text.toString();
    const QStringView declaration = text.first(close);
    QString out = text.toString();
    if (const std::optional<QuotedValue> encoding = pseudoAttribute(declaration, u"encoding")) {
        // Only the value between the quotes changes, so the quote kind stays as written.
        out.replace(encoding->begin, encoding->end - encoding->begin, QStringLiteral("UTF-16"));
        return out;
    }
    // No encoding: it goes after the version, where XML wants it.
    const std::optional<QuotedValue> version = pseudoAttribute(declaration, u"version");
    // version->end is at its closing quote, so +1 inserts just after it. Without a version, the
    // encoding goes right after "<?xml" (position 5).
    out.insert(version ? version->end + 1 : 5, QStringLiteral(" encoding=\"UTF-16\""));
    return out;
}

QByteArray splicedFileBytes(QStringView text)
{
    // Two bytes for each UTF-16 unit: one unit for the byte-order mark, then the text.
    QByteArray bytes((text.size() + 1) * 2, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(bytes.data());
    // U+FEFF stored little-endian gives the bytes FF FE, which decodeInterfaceBytes takes as
    // UTF-16 LE.
    qToLittleEndian<char16_t>(0xFEFF, out);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), out + 1);
    return bytes;
}

QByteArray fileBytesHash(const QByteArray &bytes)
{
    // Compared within one run only, on every Open of what may be a large file: a fast 64-bit
    // hash of the bytes, with their count.
    const quint64 hash = qHashBits(bytes.constData(), std::size_t(bytes.size()), 0);
    // The hash in hex, then ":" and the byte count. Two byte arrays of different lengths therefore
    // always compare unequal.
    return QByteArray::number(hash, 16) + ':' + QByteArray::number(bytes.size());
}

} // namespace panecraft
