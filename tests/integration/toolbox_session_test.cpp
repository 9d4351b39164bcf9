// The toolbox and the status bar as a user meets them: a tool dragged from the toolbox onto a
// design window, and the hint of whatever the pointer rests on.
#include "user_session.h"

#include "designer/design_window.h"
#include "designer/drawn_controls.h"
#include "model/dialog_units.h"
#include "model/usual_sizes.h"
#include "named_child.h"
#include "properties/property_grid.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace panecraft;
using test::UserSession;

namespace {

QToolButton *toolButton(const frmGUI &gui, const char *key)
{
    return test::namedChild<QToolButton>(*test::namedChild<QWidget>(gui, "tbLeft"), key);
}

// The drag is the button's child while it runs; its data is there when it ends. (A child is
// announced while it is still being made, so it is only a QObject yet.)
class DragCatcher : public QObject
{
public:
    QPointer<QObject> child;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded)
            child = static_cast<QChildEvent *>(event)->child();
        return false;
    }
};

// What a press on the toolbox button `key` and a move away from it start: the tool the drag
// carries. (The offscreen platform ends every drag at once, so the drop is the test's to make.)
std::optional<ControlType> toolDraggedFrom(const frmGUI &gui, const char *key)
{
    QToolButton *button = toolButton(gui, key);
    if (!button)
        return std::nullopt;
    DragCatcher catcher;
    button->installEventFilter(&catcher);
    const QPoint start = button->rect().center();
    QTest::mousePress(button, Qt::LeftButton, {}, start);
    QTest::mouseMove(button, start + QPoint(QApplication::startDragDistance() + 2, 0));
    button->removeEventFilter(&catcher);
    const auto *drag = qobject_cast<QDrag *>(catcher.child.data());
    const std::optional<ControlType> tool = drag ? draggedTool(drag->mimeData()) : std::nullopt;
    QTest::mouseRelease(button, Qt::LeftButton, {}, start);
    return tool;
}

