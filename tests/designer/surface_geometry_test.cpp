// Bands, handle places, drag outlines and their limits, without widgets.
#include "designer/surface_geometry.h"

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

// A design window at its load size: usable area 525 x 307.
const SurfaceLimits kLimits = SurfaceLimits::fromOuterSize({533, 333});

// Turns a Rect into "Left,Top,Right,Bottom" text, so a failed EXPECT_EQ prints all four edges; the
// tests compare these strings rather than the Rects.
std::string show(const Rect &r)
{
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) +
           "," + std::to_string(r.Bottom);
}

} // namespace

// The band is followed and then clamped, in that order, with the same g. With g = 10 every edge is
// cut down to a multiple of 10, the press corner too. A press at (37, 44) with the mouse at (97,
// 88) gives 30,40,90,80. A mouse at x 700 ends at 520, the last multiple of 10 inside the 525
// limit. Negative coordinates end at 0, not at -10.
TEST(CreateBand, FollowsTheMouseClampedAndSnapped)
{
    struct Case
    {
        const char *name;
        QPoint press;
        QPoint mouse;
        int g;
        Rect expected;
    };
    const Case cases[] = {
        {"inside, snapped to 10", {20, 30}, {120, 80}, 10, {20, 30, 120, 80}},
        {"corner at 37 cut to 30", {37, 44}, {97, 88}, 10, {30, 40, 90, 80}},
        {"without snap: whole pixels", {37, 44}, {97, 88}, 1, {37, 44, 97, 88}},
        {"past the right edge stops at outer width - 8", {20, 30}, {700, 80}, 1, {20, 30, 525, 80}},
        {"past the right edge, snapped", {20, 30}, {700, 80}, 10, {20, 30, 520, 80}},
        {"past the bottom stops at outer height - 26", {20, 30}, {120, 900}, 1, {20, 30, 120, 307}},
        {"exactly at the bottom limit", {20, 30}, {120, 307}, 1, {20, 30, 120, 307}},
        {"above and left of the surface starts at 0", {50, 60}, {-20, -30}, 1, {50, 60, 0, 0}},
        {"negative corner snapped toward zero", {50, 60}, {-7, 15}, 10, {50, 60, 0, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both corners start at the press point and only the mouse side moves. A drag up and to
        // the left therefore leaves Right below Left, as the last two cases expect.
        Rect band{c.press.x(), c.press.y(), c.press.x(), c.press.y()};
        followBandMouse(band, c.mouse.x(), c.mouse.y(), c.g);
        // Clamping gets the grid as well. With 10, the right limit of 525 comes out as 520, and
        // without snap it stays 525.
        clampCreateBand(band, kLimits, c.g);
        EXPECT_EQ(show(band), show(c.expected));
    }
}

// orderedRect swaps edges so that Left <= Right and Top <= Bottom, which turns a band dragged up
// or left into a rect that can be placed. A band that never left its press point stays as it is.
TEST(CreateBand, OrderedBeforePlacing)
{
    EXPECT_EQ(show(orderedRect({120, 80, 20, 30})), show({20, 30, 120, 80}));
    EXPECT_EQ(show(orderedRect({50, 60, 0, 0})), show({0, 0, 50, 60}));
    EXPECT_EQ(show(orderedRect({5, 5, 5, 5})), show({5, 5, 5, 5}));
}

// Positions are the top-left corners of the handle boxes. For the control (100, 50, 40, 20):
// TopLeft x = 100 - 3 - 8 = 89; Top x = 100 + 40/2 - 8/2 = 116; TopRight x = 140 + 3 = 143; Left y
// = 50 + 20/2 - 8/2 = 56; Bottom y = 70 + 3 = 73. The 16-pixel Move box is centred at (120 - 8, 60
// - 8) = (112, 52).
TEST(SizerHandles, SitAroundTheControl)
{
    struct Case
    {
        HandleKind kind;
        QPoint expected;
    };
    // Control at (100, 50), 40 x 20; resize handles 8, move handle 16, gap 3.
    const QRect control(100, 50, 40, 20);
    const Case cases[] = {
        {HandleKind::TopLeft, {89, 39}},   {HandleKind::Top, {116, 39}},
        {HandleKind::TopRight, {143, 39}}, {HandleKind::Left, {89, 56}},
        {HandleKind::Right, {143, 56}},    {HandleKind::BottomLeft, {89, 73}},
        {HandleKind::Bottom, {116, 73}},   {HandleKind::BottomRight, {143, 73}},
        {HandleKind::Move, {112, 52}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(handleSpec(c.kind).name);
        // The box size is chosen by kind from the default size, and handlePosition needs it to
        // centre a handle or set it off by the gap.
        const int size = handleBoxSize(c.kind, kDefaultHandleSize);
        EXPECT_EQ(handlePosition(c.kind, control, {size, size}), c.expected);
    }
}

// Positions are not clamped to the surface: TopLeft of a control at (0, 0) is 0 - 3 - 8 = -11 on
// both axes.
TEST(SizerHandles, AroundAClickPlacedControlAndAtTheEdge)
{
    // 0 wide, 20 high: the handles surround a vertical line, the move handle reaches over it.
    const QRect line(50, 60, 0, 20);
    // Move on a 0-wide control: x = 50 + 0 - 8 = 42 and y = 60 + 20/2 - 8 = 62, so the box spans
    // the line.
    EXPECT_EQ(handlePosition(HandleKind::Move, line, {16, 16}), QPoint(42, 62));
    // Top: x = 50 + 0 - 4 = 46 and y = 60 - 3 - 8 = 49.
    EXPECT_EQ(handlePosition(HandleKind::Top, line, {8, 8}), QPoint(46, 49));
    // Right: x = 50 + 0 + 3 = 53, because the right edge coincides with the left, and y = 60 + 10
    // - 4 = 66.
    EXPECT_EQ(handlePosition(HandleKind::Right, line, {8, 8}), QPoint(53, 66));
    // Touching the top-left corner puts the left and top handles outside the surface.
    EXPECT_EQ(handlePosition(HandleKind::TopLeft, QRect(0, 0, 30, 20), {8, 8}), QPoint(-11, -11));
}

// The table is walked by index, and each entry's name is checked against this order, which ends
// with the move handle.
TEST(SizerHandles, TableOrderNamesAndSizes)
{
    const char *names[] = {"pTL", "pT", "pTR", "pL", "pR", "pBL", "pB", "pBR", "pM"};
    for (std::size_t i = 0; i < handleTable().size(); ++i)
        EXPECT_STREQ(handleTable()[i].name, names[i]);
    // Resize handles keep the size they are given, while Move's box comes out at 16 for a given 8.
    EXPECT_EQ(handleBoxSize(HandleKind::Right, 8), 8);
    EXPECT_EQ(handleBoxSize(HandleKind::Move, 8), 16);
}

// The outline holds exclusive Right and Bottom edges (13 + 40 = 53) before sizedBounds turns it
// into a QRect. Resized edges snap to 10 whether gridSnap is on or off, cutting down: 53 + 22 = 75
// becomes 70. gridSnap decides only for Move, where 13 + 9 and 17 + 6 become 20,20. A Moving clamp
// keeps the size and shifts the whole rect: Right at 480 + 30 + 40 = 550 pulls Left back to 525 -
// 40 = 485. A Sizing clamp stops only the dragged edge.
TEST(SizerDrag, OutlineFromHandleClampedAndApplied)
{
    struct Case
    {
        const char *name;
        HandleKind kind;
        QRect control;
        QPoint delta;
        bool gridSnap;
        Rect outline;  // after the drag's limits
        QRect applied; // what SizeControl gives the control
    };
    // Some sizing cases worked through. Right at 80 - 62 = 18 cuts to 10, below Left 40, and
    // sizedBounds swaps that to x 10, width 30. Right at 80 - 40 = 40 meets Left, and the zero
    // width becomes 1. With no movement at all, BottomRight still snaps 53,37 to 50,30, giving 37
    // x 13. A Top drag on a control whose bottom already sits at 307 leaves its top at 287.
    const Case cases[] = {
        {"right handle +22: snap(53 + 22) = 70",
         HandleKind::Right,
         {13, 17, 40, 20},
         {22, 0},
         true,
         {13, 17, 70, 37},
         {13, 17, 57, 20}},
        {"resize snaps also with GridSnap off",
         HandleKind::Right,
         {13, 17, 40, 20},
         {22, 0},
         false,
         {13, 17, 70, 37},
         {13, 17, 57, 20}},
        {"bottom-left handle moves left and bottom",
         HandleKind::BottomLeft,
         {40, 40, 40, 20},
         {-15, 14},
         true,
         {20, 40, 80, 70},
         {20, 40, 60, 30}},
        {"move without snap follows the mouse",
         HandleKind::Move,
         {13, 17, 40, 20},
         {7, 4},
         false,
         {20, 21, 60, 41},
         {20, 21, 40, 20}},
        {"move with snap lands on multiples of 10",
         HandleKind::Move,
         {13, 17, 40, 20},
         {9, 6},
         true,
         {20, 20, 60, 40},
         {20, 20, 40, 20}},
        {"move past the left and top stops at 0",
         HandleKind::Move,
         {13, 17, 40, 20},
         {-30, -40},
         false,
         {0, 0, 40, 20},
         {0, 0, 40, 20}},
        {"move past the right stops at outer width - 8",
         HandleKind::Move,
         {480, 17, 40, 20},
         {30, 0},
         false,
         {485, 17, 525, 37},
         {485, 17, 40, 20}},
        {"move past the bottom stops at outer height - 26",
         HandleKind::Move,
         {13, 280, 40, 20},
         {0, 30},
         false,
         {13, 287, 53, 307},
         {13, 287, 40, 20}},
        {"right edge dragged past the left edge swaps",
         HandleKind::Right,
         {40, 17, 40, 20},
         {-62, 0},
         true,
         {40, 17, 10, 37},
         {10, 17, 30, 20}},
        {"right edge onto the left edge leaves 1 pixel",
         HandleKind::Right,
         {40, 17, 40, 20},
         {-40, 0},
         true,
         {40, 17, 40, 37},
         {40, 17, 1, 20}},
        {"resize past the right edge holds the left",
         HandleKind::Right,
         {480, 17, 40, 20},
         {100, 0},
         true,
         {480, 17, 525, 37},
         {480, 17, 45, 20}},
        {"resize past the left edge resets to 0",
         HandleKind::Left,
         {13, 17, 40, 20},
         {-40, 0},
         true,
         {0, 17, 53, 37},
         {0, 17, 53, 20}},
        {"bottom at the lower limit keeps its top",
         HandleKind::Top,
         {13, 287, 40, 20},
         {0, -20},
         true,
         {13, 287, 53, 307},
         {13, 287, 40, 20}},
        {"a move back to the press point still snaps resized edges",
         HandleKind::BottomRight,
         {13, 17, 40, 20},
         {0, 0},
         true,
         {13, 17, 50, 30},
         {13, 17, 37, 13}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The size passed in is the control's size at the press. The 10 is the unit snapUnit gives
        // with GridSnap on.
        Rect outline = draggedRect(c.kind, Rect::fromBounds(c.control), c.delta.x(), c.delta.y(),
                                   c.control.size(), 10, c.gridSnap);
        // Only the move handle clamps as Moving and every other handle clamps as Sizing. Both also
        // get the control's bounds at the press.
        clampDragRect(outline, c.kind == HandleKind::Move ? DragMode::Moving : DragMode::Sizing,
                      c.control, kLimits);
        EXPECT_EQ(show(outline), show(c.outline));
        // sizedBounds gives the QRect that SizeControl applies: edges ordered, and at least one
        // pixel kept.
        EXPECT_EQ(sizedBounds(outline), c.applied);
    }
}

// Here the clamp limits the selection's outer box rather than the dragged control, and the control
// moves only as far as the box can. Left: a box at x 5 with delta -30 moves -5. Right: a box from
// 380 to 520 can move only 5 before 525. Bottom: a box from 240 to 300 can move only 7 before 307.
TEST(SizerDrag, AMoveOfASelectionStopsWhenItsOuterBoxMeetsAnEdge)
{
    // The dragged control and one more selected control 100 across and 40 down from it: the
    // outer box is 140 x 60. The usable area is 525 x 307.
    const auto boxOf = [](const QRect &control) {
        // The box starts at the dragged control's top-left and spans 100 + 40 across and 40 + 20
        // down.
        return QRect(control.topLeft(), QSize(140, 60));
    };
    struct Case
    {
        const char *name;
        QRect control;
        QPoint delta;
        QPoint moved; // what the outline, and so every selected control, moves by
    };
    const Case cases[] = {
        {"left edge: stops where the box meets it", {5, 50, 40, 20}, {-30, 0}, {-5, 0}},
        {"top edge", {50, 6, 40, 20}, {0, -30}, {0, -6}},
        {"right edge: the other control meets it first", {380, 50, 40, 20}, {30, 0}, {5, 0}},
        {"bottom edge", {50, 240, 40, 20}, {0, 30}, {0, 7}},
        {"room enough: follows the mouse", {50, 50, 40, 20}, {30, 20}, {30, 20}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rect outline = draggedRect(HandleKind::Move, Rect::fromBounds(c.control), c.delta.x(),
                                   c.delta.y(), c.control.size(), 10, false);
        clampMoveRect(outline, c.control, boxOf(c.control), kLimits);
        EXPECT_EQ(show(outline), show(Rect::fromBounds(c.control.translated(c.moved))));
    }
    // Moving alone, the box is the control's own bounds: the rule of a single control.
    Rect alone = draggedRect(HandleKind::Move, {380, 50, 420, 70}, 200, 0, {40, 20}, 10, false);
    // With the box equal to the control, a move of 380 + 200 is held where Right meets 525, which
    // puts Left at 485.
    clampMoveRect(alone, {380, 50, 40, 20}, {380, 50, 40, 20}, kLimits);
    EXPECT_EQ(show(alone), show({485, 50, 525, 70}));
}

// Left 50 and Right 20 swap into x 20 with width 30, and equal edges give a 1 x 1 rect.
TEST(SizerDrag, SizeControlSwapsAndKeepsOnePixel)
{
    EXPECT_EQ(sizedBounds({50, 60, 20, 30}), QRect(20, 30, 30, 30));
    EXPECT_EQ(sizedBounds({50, 60, 50, 60}), QRect(50, 60, 1, 1));
}

// snapUnit gives 10 with GridSnap on and 1 with it off.
TEST(SnapUnit, GridSnapDecides)
{
    Settings settings;
    settings.GridSnap = kTrue;
    EXPECT_EQ(snapUnit(settings), 10);
    settings.GridSnap = kFalse;
    EXPECT_EQ(snapUnit(settings), 1);
}
