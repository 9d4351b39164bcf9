// Moving between child windows as data: the Window menu's list, Ctrl+Tab's order, revealing.
#include "shell/window_navigation.h"

#include <gtest/gtest.h>

using namespace panecraft;

// Checks the plain functions behind moving between child windows: the Window menu's captions and
// check mark, the Ctrl+Tab step, and the offset that scrolls a window into view. Each test passes
// in values and compares the results, so no widgets are made.
TEST(WindowNavigation, MenuListsWindowsInOrderWithTheActiveOneChecked)
{
    QStringList titles;
    // Eleven titles, so the list goes past the nine entries that get a digit key.
    for (int i = 1; i <= 11; ++i)
        titles << QStringLiteral("Window %1").arg(i);
    // A title with an ampersand, which must come out doubled so that Qt shows the character
    // instead of underlining the next letter.
    titles[2] = QStringLiteral("Save & Quit");
    // Index 1 is the active window, so only the second entry may be checked.
    const std::vector<WindowMenuEntry> entries = windowMenuEntries(titles, 1);
    ASSERT_EQ(entries.size(), 11u);
    EXPECT_EQ(entries[0].text, u"&1 Window 1");
    EXPECT_EQ(entries[2].text, u"&3 Save && Quit") << "an & in a title is no mnemonic";
    EXPECT_EQ(entries[8].text, u"&9 Window 9");
    EXPECT_EQ(entries[9].text, u"10 Window 10") << "only the first nine have a digit key";
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].checked, i == 1) << i;
    // An empty list gives no entries, and an active index of -1 leaves every entry unchecked.
    EXPECT_TRUE(windowMenuEntries({}, -1).empty());
    EXPECT_FALSE(windowMenuEntries({QStringLiteral("XML Code")}, -1)[0].checked);
}

TEST(WindowNavigation, CyclingWrapsAtBothEnds)
{
    struct Row
    {
        int count, current;
        bool forward;
        int expected;
    };
    // The columns are window count, current index, direction and expected index. {3, 2, true, 0}
    // steps past the last of three windows back to the first. A current of -1 starts from one end
    // or the other. No windows give -1.
    const Row rows[] = {
        {3, 0, true, 1},   {3, 2, true, 0},    {3, 0, false, 2}, {3, 1, false, 0},
        {1, 0, true, 0},   {1, 0, false, 0},   {3, -1, true, 0}, {3, -1, false, 2},
        {0, -1, true, -1}, {0, -1, false, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.count << " " << row.current << " " << row.forward);
        EXPECT_EQ(cycledWindowIndex(row.count, row.current, row.forward), row.expected);
    }
}

TEST(WindowNavigation, RevealMovesAsLittleAsItCan)
{
    // The visible area, 400 by 300, that each target is moved into.
    const QRect area(0, 0, 400, 300);
    struct Row
    {
        const char *name;
        QRect target;
        QPoint expected;
    };
    // The expected value is the shift to add to the target. Past the right, 380 + 50 = 430
    // overruns 400 by 30, which gives -30. A target larger than the area lines up its left or top
    // edge instead: a target spanning 100..600 moves by -100, and a top of -50 moves by +50.
    const Row rows[] = {
        {"inside", {10, 10, 50, 20}, {0, 0}},
        {"touching the far edges", {350, 280, 50, 20}, {0, 0}},
        {"past the right", {380, 10, 50, 20}, {-30, 0}},
        {"past the bottom", {10, 290, 50, 20}, {0, -10}},
        {"before the left and top", {-40, -5, 50, 20}, {40, 5}},
        {"wider than the area", {100, 10, 500, 20}, {-100, 0}},
        {"taller than the area, above", {10, -50, 20, 400}, {0, 50}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(revealOffset(row.target, area), row.expected);
    }
}
