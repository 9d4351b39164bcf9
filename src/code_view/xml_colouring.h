// What the text mode colours: a scanner that splits interface XML, one line at a time, into
// element names, attribute names, attribute values, comments and entity references. A line's
// scan starts in the state the previous line ended in, so values and comments may span lines.
#pragma once

#include <QStringView>

#include <cstdint>
#include <vector>

namespace panecraft {

enum class XmlTextKind : std::uint8_t {
    ElementName, // also the target of a processing instruction ("xml")
    AttributeName,
    AttributeValue,  // with its quotes
    Comment,         // from "<!--" to "-->"
    EntityReference, // "&amp;", "&#60;", in text and in values
};

struct XmlTextSpan
{
    int start = 0;
    int length = 0;
    XmlTextKind kind = XmlTextKind::ElementName;

    bool operator==(const XmlTextSpan &) const = default;
};

// Where a line ends: in text, inside a tag, inside a value, a comment or a CDATA section.
enum class XmlScanState : int {
    Text = 0,
    InTag,
    InDoubleQuotedValue,
    InSingleQuotedValue,
    InComment,
    InCData,
};

// Appends the coloured spans of `line` (in order, not overlapping) to `spans` and returns the
// state the line ends in. Characters outside the spans (brackets, "=", plain text) keep the
// text's own colour.
XmlScanState scanXmlLine(QStringView line, XmlScanState start, std::vector<XmlTextSpan> &spans);

} // namespace panecraft
