// The preview frame's layout, without widgets.
#include "preview/preview_frame.h"

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

using P = PreviewPiece;

// Each case is one layout input and the layout it must produce: the form size, each piece's own
// picture size, and whether there is a title bar.
struct FrameCase
{
    const char *name;
    QSize form;
    // The arrays are indexed by piece. The expected rectangles show the order: indexes 0 to 3 are
    // the top-left, top-right, bottom-left and bottom-right corners, 4 and 5 the left and right
    // edges, 6 and 7 the top and bottom edges, 8 the title bar and 9 the logo.
    std::array<QSize, kPreviewPieceCount> own;
    bool withTitleBar;
    std::array<QRect, kPreviewPieceCount> expected;
    QPoint caption;
    // The left edge's width. In the unequal case, that edge's own width of 4 gives a frameLeft of
    // 4.
    int frameLeft;
    // The title bar's bottom when there is one, so 6 + 20 = 26 in the unequal case, and 0 without
    // a title bar.
    int frameTop;
};

} // namespace

// Edges fill the space between corners. In the unequal case the right edge starts below the
// top-right corner (y 8) and ends at the bottom-right corner's top (80 - 15 = 65), giving height
// 57. The bottom edge runs from the top-left corner's width 11, and is 100 - 11 - 13 = 76 wide.
// The title bar spans from the left edge's width 4 to the right edge at 95, and the caption sits
// 34 pixels right of the logo's x of 9, at 43.
TEST(PreviewFrame, LaysPicturesAlongTheEdgesAndTheTitleBar)
{
    const FrameCase cases[] = {
        // Top edge x 15..385, left edge y 15..285, title bar y 9..41 between x 9 and 391, logo
        // at 14 1/3, 12 2/3 and the caption 34 pixels right of it, at 16 1/3.
        {"400 x 300 with the title bar",
         {400, 300},
         previewOwnSizes(),
         true,
         {{{0, 0, 15, 15},
           {385, 0, 15, 15},
           {0, 285, 15, 15},
           {385, 285, 15, 15},
           {0, 15, 9, 270},
           {391, 15, 9, 270},
           {15, 0, 370, 9},
           {15, 291, 370, 9},
           {9, 9, 382, 32},
           {14, 13, 23, 23}}},
         {48, 16},
         9,
         41},
        // Every picture a different size, so one measured by the wrong neighbour shows: the
        // bottom edge takes the top corners' widths (11 and 13), not the bottom corners'.
        {"pictures of unequal sizes",
         {100, 80},
         {{{11, 7},
           {13, 8},
           {12, 9},
           {14, 15},
           {4, 2},
           {5, 1},
           {3, 6},
           {2, 10},
           {3, 20},
           {10, 10}}},
         true,
         {{{0, 0, 11, 7},
           {87, 0, 13, 8},
           {0, 71, 12, 9},
           {86, 65, 14, 15},
           {0, 7, 4, 64},
           {95, 8, 5, 57},
           {11, 0, 76, 6},
           {11, 70, 76, 10},
           {4, 6, 91, 20},
           {9, 10, 10, 10}}},
         {43, 13},
         4,
         26},
        {"without the title bar",
         {400, 300},
         previewOwnSizes(),
         false,
         {{{0, 0, 15, 15},
           {385, 0, 15, 15},
           {0, 285, 15, 15},
           {385, 285, 15, 15},
           {0, 15, 9, 270},
           {391, 15, 9, 270},
           {15, 0, 370, 9},
           {15, 291, 370, 9},
           {},
           {}}},
         {},
         9,
         0},
    };
    // Without a title bar, the title and logo rectangles and the caption place must all be empty.
    for (const FrameCase &row : cases) {
        SCOPED_TRACE(row.name);
        const PreviewFrameLayout layout = previewFrameLayout(row.form, row.own, row.withTitleBar);
        for (int i = 0; i < kPreviewPieceCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(layout.pieces[std::size_t(i)], row.expected[std::size_t(i)]);
        }
        EXPECT_EQ(layout.titleBar, row.withTitleBar);
        EXPECT_EQ(layout.captionPlace, row.caption);
        EXPECT_EQ(layout.frameLeft(), row.frameLeft);
        EXPECT_EQ(layout.frameTop(), row.frameTop);
    }
}

// Only the two top corner pictures depend on the title bar. Every edge, the bottom corners, the
// title and the logo keep one picture either way.
TEST(PreviewFrame, OnlyTheTopCornersChangeWithTheTitleBar)
{
    for (int i = 0; i < kPreviewPieceCount; ++i) {
        SCOPED_TRACE(i);
        const auto piece = PreviewPiece(i);
        const bool differs = previewPicturePath(piece, true) != previewPicturePath(piece, false);
        EXPECT_EQ(differs, piece == P::NW || piece == P::NE);
    }
}
