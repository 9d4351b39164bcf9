// The document adapter: the operations the reader, the file commands and the code view use.
#include "interface_file/xml_document.h"

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

// A UTF-16 interface file shared by the first two tests. It has a declaration, a comment, a
// default and an xsi namespace, a Position whose Height is present but empty, and a Caption that
// mixes text with an element and an entity. Every line ends in CRLF. In the default text mode, the
// white space between elements must not turn into nodes.
const char16_t *kSample = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
                          u"<!-- made by hand -->\r\n"
                          u"<Interfaces xmlns=\"urn:tattlewick:interface\" "
                          u"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
                          u"\t<Window Id=\"A\">\r\n"
                          u"\t\t<Position Width=\"10\" Height=\"\" />\r\n"
                          u"\t\t<Controls>\r\n"
                          u"\t\t\t<Control xsi:type=\"ButtonControl\"><Caption>Save <b>&amp;</b> "
                          u"Exit</Caption></Control>\r\n"
                          u"\t\t\t<Control xsi:type=\"EditControl\"/>\r\n"
                          u"\t\t</Controls>\r\n"
                          u"\t</Window>\r\n"
                          u"\t<Window Id=\"B\"/>\r\n"
                          u"</Interfaces>\r\n";

// A text the document must refuse, and where its first fault stands.
struct Refusal
{
    // Passed to SCOPED_TRACE, so a failing row can be told apart from the others in the same
    // table.
    const char *name;
    QString text;
    int line;
    int linepos;
};

// Loads the row's text into a fresh document and checks every part of the refusal. The load must
// return false, and both failure accessors must carry a nonzero code. The reason must be a full
// sentence ending in a period, and the position must be exact. Nothing of the refused text may be
// left reachable afterwards.
void expectRefused(const Refusal &row)
{
    SCOPED_TRACE(row.name);
    XmlDocument doc;
    EXPECT_FALSE(doc.loadXML(row.text));
    // Both parseFailure and parseError are checked, so the optional form and the plain struct must
    // agree whenever a load fails.
    const std::optional<ParseFailure> failure = doc.parseFailure();
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->errorCode, 0);
    EXPECT_NE(doc.parseError().errorCode, 0);
    EXPECT_FALSE(failure->reason.isEmpty());
    // The reason is streamed on every positional check, so a wrong column shows which fault the
    // parser actually named.
    EXPECT_TRUE(failure->reason.endsWith(u'.')) << failure->reason.toStdString();
    EXPECT_EQ(failure->line, row.line) << failure->reason.toStdString();
    EXPECT_EQ(failure->linepos, row.linepos) << failure->reason.toStdString();
    // The document is left without content.
    EXPECT_TRUE(doc.documentElement().isNull());
    // The top-level child list and a whole-document tag search must both be empty, so no partial
    // tree may survive a failed load.
    EXPECT_EQ(doc.childNodes().length(), 0);
    EXPECT_EQ(doc.getElementsByTagName(u"a").length(), 0);
}

// An open start tag with `count` attributes k0 to k(count - 1), all empty.
QString manyAttributes(int count)
{
    // The closing "/>" or ">" is left off so callers can append it, or append a repeated attribute
    // before it. For 40 attributes the tag is 272 characters long: "<a" takes 2, k0 to k9 take 6
    // each, and k10 to k39 take 7 each.
    QString tag = QStringLiteral("<a");
    for (int i = 0; i < count; ++i)
        tag += QStringLiteral(" k%1=\"\"").arg(i);
    return tag;
}

} // namespace

