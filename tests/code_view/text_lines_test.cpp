// The code view's text as lines: line ends, the block of lines a change replaces, and the
// Control elements' lines.
#include "code_view/text_lines.h"

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

TEST(TextLines, LineEndsBecomeOneLfEach)
{
    // Each of CRLF, CR and LF becomes one LF, so "\n\r\n" is two line ends and leaves one empty
    // line between c and d.
    EXPECT_EQ(viewLineEnds(u"a\r\nb\rc\n\r\nd"), u"a\nb\nc\n\nd");
}

// Applying the block gives the new text, and the block is whole lines of both texts.
TEST(TextLines, TheBlockIsTheSmallestRunOfWholeLines)
{
    struct Row
    {
        const char *name;
        QString before;
        QString after;
        int from;
        int removed;
    };
    // from and removed are character offsets into before: in the first row "a\n" is kept, so from
    // is 2 and removed covers "bb\n", 3 characters; a last line without a line end is itself
    // replaced, "b" by "b\nc"; a repeated line counts as inserted after the common lines, at 4.
    const Row rows[] = {
        {"a middle line changes", u"a\nbb\nc"_qs, u"a\nbX\nc"_qs, 2, 3},
        {"a line comes in", u"a\nb\nc"_qs, u"a\nb\nx\nc"_qs, 4, 0},
        {"a line goes", u"a\nb\nx\nc"_qs, u"a\nb\nc"_qs, 4, 2},
        {"the last line, without a line end", u"a\nb"_qs, u"a\nc"_qs, 2, 1},
        {"a line added at the end", u"a\nb"_qs, u"a\nb\nc"_qs, 2, 1},
        {"the first line", u"ab\nc"_qs, u"xb\nc"_qs, 0, 3},
        {"a repeated line inserted", u"x\nx\n"_qs, u"x\nx\nx\n"_qs, 4, 0},
        {"everything", u"abc"_qs, u"xyz"_qs, 0, 3},
        {"from nothing", QString(), u"a\n"_qs, 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<LineBlockEdit> edit = lineBlockEdit(row.before, row.after);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->from, row.from);
        EXPECT_EQ(edit->removed, row.removed);
        QString applied = row.before;
        applied.replace(edit->from, edit->removed, edit->inserted);
        EXPECT_EQ(applied, row.after);
        // Both ends of the removed run fall on line starts of the old text.
        EXPECT_TRUE(edit->from == 0 || row.before[edit->from - 1] == u'\n');
        const int end = edit->from + edit->removed;
        EXPECT_TRUE(end == row.before.size() || row.before[end - 1] == u'\n');
    }
    // Equal texts give no edit at all.
    EXPECT_FALSE(lineBlockEdit(u"same\n", u"same\n"));
}

// Applied one after the other, the single-line edits give the new text; only differing
// lines are touched, and a change of the number of lines stays one edit.
TEST(TextLines, AnEditKeepingTheLineCountSplitsIntoItsChangedLines)
{
    struct Row
    {
        const char *name;
        QString before;
        QString after;
        std::size_t edits;
    };
    // Changing b to an empty line is one edit, as only that line differs; "a line more" changes
    // the count, so its block stays whole.
    const Row rows[] = {
        {"two lines of four", u"a\nb\nc\nd"_qs, u"a\nX\nc\nY"_qs, 2},
        {"every line, the last without a line end", u"a\nb"_qs, u"x\ny"_qs, 2},
        {"a line to an empty one", u"a\nb\nc\n"_qs, u"a\n\nc\n"_qs, 1},
        {"a line more", u"a\nb\n"_qs, u"a\nX\nY\n"_qs, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<LineBlockEdit> edits =
            splitByLines(row.before, *lineBlockEdit(row.before, row.after));
        EXPECT_EQ(edits.size(), row.edits);
        QString applied = row.before;
        // The edits are applied in the order returned.
        for (const LineBlockEdit &edit : edits)
            applied.replace(edit.from, edit.removed, edit.inserted);
        EXPECT_EQ(applied, row.after);
    }
}

TEST(TextLines, ControlElementsAndTheLineLookup)
{
    const QString text = u"<Interfaces>\n"
                         "\t\t<Controls>\n"
                         "\t\t\t<Control xsi:type=\"ButtonControl\" Id=\"a\">\n" // 2
                         "\t\t\t\t<Position Top=\"1\" />\n"
                         "\t\t\t</Control>\n"        // 4
                         "\t\t\t<Controls-like />\n" // 5: not one
                         "\t\t\t<Control>\n"         // 6
                         "\t\t\t</Control>\n"        // 7
                         "\t\t</Controls>\n"_qs;
    const std::vector<ElementLines> elements = controlElementLines(text);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].first, 2);
    EXPECT_EQ(elements[0].last, 4);
    EXPECT_EQ(elements[1].first, 6);
    EXPECT_EQ(elements[1].last, 7);
    // Pairs of line and expected element index: start and end tag lines belong to their element,
    // while lines outside every element, and 99 past the end, give -1.
    const std::pair<int, int> lookups[] = {{0, -1}, {2, 0}, {3, 0},  {4, 0},  {5, -1},
                                           {6, 1},  {7, 1}, {8, -1}, {99, -1}};
    for (const auto &[line, element] : lookups) {
        SCOPED_TRACE(line);
        EXPECT_EQ(elementAtLine(elements, line), element);
    }
}

} // namespace
