// The lines a design window shows about what its file holds beyond the design.
#include "interface_file/kept_summary.h"
#include "interface_file/reader.h"

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

// Wraps the given content in a minimal Interfaces document that declares the xsi prefix, so the
// cases' xsi:type attributes bind. The Window always has Id W and a 10 by 10 Position ahead of the
// content, so every case finds a window with nothing kept in its Position.
QString summaryWindowWith(const QString &inside)
{
    return QStringLiteral("<?xml version=\"1.0\"?><Interfaces "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                          "<Window Id=\"W\"><Position Width=\"10\" Height=\"10\" />") +
           inside + QStringLiteral("</Window></Interfaces>");
}

// One row of the table: the text placed after the Window's Position, the renames passed to
// summariseKept, the exact lines expected, and details that need only be present.
struct SummaryCase
{
    const char *name;
    const char *inside; // the Window's content after its Position
    std::vector<IdRename> renames;
    QStringList lines;
    QStringList details; // each must be among the details
};

} // namespace

// Each case reads its window at 1.5 pixels per unit with an empty wanted Id. The lines are
// compared exactly, while details are only checked for membership, so extra details never fail a
// case.
TEST(KeptSummary, SaysWhatIsKeptAndWhatWasRenamed)
{
    // The cases show the rules: a comment and kinds the designer places give no line; repeated
    // kinds are counted as "ComboControl × 2"; attributes alone are only counted, "1 attribute".
    // Five renames fit in the line whole, while six kept names or six renames show four and then
    // "and 2 more".
    const std::vector<SummaryCase> cases = {
        {"nothing beyond the design",
         "<Controls><Control xsi:type=\"ButtonControl\" Id=\"OK\"><Position Left=\"1\" Top=\"1\" "
         "Width=\"5\" Height=\"5\" /><Caption>OK</Caption></Control><!-- a note --></Controls>",
         {},
         {},
         {}},
        {"kinds it cannot place, counted, and an element of the window",
         "<TitleBar><Caption>x</Caption></TitleBar><Controls>"
         "<Control xsi:type=\"ComboControl\" Id=\"C1\" /><Control xsi:type=\"ComboControl\" />"
         "<Control Id=\"T\" /></Controls>",
         {},
         {QStringLiteral("Kept as written, not editable here: ComboControl × 2, Control without "
                         "a type, TitleBar")},
         {QStringLiteral("Control C1 (ComboControl)"),
          QStringLiteral("Control without an Id (ComboControl)"),
          QStringLiteral("Control T (without a type)"),
          QStringLiteral("Element TitleBar in the window")}},
        {"elements and attributes of a control",
         "<Controls><Control xsi:type=\"ButtonControl\" Id=\"B\" Tab=\"2\"><Position Left=\"1\" "
         "Top=\"1\" Width=\"5\" Height=\"5\" Anchor=\"left\" /><Tip>hi</Tip><Font><Size>9</Size>"
         "<Face>Arial</Face></Font></Control></Controls>",
         {},
         {QStringLiteral("Kept as written, not editable here: Tip, Face")},
         {QStringLiteral("Element Tip in control B"),
          QStringLiteral("Element Face in the Font of control B"),
          QStringLiteral("Attribute Tab of control B"),
          QStringLiteral("Attribute Anchor of the Position of control B")}},
        {"attributes alone",
         "<Controls><Control xsi:type=\"ButtonControl\" Id=\"B\" Tab=\"2\"><Position Left=\"1\" "
         "Top=\"1\" Width=\"5\" Height=\"5\" /></Control></Controls>",
         {},
         {QStringLiteral("Kept as written, not editable here: 1 attribute")},
         {QStringLiteral("Attribute Tab of control B")}},
        {"five renames, all in the line",
         "",
         {{"OK", "Button3"}, {"OK", "Button4"}, {"A", "Edit1"}, {"A", "Edit2"}, {"A", "Edit3"}},
         {QStringLiteral("Renamed on reading: OK → Button3, OK → Button4, A → Edit1, A → Edit2, "
                         "A → Edit3")},
         {QStringLiteral("Renamed on reading: A → Edit3")}},
        {"six renames and six kept names, each line shortened",
         "<A/><B/><C/><D/><E/><F/>",
         {{"a", "b1"}, {"c", "d1"}, {"e", "f1"}, {"g", "h1"}, {"i", "j1"}, {"k", "l1"}},
         {QStringLiteral("Kept as written, not editable here: A, B, C, D, and 2 more"),
          QStringLiteral("Renamed on reading: a → b1, c → d1, e → f1, g → h1, and 2 more")},
         {QStringLiteral("Element F in the window"), QStringLiteral("Renamed on reading: k → l1")}},
    };
    for (const SummaryCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadWindow read =
            readWindowText(summaryWindowWith(QString::fromUtf8(c.inside)), u"", 1.5f);
        // ASSERT returns from the whole test, so a window not found also ends every case after
        // this one.
        ASSERT_TRUE(read.found);
        // The same renames list also gives details of its own, as the rename cases show with
        // "Renamed on reading: A → Edit3".
        const KeptSummary summary = summariseKept(read, c.renames);
        EXPECT_EQ(summary.lines, c.lines);
        // empty() must be true exactly when no line is expected, whatever the details hold.
        EXPECT_EQ(summary.empty(), c.lines.isEmpty());
        for (const QString &detail : c.details)
            EXPECT_TRUE(summary.details.contains(detail)) << detail.toStdString();
    }
}

// A hand-written file with a little of everything: kinds it cannot place, elements of the
// window, of its Controls, of a control and of a control's Font.
TEST(KeptSummary, HandWrittenFile)
{
    // The fixture is read from disk at 1.5; a file error stops the test before any summary is
    // built.
    const ReadWindowFile file = readWindowFile(
        QStringLiteral(PANECRAFT_TEST_DATA "/interface/kept_content.xml"), u"", 1.5f);
    ASSERT_FALSE(file.fileError.has_value());
    const KeptSummary summary = summariseKept(file.window, {});
    ASSERT_EQ(summary.lines.size(), 1);
    // Ten kept items in all: the first four are named and the rest are counted as "and 6 more",
    // the same shortening as the six-name case.
    EXPECT_EQ(summary.lines[0], QStringLiteral("Kept as written, not editable here: ComboControl, "
                                               "Control without a type, TitleBar, Footer, and 6 "
                                               "more"));
    // Details reach every level the file uses: the window, a control, the Font of a control and
    // the Position of a control, for both elements and attributes.
    for (const char *detail :
         {"Control Choice (ComboControl)", "Control NoType (without a type)",
          "Element SliderControl in the window", "Element Tooltip in control OK",
          "Element Italic in the Font of control OK",
          "Attribute Anchor of the Position of control OK", "Attribute Theme of the window"})
        EXPECT_TRUE(summary.details.contains(QString::fromUtf8(detail))) << detail;
}

// keptElementName gives the name of a leading start tag, skipping spaces and keeping a prefix such
// as x:. A comment, a processing instruction, plain text or a lone "<" gives an empty name.
TEST(KeptSummary, ElementNameOfKeptText)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"<TitleBar a=\"1\">x</TitleBar>", "TitleBar"},
        {"  <Icon/>", "Icon"},
        {"<x:Extra>", "x:Extra"},
        {"<!-- note -->", ""},
        {"<?pi data?>", ""},
        {"plain text", ""},
        {"<", ""},
    };
    for (const auto &[xml, name] : cases)
        EXPECT_EQ(keptElementName(xml), name) << xml.toStdString();
}
