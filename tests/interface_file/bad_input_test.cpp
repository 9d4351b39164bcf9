// Files that are damaged, hostile or huge: each gives its stated outcome, never crashes or
// hangs, and is never modified by reading.
#include "interface_fixture.h"

#include "interface_file/file_text.h"
#include "interface_file/reader.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace panecraft;
using namespace panecraft::test;

namespace {

// Starts with the UTF-16 little-endian byte-order mark FF FE and appends the string's UTF-16 code
// units as they lie in memory, two bytes each.
QByteArray utf16File(const QString &text)
{
    QByteArray bytes("\xFF\xFE");
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return bytes;
}

// A fixed seed, so every run writes the same bytes and a failure can be replayed; each byte is
// drawn from 0 to 255.
QByteArray garbage(int size)
{
    QRandomGenerator random(99);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

// A window holding `depth` nested <n> elements with one EditControl at the bottom. With `closed`
// false, the text stops right after the control, so every element is left open. Depth 2 closed
// gives <Window Id="Deep"><n><n><Control…></Control></n></n></Window></Interfaces>.
QString deepWindow(int depth, bool closed)
{
    QString text = QStringLiteral("<?xml version=\"1.0\"?><Interfaces><Window Id=\"Deep\">");
    text += QStringLiteral("<n>").repeated(depth);
    text += QStringLiteral(
        "<Control xsi:type=\"EditControl\" Id=\"Bottom\"><Caption>deep</Caption></Control>");
    if (closed)
        text += QStringLiteral("</n>").repeated(depth) + QStringLiteral("</Window></Interfaces>");
    return text;
}

} // namespace

TEST(BadInput, EachFileGivesItsOutcomeAndStaysUntouched)
{
    const QByteArray worked = fileBytes(interfaceData("worked_example.xml"));
    ASSERT_FALSE(worked.isEmpty());
    // One expected outcome per file: whether the text test accepts it, whether a window is found,
    // whether a parse failure is reported, and how many controls are read.
    struct Row
    {
        const char *name;
        QByteArray bytes;
        bool interfaceText; // passes the Open command's text test
        bool found;
        bool parseFailure;
        int controls;
    };
    // A half file passes the text test but does not parse. One stray byte after a whole UTF-16
    // file still yields the example's two controls. The lone-surrogate bytes carry an explicit
    // length of 8 because they contain zeros, which would otherwise end the literal early.
    const Row rows[] = {
        {"empty file", QByteArray(), false, false, true, 0},
        {"not XML", QByteArray("Just some notes.\r\nNothing here."), false, false, true, 0},
        {"binary garbage", garbage(65536), false, false, true, 0},
        {"truncated file", worked.left(worked.size() / 2), true, false, true, 0},
        {"odd-length UTF-16", worked + QByteArray("\x41"), true, true, false, 2},
        {"passes the text test but does not parse",
         QByteArray("<?xml version=\"1.0\"?><Interfaces><Window Id=\"A\"></Interfaces>"), true,
         false, true, 0},
        {"missing attributes and elements",
         QByteArray(
             "<?xml version=\"1.0\"?><Interfaces><Window><Control xsi:type=\"ButtonControl\">"
             "<Position/></Control><Control xsi:type=\"StaticControl\"><Font/></Control>"
             "</Window></Interfaces>"),
         true, true, false, 2},
        {"numbers out of range, fractional, negative, not numeric",
         QByteArray(
             "<?xml version=\"1.0\"?><Interfaces><Window><Position Width=\"40000\" "
             "Height=\"-5\"/><Control xsi:type=\"LinkControl\"><Position Left=\"10.5\" "
             "Top=\"abc\" Width=\"-32769\" Height=\"1e9\"/></Control></Window></Interfaces>"),
         true, true, false, 1},
        {"100,000-deep nesting", utf16File(deepWindow(100000, true)), true, true, false, 1},
        {"100,000-deep nesting, never closed", utf16File(deepWindow(100000, false)), true, false,
         true, 0},
        {"DOCTYPE with entity declarations", fileBytes(interfaceData("doctype_entities.xml")), true,
         true, false, 1},
        {"UTF-16 file of lone surrogates", QByteArray("\xFF\xFE\x00\xD8\x00\xD8<\0", 8), false,
         false, true, 0},
    };
    // Every row reuses the same file name in one temporary folder, which is removed with `dir`.
    QTemporaryDir dir;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(QStringLiteral("input.xml"));
        ASSERT_TRUE(writeBytes(path, row.bytes));
        const QByteArray hashBefore =
            QCryptographicHash::hash(row.bytes, QCryptographicHash::Sha256);

        const InterfaceFileText file = readInterfaceFileText(path);
        // Reading the text must not report an error for any row, not even for empty or random
        // bytes.
        ASSERT_FALSE(file.error.has_value());
        EXPECT_EQ(isInterfaceText(file.text), row.interfaceText);
        // The results are ignored; these calls are here only to show that they return on every
        // input.
        countWindowTags(file.text);
        listWindowIds(file.text);

        // No row may surface as a file error; every failure has to arrive as the window's parse
        // failure.
        const ReadWindowFile read = readWindowFile(path, u"", 1.5f);
        EXPECT_FALSE(read.fileError.has_value());
        EXPECT_EQ(read.window.found, row.found);
        EXPECT_EQ(read.window.parseFailure.has_value(), row.parseFailure);
        EXPECT_EQ(int(read.window.controls.size()), row.controls);
        // A window that is not found keeps an empty id and zero sizes.
        if (!row.found) {
            EXPECT_TRUE(read.window.id.isEmpty());
            EXPECT_EQ(read.window.widthUnits, 0);
            EXPECT_EQ(read.window.heightUnits, 0);
        }
        // The file's hash after both reads must equal the hash of the bytes written, so reading
        // never changed it.
        EXPECT_EQ(QCryptographicHash::hash(fileBytes(path), QCryptographicHash::Sha256),
                  hashBefore);
    }
}

