// The skin frame of our borderless dialogs: where its eight pictures go, as plain geometry, so
// the layout is checked without a widget in sight.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <array>

namespace panecraft {

// The eight pieces, in the order `imgWin` 0 to 7 holds them.
enum class SkinPiece {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Right = 4,
    BottomLeft = 5,
    Bottom = 6,
    BottomRight = 7,
};

inline constexpr int kSkinPieceCount = 8;

// The colour of the frame's outer line (0xRRGGBB), as the artwork draws it on the left and at the
// top; the form draws the same line on the right and at the bottom.
inline constexpr unsigned kSkinOuterLineRgb = 0x8797ad;

// The pictures' own sizes: corners 20 x 20; the top and bottom edges are 20 high and the side
// edges 18 wide, their other extent being stretched by the layout.
std::array<QSize, kSkinPieceCount> skinOwnSizes();

// The resource path of each piece's artwork (":/skin/....svg").
QString skinPicturePath(int piece);

// Lays the pieces along the edges of a form of size `form`, given each piece's own size. The
// pieces on the right and at the bottom stand one pixel in from the form's right and bottom
// edges, and the bottom-left corner takes its top from the bottom edge's height. The artwork is
// drawn for exactly this placement (the form itself draws the outer line that the pieces leave
// free on the right and at the bottom).
std::array<QRect, kSkinPieceCount> themedFrameLayout(QSize form,
                                                     const std::array<QSize, kSkinPieceCount> &own);

} // namespace panecraft
