// Placing controls from bands and from the reader, the controls' behaviour on the surface,
// and deleting them.
#include "designer_fixture.h"

#include "base/dialog_font.h"
#include "designer/arrange.h"
#include "designer/drawn_controls.h"

#include <QAccessible>
#include <QBackingStore>
#include <QImage>
#include <QUndoStack>

using namespace panecraft;
using namespace panecraft::test;

namespace {

// Adds two helpers to DesignerTest: one places a control by dragging a band with a named tool, and
// one reads the record that a control's ref points to.
class PlacingTest : public DesignerTest
{
protected:
    // Gives back the control that the band created, or nullptr when the window's control count did
    // not grow. That is how the tests see a tool word that places nothing. The default band, from
    // (20,30) to (120,80), gives the 100 x 50 control that FirstButtonOfARun checks.
    DrawnControl *place(frmChild *window, const char *tool, QPoint from = {20, 30},
                        QPoint to = {120, 80})
    {
        host.tool = QString::fromLatin1(tool);
        // The count is taken before the band, so a newly placed control is told apart from one
        // already on the window.
        const std::size_t before = window->controls().size();
        drawBand(window, from, to);
        // The newest control is the last one in controls(). data() unwraps the QPointer that the
        // list holds.
        return window->controls().size() > before ? window->controls().back().data() : nullptr;
    }
    const ControlRecord &record(const DrawnControl *control)
    {
        // The pointer is dereferenced without a check, so the control's ref must name a record in
        // the state's list.
        return *context->state.controlRecord(control->ref());
    }
};

} // namespace

// Shows that the first button takes element 1, the Id "Button1" and the caption "Button 1" from
// its per-type counter, and takes tag number 1 from its record index.
TEST_F(PlacingTest, FirstButtonOfARun)
{
    frmChild *window = newWindow();
    DrawnControl *button = place(window, "Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->element(), 1);
    EXPECT_EQ(button->objectName(), QStringLiteral("cmdBtn"));
    EXPECT_EQ(tagText(button->ref()), QStringLiteral("ButtonControl{|}1"));
    EXPECT_EQ(record(button).sId, QStringLiteral("Button1"));
    EXPECT_EQ(record(button).sCaption, QStringLiteral("Button 1"));
    EXPECT_EQ(button->shownText(), QStringLiteral("Button 1"));
    EXPECT_EQ(button->geometry(), QRect(20, 30, 100, 50));
    // An object-list entry is the Id, four spaces, then the type name in parentheses.
    EXPECT_EQ(host.objectList, QStringList{QStringLiteral("Button1    (ButtonControl)")});
    // Property loads are kept as tag|event strings. Placing by band ends with addControl, while
    // the reader's path (see ReaderPlacementWhileLoading) ends with AttachControl.
    EXPECT_TRUE(host.propertyLoads.contains(QStringLiteral("ButtonControl{|}1|AttachControl")));
    EXPECT_EQ(host.propertyLoads.back(), QStringLiteral("ButtonControl{|}1|addControl"));
    // Placing a control resets the toolbox once and disarms the tool. The new button gets the
    // sizing handles and an arrow cursor.
    EXPECT_EQ(host.toolboxResets, 1);
    EXPECT_FALSE(window->isToolArmed());
    EXPECT_EQ(window->surface()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(window->clsMover->handle(HandleKind::Move)->isVisible());
    EXPECT_EQ(window->clsMover->sizedControl(), button);

    ASSERT_EQ(window->model().controls.size(), 1u);
    const PlacedControl &placed = window->model().controls.front();
    EXPECT_EQ(placed.type, ControlType::Button);
    EXPECT_EQ(placed.elementIndex, 1);
    // Record 0 exists before any control is placed (UnknownOrMiscasedTool... finds one record with
    // nothing placed), so the first control's record index is 1.
    EXPECT_EQ(placed.recordIndex, 1);
    EXPECT_TRUE(placed.shown);
}

// Each case gives a tool word, the object name of the array it joins, and its object-list entry.
// Some of these entries put a space before the number, as in "DateTime 1".
TEST_F(PlacingTest, EveryToolWordPlacesItsKind)
{
    struct Case
    {
        const char *tool;
        const char *array;
        const char *entry;
        // False for the kinds whose drawn font is not checked against the 8.25-point dialog font.
        bool dialogFont;
    };
    const Case cases[] = {
        {"Button", "cmdBtn", "Button1    (ButtonControl)", true},
        {"Edit", "txtTBox", "Edit1    (EditControl)", true},
        {"ListBox", "lsbListBox", "ListBox1    (ListBoxControl)", true},
        {"CheckBox", "chkChkBox", "CheckBox1    (CheckBoxControl)", true},
        {"Static", "staStatic", "Static1    (StaticControl)", true},
        {"Radio", "radRadio", "Radio1    (RadioControl)", true},
        {"DateTime", "dtpDateTime", "DateTime 1    (DateTimeControl)", false},
        {"Link", "lnkLink", "Link 1    (LinkControl)", true},
        {"ListView", "lvListView", "ListView 1    (ListViewControl)", false},
        {"Progress", "prgProgress", "Progress 1    (ProgressControl)", false},
        {"Image", "imgImage", "Image 1    (ImageControl)", true},
    };
    frmChild *window = newWindow();
    int y = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        // Each band is 20 pixels tall and y moves on by 25, so no band starts on a control already
        // placed.
        DrawnControl *control = place(window, c.tool, {10, y}, {100, y + 20});
        y += 25;
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->objectName(), QLatin1StringView(c.array));
        EXPECT_EQ(host.objectList.back(), QLatin1StringView(c.entry));
        // Each kind has a counter of its own, so every first placement is element 1, even with
        // other kinds already on the window.
        EXPECT_EQ(control->element(), 1);
        EXPECT_TRUE(control->isVisible());
        if (c.dialogFont) {
            EXPECT_DOUBLE_EQ(control->font().pointSizeF(), 8.25);
        }
    }
    // A link is drawn underlined. An edit shows its type name, not its caption.
    EXPECT_TRUE(place(window, "Link")->font().underline());
    EXPECT_EQ(window->controlAt(ControlType::Edit, 1)->shownText(), QStringLiteral("EditControl"));
}

