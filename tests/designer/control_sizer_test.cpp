// The sizer driven with real drags on its handles.
#include "designer/drawn_controls.h"
#include "designer_fixture.h"

#include "interface_file/writer.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <functional>
#include <string>

#include "designer/drawn_controls.h"
#include "designer/outline_overlay.h"

using namespace panecraft;
using namespace panecraft::test;

namespace {

// Adds to DesignerTest one helper that places a button at exact pixel bounds; every test here
// reaches the handles it checks or drags through the window's clsMover.
class SizerTest : public DesignerTest
{
protected:
    // A button read in at exact bounds, with the handles around it.
    DrawnControl *buttonAt(frmChild *window, QRect bounds)
    {
        // The bounds are narrowed to the 16-bit values addControl takes, so the coordinates used
        // below stay small, and every button placed this way gets the same caption.
        window->addControl(QStringLiteral("ButtonControl"), QStringLiteral("Button1"),
                           std::int16_t(bounds.x()), std::int16_t(bounds.y()),
                           std::int16_t(bounds.width()), std::int16_t(bounds.height()),
                           QStringLiteral("Button 1"));
        // The control just added is taken as the last entry of controls(); the handle positions
        // checked later are measured against its bounds.
        return window->controls().back();
    }
};

} // namespace

TEST_F(SizerTest, HandlesAreSetUpOncePerWindow)
{
    frmChild *window = newWindow();
    // Each entry of handleTable is matched against the handle of its kind: name, cursor, width,
    // hidden state, no focus and the drag tag.
    for (const HandleSpec &spec : handleTable()) {
        SCOPED_TRACE(spec.name);
        SizerHandle *box = window->clsMover->handle(spec.kind);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->objectName(), QLatin1StringView(spec.name));
        EXPECT_EQ(box->cursor().shape(), spec.cursor);
        EXPECT_EQ(box->width(), spec.kind == HandleKind::Move ? 16 : 8);
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(box->tag(), QStringLiteral("VBTDragHandle"));
        EXPECT_EQ(qobject_cast<DrawnControl *>(box), nullptr); // no record behind it
    }
    // Loading the window already attached the form, so AttachForm here is a second call, and it
    // must still leave exactly one pTL handle on the surface.
    window->clsMover->AttachForm(window, window->surface());
    EXPECT_EQ(window->surface()->findChildren<QWidget *>(QStringLiteral("pTL")).size(), 1);
}

TEST_F(SizerTest, HandlePaintsHighlightWithAHighlightTextFrame)
{
    frmChild *window = newWindow();
    buttonAt(window, {100, 50, 40, 20});
    QWidget *box = window->clsMover->handle(HandleKind::Right);
    // The right handle is 8 wide, so (0,0) and (7,7) are corner pixels in the frame colour and
    // (3,4) is an inner pixel in the fill colour.
    const QImage image = box->grab().toImage();
    const QPalette palette = box->palette();
    EXPECT_EQ(image.pixelColor(0, 0), palette.color(QPalette::HighlightedText));
    EXPECT_EQ(image.pixelColor(7, 7), palette.color(QPalette::HighlightedText));
    EXPECT_EQ(image.pixelColor(3, 4), palette.color(QPalette::Highlight));
}

TEST_F(SizerTest, AttachControlPlacesRaisesLogsAndShowsTheGrid)
{
    context.enableLog();
    frmChild *window = newWindow();
    DrawnControl *button = buttonAt(window, {100, 50, 40, 20});
    // For a button at 100,50 sized 40 x 20, the top-left handle sits 11 above and left of it at
    // (89,39), and the bottom-right one sits 3 past the right edge 140 and the bottom 70, at
    // (143,73).
    EXPECT_EQ(window->clsMover->handle(HandleKind::TopLeft)->pos(), QPoint(89, 39));
    EXPECT_EQ(window->clsMover->handle(HandleKind::BottomRight)->pos(), QPoint(143, 73));
    EXPECT_EQ(window->clsMover->handle(HandleKind::Move)->pos(), QPoint(112, 52));
    // The move handle ends on top of everything, the control under the handles.
    const QObjectList order = window->surface()->children();
    // Stacking is read from the order of the surface's children: a later child is drawn on top.
    EXPECT_GT(order.indexOf(window->clsMover->handle(HandleKind::Move)),
              order.indexOf(window->clsMover->handle(HandleKind::BottomRight)));
    EXPECT_GT(order.indexOf(window->clsMover->handle(HandleKind::TopLeft)), order.indexOf(button));
    // The log names the control by kind and number, and the host is asked to load the properties
    // of the control's tag with AttachControl as the reason.
    EXPECT_TRUE(context.logTexts().contains(
        QStringLiteral("Function Called:  clsControlSizer.AttachControl:  Control= cmdBtn(1)")));
    EXPECT_TRUE(host.propertyLoads.contains(QStringLiteral("ButtonControl{|}1|AttachControl")));
}

