// Splicing one window's element into a file's text: only that element changes.
#include "interface_fixture.h"

#include "interface_file/file_splice.h"

using namespace panecraft;

namespace {

// A three-window file in LF form; "\n" becomes the row's line end.
QString threeWindows(const QString &lineEnd)
{
    // The text sets traps for a walk of the file: a commented-out window, a quoted '>' inside a
    // start tag, a Window nested under Controls and an entity in an Id. Only the three Window
    // elements directly under Interfaces get places: 0 for Main, 1 for Options, 2 for A&B.
    QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- written by hand -->\n"
        "<Interfaces xmlns=\"urn:tattlewick:interface\" Name=\"Mine\">\n"
        "  <Window Id=\"Main\" Version=\"1\">\n"
        "    <Position Width=\"200\" Height=\"100\" />\n"
        "  </Window>\n"
        "  <!-- <Window Id=\"Options\"> kept for later </Window> -->\n"
        "  <Window Title='a>b' Id='Options'><Controls><Window Id=\"Inner\"/></Controls></Window>\n"
        "  <Window Id=\"A&amp;B\"/>\n"
        "</Interfaces>\n");
    // Each "\n" becomes the row's line end, so the same windows appear in both LF and CR LF files.
    text.replace(QStringLiteral("\n"), lineEnd);
    return text;
}

// The writer's form of a window element: CR LF line ends.
const QString kElement = QStringLiteral("<Window Id=\"New\" Version=\"1\">\r\n"
                                        "<Position Width=\"5\" Height=\"6\" />\r\n"
                                        "\t</Window>");

} // namespace

// A splice gives back the whole file with the element at that place swapped for the new one. It
// gives nothing when that place does not hold a window with exactly that Id.
TEST(FileSplice, ReplacesOnlyTheWindowAtItsPlace)
{
    struct Row
    {
        const char *name;
        const char *lineEnd;
        // An index among the windows under Interfaces, and the Id expected there. Both must match:
        // the Id is compared after its entities are read, and letter case counts.
        WindowPlace place;
        const char *replaced; // the element's text in the file; nullptr: not sure
    };
    const Row rows[] = {
        {"first, LF",
         "\n",
         {0, "Main"},
         "<Window Id=\"Main\" Version=\"1\">\n    <Position Width=\"200\" Height=\"100\" />\n  "
         "</Window>"},
        {"first, CR LF",
         "\r\n",
         {0, "Main"},
         "<Window Id=\"Main\" Version=\"1\">\r\n    <Position Width=\"200\" Height=\"100\" />\r\n  "
         "</Window>"},
        // The commented window is no window; the nested one is a control's business.
        {"second, after a commented window",
         "\n",
         {1, "Options"},
         "<Window Title='a>b' Id='Options'><Controls><Window Id=\"Inner\"/></Controls></Window>"},
        {"empty element, Id with an entity", "\r\n", {2, "A&B"}, "<Window Id=\"A&amp;B\"/>"},
        {"Id differs at that place", "\n", {1, "Main"}, nullptr},
        {"letter case of the Id counts", "\n", {0, "main"}, nullptr},
        {"no window at that place", "\n", {3, "Inner"}, nullptr},
        {"negative place", "\n", {-1, "Main"}, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString lineEnd = QString::fromLatin1(row.lineEnd);
        const QString file = threeWindows(lineEnd);
        const std::optional<QString> spliced = replaceWindowElement(file, row.place, kElement);
        if (!row.replaced) {
            EXPECT_FALSE(spliced);
            continue;
        }
        ASSERT_TRUE(spliced);
        QString element = kElement;
        // The expected element carries the file's line ends, not the writer's CR LF.
        element.replace(QStringLiteral("\r\n"), lineEnd);
        QString expected = file;
        const QString old = QString::fromUtf8(row.replaced);
        // The old element occurs just once in the file, so a plain text replacement yields exactly
        // what a splice at that place should give.
        ASSERT_EQ(expected.count(old), 1);
        expected.replace(old, element);
        EXPECT_EQ(*spliced, expected);
    }
}

// After the first splice, place 1 holds the window with Id New, so splicing the same element there
// again must leave the text unchanged.
TEST(FileSplice, SameElementAgainChangesNothing)
{
    const QString file = threeWindows(QStringLiteral("\r\n"));
    const QString first = *replaceWindowElement(file, {1, "Options"}, kElement);
    const std::optional<QString> second = replaceWindowElement(first, {1, "New"}, kElement);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, first);
}

// Both replace and append refuse texts the walk cannot follow to the end, texts whose root is not
// Interfaces, and the empty text.
TEST(FileSplice, FilesThatCannotBeWalkedAreNotSpliced)
{
    const char *texts[] = {
        "<Interfaces><Window Id=\"A\"></Interfaces>",        // end tags that do not match
        "<Interfaces><Window Id=\"A\"",                      // unterminated tag
        "<Interfaces><!-- <Window Id=\"A\"/> </Interfaces>", // unterminated comment
        "<Other><Window Id=\"A\"/></Other>",                 // not an interface file
        "",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(replaceWindowElement(QString::fromUtf8(text), {0, "A"}, kElement));
        EXPECT_FALSE(appendWindowElement(QString::fromUtf8(text), kElement));
    }
}

