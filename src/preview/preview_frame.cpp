// The preview frame's layout and artwork names.
#include "preview/preview_frame.h"

#include <QtMath>

namespace panecraft {

namespace {

struct PieceArtwork
{
    const char *file;
    const char *titleBarFile; // the variant with a title bar; nullptr where there is none
};

constexpr std::array<PieceArtwork, kPreviewPieceCount> kArtwork = {{
    {"preview_top_left.svg", "preview_top_left_titlebar.svg"},
    {"preview_top_right.svg", "preview_top_right_titlebar.svg"},
    {"preview_bottom_left.svg", nullptr},
    {"preview_bottom_right.svg", nullptr},
    {"preview_left.svg", nullptr},
    {"preview_right.svg", nullptr},
    {"preview_top.svg", nullptr},
    {"preview_bottom.svg", nullptr},
    {"preview_title.svg", nullptr},
    {"preview_logo.svg", nullptr},
}};

// The logo and the caption sit at fractions of a pixel below and right of the frame's edges
// (in thirds of a pixel here); they are drawn at the nearest whole pixel.
constexpr int kLogoTopThirds = 11;    // 3 2/3
constexpr int kLogoLeftThirds = 16;   // 5 1/3
constexpr int kCaptionTopThirds = 22; // 7 1/3
constexpr int kCaptionFromLogoLeft = 34;

int nearestPixel(int thirds)
{
    return qRound(thirds / 3.0);
}

} // namespace

std::array<QSize, kPreviewPieceCount> previewOwnSizes()
{
    const QSize corner(15, 15);
    const QSize horizontalEdge(15, 9);
    const QSize verticalEdge(9, 15);
    return {corner,       corner,         corner,         corner,        verticalEdge,
            verticalEdge, horizontalEdge, horizontalEdge, QSize(16, 32), QSize(23, 23)};
}

QString previewPicturePath(PreviewPiece piece, bool withTitleBar)
{
    const PieceArtwork &artwork = kArtwork[std::size_t(piece)];
    const char *file = withTitleBar && artwork.titleBarFile ? artwork.titleBarFile : artwork.file;
    return QStringLiteral(":/skin/") + QLatin1StringView(file);
}

int PreviewFrameLayout::frameTop() const
{
    const QRect title = piece(PreviewPiece::Title);
    return title.top() + title.height();
}

PreviewFrameLayout previewFrameLayout(QSize form, const std::array<QSize, kPreviewPieceCount> &own,
                                      bool withTitleBar)
{
    const int W = form.width();
    const int H = form.height();
    const auto size = [&own](PreviewPiece p) { return own[std::size_t(p)]; };
    const QSize nw = size(PreviewPiece::NW);
    const QSize ne = size(PreviewPiece::NE);
    const QSize sw = size(PreviewPiece::SW);
    const QSize se = size(PreviewPiece::SE);
    const int leftWidth = size(PreviewPiece::W).width();
    const int rightWidth = size(PreviewPiece::E).width();
    const int topHeight = size(PreviewPiece::N).height();
    const int bottomHeight = size(PreviewPiece::S).height();

    PreviewFrameLayout layout;
    auto &pieces = layout.pieces;
    const auto set = [&pieces](PreviewPiece p, QRect r) { pieces[std::size_t(p)] = r; };
    set(PreviewPiece::NW, {0, 0, nw.width(), nw.height()});
    set(PreviewPiece::NE, {W - ne.width(), 0, ne.width(), ne.height()});
    set(PreviewPiece::SW, {0, H - sw.height(), sw.width(), sw.height()});
    set(PreviewPiece::SE, {W - se.width(), H - se.height(), se.width(), se.height()});
    set(PreviewPiece::W, {0, nw.height(), leftWidth, H - nw.height() - sw.height()});
    set(PreviewPiece::E, {W - rightWidth, ne.height(), rightWidth, H - se.height() - ne.height()});
    set(PreviewPiece::N, {nw.width(), 0, W - ne.width() - nw.width(), topHeight});
    // The top corners' widths on the bottom edge as well: the bottom corners are drawn the
    // same width, so the edge meets them.
    set(PreviewPiece::S, {nw.width(), H - bottomHeight, W - ne.width() - nw.width(), bottomHeight});

    layout.titleBar = withTitleBar;
    if (withTitleBar) {
        set(PreviewPiece::Title,
            {leftWidth, topHeight, W - rightWidth - leftWidth, size(PreviewPiece::Title).height()});
        const int logoLeftThirds = 3 * leftWidth + kLogoLeftThirds;
        set(PreviewPiece::Logo,
            {QPoint(nearestPixel(logoLeftThirds), nearestPixel(3 * topHeight + kLogoTopThirds)),
             size(PreviewPiece::Logo)});
        layout.captionPlace = {nearestPixel(logoLeftThirds + 3 * kCaptionFromLogoLeft),
                               nearestPixel(3 * topHeight + kCaptionTopThirds)};
    }
    return layout;
}

} // namespace panecraft