// The node type numbers are the DOM constants: 9 for the document, 7 for a processing instruction,
// 3 for text and 2 for an attribute.
TEST(XmlDocument, NodesOfTheDocument)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(QStringView(kSample)));
    EXPECT_EQ(doc.parseError().errorCode, 0);
    EXPECT_FALSE(doc.parseFailure().has_value());

    const XmlNode document = doc.documentNode();
    EXPECT_EQ(document.nodeName(), QStringLiteral("#document"));
    EXPECT_EQ(document.nodeType(), 9);
    const XmlNodeList top = doc.childNodes();
    ASSERT_EQ(top.length(), 3); // declaration, comment, Interfaces; no white-space nodes
    EXPECT_EQ(top.item(0).nodeName(), QStringLiteral("xml"));
    EXPECT_EQ(top.item(0).nodeType(), 7);
    // The pseudo-attributes of the XML declaration are exposed as an attribute list in written
    // order, so item 1 is encoding.
    const XmlNodeList declaration = top.item(0).attributes();
    ASSERT_EQ(declaration.length(), 2);
    EXPECT_EQ(declaration.item(0).nodeName(), QStringLiteral("version"));
    EXPECT_EQ(declaration.item(1).text(), QStringLiteral("UTF-16"));
    EXPECT_EQ(top.item(1).nodeName(), QStringLiteral("#comment"));
    EXPECT_EQ(top.item(1).text(), QStringLiteral(" made by hand "));
    EXPECT_EQ(top.item(2).nodeName(), QStringLiteral("Interfaces"));
    EXPECT_EQ(top.item(2).parentNode(), document);
    // Indexing past the end of a list gives a null node rather than failing, and the document node
    // has no parent.
    EXPECT_TRUE(top.item(3).isNull());
    EXPECT_TRUE(document.parentNode().isNull());
    EXPECT_EQ(doc.documentElement(), top.item(2));
}

TEST(XmlDocument, SelectionAndAttributes)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(QStringView(kSample)));
    // The default namespace does not stop the names from matching as written.
    const XmlNode root = doc.selectSingleNode(u"Interfaces");
    ASSERT_FALSE(root.isNull());
    const XmlNodeList windows = root.selectNodes(u"Window");
    ASSERT_EQ(windows.length(), 2);
    EXPECT_EQ(windows.item(1).getAttribute(u"Id"), QStringLiteral("B"));
    // selectSingleNode looks only at direct children. Control is a grandchild of the root, so it
    // is not found from there.
    EXPECT_TRUE(root.selectSingleNode(u"Control").isNull()); // children only
    EXPECT_TRUE(root.selectSingleNode(u"window").isNull());  // case counts

    const XmlNode position = windows.item(0).selectSingleNode(u"Position");
    EXPECT_EQ(position.getAttribute(u"Width"), QStringLiteral("10"));
    // getAttribute returns an optional, so an attribute that is present but empty (Height) stays
    // distinct from an absent one (Left).
    ASSERT_TRUE(position.getAttribute(u"Height").has_value()); // present but empty
    EXPECT_TRUE(position.getAttribute(u"Height")->isEmpty());
    EXPECT_FALSE(position.getAttribute(u"Left").has_value()); // absent

    // Unlike selectNodes, getElementsByTagName searches all descendants. It finds both Control
    // elements inside Controls.
    const XmlNodeList controls = windows.item(0).getElementsByTagName(u"Control");
    ASSERT_EQ(controls.length(), 2);
    // A prefixed attribute name is matched exactly as written, prefix included.
    EXPECT_EQ(controls.item(0).getAttribute(u"xsi:type"), QStringLiteral("ButtonControl"));
    const XmlNode caption = controls.item(0).selectSingleNode(u"Caption");
    // text() joins the text of all descendants and decodes the entity: "Save " plus "&" from the b
    // element plus " Exit".
    EXPECT_EQ(caption.text(), QStringLiteral("Save & Exit"));
    // The three children of Caption are the text "Save ", the b element and the text " Exit".
    ASSERT_EQ(caption.childNodes().length(), 3);
    EXPECT_EQ(caption.childNodes().item(0).nodeName(), QStringLiteral("#text"));
    EXPECT_EQ(caption.childNodes().item(0).nodeType(), 3);

    const XmlNodeList attributes = controls.item(0).attributes();
    ASSERT_EQ(attributes.length(), 1);
    EXPECT_EQ(attributes.item(0).nodeName(), QStringLiteral("xsi:type"));
    EXPECT_EQ(attributes.item(0).nodeType(), 2);
    // An attribute node reports its owning element as its parent.
    EXPECT_EQ(attributes.item(0).parentNode(), controls.item(0));
    EXPECT_EQ(doc.getElementsByTagName(u"Window").length(), 2);
}

