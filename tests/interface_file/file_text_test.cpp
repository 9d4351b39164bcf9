// Decoding file bytes and the whole-text tests of the Open command.
#include "interface_fixture.h"

#include "interface_file/file_text.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace panecraft;
using namespace panecraft::test;

// A leading FF FE means UTF-16LE, with any odd last byte dropped. EF BB BF means UTF-8 with the
// mark removed, and other valid UTF-8 stays UTF-8. Anything else reads as Windows-1252, where an
// unassigned byte keeps its own code point; FE FF is not taken as a byte order mark.
TEST(FileText, Decoding)
{
    struct Row
    {
        const char *name;
        QByteArray bytes;
        QString text;
    };
    const Row rows[] = {
        {"UTF-16LE with BOM", QByteArray("\xFF\xFE<\0\xE9\0", 6), QStringLiteral("<\u00e9")},
        {"odd last byte dropped",
         QByteArray("\xFF\xFE"
                    "a\0b",
                    5),
         QStringLiteral("a")},
        {"BOM alone", QByteArray("\xFF\xFE"), QString()},
        {"surrogate pair", QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6), QStringLiteral("\U0001F600")},
        {"UTF-8 BOM",
         QByteArray("\xEF\xBB\xBF"
                    "caf\xC3\xA9"),
         QStringLiteral("caf\u00e9")},
        {"valid UTF-8", QByteArray("caf\xC3\xA9 \xE2\x82\xAC"), QStringLiteral("caf\u00e9 \u20ac")},
        {"Windows-1252", QByteArray("caf\xE9 \x80 \x96 \x81"),
         QStringLiteral("caf\u00e9 \u20ac \u2013 \u0081")},
        {"plain ASCII", QByteArray("<a/>"), QStringLiteral("<a/>")},
        {"empty", QByteArray(), QString()},
        {"FE FF is not a BOM here", QByteArray("\xFE\xFF"), QStringLiteral("\u00fe\u00ff")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decodeInterfaceBytes(row.bytes), row.text);
    }
}

TEST(FileText, DeclarationEncodingIsNotTrusted)
{
    // The declaration says UTF-16 but the bytes are Windows-1252.
    const InterfaceFileText file = readInterfaceFileText(interfaceData("windows_1252.xml"));
    // The bytes decide the encoding, not the declaration, so the accented letters and the euro and
    // dash signs come through.
    ASSERT_FALSE(file.error.has_value());
    EXPECT_TRUE(file.text.contains(QStringLiteral("Fen\u00eatre")));
    EXPECT_TRUE(file.text.contains(QStringLiteral("\u20ac 5 \u2013 d\u00e9j\u00e0")));
    // listWindowIds reads the decoded text, so the accented Id is listed whole.
    EXPECT_EQ(listWindowIds(file.text), QStringList{QStringLiteral("Fen\u00eatre")});
}

TEST(FileText, MissingFileIsAnError)
{
    const InterfaceFileText file = readInterfaceFileText(interfaceData("no_such_file.xml"));
    EXPECT_TRUE(file.error.has_value());
    EXPECT_TRUE(file.text.isEmpty());
}

TEST(FileText, OnlyOrdinaryFilesAreRead)
{
    // A folder, a device that never ends and a pipe nobody writes to: each is refused at once
    // instead of failing late, filling memory or waiting for ever.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("pipe.xml"));
    // A named pipe with owner-only access that nothing opens for writing.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString &path : {dir.path(), QStringLiteral("/dev/zero"), pipe}) {
        SCOPED_TRACE(path.toStdString());
        const InterfaceFileText file = readInterfaceFileText(path);
        EXPECT_TRUE(file.error.has_value());
        EXPECT_TRUE(file.text.isEmpty());
    }
}

// The test looks at raw text only: "<?xml version" and "<Window" must both appear in exactly that
// letter case, whether or not the rest parses.
TEST(FileText, InterfaceTextTest)
{
    struct Row
    {
        const char *text;
        bool accepted;
    };
    const Row rows[] = {
        {"<?xml version=\"1.0\"?><Interfaces><Window/></Interfaces>", true},
        {"<Interfaces><Window/></Interfaces>", false}, // well formed, but no declaration
        {"<?XML version=\"1.0\"?><Window/>", false},
        {"<?xml version=\"1.0\"?><window/>", false},
        {"<?xml version <Window", true}, // the test looks at text only
        {"", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(isInterfaceText(QString::fromUtf8(row.text)), row.accepted);
    }
}

// Counts "<window" in any ASCII letter case wherever it stands, even inside a comment or at the
// start of a longer name such as <windows>.
TEST(FileText, WindowTagCount)
{
    struct Row
    {
        const char *text;
        int count;
    };
    const Row rows[] = {
        {"<Window Id=\"A\"/>", 1},
        {"<Window/><!-- <windows> -->", 2},
        {"<WINDOW/><window/><WiNdOw/>", 3},
        {"<windo", 0},
        {"<<window", 1},
        // Only ASCII letters count: a dotted capital I lowers to "i" and a combining dot.
        {"<w\xC4\xB0ndow/>", 0},
        {"", 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(countWindowTags(QString::fromUtf8(row.text)), row.count);
    }
    const InterfaceFileText file = readInterfaceFileText(interfaceData("several_windows.xml"));
    EXPECT_EQ(countWindowTags(file.text), 3);
}

TEST(FileText, WindowIds)
{
    const InterfaceFileText file = readInterfaceFileText(interfaceData("several_windows.xml"));
    // The third window has no Id and repeats the one before it.
    EXPECT_EQ(
        listWindowIds(file.text),
        (QStringList{QStringLiteral("Main"), QStringLiteral("About"), QStringLiteral("About")}));
    // Only Window elements directly under Interfaces are listed, so the one nested under Other is
    // skipped. Here the Id-less first window gives an empty string in its place.
    EXPECT_EQ(listWindowIds(u"<?xml version=\"1.0\"?><Interfaces><Window/><Window Id=\"B\"/>"
                            u"<Other><Window Id=\"Nested\"/></Other></Interfaces>"),
              (QStringList{QString(), QStringLiteral("B")}));
    // A text that ends inside the Window gives an empty list rather than the Ids met so far.
    EXPECT_TRUE(listWindowIds(u"<?xml version=\"1.0\"?><Interfaces><Window Id=\"A\">").isEmpty());
}
