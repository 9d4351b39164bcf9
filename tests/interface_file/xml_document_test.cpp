// The document adapter: the operations the reader, the file commands and the code view use.
#include "interface_file/xml_document.h"

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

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

} // namespace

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
    const XmlNodeList declaration = top.item(0).attributes();
    ASSERT_EQ(declaration.length(), 2);
    EXPECT_EQ(declaration.item(0).nodeName(), QStringLiteral("version"));
    EXPECT_EQ(declaration.item(1).text(), QStringLiteral("UTF-16"));
    EXPECT_EQ(top.item(1).nodeName(), QStringLiteral("#comment"));
    EXPECT_EQ(top.item(1).text(), QStringLiteral(" made by hand "));
    EXPECT_EQ(top.item(2).nodeName(), QStringLiteral("Interfaces"));
    EXPECT_EQ(top.item(2).parentNode(), document);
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
    EXPECT_TRUE(root.selectSingleNode(u"Control").isNull()); // children only
    EXPECT_TRUE(root.selectSingleNode(u"window").isNull());  // case counts

    const XmlNode position = windows.item(0).selectSingleNode(u"Position");
    EXPECT_EQ(position.getAttribute(u"Width"), QStringLiteral("10"));
    ASSERT_TRUE(position.getAttribute(u"Height").has_value()); // present but empty
    EXPECT_TRUE(position.getAttribute(u"Height")->isEmpty());
    EXPECT_FALSE(position.getAttribute(u"Left").has_value()); // absent

    const XmlNodeList controls = windows.item(0).getElementsByTagName(u"Control");
    ASSERT_EQ(controls.length(), 2);
    EXPECT_EQ(controls.item(0).getAttribute(u"xsi:type"), QStringLiteral("ButtonControl"));
    const XmlNode caption = controls.item(0).selectSingleNode(u"Caption");
    EXPECT_EQ(caption.text(), QStringLiteral("Save & Exit"));
    ASSERT_EQ(caption.childNodes().length(), 3);
    EXPECT_EQ(caption.childNodes().item(0).nodeName(), QStringLiteral("#text"));
    EXPECT_EQ(caption.childNodes().item(0).nodeType(), 3);

    const XmlNodeList attributes = controls.item(0).attributes();
    ASSERT_EQ(attributes.length(), 1);
    EXPECT_EQ(attributes.item(0).nodeName(), QStringLiteral("xsi:type"));
    EXPECT_EQ(attributes.item(0).nodeType(), 2);
    EXPECT_EQ(attributes.item(0).parentNode(), controls.item(0));
    EXPECT_EQ(doc.getElementsByTagName(u"Window").length(), 2);
}

TEST(XmlDocument, ParseErrors)
{
    struct Row
    {
        const char *name;
        QString text;
        int line;
        int linepos;
    };
    const Row rows[] = {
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
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        XmlDocument doc;
        EXPECT_FALSE(doc.loadXML(row.text));
        const std::optional<ParseFailure> failure = doc.parseFailure();
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->errorCode, 0);
        EXPECT_NE(doc.parseError().errorCode, 0);
        EXPECT_FALSE(failure->reason.isEmpty());
        EXPECT_EQ(failure->line, row.line);
        EXPECT_EQ(failure->linepos, row.linepos);
        // The document is left without content.
        EXPECT_TRUE(doc.documentElement().isNull());
        EXPECT_EQ(doc.childNodes().length(), 0);
        EXPECT_EQ(doc.getElementsByTagName(u"a").length(), 0);
    }
}

TEST(XmlDocument, ALoadAfterAFailureStartsAfresh)
{
    XmlDocument doc;
    EXPECT_FALSE(doc.loadXML(u"<a><b></a>"));
    EXPECT_TRUE(doc.loadXML(u"<c/>"));
    EXPECT_EQ(doc.parseError().errorCode, 0);
    EXPECT_EQ(doc.documentElement().nodeName(), QStringLiteral("c"));
}

TEST(XmlDocument, EntitiesAreNeverExpanded)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(
        u"<?xml version=\"1.0\"?>\n"
        u"<!DOCTYPE a [<!ENTITY x \"expanded\"><!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n"
        u"<a>&x;&e;&lt;&#65;</a>"));
    EXPECT_EQ(doc.documentElement().text(), QStringLiteral("&x;&e;<A"));
}

TEST(XmlDocument, TextModes)
{
    const char16_t *text = u"<a k=\"1\t2\r\n3\"><b>x\r\ny</b><c>  </c></a>";
    XmlDocument normalized;
    ASSERT_TRUE(normalized.loadXML(text));
    EXPECT_EQ(normalized.documentElement().getAttribute(u"k"), QStringLiteral("1 2 3"));
    EXPECT_EQ(normalized.documentElement().selectSingleNode(u"b").text(), QStringLiteral("x\ny"));
    EXPECT_EQ(normalized.documentElement().selectSingleNode(u"c").childNodes().length(), 0);

    XmlDocument asWritten;
    ASSERT_TRUE(asWritten.loadXML(text, XmlDocument::TextMode::AsWritten));
    EXPECT_EQ(asWritten.documentElement().getAttribute(u"k"), QStringLiteral("1\t2\r\n3"));
    EXPECT_EQ(asWritten.documentElement().selectSingleNode(u"b").text(), QStringLiteral("x\r\ny"));
    EXPECT_EQ(asWritten.documentElement().selectSingleNode(u"c").text(), QStringLiteral("  "));
}