TEST_F(SizerTest, RightHandleResizesOnTheGridWhateverGridSnapSays)
{
    for (const bool snap : {true, false}) {
        SCOPED_TRACE(snap ? "GridSnap on" : "GridSnap off");
        context->state.AppSettings.GridSnap = snap ? kTrue : kFalse;
        frmChild *window = newWindow();
        DrawnControl *button = buttonAt(window, {13, 17, 40, 20});
        host.boundsUpdates.clear();
        // Dragging by 22 would take the right edge from 53 to 75. With snap on and with snap off
        // it lands on 70, so the width becomes 57.
        dragHandle(window, HandleKind::Right, {22, 0});
        EXPECT_EQ(button->geometry(), QRect(13, 17, 57, 20));
        // Exactly one bounds update reaches the host, and it carries the control's tag and the new
        // rect.
        ASSERT_EQ(host.boundsUpdates.size(), 1u);
        EXPECT_EQ(host.boundsUpdates.back().tag, tagText(button->ref()));
        EXPECT_EQ(host.boundsUpdates.back().rect, QRect(13, 17, 57, 20));
        // The handles came back around the new bounds.
        EXPECT_TRUE(window->clsMover->handle(HandleKind::Right)->isVisible());
        // x 73 is 3 past the new right edge of 70, the same offset the handles have before the
        // drag.
        EXPECT_EQ(window->clsMover->handle(HandleKind::Right)->pos(), QPoint(73, 23));
    }
}

TEST_F(SizerTest, MoveHandleWithAndWithoutSnap)
{
    struct Case
    {
        bool snap;
        QPoint delta;
        QRect expected;
    };
    // Traced cases: unsnapped, 13+7 and 17+4 give 20,21; snapped, 22,23 ends on 20,20; -50 stops
    // at 0,0; +600 stops at 485,287, which is 525-40 and 307-20 on a usable area of 525 x 307.
    const Case cases[] = {
        {false, {7, 4}, {20, 21, 40, 20}},
        {true, {9, 6}, {20, 20, 40, 20}},
        {false, {-50, -50}, {0, 0, 40, 20}},
        {false, {600, 600}, {485, 287, 40, 20}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("snap %1, by %2,%3")
                         .arg(c.snap)
                         .arg(c.delta.x())
                         .arg(c.delta.y())
                         .toStdString());
        context->state.AppSettings.GridSnap = c.snap ? kTrue : kFalse;
        frmChild *window = newWindow();
        DrawnControl *button = buttonAt(window, {13, 17, 40, 20});
        dragHandle(window, HandleKind::Move, c.delta);
        EXPECT_EQ(button->geometry(), c.expected);
        // After the release, neither the moving nor the sizing state is left on.
        EXPECT_FALSE(window->clsMover->isMoving());
        EXPECT_FALSE(window->clsMover->isSizing());
    }
}

