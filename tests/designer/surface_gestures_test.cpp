// Gestures on the controls of the design surface: a right-click that selects what its menu acts
// on, a drag of a control's body, the caption editor a double-click opens, and Paste's place.
#include "designer_fixture.h"

#include "designer/caption_editor.h"
#include "designer/drawn_controls.h"
#include "document/document_commands.h"

#include <QLineEdit>
#include <QUndoStack>

#include <functional>
#include <string>

using namespace panecraft;
using namespace panecraft::test;

namespace {

// The fixture helpers place controls on a window's surface and send the mouse events the platform
// would. Controls made here go straight into the document, not through the undo stack, so each
// test's command count starts at 0.
class GestureTest : public DesignerTest
{
protected:
    // A control read in at exact bounds; `keepsCaption` as when its element had a Caption.
    DrawnControl *controlAt(frmChild *window, ControlType type, QRect bounds,
                            bool keepsCaption = false)
    {
        // Bounds are narrowed to int16 for NewControl. Every control gets the caption "Text",
        // which the caption tests then expect to see in the editor and the record.
        NewControl control = window->newControl(
            type, std::int16_t(bounds.x()), std::int16_t(bounds.y()), std::int16_t(bounds.width()),
            std::int16_t(bounds.height()), QStringLiteral("Text"));
        // keepsCaption decides, in the double-click test, whether a Static or Link is edited in
        // place or sends focus to the grid's Caption row.
        control.keepsCaption = keepsCaption;
        const std::vector<ObjectRef> made = window->document().createControls({control});
        // Returns nullptr when the document made nothing, so callers that need a control assert on
        // it.
        return made.empty() ? nullptr : window->controlOf(made.front());
    }
    DrawnControl *buttonAt(frmChild *window, QRect bounds)
    {
        return controlAt(window, ControlType::Button, bounds);
    }
    const ControlRecord &record(const DrawnControl *control)
    {
        // Looks the record up in the shared app state by the control's ref, so the ref must still
        // name a record.
        return *context->state.controlRecord(control->ref());
    }
    static CaptionEditor *editorOf(frmChild *window)
    {
        // Found by object name among the surface's children, and null until an editor has been
        // made.
        return window->surface()->findChild<CaptionEditor *>(QStringLiteral("captionEditor"));
    }
    static void click(QWidget *w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        press(w, p, b);
        release(w, p, b);
    }
    // A drag on a control's body: the press, a first move past the drag distance, the last
    // move and the release, each where the platform sends it (the pressed control).
    static void dragBody(QWidget *control, QPoint from, QPoint delta)
    {
        press(control, from);
        // The first move goes startDragDistance + 2 to the right, so the drag starts whatever the
        // final delta is. A delta under the distance on its own would stay a click.
        moveHeld(control, from + QPoint(QApplication::startDragDistance() + 2, 0));
        moveHeld(control, from + delta);
        release(control, from + delta);
    }
};

} // namespace

// A right-click on an unselected control selects it before the menu opens, so the menu's Delete
// takes that control and not the earlier selection. A right-click inside a selection keeps every
// member and only changes the current control.
TEST_F(GestureTest, ARightClickSelectsWhatTheMenuActsOn)
{
    frmChild *window = newWindow();
    DrawnControl *one = buttonAt(window, {20, 20, 50, 20});
    QPointer<DrawnControl> two = buttonAt(window, {20, 60, 50, 20});
    DrawnControl *three = buttonAt(window, {20, 100, 50, 20});
    const ObjectRef oneRef = one->ref();

    click(one, {5, 5});
    ASSERT_EQ(window->selection(), QList<DrawnControl *>{one});
    bool handlesOnTwo = false;
    // onMenu runs where the menu would be shown. It records whether the handles sit on two, queues
    // Yes for the prompt, and deletes the selection.
    host.onMenu = [&] {
        // What the user sees while the menu is open.
        handlesOnTwo = window->clsMover->sizedControl() == two &&
                       window->clsMover->handle(HandleKind::Move)->isVisible();
        prompter.answerMessage(QMessageBox::Yes);
        window->deleteSelectedControl();
    };
    click(two, {5, 5}, Qt::RightButton);
    // Flushes deferred deletions, so the QPointer can see the control's widget go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(handlesOnTwo) << "the handles showed the control the menu acts on";
    EXPECT_TRUE(two.isNull());
    EXPECT_NE(window->controlOf(oneRef), nullptr) << "the control selected before stays";
    // Three were made and one was deleted.
    EXPECT_EQ(window->controls().size(), 2u);

    // Inside a selection a right-click keeps it: the menu acts on all of it.
    window->setSelection({one, three}, one);
    // This time the menu deletes nothing, so the selection can still be checked after it closes.
    host.onMenu = nullptr;
    click(three, {5, 5}, Qt::RightButton);
    EXPECT_EQ(window->selection().size(), 2);
    EXPECT_EQ(window->selectedControl(), three);
    // Each of the two right-clicks opened the menu once.
    EXPECT_EQ(host.menuPopups, 2);
}

