// The file check: each small text holds one problem (or none) and gets exactly one diagnostic,
// at the place where the problem stands.
#include "interface_file/file_check.h"

#include "interface_file/reader.h"
#include "model/control_ids.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "test_files.h"

using namespace panecraft;

namespace {

// Every text built by windowFile starts with this line, so it passes the check's first test for
// "<?xml version"; the rows that fail that test are written without it.
const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n");

// A window of 100 by 50 dialog units, whose design surface is 94 by 32 (its frame and caption
// bar at 1.5 pixels per unit taking the rest); `body` starts on line 5.
QString
windowFile(const QString &body,
           const QString &position = QStringLiteral("<Position Width=\"100\" Height=\"50\" />"))
{
    return kDeclaration +
           QStringLiteral("<Interfaces xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                          "<Window Id=\"Main\" Version=\"1\">\n") +
           position + u'\n' + body + QStringLiteral("\n</Window>\n</Interfaces>\n");
}

// The default position, 1 to 11 across and 2 to 10 down, lies inside the 94 by 32 surface, so it
// raises nothing. A row's own position string replaces all four attributes, so passing only Left
// leaves Top, Width and Height out of the tag.
QString control(const char *type, const char *id,
                const char *position = "Left=\"1\" Top=\"2\" "
                                       "Width=\"10\" Height=\"8\"",
                const char *inner = "")
{
    // The Id goes in unescaped, so a row writes entities such as &amp; or &#10; itself and the
    // parser turns them into characters. The four values are filled in one pass, so a % inside one
    // is not read as a placeholder.
    return QStringLiteral("<Control xsi:type=\"%1\" Id=\"%2\"><Position %3 />%4</Control>")
        .arg(QLatin1StringView(type), QString::fromUtf8(id), QLatin1StringView(position),
             QLatin1StringView(inner));
}

// Line and column (1-based, UTF-16 units) of the first `marker` in `text`.
std::pair<int, int> placeOf(const QString &text, const QString &marker)
{
    const qsizetype at = text.indexOf(marker);
    // On the first line lastIndexOf finds no break and returns -1, which makes lineStart 0.
    const qsizetype lineStart = text.lastIndexOf(u'\n', at) + 1;
    return {int(text.left(at).count(u'\n')) + 1, int(at - lineStart) + 1};
}

} // namespace