TEST_F(SizerTest, ReadOutsAndOutlineFollowTheDrag)
{
    frmChild *window = newWindow();
    buttonAt(window, {13, 17, 40, 20});
    QWidget *handle = window->clsMover->handle(HandleKind::BottomRight);
    // The press is at the handle's own centre, so the pointer offset equals the drag delta.
    const QPoint start = handle->rect().center();
    press(handle, start);
    // From the press on the read-out shows the control, not a previous drag.
    EXPECT_EQ(host.sizePos, QStringLiteral("13 , 17"));
    EXPECT_EQ(host.sizeSize, QStringLiteral("40 , 20"));
    // The handle being dragged is hidden while it is held.
    EXPECT_FALSE(handle->isVisible());
    // Unsnapped, the corner would go from 53,37 to 83,62. It ends on 80,60, so the read-out gives
    // 80-13 = 67 wide and 60-17 = 43 high.
    moveHeld(handle, start + QPoint(30, 25));
    EXPECT_EQ(host.sizePos, QStringLiteral("13 , 17"));
    EXPECT_EQ(host.sizeSize, QStringLiteral("67 , 43")); // right 80, bottom 60
    const auto outline = OutlineOverlay::forSurface(window->surface())->outline();
    ASSERT_TRUE(outline.has_value());
    // The outline Rect holds left, top, right and bottom, not a width and height.
    EXPECT_EQ(*outline, (Rect{13, 17, 80, 60}));
    release(handle, start + QPoint(30, 25));
    EXPECT_FALSE(OutlineOverlay::forSurface(window->surface())->outline().has_value());
}

TEST_F(SizerTest, DraggingTheRightEdgePastTheLeftSwapsOrLeavesOnePixel)
{
    struct Case
    {
        int dx;
        QRect expected;
    };
    // With dx -62 the right edge goes from 80 to 18 and ends on 10, past the left edge at 40, so
    // the edges trade places: left 10, right 40, width 30. With dx -40 the right edge lands
    // exactly on the left edge, and the control keeps a width of 1 at 40.
    for (const Case &c : {Case{-62, {10, 17, 30, 20}}, Case{-40, {40, 17, 1, 20}}}) {
        SCOPED_TRACE(c.dx);
        frmChild *window = newWindow();
        DrawnControl *button = buttonAt(window, {40, 17, 40, 20});
        dragHandle(window, HandleKind::Right, {c.dx, 0});
        EXPECT_EQ(button->geometry(), c.expected);
    }
}

TEST_F(SizerTest, PressAndReleaseWithoutMovingKeepsTheControl)
{
    context.enableLog();
    frmChild *window = newWindow();
    DrawnControl *button = buttonAt(window, {13, 17, 40, 20});
    QWidget *handle = window->clsMover->handle(HandleKind::TopLeft);
    press(handle, {4, 4});
    release(handle, {4, 4});
    EXPECT_EQ(button->geometry(), QRect(13, 17, 40, 20));
    // A press and release without movement still sends one bounds update, holding the unchanged
    // rect.
    ASSERT_EQ(host.boundsUpdates.size(), 1u);
    EXPECT_EQ(host.boundsUpdates.back().rect, QRect(13, 17, 40, 20));
    EXPECT_TRUE(context.logTexts().contains(QStringLiteral("Function Called:  SizeControl")));
}

TEST_F(SizerTest, AControlBeyondTheLimitsIsPulledInsideByAPress)
{
    frmChild *window = newWindow();
    // A left edge of 500 plus a width of 40 runs past the usable width of 525. A press and release
    // on the move handle, with no movement between them, pulls the control to 485 = 525-40.
    DrawnControl *button = buttonAt(window, {500, 17, 40, 20});
    QWidget *handle = window->clsMover->handle(HandleKind::Move);
    press(handle, {8, 8});
    release(handle, {8, 8});
    EXPECT_EQ(button->geometry(), QRect(485, 17, 40, 20));
}