// Tool words are matched by case: "button" and the empty word place nothing. Each attempt still
// resets the toolbox, so two attempts give two resets, and the records stay at the single one that
// existed before.
TEST_F(PlacingTest, UnknownOrMiscasedToolPlacesNothingButResetsTheToolbox)
{
    frmChild *window = newWindow();
    EXPECT_EQ(place(window, "button"), nullptr);
    EXPECT_EQ(place(window, ""), nullptr);
    EXPECT_EQ(host.toolboxResets, 2);
    EXPECT_EQ(context->state.ControlProperties.size(), 1u);
    // A type name with no drawn kind is refused with -1.
    EXPECT_EQ(window->addControl(QStringLiteral("ComboControl"), QStringLiteral("Combo1"), 0, 0, 10,
                                 10, QString()),
              -1);
}

// Tag numbers come from record indices shared by all kinds and windows (button 1, edit 2). Ids and
// elements come from per-kind counters, so the edit is Edit1 and element 1.
TEST_F(PlacingTest, MixedTypesAndWindowsShareRecordsAndCounters)
{
    frmChild *first = newWindow();
    DrawnControl *button = place(first, "Button");
    DrawnControl *edit = place(first, "Edit", {20, 100}, {120, 130});
    EXPECT_EQ(tagText(button->ref()), QStringLiteral("ButtonControl{|}1"));
    EXPECT_EQ(tagText(edit->ref()), QStringLiteral("EditControl{|}2"));
    EXPECT_EQ(record(edit).sId, QStringLiteral("Edit1"));
    EXPECT_EQ(edit->element(), 1);
    place(first, "Button", {200, 30}, {260, 60});

    frmChild *second = newWindow();
    // The two buttons in the first window used counter values 1 and 2, so the counter is shared
    // and the second window's button is element 3, "Button3".
    DrawnControl *third = place(second, "Button");
    EXPECT_EQ(third->element(), 3);
    EXPECT_EQ(record(third).sId, QStringLiteral("Button3"));
    EXPECT_EQ(third->shownText(), QStringLiteral("Button 3"));
    EXPECT_EQ(second->model().controls.size(), 1u);
}

// With the tool armed, a press and release at the same point places a control 0 pixels wide. It
// keeps a height of 20, and the record stores both values.
TEST_F(PlacingTest, ClickWithoutDragPlacesAZeroWideControlAtThePoint)
{
    frmChild *window = newWindow();
    host.tool = QStringLiteral("Button");
    window->setToolArmed(true);
    press(window->surface(), {33, 47});
    release(window->surface(), {33, 47});
    ASSERT_EQ(window->controls().size(), 1u);
    DrawnControl *button = window->controls().front();
    EXPECT_EQ(button->geometry(), QRect(33, 47, 0, 20));
    EXPECT_EQ(record(button).iPosWidth, 0);
    EXPECT_EQ(record(button).iPosHeight, 20);
    // The handles surround the vertical line.
    EXPECT_EQ(window->clsMover->handle(HandleKind::Left)->pos(), QPoint(22, 53));
    EXPECT_EQ(window->clsMover->handle(HandleKind::Right)->pos(), QPoint(36, 53));
}