// Each row is one whole file given to checkInterfaceText. A row with a fragment must give exactly
// one diagnostic, with that severity, that piece of text and the marker's place. A row without a
// fragment must give none.
TEST(FileCheck, EachProblemOnceAtItsPlace)
{
    using S = CheckSeverity;
    // Its default position keeps it on the surface, so in rows that pair it with another control
    // or a bad window, that other problem stays the only one.
    const QString button = control("ButtonControl", "B1");
    struct Row
    {
        const char *name;
        // Some rows pass one gate and fail the next. "<Window" inside a comment satisfies the
        // plain text test, yet leaves no element under Interfaces. Two xsi:type attributes on one
        // tag make the XML parse fail.
        QString text;
        QString marker; // where the diagnostic points; empty for line 1, column 1
        // Not looked at when fragment is null.
        S severity;
        const char *fragment; // nullptr: a clean file
    };
    // Edges against the 94 by 32 surface: the clean button at Left 84, Top 24, Width 10, Height 8
    // ends at exactly 94 and 32 and counts as inside. Left 86 plus Width 10 reaches 96, and Top 40
    // plus Height 8 reaches 48. Both are warned, though they still lie within the 100 by 50
    // window. Left 12.0 is clean while 12.5 warns, and Height -0 counts as no height.
    const Row rows[] = {
        {"clean, a button with its caption in the surface's corner",
         windowFile(control("ButtonControl", "B1",
                            "Left=\"84\" Top=\"24\" Width=\"10\" "
                            "Height=\"8\"",
                            "<Caption>OK &amp; go</Caption>") +
                    u'\n' + control("StaticControl", "S1")),
         {},
         S::Error,
         nullptr},
        {"not xml at all", QStringLiteral("plain words"), {}, S::Error, "no \"<?xml version\""},
        {"no Window tag",
         kDeclaration + QStringLiteral("<Interfaces />"),
         {},
         S::Error,
         "no \"<Window\""},
        {"another document element",
         kDeclaration + QStringLiteral("<Windows><Window Id=\"A\" /></Windows>"), "<Windows>",
         S::Error, "the document element is <Windows>"},
        {"no Window under Interfaces",
         kDeclaration + QStringLiteral("<Interfaces><!-- <Window --></Interfaces>"), "<Interfaces>",
         S::Error, "no <Window> under <Interfaces>"},
        {"does not parse", windowFile(QStringLiteral("<Control xsi:type=\"a\" xsi:type=\"b\" />")),
         "<Control", S::Error, "XML does not parse"},
        {"window without an Id",
         QString(windowFile(button)).replace(QStringLiteral(" Id=\"Main\""), QString()), "<Window",
         S::Error, "a window without an Id"},
        {"control Id empty", windowFile(control("ButtonControl", "")), "<Control", S::Error,
         "a control without an Id"},
        {"control Id missing", windowFile(QStringLiteral("<Control xsi:type=\"EditControl\" />")),
         "<Control", S::Error, "a control without an Id"},
        {"control Id twice", windowFile(button + u'\n' + control("EditControl", "B1")),
         "<Control xsi:type=\"EditControl\"", S::Error, "duplicate control Id \"B1\""},
        // The writer escapes what XML reserves: such an Id reads back as it was.
        {"control Id with what XML reserves",
         windowFile(control("ButtonControl", "Save&amp;Exit&lt;&gt;&quot;&apos;")),
         {},
         S::Error,
         nullptr},
        {"control Id with a line break", windowFile(control("ButtonControl", "a&#10;b")),
         "<Control", S::Error, "holds a tab or a line break"},
        {"control Id with a tab", windowFile(control("ButtonControl", "a\tb")), "<Control",
         S::Error, "control Id \"a\tb\" holds a tab or a line break"},
        {"control Id only spaces", windowFile(control("ButtonControl", "  ")), "<Control", S::Error,
         "control Id \"  \" is only white space"},

        {"xsi:type missing",
         windowFile(QStringLiteral("<Control Id=\"X\"><Position Left=\"1\" /></Control>")),
         "<Control", S::Warning, "a control without an xsi:type, kept as written"},
        // The designer keeps such a control as written and a save gives it back.
        {"xsi:type unknown", windowFile(control("SliderControl", "X")), "<Control", S::Warning,
         "unknown xsi:type \"SliderControl\", kept as written"},
        {"xsi:type nothing places", windowFile(control("ComboControl", "X")), "<Control",
         S::Warning, "unknown xsi:type \"ComboControl\""},
        // The reader rounds a fraction: only a warning.
        {"a fraction", windowFile(control("ButtonControl", "B1", "Left=\"12.5\"")), "<Position L",
         S::Warning, "Left \"12.5\" is not a whole number; it reads as 12"},
        {"a fraction of zero",
         windowFile(control("ButtonControl", "B1", "Left=\"12.0\"")),
         {},
         S::Error,
         nullptr},
        {"a word", windowFile(control("ButtonControl", "B1", "Top=\"ten\"")), "<Position T",
         S::Error, "Top \"ten\" is not a number"},
        {"beyond 16 bits once rounded",
         windowFile(control("ButtonControl", "B1", "Width=\"32767.5\"")),
         "<Position Width=\"32767.5\"", S::Error, "Width \"32767.5\" does not fit 16 bits"},
        {"beyond 16 bits", windowFile(control("ButtonControl", "B1", "Width=\"40000\"")),
         "<Position Width=\"40000\"", S::Error, "Width \"40000\" does not fit 16 bits"},
        {"window size not a number",
         windowFile(button, QStringLiteral("<Position Width=\"wide\" Height=\"50\" />")),
         "<Position Width=\"wide\"", S::Error, "Width \"wide\" is not a number"},
        {"font size not a number",
         windowFile(control("StaticControl", "S1", "Left=\"1\"",
                            "<Font><Size>big</Size><Bold>true</Bold></Font>")),
         "<Size>", S::Error, "Size \"big\" is not a number"},
        {"past the window's right edge",
         windowFile(control("EditControl", "E1", "Left=\"95\" Top=\"0\" Width=\"10\"")), "<Control",
         S::Warning,
         "outside the design surface: Left 95, Top 0, Width 10, Height 0 on a surface "
         "of 94 by 32 in a window of 100 by 50"},
        {"above the top edge", windowFile(control("EditControl", "E1", "Top=\"-1\"")), "<Control",
         S::Warning, "outside the design surface"},
        {"in the window's rectangle, under the surface",
         windowFile(control("ButtonControl", "B1",
                            "Left=\"10\" Top=\"40\" Width=\"10\" "
                            "Height=\"8\"")),
         "<Control", S::Warning, "outside the design surface"},
        {"in the window's rectangle, right of the surface",
         windowFile(control("ButtonControl", "B1",
                            "Left=\"86\" Top=\"2\" Width=\"10\" "
                            "Height=\"8\"")),
         "<Control", S::Warning, "outside the design surface"},
        {"no width, as a click with a tool places it",
         windowFile(
             control("ButtonControl", "B1", "Left=\"1\" Top=\"2\" Width=\"0\" Height=\"8\"")),
         "<Control", S::Warning, "control has no width"},
        {"no height",
         windowFile(
             control("EditControl", "E1", "Left=\"1\" Top=\"2\" Width=\"10\" Height=\"-0\"")),
         "<Control", S::Warning, "control has no height"},
        {"caption on a static, which a save keeps",
         windowFile(control("StaticControl", "S1", "Left=\"1\"", "<Caption>Name:</Caption>")),
         {},
         S::Warning,
         nullptr},
        {"a second caption, which a save drops",
         windowFile(control("RadioControl", "R1", "Left=\"1\"",
                            "<Caption>One</Caption><Caption>Two</Caption>")),
         "<Control", S::Warning, "a second Caption in this control"},
        {"columns count UTF-16 units",
         windowFile(QStringLiteral("<!-- \u00e9\U0001F600 -->") + control("FooControl", "X")),
         "<Control", S::Warning, "unknown xsi:type"},
        {"CR LF line ends",
         QString(windowFile(button + u'\n' + control("LinkControl", "B1")))
             .replace(u'\n', QStringLiteral("\r\n")),
         "<Control xsi:type=\"LinkControl\"", S::Error, "duplicate control Id"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<CheckDiagnostic> found = checkInterfaceText(row.text);
        if (!row.fragment) {
            // The streamed message is built only when the expectation fails, so front() is reached
            // only when the list is not empty.
            EXPECT_TRUE(found.empty()) << found.front().text.toStdString();
            continue;
        }
        // ASSERT leaves the whole test on a wrong count, so the rows after it do not run. The
        // message checks for an empty list before taking front().
        ASSERT_EQ(found.size(), 1u) << (found.empty() ? "" : found.front().text.toStdString());
        EXPECT_EQ(found[0].severity, row.severity);
        // Only a fragment is required, so each row pins the part of the message it is about. The
        // tab row expects the Id quoted with its tab, as it reads.
        EXPECT_TRUE(found[0].text.contains(QString::fromUtf8(row.fragment)))
            << found[0].text.toStdString();
        // Places are counted on the LF form, so a CR LF file must report the same line and column
        // as its LF twin.
        const QString plain =
            QString(row.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const auto [line, column] =
            row.marker.isEmpty() ? std::pair(1, 1) : placeOf(plain, row.marker);
        EXPECT_EQ(found[0].line, line);
        // The parser names its own column for a text that does not parse.
        if (!found[0].text.startsWith(u"XML does not parse")) {
            EXPECT_EQ(found[0].column, column);
        }
    }
}

// The text holds four problems on two lines. The first control has an unknown type and an empty
// Id; the second has a Left of "x" and two Captions.
TEST(FileCheck, ProblemsComeInTheOrderOfTheFile)
{
    // Found window by window, control by control, reported by where they stand.
    const QString text = windowFile(
        control("SliderControl", "") + u'\n' +
        control("StaticControl", "S1", "Left=\"x\"", "<Caption>c</Caption><Caption>d</Caption>"));
    const std::vector<CheckDiagnostic> found = checkInterfaceText(text);
    ASSERT_EQ(found.size(), 4u);
    // Both problems of the first control stand at its tag, and at that one place the type is
    // reported before the Id.
    EXPECT_EQ(found[0].line, 5);
    EXPECT_TRUE(found[0].text.contains(u"unknown xsi:type"));
    EXPECT_TRUE(found[1].text.contains(u"without an Id"));
    EXPECT_EQ(found[2].line, 6);
    EXPECT_LT(found[2].column, found[3].column) << "the control before its Position";
    EXPECT_EQ(found[3].severity, CheckSeverity::Error);
}

TEST(FileCheck, FilesAsTheReaderReadsThem)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("utf16.xml"));
    const QString text = windowFile(control("FooControl", "X"));
    QByteArray bytes("\xFF\xFE");
    // Appends the text's 16-bit units, two bytes each, right after the FF FE mark.
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    test::writeBytes(path, bytes);
    const std::vector<CheckDiagnostic> found = checkInterfaceFile(path);
    ASSERT_EQ(found.size(), 1u);
    // The formatted line joins the path, line, column, severity and the full message with colons.
    EXPECT_EQ(formatDiagnostic(QStringLiteral("utf16.xml"), found[0]),
              u"utf16.xml:5:1: warning: unknown xsi:type \"FooControl\", kept as written and not "
              u"editable in the designer");

    const std::vector<CheckDiagnostic> missing =
        checkInterfaceFile(folder.filePath(QStringLiteral("absent.xml")));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].line, 1);
    EXPECT_TRUE(missing[0].text.startsWith(u"cannot read"));
}

