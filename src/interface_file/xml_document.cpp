// The document object model adapter over pugixml.
#include "interface_file/xml_document.h"

#include "interface_file/xml_well_formed.h"

#include <algorithm>
#include <cstring>

namespace panecraft {

namespace {

// pugixml leaves entity references it does not know as they are and never reads a DTD, so
// declared entities stay unexpanded and nothing outside the text is ever fetched.
// Fragment mode keeps text that stands outside the root element as nodes (pugixml would drop
// it silently otherwise); checkTopLevel then refuses it, as a well-formed document must.
constexpr unsigned kBaseParseFlags = pugi::parse_cdata | pugi::parse_escapes |
                                     pugi::parse_declaration | pugi::parse_pi |
                                     pugi::parse_comments | pugi::parse_fragment;
constexpr unsigned kNormalizedFlags = pugi::parse_eol | pugi::parse_wconv_attribute;
constexpr unsigned kAsWrittenFlags = pugi::parse_ws_pcdata_single;

bool isElement(pugi::xml_node node)
{
    return node.type() == pugi::node_element;
}

bool nameIs(pugi::xml_node node, const QByteArray &name)
{
    return std::strcmp(node.name(), name.constData()) == 0;
}

// Pre-order walk of the descendants of `root` without recursion, so that deep trees cannot
// exhaust the stack.
template <typename Visit> void walkDescendants(pugi::xml_node root, Visit visit)
{
    pugi::xml_node node = root.first_child();
    while (node) {
        visit(node);
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        while (node && node != root && !node.next_sibling())
            node = node.parent();
        if (!node || node == root)
            break;
        node = node.next_sibling();
    }
}

struct TopLevelFault
{
    pugi::xml_parse_status status;
    std::ptrdiff_t offset;
    const char *reason;
};

bool isWhiteSpace(const char *text)
{
    for (; *text; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n')
            return false;
    }
    return true;
}

// What pugixml accepts but XML does not: more than one root, no root, text outside the root,
// and a declaration anywhere but at the very start.
std::optional<TopLevelFault> checkTopLevel(const pugi::xml_document &document, std::ptrdiff_t end)
{
    bool sawElement = false;
    bool first = true;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        switch (node.type()) {
        case pugi::node_element:
            if (sawElement)
                return TopLevelFault{pugi::status_bad_start_element, node.offset_debug() - 1,
                                     "Only one top level element is allowed"};
            sawElement = true;
            break;
        case pugi::node_pcdata:
            if (isWhiteSpace(node.value()))
                break;
            [[fallthrough]];
        case pugi::node_cdata:
            return TopLevelFault{pugi::status_bad_pcdata, node.offset_debug(),
                                 "Text is not allowed outside the root element"};
        case pugi::node_declaration:
            if (!first || node.offset_debug() != 2)
                return TopLevelFault{pugi::status_bad_pi, node.offset_debug() - 2,
                                     "The XML declaration must stand at the start of the text"};
            break;
        default:
            break;
        }
        first = false;
    }
    if (!sawElement)
        return TopLevelFault{pugi::status_no_document_element, end, "No document element found"};
    return std::nullopt;
}

} // namespace

QString fromPugi(const char *text)
{
    return QString::fromUtf8(text, qsizetype(std::strlen(text)));
}

QByteArray toPugiName(QStringView name)
{
    return name.toUtf8();
}

std::pair<int, int> lineAndPositionOf(QStringView text, qsizetype offset)
{
    offset = std::clamp<qsizetype>(offset, 0, text.size());
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        const QChar c = text[i];
        if (c == u'\n' || (c == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))) {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, int(offset - lineStart) + 1};
}

std::pair<int, int> lineAndPositionOf(const QByteArray &utf8, qsizetype byteOffset)
{
    byteOffset = std::clamp<qsizetype>(byteOffset, 0, utf8.size());
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < byteOffset; ++i) {
        const char c = utf8[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        } else if (c == '\r') {
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                continue; // the LF ends this line
            ++line;
            lineStart = i + 1;
        }
    }
    const QString before = QString::fromUtf8(utf8.constData() + lineStart, byteOffset - lineStart);
    return {line, int(before.size()) + 1};
}

// --- XmlNode ---

XmlNodeType XmlNode::type() const
{
    if (m_attribute)
        return XmlNodeType::Attribute;
    switch (m_node.type()) {
    case pugi::node_document:
        return XmlNodeType::Document;
    case pugi::node_element:
        return XmlNodeType::Element;
    case pugi::node_pcdata:
        return XmlNodeType::Text;
    case pugi::node_cdata:
        return XmlNodeType::CData;
    case pugi::node_comment:
        return XmlNodeType::Comment;
    case pugi::node_pi:
    case pugi::node_declaration:
        return XmlNodeType::ProcessingInstruction;
    case pugi::node_doctype:
        return XmlNodeType::DocumentType;
    case pugi::node_null:
        break;
    }
    return XmlNodeType::None;
}

QString XmlNode::nodeName() const
{
    if (m_attribute)
        return fromPugi(m_attribute.name());
    switch (m_node.type()) {
    case pugi::node_document:
        return QStringLiteral("#document");
    case pugi::node_pcdata:
        return QStringLiteral("#text");
    case pugi::node_cdata:
        return QStringLiteral("#cdata-section");
    case pugi::node_comment:
        return QStringLiteral("#comment");
    case pugi::node_element:
    case pugi::node_pi:
    case pugi::node_declaration: // pugixml names it "xml"
    case pugi::node_doctype:
        return fromPugi(m_node.name());
    case pugi::node_null:
        break;
    }
    return {};
}

