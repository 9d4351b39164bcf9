// A small document object model over pugixml: the operations the reader, the file commands and
// the code view use, and nothing more. Parsing never expands entities nor reads anything
// outside the given text.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace panecraft {

// The outcome of the last load, shaped like the parse error object of a DOM: errorCode 0 when
// the load succeeded. Line and linepos are 1-based; linepos counts UTF-16 code units; reason is
// one sentence.
struct ParseError
{
    long errorCode = 0;
    int line = 0;
    int linepos = 0;
    QString reason;
};

// A load that failed: its ParseError, whose errorCode is then non-zero.
using ParseFailure = ParseError;

class XmlNodeList;

// Node type numbers as a DOM reports them.
enum class XmlNodeType {
    None = 0,
    Element = 1,
    Attribute = 2,
    Text = 3,
    CData = 4,
    ProcessingInstruction = 7, // the XML declaration counts as one
    Comment = 8,
    Document = 9,
    DocumentType = 10,
};

// A handle to an element, text, comment, processing instruction, the document itself, or an
// attribute. It stays valid while its XmlDocument lives and is not loaded again. A default
// handle is null: every query on it yields nothing.
class XmlNode
{
public:
    XmlNode() = default;
    explicit XmlNode(pugi::xml_node node)
        : m_node(node)
    {}
    XmlNode(pugi::xml_node owner, pugi::xml_attribute attribute)
        : m_node(owner)
        , m_attribute(attribute)
    {}

    bool isNull() const { return !m_node && !m_attribute; }
    explicit operator bool() const { return !isNull(); }

    // Tag name of an element; "#text", "#cdata-section", "#comment", "#document"; the target
    // of a processing instruction ("xml" for the declaration); the name of an attribute.
    QString nodeName() const;
    int nodeType() const { return int(type()); }
    XmlNodeType type() const;

    // Element or document: all descendant text joined, in document order. Attribute, text,
    // comment, processing instruction: its value.
    QString text() const;

    // First child element with this tag name (matched as written), or a null node.
    XmlNode selectSingleNode(QStringView name) const;
    // Child elements with this tag name, in document order.
    XmlNodeList selectNodes(QStringView name) const;
    // Every descendant element with this tag name, in document order.
    XmlNodeList getElementsByTagName(QStringView name) const;
    // The attribute's value, or no value when the element has no such attribute. Qualified
    // names such as "xsi:type" are matched as written.
    std::optional<QString> getAttribute(QStringView name) const;
    // The attributes of an element or of the XML declaration, as attribute nodes.
    XmlNodeList attributes() const;
    // Children in document order; whitespace-only text between elements is not kept.
    XmlNodeList childNodes() const;
    // The parent (the owner element for an attribute), or a null node.
    XmlNode parentNode() const;

    pugi::xml_node pugiNode() const { return m_node; }
    bool isAttribute() const { return bool(m_attribute); }

    bool operator==(const XmlNode &other) const
    {
        return m_node == other.m_node && m_attribute == other.m_attribute;
    }

private:
    pugi::xml_node m_node;
    pugi::xml_attribute m_attribute;
};

// A list with length and item(i), 0-based; item out of range is a null node.
class XmlNodeList
{
public:
    XmlNodeList() = default;
    explicit XmlNodeList(std::vector<XmlNode> nodes)
        : m_nodes(std::move(nodes))
    {}

    int length() const { return int(m_nodes.size()); }
    XmlNode item(int index) const
    {
        return index >= 0 && index < length() ? m_nodes[std::size_t(index)] : XmlNode();
    }
    auto begin() const { return m_nodes.begin(); }
    auto end() const { return m_nodes.end(); }

private:
    std::vector<XmlNode> m_nodes;
};

class XmlDocument
{
public:
    // How text and attribute values come out. Normalized follows XML: CR LF and a lone CR
    // become LF, and white space in attribute values becomes spaces. AsWritten keeps both as
    // they stand in the file and also keeps white-space-only text that is an element's only
    // content, so that an Id or caption the writer wrote reads back unchanged. White space
    // between elements is dropped either way.
    enum class TextMode { Normalized, AsWritten };

    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;

    // Parses the whole text. The encoding named in its declaration plays no part: the text is
    // already decoded. On failure the document is left without content and parseError() says
    // why. Returns true on success.
    bool loadXML(QStringView text, TextMode mode = TextMode::Normalized);

    const ParseError &parseError() const { return m_error; }
    // The failure of the last load, or no value when it succeeded.
    std::optional<ParseFailure> parseFailure() const;

    // The document node ("#document"); its children are the declaration, comments, processing
    // instructions and the document element.
    XmlNode documentNode() const;
    // The root element, or a null node.
    XmlNode documentElement() const;

    // Shorthands on the document node.
    XmlNode selectSingleNode(QStringView name) const
    {
        return documentNode().selectSingleNode(name);
    }
    XmlNodeList selectNodes(QStringView name) const { return documentNode().selectNodes(name); }
    XmlNodeList getElementsByTagName(QStringView name) const
    {
        return documentNode().getElementsByTagName(name);
    }
    XmlNodeList childNodes() const { return documentNode().childNodes(); }

    // The underlying parser document, for callers that walk large trees without copying names.
    const pugi::xml_document &pugiDocument() const { return *m_document; }

private:
    std::unique_ptr<pugi::xml_document> m_document;
    QByteArray m_buffer; // the parsed text; pugixml points into it
    ParseError m_error;
};

// Line and position (both 1-based, position in UTF-16 code units) of a byte offset in UTF-8
// text, or of an offset in UTF-16 text. CR LF, a lone CR and LF each end a line.
std::pair<int, int> lineAndPositionOf(const QByteArray &utf8, qsizetype byteOffset);
std::pair<int, int> lineAndPositionOf(QStringView text, qsizetype offset);

// Helpers shared by the reader: pugixml strings to and from Qt text.
QString fromPugi(const char *text);
QByteArray toPugiName(QStringView name);

} // namespace panecraft