// In the non-ASCII row, columns count characters, not UTF-8 bytes. "<a>" fills columns 1 to 3, the
// three é fill 4 to 6, "</" fills 7 and 8, and the wrong name b is at 9. Two rows point just past
// the root, at column 5 of "<a/>": "text after the root" and "two roots".
TEST(XmlDocument, ParseErrors)
{
    const Refusal rows[] = {
        {"mismatched end tag", QStringLiteral("<a>\r\n  <b></c>\r\n</a>"), 2, 8},
        {"unclosed root", QStringLiteral("<a>\n<b/>\n"), 2, 5},
        {"empty text", QString(), 1, 1},
        {"only white space", QStringLiteral("  \r\n "), 2, 2},
        {"text after the root", QStringLiteral("<a/>\njunk"), 1, 5},
        {"declaration not at the start", QStringLiteral(" <?xml version=\"1.0\"?><a/>"), 1, 2},
        {"line break inside a tag before the error", QStringLiteral("<a\nb='1'>\n<c></a>"), 3, 6},
        {"bad attribute", QStringLiteral("<a x=1/>"), 1, 6},
        {"non-ASCII before the error", QStringLiteral("<a>\u00e9\u00e9\u00e9</b>"), 1, 9},
        {"two roots", QStringLiteral("<a/><b/>"), 1, 5},
        {"null character", QStringLiteral("<a>") + QChar(0) + QStringLiteral("</a>"), 1, 4},
    };
    // Each row is checked with a fresh document inside expectRefused, so one row's failure cannot
    // leak into the next.
    for (const Refusal &row : rows)
        expectRefused(row);
}

