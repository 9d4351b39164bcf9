// Which controls the preview shows, where they land and how they are kept off the frame's
// bottom and right edges, without widgets.
#include "preview/preview_controls.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace panecraft;

namespace {

using enum ControlType;

// The moves as a control once made them: one pixel per step while the rectangles overlap
// (counted in 64 bits here, so the reference itself cannot wrap).
bool referenceOverlap(std::int64_t ax, std::int64_t ay, std::int64_t aw, std::int64_t ah,
                      const PreviewRect &b)
{
    return ax < b.left + std::int64_t(b.width) && ax + aw > b.left &&
           ay < b.top + std::int64_t(b.height) && ay + ah > b.top;
}

PreviewRect referenceMoves(const PreviewRect &start, const PreviewRect &bottom,
                           const PreviewRect &right)
{
    std::int64_t x = start.left;
    std::int64_t y = start.top;
    while (referenceOverlap(x, y, start.width, start.height, bottom))
        --y;
    while (referenceOverlap(x, y, start.width, start.height, right))
        --x;
    return {int(x), int(y), start.width, start.height};
}

// The 400 x 300 preview's frame.
const PreviewFrameLayout &frame400x300()
{
    static const PreviewFrameLayout frame = previewFrameLayout({400, 300}, previewOwnSizes(), true);
    return frame;
}

} // namespace

TEST(PreviewControls, RectsOverlapOnlyWhenTheyShareAPixel)
{
    const PreviewRect edge{100, 200, 50, 10}; // x 100..149, y 200..209
    struct Row
    {
        const char *name;
        PreviewRect rect;
        bool overlaps;
    } rows[] = {
        {"across the top", {120, 195, 10, 10}, true},
        {"inside", {110, 202, 5, 5}, true},
        {"around it", {90, 190, 80, 40}, true},
        {"touching above", {120, 190, 10, 10}, false},
        {"touching below", {120, 210, 10, 10}, false},
        {"touching left", {90, 200, 10, 10}, false},
        {"touching right", {150, 200, 10, 10}, false},
        {"one pixel in on the right", {149, 209, 10, 10}, true},
        // The four comparisons alone decide: a line inside the edge still crosses it.
        {"no width, inside", {120, 195, 0, 10}, true},
        {"no height, on the edge's top row", {120, 200, 10, 0}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rectsOverlap(row.rect, edge), row.overlaps);
        EXPECT_EQ(rectsOverlap(edge, row.rect), row.overlaps);
    }
}