// The DOCTYPE's entity, the processing instruction and the CDATA section each hold Window markup,
// yet only the real element under Interfaces is found.
TEST(FileSplice, WalkStepsOverDoctypeCdataAndInstructions)
{
    const QString text = QStringLiteral(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE Interfaces [ <!ENTITY w \"<Window Id='X'/>\"> ]>\n"
        "<Interfaces><?pi <Window?><Window Id=\"A\"><Caption><![CDATA[</Window>]]></Caption>"
        "</Window></Interfaces>");
    const std::optional<WindowLayout> layout = findWindowLayout(text);
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->windows.size(), 1u);
    const WindowSpan &span = layout->windows.front();
    EXPECT_EQ(span.id, QStringLiteral("A"));
    // The span runs from a begin offset to an end one past the element. It reaches past the
    // CDATA's "</Window>" to the true end tag.
    EXPECT_TRUE(text.sliced(span.begin, span.end - span.begin).endsWith(u"]]></Caption></Window>"));
}

// The new element goes on a new line after the last window, with that window's indentation and the
// file's line end. With no window yet, it goes straight after the Interfaces start tag; in a file
// with no line break, the writer's CR LF is used.
TEST(FileSplice, AddsAfterTheLastWindow)
{
    struct Row
    {
        const char *name;
        QString file;
        QString expected; // nullptr-like empty: nowhere to put it
    };
    // The element in LF form, as the LF file should receive it.
    const QString lf = QString(kElement).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const Row rows[] = {
        {"indented as the last window, LF", threeWindows(QStringLiteral("\n")),
         threeWindows(QStringLiteral("\n"))
             .replace(QStringLiteral("<Window Id=\"A&amp;B\"/>"),
                      QStringLiteral("<Window Id=\"A&amp;B\"/>\n  ") + lf)},
        {"CR LF", threeWindows(QStringLiteral("\r\n")),
         threeWindows(QStringLiteral("\r\n"))
             .replace(QStringLiteral("<Window Id=\"A&amp;B\"/>"),
                      QStringLiteral("<Window Id=\"A&amp;B\"/>\r\n  ") + kElement)},
        {"no window yet", QStringLiteral("<Interfaces>\r\n</Interfaces>\r\n"),
         QStringLiteral("<Interfaces>\r\n") + kElement + QStringLiteral("\r\n</Interfaces>\r\n")},
        {"no window, one line", QStringLiteral("<Interfaces></Interfaces>"),
         QStringLiteral("<Interfaces>\r\n") + kElement + QStringLiteral("\r\n</Interfaces>")},
        {"empty Interfaces element", QStringLiteral("<Interfaces/>"), QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<QString> added = appendWindowElement(row.file, kElement);
        // An empty expected text marks a file that cannot take the element, such as an Interfaces
        // written as one empty tag with no end tag to insert before.
        if (row.expected.isEmpty()) {
            EXPECT_FALSE(added);
            continue;
        }
        ASSERT_TRUE(added);
        EXPECT_EQ(*added, row.expected);
    }
}

// Only the declaration's encoding changes, to UTF-16, keeping its quotes and other attributes. An
// absent encoding is added after version. When the text has no declaration, a whole one is put
// first, ended by the file's own line end.
TEST(FileSplice, DeclarationSaysUtf16)
{
    struct Row
    {
        const char *name;
        const char *text;
        const char *expected;
    };
    const Row rows[] = {
        {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<I/>",
         "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<I/>"},
        {"single quotes, standalone kept",
         "<?xml version='1.0' encoding='utf-8' standalone='yes'?>",
         "<?xml version='1.0' encoding='UTF-16' standalone='yes'?>"},
        {"already UTF-16", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<I/>",
         "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<I/>"},
        {"no encoding", "<?xml version=\"1.0\" standalone=\"no\"?>\n<I/>",
         "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\n<I/>"},
        {"no declaration, LF", "<I>\n</I>",
         "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<I>\n</I>"},
        {"a processing instruction is no declaration", "<?xml-stylesheet href=\"a\"?>\r\n<I/>",
         "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<?xml-stylesheet href=\"a\"?>\r\n<I/>"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(withUtf16Declaration(QString::fromUtf8(row.text)),
                  QString::fromUtf8(row.expected));
    }
}

TEST(FileSplice, WriterElementAndBytes)
{
    const QString written =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<Interfaces Name=\"x\">\r\n") +
        kElement + QStringLiteral("\r\n</Interfaces>");
    // writtenWindowElement takes the Window element out of the writer's text unchanged, and gives
    // nothing when there is none.
    EXPECT_EQ(writtenWindowElement(written), kElement);
    EXPECT_FALSE(writtenWindowElement(QStringLiteral("<Interfaces/>")));

    // A byte order mark followed by UTF-16LE units, so "a\n" becomes six bytes. The length is
    // passed explicitly because the bytes contain zeros.
    EXPECT_EQ(splicedFileBytes(u"a\n"), QByteArray("\xFF\xFE"
                                                   "a\0\n\0",
                                                   6));
    // Different bytes are expected to hash differently, and equal bytes equally.
    EXPECT_NE(fileBytesHash("a"), fileBytesHash("b"));
    EXPECT_EQ(fileBytesHash("a"), fileBytesHash("a"));
}