// What XML forbids although pugixml, which builds the tree, would let it through. The add-on
// that reads interface files refuses each of these, so loading them must fail too, naming the
// first fault.
TEST(XmlDocument, RefusesTextThatIsNotWellFormed)
{
    const auto onLine3 = [](const char16_t *element) {
        return QStringLiteral("<?xml version=\"1.0\"?>\r\n<r>\r\n  ") +
               QString::fromUtf16(element) + QStringLiteral("</r>");
    };
    // Each expected column points at the first character of the fault. For the bare ampersand,
    // `<a>Save ` fills columns 3 to 10, so & is at 11. For the double hyphen, "<!-- a " fills 3 to
    // 9, so the first hyphen of -- is at 10.
    const Refusal rows[] = {
        // The faults pugixml lets through, each on line 3 behind two spaces.
        {"repeated attribute", onLine3(u"<a x=\"1\" y=\"2\" x=\"3\"/>"), 3, 18},
        {"bare ampersand", onLine3(u"<a>Save & Exit</a>"), 3, 11},
        {"less-than in an attribute value", onLine3(u"<a x=\"1<2\"/>"), 3, 10},
        {"double hyphen in a comment", onLine3(u"<!-- a -- b -->"), 3, 10},
        {"]]> in text", onLine3(u"<a>x]]>y</a>"), 3, 7},
        {"control character U+0001", onLine3(u"<a>x\u0001</a>"), 3, 7},
        {"undeclared entity", onLine3(u"<a>&nbsp;</a>"), 3, 6},
        // More of the same kinds.
        {"repeated attribute among many", manyAttributes(40) + QStringLiteral(" k17=\"\"/>"), 1,
         274},
        {"comment ending in --->", QStringLiteral("<a><!-- x ---></a>"), 1, 11},
        {"ampersand in an attribute value", QStringLiteral("<a x=\"a&b\"/>"), 1, 8},
        {"undeclared entity in an attribute value", QStringLiteral("<a x=\"&nbsp;\"/>"), 1, 7},
        {"entity reference without its semicolon", QStringLiteral("<a>&amp</a>"), 1, 4},
        {"character reference without its semicolon", QStringLiteral("<a>&#65</a>"), 1, 4},
        {"character reference with capital X", QStringLiteral("<a>&#X41;</a>"), 1, 4},
        {"character reference to U+0000", QStringLiteral("<a>&#0;</a>"), 1, 4},
        {"character reference to a control", QStringLiteral("<a x=\"&#x1F;\"/>"), 1, 7},
        {"character reference to a surrogate", QStringLiteral("<a>&#xD800;</a>"), 1, 4},
        {"character reference beyond U+10FFFF", QStringLiteral("<a>&#x110000;</a>"), 1, 4},
        {"U+FFFE", QStringLiteral("<a>\uFFFE</a>"), 1, 4},
        {"lone high surrogate", QStringLiteral("<a>") + QChar(0xD800) + QStringLiteral("x</a>"), 1,
         4},
        {"lone low surrogate", QStringLiteral("<a>") + QChar(0xDC00) + QStringLiteral("</a>"), 1,
         4},
        {"control character in an attribute value", QStringLiteral("<a x=\"\u0008\"/>"), 1, 7},
        {"control character in a comment", QStringLiteral("<!--\u001F--><a/>"), 1, 5},
        {"control character in CDATA", QStringLiteral("<a><![CDATA[\u000B]]></a>"), 1, 13},
        {"character outside names inside a tag name", QStringLiteral("<a\u00D7b/>"), 1, 3},
        {"combining mark at the start of a name", QStringLiteral("<a \u0300x=\"1\"/>"), 1, 4},
        {"declaration inside an element", QStringLiteral("<a><?xml version=\"1.0\"?></a>"), 1, 4},
        {"target XML in other letter case", QStringLiteral("<a><?XmL x?></a>"), 1, 4},
        {"declaration without a version", QStringLiteral("<?xml encoding=\"UTF-16\"?><a/>"), 1, 7},
        {"declaration with version 2.0", QStringLiteral("<?xml version=\"2.0\"?><a/>"), 1, 7},
        {"declaration with standalone maybe",
         QStringLiteral("<?xml version=\"1.0\" standalone=\"maybe\"?><a/>"), 1, 21},
        {"declaration with encoding after standalone",
         QStringLiteral("<?xml version=\"1.0\" standalone=\"no\" encoding=\"UTF-16\"?><a/>"), 1,
         37},
        {"markup declaration inside an element", QStringLiteral("<a><!ELEMENT a ANY></a>"), 1, 4},
        {"document type after the root", QStringLiteral("<a/><!DOCTYPE a>"), 1, 5},
        {"two document types", QStringLiteral("<!DOCTYPE a><!DOCTYPE a><a/>"), 1, 13},
        {"end tag at the top", QStringLiteral("</a><a/>"), 1, 1},
    };
    // As in ParseErrors, every row must fail with the exact position and must leave the document
    // empty.
    for (const Refusal &row : rows)
        expectRefused(row);
}

