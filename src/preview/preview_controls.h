// The preview's controls as plain geometry: which design controls it shows and in what order,
// where each lands inside the skin frame, and the moves that keep it off the frame's bottom and
// right edges.
#pragma once

#include "model/catalogue.h"
#include "preview/preview_frame.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace panecraft {

// A control's rectangle as left, top, width and height in pixels.
struct PreviewRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PreviewRect &, const PreviewRect &) = default;
};

PreviewRect toPreviewRect(const QRect &rect);

// One control: its type, its element index in its control array, its rectangle and its text.
// Read from a design control, the rectangle is in design pixels; laid out, in preview pixels.
// A static drawn in the size and weight of its file's Font element carries them: the points
// less one (0 keeps the dialog font's size) and the weight.
struct PreviewItem
{
    ControlType type = ControlType::Button;
    int elementIndex = 0;
    PreviewRect rect;
    QString text;
    int fontSize = 0;
    bool bold = false;
};

// The kinds the preview redraws, in the order it redraws them: buttons, edit boxes, list
// boxes, check boxes, statics, radios, then date and time pickers, links, list views, progress
// bars and images. Nothing for the other kinds (the combo, which nothing places).
std::optional<int> previewRank(ControlType type);
inline constexpr int kPreviewKindCount = 11;

// Statics and links take the size of their caption in the preview, whatever their design size.
bool sizedToCaption(ControlType type);

// True when the rectangles intersect; rectangles that only touch do not.
bool rectsOverlap(const PreviewRect &a, const PreviewRect &b);

// A control that overlaps `edge` moved up until it no longer does (its bottom on the edge's
// top), or left until it no longer does (its right on the edge's left); unmoved otherwise. One
// step, with the result of moving one pixel at a time.
PreviewRect moveUpOutOf(PreviewRect rect, const PreviewRect &edge);
PreviewRect moveLeftOutOf(PreviewRect rect, const PreviewRect &edge);

// The rectangle addPreviewControl gives a control placed at these preview pixels: a height of 0
// becomes 20.
PreviewRect addPreviewRect(int left, int top, int width, int height);

// Measures the caption of a static or a link as the preview shows it (its width and height fit
// the text in the item's font).
using FitStaticCaption = std::function<QSize(const PreviewItem &item)>;

// The preview's controls from the design controls `items`: the kinds in their order, each kind
// by element index; shifted by the frame's left edge and title bar, statics and links sized to
// their caption, then moved up out of the bottom edge and left out of the right edge.
std::vector<PreviewItem> layoutPreviewControls(std::vector<PreviewItem> items,
                                               const PreviewFrameLayout &frame,
                                               const FitStaticCaption &fitStatic);

} // namespace panecraft