// A band dragged from (120,80) to (20,30) is normalised to the same rectangle as the forward drag:
// 20,30 with a size of 100 x 50.
TEST_F(PlacingTest, BandDraggedUpAndLeftIsPutInOrder)
{
    frmChild *window = newWindow();
    DrawnControl *button = place(window, "Button", {120, 80}, {20, 30});
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(20, 30, 100, 50));
    EXPECT_EQ(record(button).iPosWidth, 100);
    EXPECT_EQ(record(button).iPosHeight, 50);
}

TEST_F(PlacingTest, ReaderPlacementWhileLoading)
{
    frmChild *window = newWindow();
    // While loading, addControl places a control the way a file read does, with no band.
    window->bIsLoading = true;
    const int k = window->addControl(QStringLiteral("CheckBoxControl"), QStringLiteral("chkAgree"),
                                     15, 25, 60, 0, QStringLiteral("I agree"));
    // The return value is 1, not -1. The Id still comes from the counter ("CheckBox1"), while the
    // object list shows the given name "chkAgree". A height of 0 becomes the template's 20.
    EXPECT_EQ(k, 1);
    DrawnControl *box = window->controlAt(ControlType::CheckBox, 1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->geometry(), QRect(15, 25, 60, 20));
    EXPECT_EQ(record(box).sCaption, QStringLiteral("I agree"));
    EXPECT_EQ(record(box).sId, QStringLiteral("CheckBox1"));
    EXPECT_EQ(host.objectList.back(), QStringLiteral("chkAgree    (CheckBoxControl)"));
    EXPECT_EQ(host.propertyLoads.back(), QStringLiteral("CheckBoxControl{|}1|AttachControl"));

    // A size the control cannot take keeps its template size; the record keeps the value.
    window->addControl(QStringLiteral("ButtonControl"), QStringLiteral("cmdOk"), 5, 5, -30, 10,
                       QStringLiteral("OK"));
    // A width of -30 leaves the button at its template width of 74, but the record keeps -30 as
    // given.
    DrawnControl *button = window->controlAt(ControlType::Button, 1);
    EXPECT_EQ(button->width(), 74);
    EXPECT_EQ(record(button).iPosWidth, -30);
}

// A static with no caption gets a dotted frame, so it can still be found on the surface. A link
// with a caption is not framed.
TEST_F(PlacingTest, LabelsWithoutACaptionStayVisibleOnTheSurface)
{
    frmChild *window = newWindow();
    window->addControl(QStringLiteral("StaticControl"), QStringLiteral("lblEmpty"), 21, 25, 60, 40,
                       QString());
    window->addControl(QStringLiteral("LinkControl"), QStringLiteral("lnkText"), 21, 85, 60, 40,
                       QStringLiteral("Link 1"));
    // The surface as it shows at the label's place (its top row lies between grid dots).
    const auto framePixels = [window](QWidget *label) {
        const QImage shot = window->surface()->grab(label->geometry()).toImage();
        int dark = 0;
        for (int x = 0; x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, 0)) < 200 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(framePixels(window->controlAt(ControlType::Static, 1)), 10) << "a dotted frame";
    EXPECT_EQ(framePixels(window->controlAt(ControlType::Link, 1)), 0) << "a caption needs none";
}