// Texts near each fault above that are sound XML: the check must not refuse them.
TEST(XmlDocument, LoadsSoundTextsNearTheFaults)
{
    // Each row is a text that must load, together with the text content its root must report.
    struct Row
    {
        const char *name;
        QString text;
        QString rootText; // the root's text content
    };
    // In these rows, predefined entities and character references are decoded in the root's text,
    // even beyond the BMP. In the default mode a lone CR in content becomes LF, which is why
    // "\tx\n\r" yields "\tx\n\n". In the document type row, the root's text stays "&e;" because
    // the declared entity is not expanded.
    const Row rows[] = {
        {"predefined entities and character references",
         QStringLiteral(
             "<a x=\"&lt;&amp;&gt;&quot;&apos;&#65;&#x41;\">&amp;&lt;&#65;&#x41;&#x1F600;"
             "</a>"),
         QStringLiteral("&<AA\U0001F600")},
        {"CDATA holding & and <", QStringLiteral("<a><![CDATA[a & b < c ]] > ]]></a>"),
         QStringLiteral("a & b < c ]] > ")},
        {"hyphens in comments", QStringLiteral("<a><!-- a - b -><- --><!----><!-- - --></a>"),
         QString()},
        {"]] not followed by >", QStringLiteral("<a>]] ]]] ]> ]</a>"),
         QStringLiteral("]] ]]] ]> ]")},
        {"> in attribute values and text", QStringLiteral("<a x=\"a>b\" y='\"'>x > y</a>"),
         QStringLiteral("x > y")},
        {"white space around = and before >", QStringLiteral("<a  x = \"1\"\r\n\ty='2' ></a >"),
         QString()},
        {"names beyond ASCII",
         QStringLiteral("<Gr\u00F6\u00DFe \u00F1=\"1\" \u540D\u524D=\"2\" x\u00B7y=\"3\" "
                        "a\u0300=\"4\"/>"),
         QString()},
        {"name with a character beyond the BMP", QStringLiteral("<a\U00010000 b=\"\U0001F600\"/>"),
         QString()},
        {"private use and U+FFFD", QStringLiteral("<a>\uE000\uFFFD</a>"),
         QStringLiteral("\uE000\uFFFD")},
        {"tab, LF and CR", QStringLiteral("<a>\tx\n\r</a>"), QStringLiteral("\tx\n\n")},
        {"forty attributes", manyAttributes(40) + QStringLiteral("/>"), QString()},
        {"attribute names alike but not equal",
         QStringLiteral("<a x=\"\" X=\"\" x1=\"\" xx=\"\"/>"), QString()},
        {"processing instructions",
         QStringLiteral("<?xml-stylesheet href=\"a.css\"?><a><?pi data & < ?><?x?></a>"),
         QString()},
        {"full declaration",
         QStringLiteral("<?xml version='1.0' encoding='UTF-16' standalone='yes' ?>\r\n<a/>"),
         QString()},
        {"version 1.1", QStringLiteral("<?xml version=\"1.1\"?><a/>"), QString()},
        {"document type with an external id", QStringLiteral("<!DOCTYPE a SYSTEM \"a.dtd\"><a/>"),
         QString()},
        {"document type with every kind of declaration",
         QStringLiteral("<!DOCTYPE a PUBLIC \"-//Q//A 1.0//EN\" 'a.dtd' [\n"
                        "  <!ELEMENT a (b | (c, d?)*)+>\n"
                        "  <!ELEMENT b (#PCDATA | c)*>\n"
                        "  <!ELEMENT c (#PCDATA)>\n"
                        "  <!ELEMENT d EMPTY>\n"
                        "  <!ENTITY e \"e&#38;#38;]>\">\n"
                        "  <!ATTLIST a id ID #IMPLIED kind (x | y) \"x\" ref NOTATION (n) "
                        "#REQUIRED note CDATA #FIXED \"&e; &#65;\">\n"
                        "  <!NOTATION n PUBLIC \"n\">\n"
                        "  <!ENTITY % p \"<!ENTITY q 'q'>\">\n"
                        "  %p;\n"
                        "  <!-- ]> -->\n"
                        "  <?pi ]> ?>\n"
                        "]>\n"
                        "<a note=\"&e;\">&e;</a>"),
         QStringLiteral("&e;")},
    };
    // Each row loads into its own document, so a refusal in one row cannot affect the next.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        XmlDocument doc;
        // On failure, the parser's reason is printed next to the row name.
        EXPECT_TRUE(doc.loadXML(row.text)) << doc.parseError().reason.toStdString();
        EXPECT_EQ(doc.parseError().errorCode, 0);
        // Comparing the root's text checks that decoding still works once the well-formedness
        // check has passed the text.
        EXPECT_EQ(doc.documentElement().text(), row.rootText);
    }
}