// Lets go of a dragged tool at `at` in `over`, as the platform delivers a drop: to the widget
// under the pointer that takes drops (or its nearest parent that does), or to none. True when a
// widget took it.
bool dropTool(QWidget *over, QPoint at, ControlType tool)
{
    QWidget *top = over->window();
    const QPoint inTop = over->mapTo(top, at);
    QWidget *target = top->childAt(inTop);
    while (target && !target->acceptDrops() && !target->isWindow())
        target = target->parentWidget();
    if (!target || !target->acceptDrops())
        return false;
    const QPoint pos = target->mapFrom(top, inTop);
    const std::unique_ptr<QMimeData> data(toolDragData(tool));
    QDragEnterEvent enter(pos, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(pos, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    QDropEvent drop(pos, Qt::CopyAction, data.get(), Qt::NoButton, {});
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// A control's size in dialog units, as its file will hold it.
QSize unitsOf(const frmChild &window, const DrawnControl &control, float factor)
{
    const ControlRecord *record = window.document().controlRecord(control.ref());
    return {pixelsToDlgUnits(record->iPosWidth, factor),
            pixelsToDlgUnits(record->iPosHeight, factor)};
}

} // namespace

TEST(ToolboxSession, AToolDraggedOntoAWindowPlacesItsUsualSizeWhereItIsDropped)
{
    // Without snapping the control's corner is where the pointer let go.
    UserSession session({{QStringLiteral("GridSnap"), QStringLiteral("0")}});
    frmChild *window = session.newProject();
    ASSERT_NE(window, nullptr);
    // An edit box drawn first, for a drop over it.
    ASSERT_NE(session.drawControl(window, "edit", QPoint(150, 100), QPoint(250, 130)), nullptr);
    frmChild *other = session.newProject();
    ASSERT_NE(other, nullptr);
    // One above the other, so the one dropped on shows whole whichever is active.
    window->move(0, 0);
    other->move(0, window->height() + 2);
    const float factor = session.context().state.pixelsPerDlgUnit;
    const QSize area = window->usableArea();

    struct Drop
    {
        const char *name;
        const char *tool; // its toolbox button
        ControlType type;
        QPoint at;
        QPoint expectedTopLeft; // pixels
    };
    const QSize progress(dlgUnitsToPixelsExact(usualSize(ControlType::Progress).width(), factor),
                         dlgUnitsToPixelsExact(usualSize(ControlType::Progress).height(), factor));
    const Drop drops[] = {
        {"a button on the empty surface", "button", ControlType::Button, QPoint(40, 30),
         QPoint(40, 30)},
        {"a list view", "listview", ControlType::ListView, QPoint(20, 60), QPoint(20, 60)},
        {"a static over the edit box", "static", ControlType::Static, QPoint(160, 110),
         QPoint(160, 110)},
        {"a progress bar near the lower right: kept inside", "progress", ControlType::Progress,
         QPoint(area.width() - 10, area.height() - 4),
         QPoint(area.width() - progress.width(), area.height() - progress.height())},
    };
    for (const Drop &drop : drops) {
        SCOPED_TRACE(drop.name);
        // The window dropped on becomes the one worked on, whichever was active.
        session.gui().documents().activate(other);
        const std::size_t before = window->controls().size();
        const int commands = window->undoStack()->count();
        EXPECT_EQ(toolDraggedFrom(session.gui(), drop.tool), drop.type);
        EXPECT_TRUE(dropTool(window->surface(), drop.at, drop.type));
        ASSERT_EQ(window->controls().size(), before + 1);
        DrawnControl *placed = window->controls().back();
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->type(), drop.type);
        EXPECT_EQ(placed->pos(), drop.expectedTopLeft);
        EXPECT_EQ(unitsOf(*window, *placed, factor), usualSize(drop.type))
            << "the file holds the usual size";
        EXPECT_EQ(window->undoStack()->count(), commands + 1) << "one command";
        EXPECT_TRUE(window->undoStack()->undoText().startsWith(u"Place "));
        EXPECT_EQ(session.gui().documents().activeDesignWindow(), window);
        EXPECT_EQ(window->selection(), QList<DrawnControl *>{placed}) << "it is selected";
        EXPECT_EQ(session.grid().shownObject(), placed->ref());
        EXPECT_TRUE(toolButton(session.gui(), "select")->isChecked()) << "no tool was chosen";
        EXPECT_TRUE(other->controls().empty());
    }
    session.screenshot(QStringLiteral("toolbox_drops"));

    // Undo takes the last one away again.
    const std::size_t placed = window->controls().size();
    window->undoStack()->undo();
    EXPECT_EQ(window->controls().size(), placed - 1);

    // The area beside the windows takes nothing.
    auto *mdiArea = test::namedChild<QMdiArea>(session.gui(), "mdiArea");
    const QPoint empty(mdiArea->viewport()->width() - 5, 5);
    ASSERT_EQ(mdiArea->viewport()->childAt(empty), nullptr);
    EXPECT_FALSE(dropTool(mdiArea->viewport(), empty, ControlType::Button));
    EXPECT_EQ(window->controls().size(), placed - 1);
    EXPECT_TRUE(other->controls().empty());
}

TEST(ToolboxSession, TheStatusBarShowsTheHintUnderThePointer)
{
    UserSession session;
    frmGUI &gui = session.gui();
    QStatusBar *bar = gui.statusBar();
    auto *tbTop = test::namedChild<QToolBar>(gui, "tbTop");
    struct Hover
    {
        const char *name;
        QWidget *widget;
        const char *hint;
    };
    const Hover hovers[] = {
        {"a toolbar button", test::namedChild<QToolButton>(*tbTop, "open"),
         "Open an interface file"},
        {"a toolbox button", toolButton(gui, "datetime"),
         "Date/Time: drag on a window to draw one, or drag this button onto a window to place "
         "one of the usual size"},
    };
    // What the last file command did stays under the hints, and shows again after them.
    gui.showStatusMessage(QStringLiteral("Saved OptionsWindow to main.xml"));
    auto *line = test::namedChild<QLabel>(gui, "lblStatus");
    auto *mdiArea = test::namedChild<QMdiArea>(gui, "mdiArea");
    for (const Hover &hover : hovers) {
        SCOPED_TRACE(hover.name);
        ASSERT_NE(hover.widget, nullptr);
        UserSession::moveTo(hover.widget, hover.widget->rect().center());
        EXPECT_EQ(bar->currentMessage(), QLatin1StringView(hover.hint));
        EXPECT_FALSE(line->isVisible()) << "the hint shows over the line";
        if (hover.widget == hovers[0].widget)
            session.screenshot(QStringLiteral("status_bar_hint"));
        UserSession::moveTo(mdiArea, mdiArea->rect().center());
        EXPECT_TRUE(bar->currentMessage().isEmpty());
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->text(), u"Saved OptionsWindow to main.xml");
    }
    session.screenshot(QStringLiteral("status_bar_line"));
}