// Clicks and keys reach drawn controls only as designer input. Typing does not change the edit's
// text or record, and space does not tick the check box.
TEST_F(PlacingTest, ControlsOnTheSurfaceDoNotActLive)
{
    frmChild *window = newWindow();
    DrawnControl *edit = place(window, "Edit");
    DrawnControl *check = place(window, "CheckBox", {20, 100}, {120, 120});
    DrawnControl *list = place(window, "ListBox", {20, 150}, {120, 200});
    const QImage checkBefore = check->grab().toImage();
    const QString editCaption = record(edit).sCaption;

    QTest::mouseClick(edit, Qt::LeftButton, {}, {5, 5});
    QTest::keyClicks(edit, QStringLiteral("typed"));
    EXPECT_EQ(edit->shownText(), QStringLiteral("EditControl"));
    EXPECT_EQ(record(edit).sCaption, editCaption) << "typing reaches no record";

    QTest::mouseClick(check, Qt::LeftButton, {}, {5, 5});
    QTest::keyClick(check, Qt::Key_Space);
    EXPECT_EQ(check->grab().toImage(), checkBefore) << "no tick appears";

    QTest::mouseClick(list, Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(window->selectedControl(), list);
    // A drawn control is one widget: nothing inside it could act on its own.
    EXPECT_TRUE(list->findChildren<QWidget *>().isEmpty());
}

// Tag numbers here are button 1, static 2 and list box 3. The loads show which events each array
// reports on a press.
TEST_F(PlacingTest, PressOnAControlFollowsItsArraysRules)
{
    frmChild *window = newWindow();
    DrawnControl *button = place(window, "Button");
    DrawnControl *label = place(window, "Static", {20, 100}, {120, 120});
    DrawnControl *list = place(window, "ListBox", {20, 150}, {120, 200});

    host.propertyLoads.clear();
    press(label, {2, 2});
    release(label, {2, 2});
    EXPECT_EQ(window->selectedControl(), label);
    EXPECT_EQ(host.propertyLoads,
              (QStringList{"StaticControl{|}2|MouseDown", "StaticControl{|}2|AttachControl"}));
    // A static is not given the focus by a press. Its focus policy is NoFocus, as
    // FocusSelectsAndShows... checks.
    EXPECT_FALSE(label->hasFocus());

    // A button's press shows no "MouseDown": only the attach reloads the grid.
    host.propertyLoads.clear();
    press(button, {2, 2});
    release(button, {2, 2});
    EXPECT_EQ(window->selectedTag(), QStringLiteral("ButtonControl{|}1"));
    EXPECT_EQ(host.propertyLoads, QStringList{"ButtonControl{|}1|AttachControl"});

    // A right press on a list box selects it and gives it the focus; the handles go round it,
    // so the context menu's commands show what they will act on.
    host.propertyLoads.clear();
    // The handles are hidden first, so showing them can only come from the right press.
    window->clsMover->HideHandles();
    press(list, {2, 2}, Qt::RightButton);
    EXPECT_EQ(window->selectedControl(), list);
    EXPECT_TRUE(host.propertyLoads.contains(QStringLiteral("ListBoxControl{|}3|MouseDown")));
    EXPECT_TRUE(window->clsMover->handle(HandleKind::Move)->isVisible());
    EXPECT_EQ(window->clsMover->sizedControl(), list);
    // The context menu pops up on the release, not on the press.
    release(list, {2, 2}, Qt::RightButton);
    EXPECT_EQ(host.menuPopups, 1);
}

// While a tool is armed, a left press on an existing control selects it and places nothing. The
// tool stays armed for the next band.
TEST_F(PlacingTest, LeftPressOnAControlWhileArmedSelectsAndKeepsTheTool)
{
    frmChild *window = newWindow();
    DrawnControl *button = place(window, "Button");
    window->setToolArmed(true);
    press(button, {3, 3});
    release(button, {3, 3});
    EXPECT_EQ(window->selectedControl(), button);
    EXPECT_TRUE(window->clsMover->handle(HandleKind::TopLeft)->isVisible());
    EXPECT_TRUE(window->isToolArmed());
    EXPECT_EQ(window->controls().size(), 1u);
}

TEST_F(PlacingTest, DeleteAnsweredNoChangesNothing)
{
    frmChild *window = newWindow();
    DrawnControl *button = place(window, "Button");
    press(button, {3, 3});
    release(button, {3, 3});
    // Queues a No answer for the confirmation that deleteSelectedControl asks.
    prompter.answerMessage(QMessageBox::No);
    window->deleteSelectedControl();
    ASSERT_EQ(prompter.messages().size(), 1u);
    const AskedMessage &question = prompter.messages().front();
    EXPECT_EQ(question.title, QStringLiteral("Panecraft"));
    EXPECT_EQ(question.text, QStringLiteral("Are You Sure?"));
    EXPECT_EQ(question.icon, QMessageBox::Question);
    // After No, the selection, the control list, the button counter and the object list all stay
    // as they were.
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(window->selectedControl(), button);
    EXPECT_EQ(window->controls().size(), 1u);
    EXPECT_EQ(context->state.counters.of(ControlType::Button), 1);
    EXPECT_TRUE(host.removedEntries.isEmpty());
}

// The link (record 2) is not selected when it is right-clicked. onMenu runs the delete while the
// menu is up, so the selection that the right press made is what gets deleted.
TEST_F(PlacingTest, RightClickAndDeleteRemovesAnUnselectedLabel)
{
    frmChild *window = newWindow();
    place(window, "Button");
    QPointer<QWidget> label = place(window, "Link", {20, 100}, {120, 120});
    host.onMenu = [&] {
        prompter.answerMessage(QMessageBox::Yes);
        window->deleteSelectedControl();
    };
    press(label, {2, 2}, Qt::RightButton);
    release(label, {2, 2}, Qt::RightButton);
    // The control is destroyed only when deferred deletes run, and only then does the QPointer
    // become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(label.isNull());
    EXPECT_EQ(window->selectedControl(), nullptr);
    // The selected tag still names the deleted link, while the selected control is null. The Link
    // counter goes back from 1 to 0.
    EXPECT_EQ(window->selectedTag(), QStringLiteral("LinkControl{|}2"));
    EXPECT_EQ(context->state.counters.of(ControlType::Link), 0);
    ASSERT_EQ(window->model().controls.size(), 1u);
    EXPECT_EQ(window->model().controls.front().type, ControlType::Button);
    EXPECT_FALSE(window->clsMover->handle(HandleKind::Move)->isVisible());
    // The record outlives the control; its object-list entry, which would lead nowhere, goes.
    EXPECT_EQ(context->state.ControlProperties.size(), 3u);
    EXPECT_EQ(host.removedEntries, QStringList{QStringLiteral("LinkControl{|}2")});
}

TEST_F(PlacingTest, SelectControlTakesTheClickPathForThisWindowsControlsOnly)
{
    frmChild *window = newWindow();
    DrawnControl *button = place(window, "Button");
    DrawnControl *check = place(window, "CheckBox", {20, 100}, {120, 120});
    frmChild *other = newWindow();
    DrawnControl *stranger = place(other, "Button");
    // Each object-list owner entry joins a control's tag to its window's tag. The second window's
    // button takes record 3.
    EXPECT_EQ(host.objectListOwners,
              (QStringList{QStringLiteral("ButtonControl{|}1|") + tagText(window->windowRef()),
                           QStringLiteral("CheckBoxControl{|}2|") + tagText(window->windowRef()),
                           QStringLiteral("ButtonControl{|}3|") + tagText(other->windowRef())}))
        << "each entry knows the window it leads to";

    host.propertyLoads.clear();
    // selectControl on a control of this window acts like a left press: it gives focus, handles,
    // and the MouseDown and AttachControl loads.
    window->selectControl(check);
    EXPECT_EQ(window->selectedControl(), check);
    EXPECT_EQ(window->selectedTag(), u"CheckBoxControl{|}2");
    EXPECT_EQ(window->focusWidget(), check) << "it takes the focus as a click gives it";
    EXPECT_TRUE(window->clsMover->handle(HandleKind::Move)->isVisible());
    EXPECT_EQ(host.propertyLoads,
              (QStringList{"CheckBoxControl{|}2|MouseDown", "CheckBoxControl{|}2|AttachControl"}))
        << "as a left press on it";

    host.propertyLoads.clear();
    // Another window's control and nullptr are both ignored: they cause no selection change and no
    // loads.
    window->selectControl(stranger);
    window->selectControl(nullptr);
    EXPECT_EQ(window->selectedControl(), check) << "another window's control is not this one's";
    EXPECT_TRUE(host.propertyLoads.isEmpty());
    window->selectControl(button);
    EXPECT_EQ(window->selectedControl(), button);
}

TEST_F(PlacingTest, DeletingAFocusedControlSelectsNoOtherControl)
{
    frmChild *window = newWindow();
    // The window is made active and waited on, so that the focus calls below take effect.
    area.setActiveSubWindow(window);
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    QPointer<QWidget> list = place(window, "ListBox");
    place(window, "CheckBox", {20, 100}, {120, 120});
    // A right press gives the list box the focus; Delete must not hand it to the check box,
    // whose focus would select it and show it in the grid.
    host.onMenu = [&] {
        prompter.answerMessage(QMessageBox::Yes);
        window->deleteSelectedControl();
    };
    press(list, {2, 2}, Qt::RightButton);
    ASSERT_TRUE(list->hasFocus());
    // Loads are cleared after the press, so only what the release and its delete cause is checked.
    host.propertyLoads.clear();
    release(list, {2, 2}, Qt::RightButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(list.isNull());
    EXPECT_EQ(window->selectedControl(), nullptr);
    EXPECT_EQ(window->selectedTag(), QStringLiteral("ListBoxControl{|}1"));
    EXPECT_TRUE(host.propertyLoads.isEmpty()) << host.propertyLoads.join(u'\n').toStdString();
}

// Deleting the first of two buttons lowers the counter from 2 to 1. Counter plus one would then be
// 2, which is still alive.
TEST_F(PlacingTest, DeletingNeverLeadsToADuplicateId)
{
    frmChild *window = newWindow();
    DrawnControl *first = place(window, "Button");
    place(window, "Button", {200, 30}, {260, 60});
    press(first, {3, 3});
    prompter.answerMessage(QMessageBox::Yes);
    window->deleteSelectedControl();
    EXPECT_EQ(context->state.counters.of(ControlType::Button), 1);

    // Element 2 and Id "Button2" are still alive: the new button takes 3.
    DrawnControl *next = place(window, "Button", {20, 100}, {80, 130});
    EXPECT_EQ(next->element(), 3);
    EXPECT_EQ(record(next).sId, QStringLiteral("Button3"));
    EXPECT_EQ(host.objectList.back(), QStringLiteral("Button3    (ButtonControl)"));
    QStringList ids;
    for (const PlacedControl &placed : window->model().controls)
        ids << context->state.ControlProperties[placed.recordIndex].sId;
    // The window's controls, read through their record indices, keep the Ids Button2 and Button3
    // with no duplicate.
    EXPECT_EQ(ids, (QStringList{"Button2", "Button3"}));
}

// With no button left, the counter returns to 0 and the Id "Button1" is given again. The control
// gets new record 2, and record 1 still holds the old "Button1".
TEST_F(PlacingTest, DeletingTheOnlyButtonGivesItsIdAgainWithANewRecord)
{
    frmChild *window = newWindow();
    DrawnControl *button = place(window, "Button");
    press(button, {3, 3});
    prompter.answerMessage(QMessageBox::Yes);
    window->deleteSelectedControl();
    DrawnControl *again = place(window, "Button");
    EXPECT_EQ(record(again).sId, QStringLiteral("Button1"));
    EXPECT_EQ(tagText(again->ref()), QStringLiteral("ButtonControl{|}2"));
    EXPECT_EQ(context->state.ControlProperties[1].sId, QStringLiteral("Button1"));
}

TEST_F(PlacingTest, PastSixteenBitsRecordsAndIdsKeepWorking)
{
    // A session that has made 32,766 records and 32,767 buttons, without placing them all.
    AppState &state = context->state;
    // The resize sets the record count to 32,767, so the next record index is 32,767. The button
    // counter at 32,767 makes the next Ids Button32768 and Button32769. The edit counter at 65,536
    // gives Edit65537 and element 65,537.
    state.ControlProperties.resize(32767);
    state.counters.of(ControlType::Button) = 32767;
    state.counters.of(ControlType::Edit) = 65536;
    frmChild *window = newWindow();
    DrawnControl *first = place(window, "Button", {20, 30}, {120, 80});
    DrawnControl *second = place(window, "Button", {20, 100}, {120, 150});
    DrawnControl *edit = place(window, "Edit", {150, 30}, {250, 60});
    ASSERT_TRUE(first && second && edit);
    EXPECT_EQ(tagText(first->ref()), QStringLiteral("ButtonControl{|}32767"));
    EXPECT_EQ(tagText(second->ref()), QStringLiteral("ButtonControl{|}32768"));
    EXPECT_EQ(record(first).sId, QStringLiteral("Button32768"));
    EXPECT_EQ(record(second).sId, QStringLiteral("Button32769"));
    EXPECT_EQ(record(edit).sId, QStringLiteral("Edit65537"));
    EXPECT_EQ(edit->element(), 65537);

    // A nudge past record 32,767 reaches its record and is a command.
    const int commands = window->undoStack()->count();
    // Nudging the second button 10 pixels right moves it from x 20 to 30. It adds one undo command
    // and writes the record.
    window->setSelection({second}, second);
    window->nudgeSelection(NudgeKey::Right, 10, false);
    EXPECT_EQ(window->undoStack()->count(), commands + 1);
    EXPECT_EQ(record(second).iPosLeft, 30);
    EXPECT_EQ(second->x(), 30);
    // Element 65,537 is not element 1: the free element 1 is taken again.
    state.counters.of(ControlType::Edit) = 0;
    DrawnControl *low = place(window, "Edit", {150, 100}, {250, 130});
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->element(), 1);
    EXPECT_EQ(window->controlAt(ControlType::Edit, 65537), edit);
}

// Focus selects a control, but only a list box's focus reports GotFocus to the grid. A button's
// focus selects it with no loads, and a static takes no focus.
TEST_F(PlacingTest, FocusSelectsAndShowsTheGridWhereTheArraySaysSo)
{
    frmChild *window = newWindow();
    area.setActiveSubWindow(window);
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    DrawnControl *list = place(window, "ListBox");
    DrawnControl *button = place(window, "Button", {20, 100}, {120, 130});
    DrawnControl *label = place(window, "Static", {20, 150}, {120, 170});

    host.propertyLoads.clear();
    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window->selectedControl(), list);
    EXPECT_TRUE(host.propertyLoads.contains(QStringLiteral("ListBoxControl{|}1|GotFocus")));

    host.propertyLoads.clear();
    button->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window->selectedControl(), button);
    EXPECT_TRUE(host.propertyLoads.isEmpty());

    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
}

