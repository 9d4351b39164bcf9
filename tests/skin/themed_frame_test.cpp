// The skin frame's layout and artwork, without widgets.
#include "skin/themed_frame.h"

#include <QImageReader>

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

// One layout case: the form's size, each piece's own artwork size, and the rectangle where each
// piece is expected.
struct FrameCase
{
    const char *name;
    QSize form;
    std::array<QSize, kSkinPieceCount> own;
    std::array<QRect, kSkinPieceCount> expected;
};

} // namespace

TEST(ThemedFrame, LaysPiecesAlongTheEdges)
{
    // In the first case the right-hand corners start at x 218 = 239 - 20 - 1 and the bottom ones
    // at y 305 = 326 - 20 - 1. The top edge runs 199 pixels from x 20, ending one pixel past where
    // the corner begins.
    const FrameCase cases[] = {
        {"chooser with its own artwork",
         {239, 326},
         skinOwnSizes(),
         {{{0, 0, 20, 20},
           {20, 0, 199, 20},
           {218, 0, 20, 20},
           {0, 20, 18, 286},
           {220, 20, 18, 286},
           {0, 305, 20, 20},
           {20, 305, 199, 20},
           {218, 305, 20, 20}}}},
        // Every piece a different size, so a piece measured by the wrong neighbour shows.
        {"pieces of unequal sizes",
         {100, 80},
         {{{11, 7}, {3, 6}, {13, 8}, {4, 2}, {5, 1}, {12, 9}, {2, 10}, {14, 15}}},
         {{{0, 0, 11, 7},
           {11, 0, 76, 6},
           {86, 0, 13, 8},
           {0, 7, 4, 64},
           {94, 8, 5, 57},
           {0, 69, 12, 9},
           {12, 69, 74, 10},
           {85, 64, 14, 15}}}},
    };
    for (const FrameCase &row : cases) {
        SCOPED_TRACE(row.name);
        // The layout depends only on the form size and the piece sizes, so it is checked here
        // without any widget.
        const auto places = themedFrameLayout(row.form, row.own);
        for (int i = 0; i < kSkinPieceCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(places[std::size_t(i)], row.expected[std::size_t(i)]);
        }
    }
}

TEST(ThemedFrame, ArtworkIsDrawnAtItsDeclaredSize)
{
    const auto own = skinOwnSizes();
    for (int i = 0; i < kSkinPieceCount; ++i) {
        SCOPED_TRACE(skinPicturePath(i).toStdString());
        QImageReader reader(skinPicturePath(i));
        // Each picture file must have the size skinOwnSizes declares, which is the size the layout
        // works from.
        EXPECT_EQ(reader.size(), own[std::size_t(i)]);
        reader.setScaledSize(QSize(60, 40)); // stretched as the layout stretches the edges
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(60, 40));
    }
    // Indices outside 0 to kSkinPieceCount - 1 give an empty path instead of a file.
    EXPECT_TRUE(skinPicturePath(kSkinPieceCount).isEmpty());
    EXPECT_TRUE(skinPicturePath(-1).isEmpty());
}