// A body drag moves a control the way the move handle does. With snap, 40 + 33 and 40 + 21 become
// 70,60. A selected partner moves by the same delta, and one command covers both, "Move 2
// Controls". Past the left edge the control stops at 0. A move shorter than startDragDistance
// changes nothing and pushes no command.
TEST_F(GestureTest, ADragOnAControlsBodyMovesItAsTheMoveHandleDoes)
{
    struct Case
    {
        const char *name;
        bool snap;
        bool selectBoth; // the dragged control is one of two selected
        QPoint delta;
        QRect dragged;    // the dragged control afterwards
        QRect other;      // the other control afterwards
        // An empty text marks the case that is expected to push no command.
        const char *undo; // the one command's text, %1 the dragged control's Id; empty: none
    };
    const QRect first(40, 40, 50, 20);
    const QRect second(150, 100, 50, 20);
    const Case cases[] = {
        {"alone, no snap", false, false, {33, 21}, first.translated(33, 21), second, "Move %1"},
        {"alone, on the grid", true, false, {33, 21}, {70, 60, 50, 20}, second, "Move %1"},
        {"with the selection",
         false,
         true,
         {33, 21},
         first.translated(33, 21),
         second.translated(33, 21),
         "Move 2 Controls"},
        {"past the left edge", false, false, {-100, 0}, {0, 40, 50, 20}, second, "Move %1"},
        {"a click that hardly moves",
         false,
         false,
         {QApplication::startDragDistance() - 1, 0},
         first,
         second,
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh window made after its GridSnap setting is in place.
        context->state.AppSettings.GridSnap = c.snap ? kTrue : kFalse;
        frmChild *window = newWindow();
        DrawnControl *dragged = buttonAt(window, first);
        DrawnControl *other = buttonAt(window, second);
        // selectBoth makes other the current control. Otherwise a click selects other alone, so
        // the press on dragged has to move the selection itself.
        if (c.selectBoth)
            window->setSelection({dragged, other}, other);
        else
            click(other, {5, 5});
        const QPoint from(10, 10);
        // Cases with a command use dragBody. The no-drag case skips it, because dragBody's extra
        // move alone would pass the drag distance.
        if (*c.undo) {
            dragBody(dragged, from, c.delta);
        } else {
            press(dragged, from);
            moveHeld(dragged, from + c.delta);
            release(dragged, from + c.delta);
        }
        EXPECT_EQ(dragged->geometry(), c.dragged);
        EXPECT_EQ(other->geometry(), c.other);
        EXPECT_EQ(window->undoStack()->count(), *c.undo ? 1 : 0);
        // An empty stack's undoText is empty, which matches the "" case; "%1" is replaced by the
        // dragged control's Id.
        EXPECT_EQ(window->undoStack()->undoText(),
                  QString::fromLatin1(c.undo).replace(QStringLiteral("%1"), record(dragged).sId));
        EXPECT_EQ(window->selectedControl(), dragged) << "a press selects as before";
        EXPECT_EQ(window->selection().size(), c.selectBoth ? 2 : 1);
        EXPECT_FALSE(window->clsMover->isMoving());
        EXPECT_TRUE(window->clsMover->handle(HandleKind::Move)->isVisible());
        // The record's Left follows the widget, so the move reached the document as well.
        EXPECT_EQ(record(dragged).iPosLeft, c.dragged.x());
    }
}

// While the button is held, the outline shows in place of the move handle, and the readouts give
// its place and size. A press at (10, 10) moved to (40, 30) puts the 50 x 20 control at 40 + 30,
// 40 + 20. Escape ends the drag, so the release that follows neither moves the control nor records
// a command.
TEST_F(GestureTest, ABodyDragShowsItsOutlineAndReadOutsAndEscapeCallsItOff)
{
    context->state.AppSettings.GridSnap = kFalse;
    frmChild *window = newWindow();
    DrawnControl *button = buttonAt(window, {40, 40, 50, 20});
    press(button, {10, 10});
    moveHeld(button, {40, 30});
    EXPECT_TRUE(window->clsMover->isMoving());
    EXPECT_EQ(host.sizePos, u"70 , 60");
    EXPECT_EQ(host.sizeSize, u"50 , 20");
    EXPECT_FALSE(window->clsMover->handle(HandleKind::Move)->isVisible()) << "as the handle's";

    QTest::keyClick(window->surface(), Qt::Key_Escape);
    release(button, {40, 30});
    EXPECT_EQ(button->geometry(), QRect(40, 40, 50, 20));
    EXPECT_EQ(window->undoStack()->count(), 0);
}

// A control of a lower layer is pressed through the layer over it: its drag comes the same way.
TEST_F(GestureTest, AControlUnderAHigherLayerIsDraggedByItsBody)
{
    context->state.AppSettings.GridSnap = kFalse;
    frmChild *window = newWindow();
    window->resize(800, 600);
    DrawnControl *first = buttonAt(window, {10, 10, 40, 20});
    // The other 599 buttons, overlapping around (300..319, 300), are enough to need more than one
    // layer, so one lies over first.
    for (int i = 1; i < 600; ++i) // more than one layer holds
        buttonAt(window, {300 + i % 20, 300, 40, 20});
    // Runs pending events before childAt is asked what lies at first's centre.
    QApplication::processEvents();
    QWidget *surface = window->surface();
    const QPoint at = first->geometry().center();
    QWidget *under = surface->childAt(at);
    // The test rests on this: the widget found at first's centre must be a covering one, not first
    // itself.
    ASSERT_NE(under, first) << "the layers no longer cover one another";
    const int commands = window->undoStack()->count();
    // The events go to the covering widget in its own coordinates. first still moves from 10 + 40,
    // 10 + 25 to (50, 35) with a single command.
    dragBody(under, under->mapFrom(surface, at), {40, 25});
    EXPECT_EQ(first->geometry(), QRect(50, 35, 40, 20));
    EXPECT_EQ(window->undoStack()->count(), commands + 1);
}

// Buttons and check boxes edit in place in these cases. Static and Link edit in place only when
// their file element had a Caption; otherwise the grid's Caption row gets the focus. Neither path
// pushes a command.
TEST_F(GestureTest, ADoubleClickEditsACaptionTheFileKeepsElseFocusesTheGridsRow)
{
    struct Case
    {
        const char *name;
        ControlType type;
        bool keepsCaption;
        bool inPlace;
    };
    const Case cases[] = {
        {"button", ControlType::Button, false, true},
        {"check box", ControlType::CheckBox, false, true},
        {"static read with its caption", ControlType::Static, true, true},
        {"link read with its caption", ControlType::Link, true, true},
        {"static placed here", ControlType::Static, false, false},
        {"radio placed here", ControlType::Radio, false, false},
        {"link placed here", ControlType::Link, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so each case sees only its own focus request.
        host.focusedRows.clear();
        frmChild *window = newWindow();
        DrawnControl *control = controlAt(window, c.type, {30, 30, 80, 20}, c.keepsCaption);
        ASSERT_NE(control, nullptr);
        QTest::mouseDClick(control, Qt::LeftButton, {}, {5, 5});
        CaptionEditor *editor = editorOf(window);
        EXPECT_EQ(editor && editor->isVisible(), c.inPlace);
        EXPECT_EQ(host.focusedRows, c.inPlace ? QStringList() : QStringList{"Caption"});
        if (editor && editor->isVisible()) {
            // The editor opens holding the control's caption and lies over the control.
            EXPECT_EQ(editor->text(), u"Text");
            EXPECT_TRUE(editor->geometry().contains(control->geometry().center()))
                << "the editor lies over its control";
            // cancel closes the editor without a command, so the count checked below stays 0.
            editor->cancel();
        }
        EXPECT_EQ(window->undoStack()->count(), 0);
    }
}

// The area window is made active first so that the editor can take focus. Escape drops what was
// typed. Enter pushes one command with the final text. A caption holding a character no file can
// hold is refused with a message that names Caption, and the editor stays open.
TEST_F(GestureTest, TheCaptionEditorCommitsOneCommandOnEnterAndNothingOnEscape)
{
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    frmChild *window = newWindow();
    DrawnControl *button = buttonAt(window, {30, 30, 80, 20});
    QTest::mouseDClick(button, Qt::LeftButton, {}, {5, 5});
    CaptionEditor *editor = editorOf(window);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasFocus());

    // Escape: the typed text goes, and so does the editor.
    QTest::keyClicks(editor, QStringLiteral("Nope"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(record(button).sCaption, u"Text");
    EXPECT_EQ(window->undoStack()->count(), 0);

    // Enter: one command, whatever was typed on the way.
    QTest::mouseDClick(button, Qt::LeftButton, {}, {5, 5});
    ASSERT_TRUE(editor->isVisible());
    // The whole caption is selected on opening, so the typed "OK & go" replaces it rather than
    // adding to it.
    EXPECT_EQ(editor->selectedText(), u"Text") << "all of it, to be typed over";
    QTest::keyClicks(editor, QStringLiteral("OK & go"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(record(button).sCaption, u"OK & go");
    EXPECT_EQ(button->shownText(), u"OK & go");
    ASSERT_EQ(window->undoStack()->count(), 1);
    // The command text names the control by its Id, Button1.
    EXPECT_EQ(window->undoStack()->undoText(), u"Change Caption of Button1");
    window->undoStack()->undo();
    EXPECT_EQ(record(button).sCaption, u"Text");

    // A character no file can hold is refused with the grid's message; the editor stays.
    QTest::mouseDClick(button, Qt::LeftButton, {}, {5, 5});
    editor->setText(QStringLiteral("A") + QChar(0x0B) + QStringLiteral("B"));
    // The answer is queued before Enter, which raises the message.
    prompter.answerMessage(QMessageBox::Ok);
    QTest::keyClick(editor, Qt::Key_Enter);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_TRUE(prompter.messages().front().text.contains(u"Caption"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(record(button).sCaption, u"Text");
    editor->cancel();
    // The refused Enter added nothing; the one command left is the caption change undone above.
    EXPECT_EQ(window->undoStack()->count(), 1) << "only the undone command";
}

// Deleting a control while its editor is open hides the editor and drops the typed text, so the
// delete is the only command.
TEST_F(GestureTest, TheCaptionEditorGoesWithItsControl)
{
    frmChild *window = newWindow();
    DrawnControl *button = buttonAt(window, {30, 30, 80, 20});
    QTest::mouseDClick(button, Qt::LeftButton, {}, {5, 5});
    CaptionEditor *editor = editorOf(window);
    ASSERT_TRUE(editor && editor->isVisible());
    QTest::keyClicks(editor, QStringLiteral("Gone"));
    window->undoStack()->push(new PresenceCommand(window->document(), QStringLiteral("Delete"),
                                                  std::vector<ObjectRef>{button->ref()}));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(window->undoStack()->count(), 1) << "no caption change for a control that went";
}

// A paste keeps the block's shape but shifts it so all of it lies inside the usable area; here the
// right-hand button ends exactly at the area's width. A block wider than the area goes to (0, 0)
// with one status message. Each paste is a single command, selects every pasted control and puts
// the handles on the last one.
TEST_F(GestureTest, PastedControlsLandWhollyInsideTheWindowAndBecomeTheSelection)
{
    frmChild *window = newWindow();
    const QSize area = window->usableArea();
    // The block is three buttons: one of the given width at (20, 20), a 50-wide one 10 pixels to
    // its right, and one below the first. With width = area.width() the block cannot fit.
    const auto block = [&](int width) {
        std::vector<NewControl> controls;
        for (const QRect &r : {QRect(20, 20, width, 20), QRect(20 + width + 10, 20, 50, 20),
                               QRect(20, 50, 50, 30)}) {
            controls.push_back(window->newControl(ControlType::Button, std::int16_t(r.x()),
                                                  std::int16_t(r.y()), std::int16_t(r.width()),
                                                  std::int16_t(r.height()), QString()));
        }
        return controls;
    };

    // Near the lower right corner: moved back so that all of the block shows.
    std::vector<ObjectRef> pasted =
        window->pasteControls(block(50), QPoint(area.width() - 20, area.height() - 10));
    ASSERT_EQ(pasted.size(), 3u);
    for (const ObjectRef &ref : pasted) {
        const QRect at = window->controlOf(ref)->geometry();
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(at)) << at.x() << ',' << at.y();
    }
    // QRect's right() is inclusive, hence the + 1 to compare with the width.
    EXPECT_EQ(window->controlOf(pasted[1])->geometry().right() + 1, area.width());
    EXPECT_EQ(window->selection().size(), 3);
    EXPECT_EQ(window->clsMover->sizedControl(), window->controlOf(pasted.back()));
    EXPECT_TRUE(window->clsMover->handle(HandleKind::Move)->isVisible());
    EXPECT_TRUE(host.statusMessages.isEmpty());
    EXPECT_EQ(window->undoStack()->count(), 1);

    // Wider than the window: at its top-left corner, and the status bar says so.
    pasted = window->pasteControls(block(area.width()), QPoint(100, 100));
    ASSERT_EQ(pasted.size(), 3u);
    EXPECT_EQ(window->controlOf(pasted[0])->pos(), QPoint(0, 0));
    EXPECT_EQ(host.statusMessages.size(), 1);
    EXPECT_EQ(window->undoStack()->count(), 2);
}
