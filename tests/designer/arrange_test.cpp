// Arranging selected controls without widgets: one table of three controls per command.
#include "designer/arrange.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace panecraft;

namespace {

// The primary (index 0) and two others, none aligned, none the same size.
const std::vector<QRect> kThree{{40, 30, 60, 20}, {10, 80, 30, 10}, {120, 50, 50, 40}};
// Every case uses this surface; its edges are 0 and 300 across, 0 and 200 down.
const QSize kSurface(300, 200);

} // namespace

TEST(Arrange, ThreeControlsFollowThePrimary)
{
    struct Case
    {
        const char *name;
        ArrangeKind kind;
        std::vector<QRect> expected;
    };
    // The primary stays and the others align to it: for rights its right edge is 40 + 60 = 100, so
    // the 30-wide control goes to 70 and the 50-wide one to 50; for middles its middle is 30 + 10
    // = 40, giving tops 35 and 20.
    const Case cases[] = {
        {"lefts", ArrangeKind::AlignLefts, {{40, 30, 60, 20}, {40, 80, 30, 10}, {40, 50, 50, 40}}},
        {"rights",
         ArrangeKind::AlignRights,
         {{40, 30, 60, 20}, {70, 80, 30, 10}, {50, 50, 50, 40}}},
        {"tops", ArrangeKind::AlignTops, {{40, 30, 60, 20}, {10, 30, 30, 10}, {120, 30, 50, 40}}},
        {"bottoms",
         ArrangeKind::AlignBottoms,
         {{40, 30, 60, 20}, {10, 40, 30, 10}, {120, 10, 50, 40}}},
        {"centres",
         ArrangeKind::AlignCentres,
         {{40, 30, 60, 20}, {55, 80, 30, 10}, {45, 50, 50, 40}}},
        {"middles",
         ArrangeKind::AlignMiddles,
         {{40, 30, 60, 20}, {10, 35, 30, 10}, {120, 20, 50, 40}}},
        {"same width",
         ArrangeKind::SameWidth,
         {{40, 30, 60, 20}, {10, 80, 60, 10}, {120, 50, 60, 40}}},
        {"same height",
         ArrangeKind::SameHeight,
         {{40, 30, 60, 20}, {10, 80, 30, 20}, {120, 50, 50, 20}}},
        {"same size",
         ArrangeKind::SameSize,
         {{40, 30, 60, 20}, {10, 80, 60, 20}, {120, 50, 60, 20}}},
        // Across: lefts 10, 40, 120; the outer two stay, the middle one gets equal gaps:
        // from 40 (right of the first) to 120 there are 80 pixels, 60 wide: gaps of 10.
        {"across",
         ArrangeKind::SpaceAcross,
         {{50, 30, 60, 20}, {10, 80, 30, 10}, {120, 50, 50, 40}}},
        // Down: tops 30, 50, 80; from 50 (below the first) to 80 there are 30 pixels, 40 high:
        // gaps of -5.
        {"down", ArrangeKind::SpaceDown, {{40, 30, 60, 20}, {10, 80, 30, 10}, {120, 45, 50, 40}}},
        // The block 10..170 x 30..90 (160 x 60) into the middle of 300 x 200: moved by (60, 40).
        {"centre",
         ArrangeKind::CentreInWindow,
         {{100, 70, 60, 20}, {70, 120, 30, 10}, {180, 90, 50, 40}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The third argument is the primary's index in the list.
        EXPECT_EQ(arrangeRects(c.kind, kThree, 0, kSurface), c.expected);
    }
}

TEST(Arrange, SpacingLeavesFewerThanThreeAlone)
{
    // Two rects cannot be spaced, so they come back unchanged; no rects give none.
    const std::vector<QRect> two{{0, 0, 10, 10}, {50, 0, 10, 10}};
    EXPECT_EQ(arrangeRects(ArrangeKind::SpaceAcross, two, 0, kSurface), two);
    EXPECT_TRUE(arrangeRects(ArrangeKind::AlignLefts, {}, 0, kSurface).empty());
}

TEST(Arrange, NudgesKeepControlsOnTheSurface)
{
    struct Case
    {
        const char *name;
        QRect from;
        NudgeKey key;
        int step;
        bool resize;
        QRect expected;
    };
    // Nudges stop at the edges: at 265 a 30-wide control goes right only to 270, ending at 300;
    // one already past the left edge does not jump back when moved further left; a width never
    // falls below 1.
    const Case cases[] = {
        {"right by a grid step", {20, 20, 30, 10}, NudgeKey::Right, 10, false, {30, 20, 30, 10}},
        {"up by a pixel", {20, 20, 30, 10}, NudgeKey::Up, 1, false, {20, 19, 30, 10}},
        {"stops at the left edge", {5, 20, 30, 10}, NudgeKey::Left, 10, false, {0, 20, 30, 10}},
        {"stops at the right edge",
         {265, 20, 30, 10},
         NudgeKey::Right,
         10,
         false,
         {270, 20, 30, 10}},
        {"already outside: no jump", {-8, 20, 30, 10}, NudgeKey::Left, 10, false, {-8, 20, 30, 10}},
        {"wider", {20, 20, 30, 10}, NudgeKey::Right, 10, true, {20, 20, 40, 10}},
        {"never below a pixel", {20, 20, 5, 10}, NudgeKey::Left, 10, true, {20, 20, 1, 10}},
        {"shorter", {20, 20, 30, 10}, NudgeKey::Up, 1, true, {20, 20, 30, 9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nudgedRect(c.from, c.key, c.step, c.resize, kSurface), c.expected);
    }
    // keptInside moves a rect wholly back: a right edge of 330 brings the left to 250 and a top of
    // -5 becomes 0; a rect wider than the surface is cut to the surface's width.
    EXPECT_EQ(keptInside({280, -5, 50, 10}, kSurface), QRect(250, 0, 50, 10));
    EXPECT_EQ(keptInside({0, 0, 500, 10}, kSurface), QRect(0, 0, 300, 10));
}

TEST(Arrange, ASelectionMovesAsOneAndKeepsItsGaps)
{
    // Two controls 100 pixels apart across and 30 down; the surface is 300 x 200.
    const auto pair = [](int left, int top) {
        return std::vector<QRect>{{left, top, 30, 10}, {left + 100, top + 30, 40, 20}};
    };
    struct Case
    {
        const char *name;
        std::vector<QRect> from;
        NudgeKey key;
        int step;
        QPoint moved; // what every control of the selection moves by
    };
    // The whole selection moves by the room the control nearest that edge has: at 157 the second
    // control spans 257 to 297, so 3 of the step of 10 remain; at 148 going down it ends at 198,
    // leaving 2.
    const Case cases[] = {
        {"at the left edge: stays", pair(0, 50), NudgeKey::Left, 10, {0, 0}},
        {"near the left edge: stops there", pair(4, 50), NudgeKey::Left, 10, {-4, 0}},
        {"by a pixel at the left edge", pair(0, 50), NudgeKey::Left, 1, {0, 0}},
        {"by a pixel near the left edge", pair(4, 50), NudgeKey::Left, 1, {-1, 0}},
        {"at the top edge: stays", pair(50, 0), NudgeKey::Up, 10, {0, 0}},
        {"near the top edge: stops there", pair(50, 6), NudgeKey::Up, 10, {0, -6}},
        {"at the right edge: stays", pair(160, 50), NudgeKey::Right, 10, {0, 0}},
        {"near the right edge: stops there", pair(157, 50), NudgeKey::Right, 10, {3, 0}},
        {"at the bottom edge: stays", pair(50, 150), NudgeKey::Down, 10, {0, 0}},
        {"near the bottom edge: stops there", pair(50, 148), NudgeKey::Down, 10, {0, 2}},
        {"room enough: the whole step", pair(50, 50), NudgeKey::Right, 10, {10, 0}},
        {"already past the left edge: no jump", pair(-8, 50), NudgeKey::Left, 10, {0, 0}},
        {"already past the left edge: moves back in", pair(-8, 50), NudgeKey::Right, 10, {10, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QRect> expected = c.from;
        for (QRect &r : expected)
            r.translate(c.moved);
        EXPECT_EQ(nudgedRects(c.from, c.key, c.step, false, kSurface), expected);
    }
    // A resize sizes each control on its own: the one at the edge stays as wide as it was.
    EXPECT_EQ(
        nudgedRects({{20, 20, 30, 10}, {260, 20, 40, 10}}, NudgeKey::Right, 10, true, kSurface),
        (std::vector<QRect>{{20, 20, 40, 10}, {260, 20, 40, 10}}));
    EXPECT_EQ(outerBox({{20, 20, 0, 10}, {40, 5, 10, 10}}), QRect(20, 5, 30, 25))
        << "a control of no width counts with its left edge";
}

TEST(Arrange, ZOrderMovesTheSelectedKeepingTheirOrder)
{
    using V = std::vector<std::size_t>;
    // The listed positions go to the end, or the start, in their existing order, 1 before 3,
    // whatever order they are given in; the others keep their order.
    EXPECT_EQ(orderToFront(5, {3, 1}), (V{0, 2, 4, 1, 3}));
    EXPECT_EQ(orderToBack(5, {3, 1}), (V{1, 3, 0, 2, 4}));
    EXPECT_EQ(orderToFront(3, {7}), (V{0, 1, 2})) << "a position past the end is ignored";
}

TEST(Arrange, APastedBlockLandsWhollyOnTheSurface)
{
    // A block of 100 x 40 copied at (50, 60), pasted on the 300 x 200 surface.
    const QRect block(50, 60, 100, 40);
    struct Case
    {
        const char *name;
        std::optional<QPoint> pointer;
        QSize surface;
        QPoint topLeft; // where the block's corner lands
        bool fits;
    };
    // The block keeps its size and lands at the pointer, pushed back where its far edges would
    // cross: at pointer 250 its right would be 350, so it lands at 300 - 100 = 200. Without a
    // pointer it moves a grid step to (60, 70), cut back to (55, 65) on a 155 x 105 surface; a
    // block larger than the surface goes to (0, 0) and does not fit.
    const Case cases[] = {
        {"pointer inside, room enough", QPoint(120, 90), kSurface, {120, 90}, true},
        {"block just fits at the pointer", QPoint(200, 160), kSurface, {200, 160}, true},
        {"near the right edge", QPoint(250, 90), kSurface, {200, 90}, true},
        {"near the bottom edge", QPoint(120, 190), kSurface, {120, 160}, true},
        {"near the lower right corner", QPoint(299, 199), kSurface, {200, 160}, true},
        {"left of and above the surface", QPoint(-30, -5), kSurface, {0, 0}, true},
        {"far outside", QPoint(5000, -5000), kSurface, {200, 0}, true},
        {"no pointer: a grid step on", std::nullopt, kSurface, {60, 70}, true},
        {"no pointer, the step would cross the edge",
         std::nullopt,
         QSize(155, 105),
         {55, 65},
         true},
        {"as large as the surface", QPoint(40, 40), QSize(100, 40), {0, 0}, true},
        {"wider than the surface", QPoint(40, 40), QSize(99, 200), {0, 0}, false},
        {"higher than the surface", std::nullopt, QSize(300, 39), {0, 0}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The offset is added to the block's corner; 10 is the grid step.
        const PastePlace place = pastePlace(block, c.pointer, 10, c.surface);
        EXPECT_EQ(block.topLeft() + place.offset, c.topLeft);
        EXPECT_EQ(place.fits, c.fits);
    }
}