TEST_F(PlacingTest, ColourRowsShowOnTheDrawnControl)
{
    frmChild *window = newWindow();
    window->addControl(QStringLiteral("StaticControl"), QStringLiteral("lblNote"), 21, 25, 60, 20,
                       QStringLiteral("Note"));
    window->addControl(QStringLiteral("LinkControl"), QStringLiteral("lnkHome"), 21, 65, 60, 20,
                       QStringLiteral("Home"));
    DrawnControl *label = window->controlAt(ControlType::Static, 1);
    DrawnControl *link = window->controlAt(ControlType::Link, 1);
    // Counts the pixels of a control's grab that match a colour test, which is passed in as a
    // generic lambda.
    const auto count = [](QWidget *control, auto matches) {
        const QImage shot = control->grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                n += matches(shot.pixelColor(x, y)) ? 1 : 0;
        }
        return n;
    };
    // Red is tested with a margin, while blue must be exact (0,0,255).
    const auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    const auto blue = [](QColor c) { return c == QColor(0, 0, 255); };
    const QImage linkBefore = link->grab().toImage();

    const ControlRecord original = record(label);
    ControlRecord coloured = original;
    // Colours are read from "r,g,b" text, and the leading spaces are allowed.
    coloured.sTextColor = QStringLiteral("     255,0,0");
    coloured.sBackColor = QStringLiteral("     0,0,255");
    window->document().setControlRecords({{label->ref(), coloured}});
    EXPECT_GT(count(label, red), 0) << "red text";
    // The blue background must cover more than half of the label's pixels.
    EXPECT_GT(count(label, blue), label->width() * label->height() / 2) << "on blue";

    // Back to a new control's colours: the template's own look again.
    window->document().setControlRecords({{label->ref(), original}});
    EXPECT_EQ(count(label, red), 0);
    EXPECT_EQ(count(label, blue), 0);

    // A link keeps its blue while its record holds the new-control black, and a text that is
    // no colour changes nothing.
    window->document().setControlRecords({{link->ref(), record(link)}});
    EXPECT_EQ(link->grab().toImage(), linkBefore);
    ControlRecord broken = record(link);
    broken.sTextColor = QStringLiteral("red");
    window->document().setControlRecords({{link->ref(), broken}});
    EXPECT_EQ(link->grab().toImage(), linkBefore);
}

