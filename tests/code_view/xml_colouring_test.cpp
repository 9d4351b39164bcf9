// The text mode's scanner: which parts of a line get which colour, across line ends too.
#include "code_view/xml_colouring.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

// "E:name A:name V:value C:comment R:entity", space-separated, in order.
QString describe(QStringView line, const std::vector<XmlTextSpan> &spans)
{
    QStringList parts;
    for (const XmlTextSpan &span : spans) {
        // The letters are indexed by the span kind's value, so their order must match the kinds':
        // element, attribute, value, comment, entity.
        static constexpr char kLetters[] = {'E', 'A', 'V', 'C', 'R'};
        parts << QString(QLatin1Char(kLetters[int(span.kind)])) + u':' +
                     line.sliced(span.start, span.length).toString();
    }
    return parts.join(u' ');
}

// start is the state the previous line left, end the state this line leaves for the next, and
// spans is in describe's form.
struct Case
{
    const char *name;
    const char16_t *line;
    XmlScanState start;
    const char16_t *spans;
    XmlScanState end;
};

} // namespace

TEST(XmlColouring, LinesInEveryState)
{
    using S = XmlScanState;
    // Rows chain across line ends: "comment opens" ends InComment, where "comment goes on" starts,
    // and the two value rows do the same for a double quoted value; an entity splits a value into
    // value and entity spans, while ampersands lacking a name or semicolon, and all CDATA content,
    // get no span.
    const Case cases[] = {
        {"declaration", u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>", S::Text,
         u"E:xml A:version V:\"1.0\" A:encoding V:\"UTF-16\"", S::Text},
        {"start tag", u"\t\t\t<Control xsi:type=\"ButtonControl\" Id=\"Button1\">", S::Text,
         u"E:Control A:xsi:type V:\"ButtonControl\" A:Id V:\"Button1\"", S::Text},
        {"empty element", u"<Position Top=\"90\" Left=\"115\" />", S::Text,
         u"E:Position A:Top V:\"90\" A:Left V:\"115\"", S::Text},
        {"text with entity", u"<Caption>Save &amp; Exit</Caption>", S::Text,
         u"E:Caption R:&amp; E:Caption", S::Text},
        {"entity in value", u"<C Id=\"A&quot;B&#60;\">", S::Text,
         u"E:C A:Id V:\"A R:&quot; V:B R:&#60; V:\"", S::Text},
        {"lone ampersands", u"a & b &; &x", S::Text, u"", S::Text},
        {"comment", u"<!-- note --><X/>", S::Text, u"C:<!-- note --> E:X", S::Text},
        {"comment opens", u"<A/><!-- open", S::Text, u"E:A C:<!-- open", S::InComment},
        {"comment goes on", u"still <b>", S::InComment, u"C:still <b>", S::InComment},
        {"comment closes", u"end --><B>", S::InComment, u"C:end --> E:B", S::Text},
        {"value opens", u"<C Id=\"first", S::Text, u"E:C A:Id V:\"first", S::InDoubleQuotedValue},
        {"value closes", u"second\" B='x'>", S::InDoubleQuotedValue, u"V:second\" A:B V:'x'",
         S::Text},
        {"tag goes on", u"  Id=\"1\">", S::InTag, u"A:Id V:\"1\"", S::Text},
        {"single quoted opens", u"<C Id='a", S::Text, u"E:C A:Id V:'a", S::InSingleQuotedValue},
        {"cdata", u"<![CDATA[ <no> &amp; ]]><Y>", S::Text, u"E:Y", S::Text},
        {"cdata opens", u"<![CDATA[ <no>", S::Text, u"", S::InCData},
        {"empty line", u"", S::InComment, u"", S::InComment},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<XmlTextSpan> spans;
        const QStringView line(c.line);
        // The scanner appends to spans and returns the state for the next line.
        const XmlScanState end = scanXmlLine(line, c.start, spans);
        EXPECT_EQ(describe(line, spans), QString::fromUtf16(c.spans));
        // Compared as ints so a failure prints readable numbers.
        EXPECT_EQ(int(end), int(c.end));
    }
}