// Text that a lenient parser would take but XML forbids: the reader gets the parse failure
// with where and why, and the empty window of any text that does not parse.
TEST(BadInput, FilesThatAreNotWellFormedAreRefused)
{
    struct Row
    {
        const char *name;
        const char16_t *caption; // stands at line 5, position 13
        int linepos;
        const char *reason; // part of the reason given
    };
    const Row rows[] = {
        {"bare ampersand", u"Save & Exit", 18, "A \"&\" must start a reference"},
        {"undeclared entity", u"&nbsp;OK", 13, "The entity \"nbsp\" is not declared"},
        {"]]> in text", u"a]]>b", 14, "\"]]>\" is not allowed"},
        {"control character", u"a\u0007", 14, "The character U+0007 is not allowed"},
        {"lone surrogate", u"a\xD83D", 14, "lone surrogate"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("window.xml"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString text =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
                           "<Interfaces>\r\n"
                           "\t<Window Id=\"Main\">\r\n"
                           "\t\t<Control xsi:type=\"ButtonControl\" Id=\"B\">\r\n"
                           "\t\t\t<Caption>") +
            QString::fromUtf16(row.caption) +
            QStringLiteral("</Caption>\r\n\t\t</Control>\r\n\t</Window>\r\n</Interfaces>\r\n");
        ASSERT_TRUE(writeBytes(path, utf16File(text)));
        const ReadWindowFile read = readWindowFile(path, u"", 1.5f);
        EXPECT_FALSE(read.fileError.has_value());
        EXPECT_FALSE(read.window.found);
        EXPECT_TRUE(read.window.id.isEmpty());
        EXPECT_TRUE(read.window.controls.empty());
        ASSERT_TRUE(read.window.parseFailure.has_value());
        EXPECT_NE(read.window.parseFailure->errorCode, 0);
        EXPECT_EQ(read.window.parseFailure->line, 5);
        EXPECT_EQ(read.window.parseFailure->linepos, row.linepos);
        EXPECT_TRUE(read.window.parseFailure->reason.contains(QLatin1StringView(row.reason)))
            << read.window.parseFailure->reason.toStdString();
        // No window id is listed from text that does not parse.
        EXPECT_TRUE(listWindowIds(text).isEmpty());
    }
}

TEST(BadInput, ValuesOfDamagedNumbers)
{
    // Pins what each damaged number reads as: width 40000 gives 0, height -5 stays, left 10.5
    // gives 10, top "abc" gives 0, width -32769 gives 0, and height -3 stays.
    const ReadWindow w = readWindowText(
        u"<?xml version=\"1.0\"?><Interfaces><Window><Position Width=\"40000\" Height=\"-5\"/>"
        u"<Control xsi:type=\"LinkControl\"><Position Left=\"10.5\" Top=\"abc\" Width=\"-32769\" "
        u"Height=\"-3\"/></Control></Window></Interfaces>",
        u"", 1.5f);
    ASSERT_EQ(w.controls.size(), 1u);
    EXPECT_EQ(w.widthUnits, 0);
    EXPECT_EQ(w.heightUnits, -5);
    EXPECT_EQ(w.controls[0].leftUnits, 10);
    EXPECT_EQ(w.controls[0].topUnits, 0);
    EXPECT_EQ(w.controls[0].widthUnits, 0);
    EXPECT_EQ(w.controls[0].heightUnits, -3);
    EXPECT_EQ(w.controls[0].height, -4); // the smallest pixel value written back as -3
}

TEST(BadInput, DeepTreesThroughTheDocumentAdapter)
{
    // The document adapter itself has to load 100,000 nested elements.
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(deepWindow(100000, true)));
    EXPECT_EQ(doc.getElementsByTagName(u"n").length(), 100000);
    // text() of the root gathers every descendant's text, and here the only text is "deep".
    EXPECT_EQ(doc.documentElement().text(), QStringLiteral("deep"));
    EXPECT_EQ(doc.getElementsByTagName(u"Caption").item(0).parentNode().nodeName(),
              QStringLiteral("Control"));
}