TEST(PreviewControls, OneStepMovesMatchThePixelLoop)
{
    const PreviewFrameLayout &frame = frame400x300();
    const PreviewRect bottom = toPreviewRect(frame.piece(PreviewPiece::S)); // y 291..299
    const PreviewRect right = toPreviewRect(frame.piece(PreviewPiece::E));  // x 391..399
    struct Row
    {
        const char *name;
        PreviewRect start;
        PreviewRect expected;
    } rows[] = {
        {"bottom at 295 goes up to 291", {29, 272, 75, 23}, {29, 268, 75, 23}},
        {"bottom at 291 stays", {29, 268, 75, 23}, {29, 268, 75, 23}},
        {"top below the edge stays", {29, 300, 75, 23}, {29, 300, 75, 23}},
        {"top on the edge's last row goes up", {29, 299, 75, 23}, {29, 268, 75, 23}},
        {"beside the bottom edge, under a corner", {0, 280, 15, 30}, {0, 280, 15, 30}},
        {"across the right edge goes left", {350, 100, 60, 20}, {331, 100, 60, 20}},
        {"right side at 391 stays", {331, 100, 60, 20}, {331, 100, 60, 20}},
        {"across both: up first, then left", {380, 280, 40, 30}, {351, 261, 40, 30}},
        {"taller than the window", {50, 60, 20, 1000}, {50, -709, 20, 1000}},
        {"wider than the window", {50, 60, 1000, 20}, {-609, 60, 1000, 20}},
        // Past a 16-bit top: the pixel loop in 16 bits would overflow here.
        {"near the 16-bit limit", {29, 32760, 75, 40000}, {29, 32760, 75, 40000}},
        {"huge and across the edge", {29, 100, 75, 40000}, {29, -39709, 75, 40000}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const PreviewRect moved = moveLeftOutOf(moveUpOutOf(row.start, bottom), right);
        EXPECT_EQ(moved, referenceMoves(row.start, bottom, right));
        EXPECT_EQ(moved, row.expected);
    }
}

TEST(PreviewControls, ShiftedIntoTheFrameInKindOrder)
{
    const std::vector<PreviewItem> design = {
        {Radio, 1, {10, 10, 80, 17}, QStringLiteral("Radio 1")},
        {Button, 2, {100, 10, 75, 23}, QStringLiteral("Button 2")},
        {ListView, 1, {10, 50, 145, 33}, QString()},
        {Button, 1, {20, 10, 75, 23}, QStringLiteral("Button 1")},
        {Edit, 1, {10, 40, 84, 0}, QStringLiteral("EditControl")},
        {Progress, 1, {10, 90, 145, 17}, QString()},
        {Static, 1, {30, 60, 200, 50}, QStringLiteral("Name:")},
        {CheckBox, 1, {10, 120, 86, 13}, QStringLiteral("CheckBox 1")},
        {ListBox, 1, {200, 100, 90, 60}, QString()},
        {DateTime, 1, {10, 150, 137, 17}, QString()},
        {Link, 1, {10, 170, 137, 17}, QStringLiteral("Link 1")},
        {Image, 1, {10, 190, 129, 33}, QString()},
    };
    // A static and a link take the size of their caption, whatever their size on the design
    // surface.
    const auto fit = [](const PreviewItem &item) { return QSize(6 * item.text.size(), 13); };
    const std::vector<PreviewItem> shown = layoutPreviewControls(design, frame400x300(), fit);

    struct Expected
    {
        ControlType type;
        int index;
        PreviewRect rect;
    } expected[] = {
        {Button, 1, {29, 51, 75, 23}},
        {Button, 2, {109, 51, 75, 23}},
        {Edit, 1, {19, 81, 84, 20}}, // a height of 0 becomes 20
        {ListBox, 1, {209, 141, 90, 60}},
        {CheckBox, 1, {19, 161, 86, 13}},
        {Static, 1, {39, 101, 30, 13}},
        {Radio, 1, {19, 51, 80, 17}},
        // The kinds the drawn controls added come after, in their own order.
        {DateTime, 1, {19, 191, 137, 17}},
        {Link, 1, {19, 211, 36, 13}},
        {ListView, 1, {19, 91, 145, 33}},
        {Progress, 1, {19, 131, 145, 17}},
        {Image, 1, {19, 231, 129, 33}},
    };
    ASSERT_EQ(shown.size(), std::size(expected));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].type, expected[i].type);
        EXPECT_EQ(shown[i].elementIndex, expected[i].index);
        EXPECT_EQ(shown[i].rect, expected[i].rect);
    }
    EXPECT_EQ(shown[0].text, u"Button 1");
    EXPECT_EQ(shown[2].text, u"EditControl");
}

TEST(PreviewControls, StaticIsPushedWithItsFittedSize)
{
    // Its design size would reach far past the bottom edge; its caption's size does not.
    const std::vector<PreviewItem> design = {
        {Static, 1, {30, 200, 50, 100}, QStringLiteral("Name:")},
        {Static, 2, {30, 245, 10, 5}, QStringLiteral("Name:")},
    };
    const auto fit = [](const PreviewItem &) { return QSize(30, 13); };
    const std::vector<PreviewItem> shown = layoutPreviewControls(design, frame400x300(), fit);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].rect, (PreviewRect{39, 241, 30, 13}));
    EXPECT_EQ(shown[1].rect, (PreviewRect{39, 278, 30, 13})); // 286 + 13 > 291: up to 278
}

TEST(PreviewControls, ListViewAndProgressAloneAreShownAtTheirDesignRectangles)
{
    const std::vector<PreviewItem> design = {
        {ListView, 1, {10, 10, 145, 33}, QString()},
        {Progress, 1, {10, 50, 145, 17}, QString()},
        {Combo, 1, {10, 80, 90, 21}, QString()}, // nothing places one; it is not shown
    };
    const std::vector<PreviewItem> shown = layoutPreviewControls(design, frame400x300(), {});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].rect, (PreviewRect{19, 51, 145, 33}));
    EXPECT_EQ(shown[1].rect, (PreviewRect{19, 91, 145, 17}));
}