// --check holds Ids to the rule the grid and Paste hold them to, and numbers to the reader's
// rule: an Id is an error exactly when checkControlId refuses it, a number exactly when the
// reader keeps what it had.
TEST(FileCheck, ErrorsFollowTheIdRuleAndWhatTheReaderFailsOn)
{
    // The Ids cover entities for what XML reserves, surrounding spaces, empty and blank Ids, and
    // tabs or line breaks written either as character references or raw.
    for (const char *id : {"OK", "Save&amp;Exit", "&lt;&gt;&quot;&apos;", " OK ", "", "   ",
                           "a&#9;b", "a&#10;b", "a&#13;b", "a\tb"}) {
        SCOPED_TRACE(id);
        const QString text = windowFile(control("ButtonControl", id));
        const ReadWindow read = readWindowText(text, u"", 1.0f);
        ASSERT_EQ(read.controls.size(), 1u);
        // The file checks clean exactly when checkControlId, given the Id as the reader decoded
        // it, returns nothing.
        EXPECT_EQ(checkInterfaceText(text).empty(), !checkControlId(read.controls[0].id, {}));
    }
    // None of these reads as 0, so a 0 read means the reader kept what it had.
    for (const char *number : {"12", " 12 ", "+12", "12.5", "-1.5", "12.", "32767.5", "-32769",
                               "1e2", "twelve", "", "."}) {
        SCOPED_TRACE(number);
        const QString text = windowFile(control(
            "ButtonControl", "B1", QStringLiteral("Left=\"%1\"").arg(number).toUtf8().constData()));
        const ReadWindow read = readWindowText(text, u"", 1.0f);
        ASSERT_EQ(read.controls.size(), 1u);
        bool anyError = false;
        for (const CheckDiagnostic &found : checkInterfaceText(text))
            anyError = anyError || found.severity == CheckSeverity::Error;
        // Only errors count here. "12.5" warns, yet it still reads as a non-zero value, so it must
        // give no error.
        EXPECT_EQ(anyError, read.controls[0].leftUnits == 0);
    }
    // A Font's Size is all the text of its element, however the file splits it.
    for (const char *size : {"10", "1<![CDATA[0]]>", "9<![CDATA[9999]]>", "<![CDATA[x]]>12",
                             "1<!-- -->2", "<![CDATA[]]>"}) {
        SCOPED_TRACE(size);
        const QString text = windowFile(
            control("StaticControl", "S1", "Left=\"1\"",
                    QStringLiteral("<Font><Size>%1</Size></Font>").arg(size).toUtf8().constData()));
        const ReadWindow read = readWindowText(text, u"", 1.0f);
        ASSERT_EQ(read.controls.size(), 1u);
        // The Font is kept even when its Size is refused, so hasSize is what tells a read size
        // from a refused one.
        ASSERT_TRUE(read.controls[0].font.has_value());
        EXPECT_EQ(checkInterfaceText(text).empty(), read.controls[0].font->hasSize);
    }
}