TEST_F(SizerTest, AMoveByTheHandleTakesTheWholeSelectionAsOneCommand)
{
    // Snap is off so the 15,5 delta shows up unrounded.
    context->state.AppSettings.GridSnap = kFalse;
    frmChild *window = newWindow();
    DrawnControl *first = buttonAt(window, {20, 20, 40, 20});
    DrawnControl *second = buttonAt(window, {100, 60, 40, 20});
    DrawnControl *third = buttonAt(window, {200, 100, 40, 20});
    // The second argument names the primary, which carries the handles.
    window->setSelection({first, second}, first);
    EXPECT_EQ(window->selection(), (QList<DrawnControl *>{first, second}));
    dragHandle(window, HandleKind::Move, {15, 5});
    EXPECT_EQ(first->geometry(), QRect(35, 25, 40, 20));
    EXPECT_EQ(second->geometry(), QRect(115, 65, 40, 20)) << "the others go the same way";
    EXPECT_EQ(third->geometry(), QRect(200, 100, 40, 20)) << "not selected: stays";
    // Both controls move in a single undo command, whose text carries the count.
    ASSERT_EQ(window->undoStack()->count(), 1);
    EXPECT_EQ(window->undoStack()->undoText(), u"Move 2 Controls");
    // The record is read through a pointer that is checked again after the undo, so its iPosLeft
    // is expected to go 100 to 115 and back to 100.
    const ControlRecord *record = context->state.controlRecord(second->ref());
    EXPECT_EQ(record->iPosLeft, 115);

    window->undoStack()->undo();
    EXPECT_EQ(first->geometry(), QRect(20, 20, 40, 20));
    EXPECT_EQ(second->geometry(), QRect(100, 60, 40, 20));
    EXPECT_EQ(record->iPosLeft, 100);
    // The top-left handle goes back to 11 above and left of the first button's restored corner at
    // 20,20.
    EXPECT_EQ(window->clsMover->handle(HandleKind::TopLeft)->pos(), QPoint(20 - 11, 20 - 11))
        << "the handles follow the undo";
}

TEST_F(SizerTest, ASelectionAtAnEdgeMovesAsOneByKeysAndByTheHandle)
{
    // Two selected buttons, the second 100 across and 40 down from the first: an outer box of
    // 140 x 60 on a usable area of 525 x 307. Every gesture toward an edge moves both by the same
    // amount, at most as far as the box can go.
    context->state.AppSettings.GridSnap = kFalse;
    struct Edge
    {
        const char *name;
        Qt::Key key;
        QPoint toward;
        QPoint firstAt; // the first button when the box touches the edge
    };
    const Edge edges[] = {
        {"left", Qt::Key_Left, {-1, 0}, {0, 100}},
        {"top", Qt::Key_Up, {0, -1}, {100, 0}},
        {"right", Qt::Key_Right, {1, 0}, {525 - 140, 100}},
        {"bottom", Qt::Key_Down, {0, 1}, {100, 307 - 60}},
    };
    struct Gesture
    {
        const char *name;
        int step;
        std::function<void(frmChild *, const Edge &)> run;
    };
    const Gesture gestures[] = {
        {"arrow", 10, [](frmChild *w, const Edge &e) { QTest::keyClick(w->surface(), e.key); }},
        {"Ctrl+arrow", 1,
         [](frmChild *w, const Edge &e) {
             QTest::keyClick(w->surface(), e.key, Qt::ControlModifier);
         }},
        {"drag of the sizer", 30,
         [](frmChild *w, const Edge &e) { dragHandle(w, HandleKind::Move, e.toward * 30); }},
    };
    for (const Edge &edge : edges) {
        for (const Gesture &gesture : gestures) {
            for (const int distance : {0, 4}) {
                SCOPED_TRACE(std::string(edge.name) + ", " + gesture.name + ", " +
                             std::to_string(distance) + " pixels from the edge");
                frmChild *window = newWindow();
                // at lies distance pixels back from the edge position, so a distance of 0 starts
                // with the box already touching the edge.
                const QPoint at = edge.firstAt - edge.toward * distance;
                DrawnControl *first = buttonAt(window, {at, QSize(40, 20)});
                DrawnControl *second = buttonAt(window, {at + QPoint(100, 40), QSize(40, 20)});
                window->setSelection({first, second}, first);
                gesture.run(window, edge);
                // The expected shift is the smaller of the gesture's step and the distance. At
                // distance 0 nothing moves. At distance 4, an arrow key (10) and a drag (30) both
                // stop after 4, while Ctrl+arrow moves 1.
                const QPoint moved = edge.toward * std::min(gesture.step, distance);
                EXPECT_EQ(first->geometry(), QRect(at + moved, QSize(40, 20)));
                // The second button keeps its 100,40 offset from the first, so both moved by the
                // same amount.
                EXPECT_EQ(second->geometry(), QRect(at + QPoint(100, 40) + moved, QSize(40, 20)));
            }
        }
    }
}