// Entities that the document type declares are left as written, and checked where they are
// used as the add-on's parser would check their replacement text.
TEST(XmlDocument, DeclaredEntitiesAreCheckedWhereUsed)
{
    // loads tells whether the whole text must be accepted. If not, the test also checks where the
    // fault is reported.
    struct Row
    {
        const char *name;
        const char16_t *declarations;
        const char16_t *root;
        bool loads;
    };
    // Rows whose references could not be fully expanded in any reasonable time still expect
    // success. For example, a9 stands for ten to the ninth copies of "ha".
    const Row rows[] = {
        {"an element in content", u"<!ENTITY e \"<b>x</b>\">", u"<a>&e;</a>", true},
        {"an element in an attribute value", u"<!ENTITY e \"<b>x</b>\">", u"<a x=\"&e;\"/>", false},
        {"a < made by a character reference, in an attribute value", u"<!ENTITY e \"&#60;\">",
         u"<a x=\"&e;\"/>", false},
        {"a lone < made by a character reference, in content", u"<!ENTITY e \"&#60;\">",
         u"<a>&e;</a>", false},
        {"an escaped character reference", u"<!ENTITY e \"&#38;#60;\">", u"<a x=\"&e;\">&e;</a>",
         true},
        {"an element left open", u"<!ENTITY e \"<b>\">", u"<a>&e;</b></a>", false},
        {"an end tag without its start", u"<!ENTITY e \"</a>\">", u"<a>&e;", false},
        {"a bare ampersand by reference", u"<!ENTITY e \"&#38;\">", u"<a>&e;</a>", false},
        {"itself, through another", u"<!ENTITY e \"&f;\"><!ENTITY f \"x&e;\">", u"<a>&e;</a>",
         false},
        {"itself, declared but never used", u"<!ENTITY e \"&e;\">", u"<a/>", true},
        {"an undeclared entity inside", u"<!ENTITY e \"&nbsp;\">", u"<a>&e;</a>", false},
        {"an external entity in content", u"<!ENTITY x SYSTEM \"x.txt\">", u"<a>&x;</a>", true},
        {"an external entity in an attribute value", u"<!ENTITY x SYSTEM \"x.txt\">",
         u"<a v=\"&x;\"/>", false},
        {"an unparsed entity", u"<!NOTATION n SYSTEM \"n\"><!ENTITY u SYSTEM \"u\" NDATA n>",
         u"<a>&u;</a>", false},
        {"a parameter entity inside a declaration", u"<!ENTITY % p \"x\"><!ENTITY e \"%p;\">",
         u"<a/>", false},
        {"an undeclared parameter entity", u"%p;", u"<a/>", false},
        {"a reference in a default value declared later",
         u"<!ATTLIST a x CDATA \"&e;\"><!ENTITY e \"e\">", u"<a/>", false},
        {"ten levels of ten references each",
         u"<!ENTITY a0 \"ha\"><!ENTITY a1 \"&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;\">"
         u"<!ENTITY a2 \"&a1;&a1;&a1;&a1;&a1;&a1;&a1;&a1;&a1;&a1;\">"
         u"<!ENTITY a3 \"&a2;&a2;&a2;&a2;&a2;&a2;&a2;&a2;&a2;&a2;\">"
         u"<!ENTITY a4 \"&a3;&a3;&a3;&a3;&a3;&a3;&a3;&a3;&a3;&a3;\">"
         u"<!ENTITY a5 \"&a4;&a4;&a4;&a4;&a4;&a4;&a4;&a4;&a4;&a4;\">"
         u"<!ENTITY a6 \"&a5;&a5;&a5;&a5;&a5;&a5;&a5;&a5;&a5;&a5;\">"
         u"<!ENTITY a7 \"&a6;&a6;&a6;&a6;&a6;&a6;&a6;&a6;&a6;&a6;\">"
         u"<!ENTITY a8 \"&a7;&a7;&a7;&a7;&a7;&a7;&a7;&a7;&a7;&a7;\">"
         u"<!ENTITY a9 \"&a8;&a8;&a8;&a8;&a8;&a8;&a8;&a8;&a8;&a8;\">",
         u"<a x=\"&a9;\">&a9;</a>", true},
        {"an entity a parameter entity declares", u"<!ENTITY % p \"<!ENTITY q 'z'>\"> %p;",
         u"<a>&q;</a>", true},
        {"a parameter entity read twice", u"<!ENTITY % p \"<!ENTITY q 'z'>\"> %p; %p;",
         u"<a x=\"&q;\">&q;</a>", true},
        {"a parameter entity that declares and reads another",
         u"<!ENTITY % p \"<!ENTITY &#37; r '<!ENTITY q &#34;z&#34;>'> &#37;r;\"> %p;",
         u"<a>&q;</a>", true},
        {"an entity a parameter entity declares, used before it is read",
         u"<!ATTLIST a x CDATA \"&q;\"><!ENTITY % p \"<!ENTITY q 'z'>\"> %p;", u"<a/>", false},
        {"an entity from a parameter entity that does not fit",
         u"<!ENTITY % p \"<!ENTITY q '&#38;#60;'>\"> %p;", u"<a>&q;</a>", false},
        {"a parameter entity that refers to itself", u"<!ENTITY % p \"&#37;p;\"> %p;", u"<a/>",
         false},
        {"a parameter entity holding text", u"<!ENTITY % p \"hello\"> %p;", u"<a/>", false},
        {"a parameter entity holding half a declaration", u"<!ENTITY % p \"<!ENTITY q 'z'\"> %p;",
         u"<a/>", false},
        {"a parameter entity closing the subset", u"<!ENTITY % p \"]>\"> %p;", u"<a/>", false},
        {"an external parameter entity is never read", u"<!ENTITY % x SYSTEM \"x.dtd\"> %x;",
         u"<a/>", true},
        {"ten levels of ten parameter references each",
         u"<!ENTITY % a0 \"<!ENTITY q 'z'>\">"
         u"<!ENTITY % a1 \"&#37;a0;&#37;a0;&#37;a0;&#37;a0;&#37;a0;&#37;a0;&#37;a0;&#37;a0;\">"
         u"<!ENTITY % a2 \"&#37;a1;&#37;a1;&#37;a1;&#37;a1;&#37;a1;&#37;a1;&#37;a1;&#37;a1;\">"
         u"<!ENTITY % a3 \"&#37;a2;&#37;a2;&#37;a2;&#37;a2;&#37;a2;&#37;a2;&#37;a2;&#37;a2;\">"
         u"<!ENTITY % a4 \"&#37;a3;&#37;a3;&#37;a3;&#37;a3;&#37;a3;&#37;a3;&#37;a3;&#37;a3;\">"
         u"<!ENTITY % a5 \"&#37;a4;&#37;a4;&#37;a4;&#37;a4;&#37;a4;&#37;a4;&#37;a4;&#37;a4;\">"
         u"<!ENTITY % a6 \"&#37;a5;&#37;a5;&#37;a5;&#37;a5;&#37;a5;&#37;a5;&#37;a5;&#37;a5;\">"
         u"<!ENTITY % a7 \"&#37;a6;&#37;a6;&#37;a6;&#37;a6;&#37;a6;&#37;a6;&#37;a6;&#37;a6;\">"
         u"<!ENTITY % a8 \"&#37;a7;&#37;a7;&#37;a7;&#37;a7;&#37;a7;&#37;a7;&#37;a7;&#37;a7;\">"
         u"<!ENTITY % a9 \"&#37;a8;&#37;a8;&#37;a8;&#37;a8;&#37;a8;&#37;a8;&#37;a8;&#37;a8;\">"
         u"%a9;",
         u"<a>&q;</a>", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The row's declarations become the internal subset of a document type named a, and the
        // root follows straight after "]>". The whole text therefore sits on one line.
        const QString text = QStringLiteral("<!DOCTYPE a [") +
                             QString::fromUtf16(row.declarations) + QStringLiteral("]>") +
                             QString::fromUtf16(row.root);
        XmlDocument doc;
        EXPECT_EQ(doc.loadXML(text), row.loads) << doc.parseError().reason.toStdString();
        if (row.loads)
            continue;
        // Faults in a replacement text are shown where the reference stands.
        const qsizetype reference = text.indexOf(u'&', text.indexOf(u"]>") + 2);
        EXPECT_EQ(doc.parseError().line, 1);
        // The column check applies only to rows whose root holds a reference. Faults that stand
        // inside the subset itself are checked for their line only.
        if (reference > 0 && QStringView(row.root).contains(u'&')) {
            EXPECT_EQ(doc.parseError().linepos, int(reference) + 1);
        }
    }
}

// chain(n) declares p0, which declares q, and p1 to pn, each of which reads the one before. The
// subset then reads pn. So chain(63) reads 64 parameter entities in a row and loads, while
// chain(64) reads 65 and must fail with the depth message.
TEST(XmlDocument, ParameterEntitiesNestOnlySoDeep)
{
    // A chain of parameter entities, each reading the next: 64 deep is read, deeper refused.
    const auto chain = [](int depth) {
        QString declarations = QStringLiteral("<!ENTITY % p0 \"<!ENTITY q 'z'>\">");
        for (int i = 1; i <= depth; ++i)
            declarations += QStringLiteral("<!ENTITY % p%1 \"&#37;p%2;\">").arg(i).arg(i - 1);
        return QStringLiteral("<!DOCTYPE a [%1 %p%2;]><a>&q;</a>").arg(declarations).arg(depth);
    };
    // The same document is reused for both loads, so the second result also depends on the first
    // load leaving no state behind.
    XmlDocument doc;
    EXPECT_TRUE(doc.loadXML(chain(63))) << doc.parseError().reason.toStdString();
    EXPECT_FALSE(doc.loadXML(chain(64)));
    EXPECT_TRUE(doc.parseError().reason.contains(u"nests references too deeply"))
        << doc.parseError().reason.toStdString();
}

TEST(XmlDocument, TheFirstOfTwoFaultsIsNamed)
{
    // The scan finds the repeated attribute before the parser's mismatched end tag, and the
    // parser finds the mismatch before the scan's bare ampersand.
    expectRefused(
        {"repeated attribute first", QStringLiteral("<a x=\"1\" x=\"2\"><b></c></a>"), 1, 10});
    // Here "<a><b></" fills columns 1 to 8, so the mismatched name c is at column 9, before the &
    // later on. In the first row, the second x is at column 10.
    expectRefused({"mismatched end tag first", QStringLiteral("<a><b></c>&</a>"), 1, 9});
}

// A failed load must not leave its error behind. The next good load resets errorCode to 0 and
// replaces the root.
TEST(XmlDocument, ALoadAfterAFailureStartsAfresh)
{
    XmlDocument doc;
    EXPECT_FALSE(doc.loadXML(u"<a><b></a>"));
    EXPECT_TRUE(doc.loadXML(u"<c/>"));
    EXPECT_EQ(doc.parseError().errorCode, 0);
    EXPECT_EQ(doc.documentElement().nodeName(), QStringLiteral("c"));
}

// Both a declared internal entity and a declared external one stay as written in the text, while
// &lt; and &#65; are still decoded. That makes the expected text "&x;&e;<A".
TEST(XmlDocument, EntitiesAreNeverExpanded)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(
        u"<?xml version=\"1.0\"?>\n"
        u"<!DOCTYPE a [<!ENTITY x \"expanded\"><!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n"
        u"<a>&x;&e;&lt;&#65;</a>"));
    EXPECT_EQ(doc.documentElement().text(), QStringLiteral("&x;&e;<A"));
}