TEST(BadInput, EntitiesStayUnexpanded)
{
    // The fixture's entity declarations must not be expanded: the caption keeps the references
    // exactly as they stand in the file.
    const ReadWindowFile read = readWindowFile(interfaceData("doctype_entities.xml"), u"", 1.5f);
    ASSERT_EQ(read.window.controls.size(), 1u);
    EXPECT_EQ(read.window.controls[0].caption, QStringLiteral("&c;&ext;"));
}

TEST(BadInput, FiftyMegabyteFile)
{
    const QString control =
        QStringLiteral("\t\t\t<Control xsi:type=\"ButtonControl\" Id=\"Button1\">\r\n"
                       "\t\t\t\t<Position Top=\"90\" Width=\"50\" Left=\"115\" Height=\"14\" />\r\n"
                       "\t\t\t\t<Caption>Button 1</Caption>\r\n"
                       "\t\t\t</Control>\r\n");
    // Enough copies for the controls alone to exceed 50 MiB of UTF-16: a 200-character control
    // takes 400 bytes, so 52,428,800 / 400 + 1 = 131,073 copies.
    const int count = int(50 * 1024 * 1024 / (control.size() * 2)) + 1;
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
                                        "<Interfaces><Window Id=\"Big\"><Controls>\r\n") +
                         control.repeated(count) +
                         QStringLiteral("</Controls></Window></Interfaces>\r\n");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.xml"));
    const QByteArray bytes = utf16File(text);
    ASSERT_GE(bytes.size(), 50 * 1024 * 1024);
    ASSERT_TRUE(writeBytes(path, bytes));
    // The window is read by its id, "Big"; the controls sit inside a <Controls> element and must
    // all still be counted.
    const ReadWindowFile read = readWindowFile(path, u"Big", 1.5f);
    ASSERT_TRUE(read.window.found);
    EXPECT_EQ(int(read.window.controls.size()), count);
    EXPECT_EQ(read.window.controls.back().caption, QStringLiteral("Button 1"));
    // The whole 50 MiB text holds exactly one Window tag.
    EXPECT_EQ(countWindowTags(text), 1);
}

TEST(BadInput, DeepContentTheDesignerKeepsIsWalkedWithoutRecursion)
{
    // An element it does not know, nested 100,000 deep with no control in it, is kept and
    // written back whole.
    const int depth = 100000;
    const QString nested = QStringLiteral("<n>").repeated(depth) + QStringLiteral("deep") +
                           QStringLiteral("</n>").repeated(depth);
    const ReadWindow read =
        readWindowText(QStringLiteral("<?xml version=\"1.0\"?><Interfaces><Window Id=\"Deep\">") +
                           nested + QStringLiteral("</Window></Interfaces>"),
                       u"", 1.5f);
    ASSERT_TRUE(read.found);
    // Exactly one kept node, whose xml is the whole nested text, unchanged.
    ASSERT_EQ(read.kept.nodes.size(), 1u);
    EXPECT_EQ(read.kept.nodes[0].xml, nested);
}