QString XmlNode::text() const
{
    if (m_attribute)
        return fromPugi(m_attribute.value());
    const pugi::xml_node_type kind = m_node.type();
    if (kind != pugi::node_element && kind != pugi::node_document)
        return fromPugi(m_node.value());
    // Join as bytes first: one conversion for the whole content.
    QByteArray joined;
    walkDescendants(m_node, [&joined](pugi::xml_node node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            joined.append(node.value());
    });
    return QString::fromUtf8(joined);
}

XmlNode XmlNode::selectSingleNode(QStringView name) const
{
    if (m_attribute)
        return {};
    const QByteArray wanted = toPugiName(name);
    for (pugi::xml_node child = m_node.first_child(); child; child = child.next_sibling()) {
        if (isElement(child) && nameIs(child, wanted))
            return XmlNode(child);
    }
    return {};
}

XmlNodeList XmlNode::selectNodes(QStringView name) const
{
    std::vector<XmlNode> found;
    if (m_attribute)
        return {};
    const QByteArray wanted = toPugiName(name);
    for (pugi::xml_node child = m_node.first_child(); child; child = child.next_sibling()) {
        if (isElement(child) && nameIs(child, wanted))
            found.emplace_back(child);
    }
    return XmlNodeList(std::move(found));
}

XmlNodeList XmlNode::getElementsByTagName(QStringView name) const
{
    std::vector<XmlNode> found;
    if (m_attribute || !m_node)
        return {};
    const QByteArray wanted = toPugiName(name);
    walkDescendants(m_node, [&](pugi::xml_node node) {
        if (isElement(node) && nameIs(node, wanted))
            found.emplace_back(node);
    });
    return XmlNodeList(std::move(found));
}

std::optional<QString> XmlNode::getAttribute(QStringView name) const
{
    if (m_attribute || !isElement(m_node))
        return std::nullopt;
    const QByteArray wanted = toPugiName(name);
    for (pugi::xml_attribute a = m_node.first_attribute(); a; a = a.next_attribute()) {
        if (std::strcmp(a.name(), wanted.constData()) == 0)
            return fromPugi(a.value());
    }
    return std::nullopt;
}

XmlNodeList XmlNode::attributes() const
{
    if (m_attribute)
        return {};
    const pugi::xml_node_type kind = m_node.type();
    if (kind != pugi::node_element && kind != pugi::node_declaration)
        return {};
    std::vector<XmlNode> found;
    for (pugi::xml_attribute a = m_node.first_attribute(); a; a = a.next_attribute())
        found.emplace_back(m_node, a);
    return XmlNodeList(std::move(found));
}

XmlNodeList XmlNode::childNodes() const
{
    if (m_attribute)
        return {};
    std::vector<XmlNode> found;
    for (pugi::xml_node child = m_node.first_child(); child; child = child.next_sibling())
        found.emplace_back(child);
    return XmlNodeList(std::move(found));
}

XmlNode XmlNode::parentNode() const
{
    if (m_attribute)
        return XmlNode(m_node);
    return XmlNode(m_node.parent());
}

// --- XmlDocument ---

XmlDocument::XmlDocument()
    : m_document(std::make_unique<pugi::xml_document>())
{}

XmlDocument::~XmlDocument() = default;

bool XmlDocument::loadXML(QStringView text, TextMode mode)
{
    m_document->reset();
    m_error = {};
    // pugixml builds the tree but lets through much that XML forbids; the scan decides
    // whether the text is well-formed. A NUL, which pugixml would take for the end of the
    // text, is one of the characters it refuses.
    const std::optional<WellFormednessFault> scanFault = findWellFormednessFault(text);
    m_buffer = text.toUtf8();

    const unsigned flags =
        kBaseParseFlags | (mode == TextMode::Normalized ? kNormalizedFlags : kAsWrittenFlags);
    const pugi::xml_parse_result result = m_document->load_buffer_inplace(
        m_buffer.data(), std::size_t(m_buffer.size()), flags, pugi::encoding_utf8);
    pugi::xml_parse_status status = result.status;
    std::ptrdiff_t offset = result.offset;
    QString reason = QString::fromLatin1(result.description());
    bool parserFailed = !result;
    if (result) {
        if (const std::optional<TopLevelFault> fault =
                checkTopLevel(*m_document, m_buffer.size())) {
            status = fault->status;
            offset = fault->offset;
            reason = QString::fromLatin1(fault->reason);
            parserFailed = true;
        }
    }
    if (!parserFailed && !scanFault)
        return true;

    if (parserFailed) {
        // The buffer was parsed in place and no longer holds the text as written; count lines
        // on a fresh copy (failures only, so the common path pays nothing for it).
        const auto [line, pos] = lineAndPositionOf(text.toUtf8(), qsizetype(offset));
        if (!reason.endsWith(u'.'))
            reason += u'.';
        m_error = {long(status), line, pos, reason};
    }
    if (scanFault) {
        // Both may object to one text: the earlier place is the one to show, and at the same
        // place the scan's reason, which names the fault more exactly.
        const auto [line, pos] = lineAndPositionOf(text, scanFault->offset);
        if (!parserFailed || std::pair(line, pos) <= std::pair(m_error.line, m_error.linepos))
            m_error = {long(scanFault->status), line, pos, scanFault->reason};
    }
    // A failed load leaves no partial tree behind.
    m_document->reset();
    m_buffer.clear();
    return false;
}

std::optional<ParseFailure> XmlDocument::parseFailure() const
{
    if (m_error.errorCode == 0)
        return std::nullopt;
    return m_error;
}

XmlNode XmlDocument::documentNode() const
{
    return XmlNode(*m_document);
}

XmlNode XmlDocument::documentElement() const
{
    return XmlNode(m_document->document_element());
}

} // namespace panecraft