// In the default mode, CRLF becomes one line break before attribute white space is normalized. So
// "1\t2\r\n3" becomes "1 2 3", with the tab and the line break each turning into a single space.
// Content keeps an LF, and white-space-only text such as c's two spaces is dropped.
TEST(XmlDocument, TextModes)
{
    const char16_t *text = u"<a k=\"1\t2\r\n3\"><b>x\r\ny</b><c>  </c></a>";
    XmlDocument normalized;
    ASSERT_TRUE(normalized.loadXML(text));
    EXPECT_EQ(normalized.documentElement().getAttribute(u"k"), QStringLiteral("1 2 3"));
    EXPECT_EQ(normalized.documentElement().selectSingleNode(u"b").text(), QStringLiteral("x\ny"));
    EXPECT_EQ(normalized.documentElement().selectSingleNode(u"c").childNodes().length(), 0);

    // AsWritten keeps the tab, the CRLF and the white-space-only text exactly as they appear in
    // the source.
    XmlDocument asWritten;
    ASSERT_TRUE(asWritten.loadXML(text, XmlDocument::TextMode::AsWritten));
    EXPECT_EQ(asWritten.documentElement().getAttribute(u"k"), QStringLiteral("1\t2\r\n3"));
    EXPECT_EQ(asWritten.documentElement().selectSingleNode(u"b").text(), QStringLiteral("x\r\ny"));
    EXPECT_EQ(asWritten.documentElement().selectSingleNode(u"c").text(), QStringLiteral("  "));
}
