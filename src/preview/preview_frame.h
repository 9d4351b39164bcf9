// The preview's skin frame as plain geometry: where drawPreviewFrame puts each picture, the
// artwork each one shows, and the offsets the controls inside the frame are shifted by.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

namespace panecraft {

// The pictures the frame lays out, in the order they are created (later ones stand above).
enum class PreviewPiece {
    NW = 0, // imgNW, top-left corner
    NE,     // imgNE, top-right corner
    SW,     // imgSW
    SE,     // imgSE
    W,      // imgW, left edge, stretched along the height
    E,      // imgE
    N,      // imgN, top edge, stretched along the width
    S,      // imgS
    Title,  // imgTitle, title bar background, stretched along the width
    Logo,   // imgTitleLogo
};

inline constexpr int kPreviewPieceCount = 10;

// The preview's background colour.
inline constexpr unsigned kPreviewBackgroundRgb = 0xfafcfd; // red 250, green 252, blue 253

// Each picture's own size: corners 15 x 15, edges 9 high or wide, the title bar 32 high, the
// logo 23 x 23. The stretched extent of an edge or the title bar is only the artwork's.
std::array<QSize, kPreviewPieceCount> previewOwnSizes();

// The artwork a picture shows. The top corners have a variant for a frame with a title bar
// (imgNW_tb, imgNE_tb) and one without (imgNW_notb, imgNE_notb).
QString previewPicturePath(PreviewPiece piece, bool withTitleBar);

struct PreviewFrameLayout
{
    std::array<QRect, kPreviewPieceCount> pieces;
    bool titleBar = false; // the title bar, its logo and the caption are shown
    QPoint captionPlace;   // lblTitleCaption's top-left corner; the label fits its text

    QRect piece(PreviewPiece which) const { return pieces[std::size_t(which)]; }
    // iFrameLeft: the left edge's width; iFrameTop: the bottom of the title bar.
    int frameLeft() const { return piece(PreviewPiece::W).width(); }
    int frameTop() const;
};

// drawPreviewFrame's layout over a form of size `form`, given the pictures' own sizes. The
// bottom edge takes its left and width from the top corners, as the top edge does. Without a
// title bar the title pieces keep empty rectangles.
PreviewFrameLayout previewFrameLayout(QSize form, const std::array<QSize, kPreviewPieceCount> &own,
                                      bool withTitleBar);

} // namespace panecraft