// Controls are spread over layers of at most 1,024 children each. The test checks that painting
// order, read layer by layer, stays equal to creation order.
TEST_F(PlacingTest, ThousandsOfControlsStayStackedInCreationOrder)
{
    // Qt paints a widget's children recursively, one level per child: the surface holds its
    // controls in layers of bounded size, which must keep the creation order as the stacking
    // order through reads, reordering, and undoing a large delete.
    frmChild *window = newWindow();
    // PlacingMany is held for the whole loop, so the additions count as one placement. Positions
    // cycle through x mod 300 and y mod 200.
    const auto placeMany = [&](int count) {
        const frmChild::PlacingMany placing(*window);
        for (int i = 0; i < count; ++i)
            window->addControl(QStringLiteral("ButtonControl"), QStringLiteral("b"),
                               std::int16_t(i % 300), std::int16_t(i % 200), 20, 10,
                               QStringLiteral("b"));
    };
    const auto expectStackedInOrder = [&](const char *after) {
        SCOPED_TRACE(after);
        std::vector<QWidget *> painted; // bottom first: layer by layer
        qsizetype most = 0;
        const auto *host =
            window->surface()->findChild<QWidget *>(QStringLiteral("designControls"));
        ASSERT_NE(host, nullptr);
        // Each child of designControls is a layer, and each layer's children are controls. Their
        // joined order is the bottom-to-top painting order, and no layer may be hidden.
        for (const QObject *layer : host->children()) {
            most = std::max(most, layer->children().size());
            EXPECT_FALSE(static_cast<const QWidget *>(layer)->isHidden());
            for (QObject *control : layer->children())
                painted.push_back(static_cast<QWidget *>(control));
        }
        const std::vector<QPointer<DrawnControl>> controls = window->controls();
        const std::vector<QWidget *> created(controls.begin(), controls.end());
        EXPECT_TRUE(painted == created);
        EXPECT_LE(most, 1024);
    };

    placeMany(1500);
    expectStackedInOrder("a read of 1,500");
    placeMany(700);
    expectStackedInOrder("a second read");

    std::vector<ObjectRef> reversed = window->document().controlRefs();
    std::reverse(reversed.begin(), reversed.end());
    window->document().setOrder(reversed);
    expectStackedInOrder("the order reversed");

    // 1,200 controls from the middle taken away and brought back, as deleting and undoing,
    // while the window is out of sight: the layers must show again with it.
    window->hide();
    const std::vector<ObjectRef> refs = window->document().controlRefs();
    std::vector<RemovedControl> removed;
    // The loop takes indices 1699 down to 500, which is 1,200 controls. It works from refs,
    // captured before removal, so earlier indices stay valid.
    for (std::size_t i = 1700; i-- > 500;)
        removed.push_back(window->document().takeControls({refs[i]}).front());
    expectStackedInOrder("a delete");
    // The controls are restored in the reverse order of removal, as an undo would do, starting
    // from index 500. The final order must equal refs again.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        window->document().restoreControls({*it});
    window->show();
    expectStackedInOrder("its undo");
    EXPECT_EQ(window->document().controlRefs(), refs);
}

