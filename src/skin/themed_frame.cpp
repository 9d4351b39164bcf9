// The skin frame's layout table and artwork names.
#include "skin/themed_frame.h"

namespace panecraft {

namespace {

// The names follow the SkinPiece order, so entry i is piece i's artwork; skinOwnSizes and
// themedFrameLayout index by the same order.
constexpr std::array<const char *, kSkinPieceCount> kSkinFiles = {
    "frame_top_left.svg", "frame_top.svg",         "frame_top_right.svg", "frame_left.svg",
    "frame_right.svg",    "frame_bottom_left.svg", "frame_bottom.svg",    "frame_bottom_right.svg",
};

} // namespace

std::array<QSize, kSkinPieceCount> skinOwnSizes()
{
    const QSize corner(20, 20);
    const QSize horizontalEdge(20, 20);
    // Only the side edges are narrower than the corners; their height of 20 is replaced by the
    // stretched height in the layout.
    const QSize verticalEdge(18, 20);
    return {corner,       horizontalEdge, corner,         verticalEdge,
            verticalEdge, corner,         horizontalEdge, corner};
}

QString skinPicturePath(int piece)
{
    // An index outside 0 to 7 yields an empty path instead of reading past the table.
    if (piece < 0 || piece >= kSkinPieceCount)
        return {};
    return QStringLiteral(":/skin/") + QLatin1StringView(kSkinFiles[std::size_t(piece)]);
}

std::array<QRect, kSkinPieceCount> themedFrameLayout(QSize form,
                                                     const std::array<QSize, kSkinPieceCount> &own)
{
    // With the own sizes on a 300 x 200 form, the top edge starts at x 20 and is 260 wide, the
    // top-right corner sits at x 279, the right edge at x 281, the bottom row at y 179, and the
    // left edge is 160 high.
    const int W = form.width();
    const int H = form.height();
    const auto w = [&own](int i) { return own[std::size_t(i)].width(); };
    const auto h = [&own](int i) { return own[std::size_t(i)].height(); };

    // Left, top, width, height of each piece; "own" extents come from the piece itself.
    return {{
        {0, 0, w(0), h(0)},
        {w(0), 0, W - w(0) - w(2), h(1)},
        {W - w(2) - 1, 0, w(2), h(2)},
        {0, h(0), w(3), H - h(0) - h(5)},
        {W - w(4) - 1, h(2), w(4), H - h(2) - h(7)},
        {0, H - h(6) - 1, w(5), h(5)},
        {w(5), H - h(6) - 1, W - w(5) - w(7), h(6)},
        {W - w(7) - 1, H - h(7) - 1, w(7), h(7)},
    }};
}

} // namespace panecraft