TEST_F(SizerTest, UndoOfAPlacementTakesItOffAndRedoBringsTheSameControlBack)
{
    frmChild *window = newWindow();
    host.tool = QStringLiteral("Button");
    // A band drawn with the Button tool places one control and records a "Place Button1" command.
    drawBand(window, {20, 20}, {100, 50});
    ASSERT_EQ(window->controls().size(), 1u);
    const ObjectRef placed = window->document().controlRefs().front();
    EXPECT_EQ(window->undoStack()->undoText(), u"Place Button1");
    EXPECT_EQ(window->selectedControl(), window->controlOf(placed)) << "the keys work on it";

    window->undoStack()->undo();
    EXPECT_TRUE(window->controls().empty());
    // Undo also takes the Button counter back to 0. After redo it is 1 again, and the control is
    // found again as Button number 1.
    EXPECT_EQ(context->state.counters.of(ControlType::Button), 0);
    window->undoStack()->redo();
    ASSERT_EQ(window->document().controlRefs(), std::vector<ObjectRef>{placed})
        << "the same record, the same Tag";
    EXPECT_EQ(window->controlAt(ControlType::Button, 1), window->controlOf(placed));
    EXPECT_EQ(context->state.counters.of(ControlType::Button), 1);
}

TEST_F(SizerTest, AResizeOfTheWindowIsACommand)
{
    frmChild *window = newWindow();
    const QSize before = window->size();
    const std::int16_t widthBefore = context->state.windowRecord(window->windowRef())->iPosWidth;
    // A plain resize by 60 pixels across becomes one "Resize Window1" command, and it marks the
    // title with an asterisk.
    window->resize(before + QSize(60, 0));
    ASSERT_EQ(window->undoStack()->count(), 1);
    EXPECT_EQ(window->undoStack()->undoText(), u"Resize Window1");
    EXPECT_EQ(window->windowTitle(), window->caption() + u'*');
    // Undo restores the pixel size, the stored width and the unmarked title.
    window->undoStack()->undo();
    EXPECT_EQ(window->size(), before);
    EXPECT_EQ(context->state.windowRecord(window->windowRef())->iPosWidth, widthBefore);
    EXPECT_EQ(window->windowTitle(), window->caption());
}

TEST_F(SizerTest, ADragIsOneCommandWhoseRedoAloneWritesTheRecord)
{
    frmChild *window = newWindow();
    DrawnControl *button = buttonAt(window, {100, 50, 40, 20});
    window->selectControl(button);
    const ObjectRef ref = button->ref();
    // The XML is written once before the drag so that undo and redo can be compared against it.
    const QString writtenBefore = buildWindowXml(context->state, window->model());
    QSignalSpy changed(&window->document(), &WindowDocument::changed);

    dragHandle(window, HandleKind::Move, {30, 20});

    ASSERT_EQ(window->undoStack()->count(), 1);
    EXPECT_EQ(window->undoStack()->undoText(), u"Move Button1");
    ASSERT_EQ(changed.count(), 1) << "the grid, the surface and the list hear of it once";
    // The changed signal's only argument lists just this control's ref.
    EXPECT_EQ(changed.front().at(0).value<std::vector<ObjectRef>>(), std::vector{ref});
    const ControlRecord &record = *context->state.controlRecord(button->ref());
    // The record holds 100+30 and 50+20, and the widget agrees with it.
    EXPECT_EQ(QRect(record.iPosLeft, record.iPosTop, record.iPosWidth, record.iPosHeight),
              QRect(130, 70, 40, 20));
    EXPECT_EQ(button->geometry(), QRect(130, 70, 40, 20));
    const QString writtenAfter = buildWindowXml(context->state, window->model());
    EXPECT_NE(writtenAfter, writtenBefore);

    window->undoStack()->undo();
    EXPECT_EQ(button->geometry(), QRect(100, 50, 40, 20));
    // Undo brings the XML back character for character, and redo brings back the after-drag text,
    // so the record moves only through the command.
    EXPECT_EQ(buildWindowXml(context->state, window->model()), writtenBefore);
    window->undoStack()->redo();
    EXPECT_EQ(buildWindowXml(context->state, window->model()), writtenAfter);
}