// A button is spoken as a Button named by its caption, and disabling it through its record shows
// in its state. A static with no caption is named by its array name plus element: "staStatic1".
TEST_F(PlacingTest, DrawnControlsSpeakToAssistiveTechnology)
{
    frmChild *window = newWindow();
    DrawnControl *button = place(window, "Button");
    DrawnControl *label = place(window, "Static", {20, 100}, {120, 120});
    label->setCaption(QString());
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::Button);
    EXPECT_EQ(spoken->text(QAccessible::Name), u"Button 1");
    ControlRecord greyed = record(button);
    greyed.bEnabled = 0;
    window->document().setControlRecords({{button->ref(), greyed}});
    EXPECT_TRUE(spoken->state().disabled);
    QAccessibleInterface *unnamed = QAccessible::queryAccessibleInterface(label);
    EXPECT_EQ(unnamed->role(), QAccessible::StaticText);
    EXPECT_EQ(unnamed->text(QAccessible::Name), u"staStatic1") << "array and element";
}

TEST_F(PlacingTest, ControlsPlacedOrMovedTogetherReachTheScreen)
{
    // Controls placed in one go, and many moved by one command, are not each noted for a
    // repaint: the controls' area repaints as a whole. What the screen shows is read back from
    // the window's backing store, where the repaint lands.
    frmChild *window = newWindow();
    QCoreApplication::processEvents();
    // The backing store is expected to paint into a QImage, so the screen can be read back by
    // casting the device.
    QPaintDevice *screen = area.backingStore()->paintDevice();
    ASSERT_EQ(screen->devType(), int(QInternal::Image));
    const QRect spot(40, 40, 60, 20);
    const QRect moved = spot.translated(200, 0);
    // Maps a surface rectangle to the area's coordinates and copies those pixels from the backing
    // store.
    const auto shown = [&](const QRect &rect) {
        const QRect onScreen(window->surface()->mapTo(&area, rect.topLeft()), rect.size());
        return static_cast<QImage *>(screen)->copy(onScreen);
    };
    const QImage emptyAtSpot = shown(spot);
    const QImage emptyAtMoved = shown(moved);

    {
        // All 100 buttons are placed in one PlacingMany scope on the same spot.
        const frmChild::PlacingMany placing(*window);
        for (int i = 0; i < 100; ++i)
            window->addControl(QStringLiteral("ButtonControl"), QStringLiteral("b"),
                               std::int16_t(spot.x()), std::int16_t(spot.y()),
                               std::int16_t(spot.width()), std::int16_t(spot.height()),
                               QStringLiteral("b"));
    }
    QCoreApplication::processEvents();
    const QImage placed = shown(spot);
    EXPECT_NE(placed, emptyAtSpot) << "the placed buttons were not painted";

    window->selectAll();
    // Moves every button 200 pixels right as one command. The old spot must show empty again, and
    // the new spot must show what the old spot showed.
    window->nudgeSelection(NudgeKey::Right, moved.x() - spot.x(), false);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(spot), emptyAtSpot) << "the buttons' old place was not repainted";
    EXPECT_EQ(shown(moved), placed) << "the moved buttons were not painted";

    // Undo puts the picture back at the old spot and clears the new spot.
    window->undoStack()->undo();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(spot), placed);
    EXPECT_EQ(shown(moved), emptyAtMoved);
}

TEST_F(PlacingTest, ADrawnControlsPictureFollowsWhatQtChangesUnderIt)
{
    // A drawn control keeps its picture's key between paints; what Qt changes on it without a
    // call of the designer's own (its size, its palette) must still show.
    frmChild *window = newWindow();
    window->addControl(QStringLiteral("ButtonControl"), QStringLiteral("cmdGo"), 20, 20, 60, 20,
                       QStringLiteral("Go"));
    DrawnControl *button = window->controlAt(ControlType::Button, 1);
    ASSERT_NE(button, nullptr);
    const QImage first = button->grab().toImage();

    // A resize made directly through Qt must give a grab of the new size, scaled by the device
    // pixel ratio.
    button->resize(80, 24);
    const QImage resized = button->grab().toImage();
    EXPECT_EQ(resized.size(), QSize(80, 24) * resized.devicePixelRatio());

    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, QColor(0, 160, 0));
    palette.setColor(QPalette::ButtonText, QColor(0, 160, 0));
    // A palette change made directly through Qt must also show in the next grab.
    button->setPalette(palette);
    const QImage green = button->grab().toImage();
    EXPECT_NE(green, resized) << "the palette's change did not show";
    EXPECT_NE(first.size(), resized.size());
}
