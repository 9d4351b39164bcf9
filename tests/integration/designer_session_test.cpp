// The designer driven end to end: a control from the toolbox to the file and back, through the
// main window, the design surface, the sizer, the property grid and the file commands.
#include "user_session.h"

#include "base/app_context.h"
#include "designer/control_sizer.h"
#include "designer/design_window.h"
#include "designer/drawn_controls.h"
#include "interface_file/file_text.h"
#include "interface_file/window_chooser.h"
#include "interface_file/xml_document.h"
#include "model/dialog_units.h"
#include "named_child.h"
#include "properties/custom_combo.h"
#include "properties/picture_button.h"
#include "properties/property_grid.h"
#include "shell/main_window.h"
#include "shell/toolbox.h"
#include "test_files.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace panecraft;
using test::fileBytes;
using test::UserSession;

namespace {

// Reads every item text of the main window's "cmbItem" combo box, in list order; the tests look
// for entries such as "Button1    (ButtonControl)" here after a control is drawn.
QStringList objectListEntries(const frmGUI &gui)
{
    QStringList entries;
    // The combo box is looked up again on each pass and each read, so no pointer is held across
    // iterations; an empty combo box gives an empty list.
    for (int i = 0; i < test::namedChild<QComboBox>(gui, "cmbItem")->count(); ++i)
        entries << test::namedChild<QComboBox>(gui, "cmbItem")->itemText(i);
    return entries;
}

// How many of the nine handles are on show.
int visibleHandles(const frmChild *window)
{
    int shown = 0;
    // Counts over handleTable() rather than a fixed list, so the count follows whatever kinds that
    // table holds; the tests expect 9 while a control is selected and 0 after a click on empty
    // surface or a delete.
    for (const HandleSpec &spec : handleTable()) {
        if (window->clsMover->handle(spec.kind)->isVisible())
            ++shown;
    }
    return shown;
}

// Returns the handle's geometry in its parent's coordinates. The tests compare its top-left
// against the control's corner: for a 100-wide button at (30, 40), the Right handle sits at (133,
// 51), three pixels past the right edge at 130.
QRect handleGeometry(const frmChild *window, HandleKind kind)
{
    return window->clsMover->handle(kind)->geometry();
}

// Drags a sizer handle by `delta`, pressed at its middle, as the mouse does it.
void dragHandle(frmChild *window, HandleKind kind, QPoint delta)
{
    // The Move handle and the eight resize handles are all reached through clsMover by kind, so
    // one helper drives moves and resizes alike.
    QWidget *box = window->clsMover->handle(kind);
    // The press starts at the handle's own centre, in the handle's coordinates, so the drag begins
    // on the handle whatever its size; the release point is that centre shifted by delta.
    const QPoint start = box->rect().center();
    UserSession::drag(box, start, start + delta);
}

// The texts of the project tree, "root/child" per window node.
QStringList treePaths(const frmGUI &gui)
{
    QStringList paths;
    // The tree is looked up by object name on each call, so the paths reflect the tree as it
    // stands when the helper runs.
    const QTreeWidget *tree = test::namedChild<QTreeWidget>(gui, "tvWindows");
    for (int r = 0; r < tree->topLevelItemCount(); ++r) {
        const QTreeWidgetItem *root = tree->topLevelItem(r);
        // Only second-level nodes are listed, in tree order, roots first to last; a root with no
        // children adds nothing, and deeper nodes are never read.
        for (int c = 0; c < root->childCount(); ++c)
            paths << root->text(0) + u'/' + root->child(c)->text(0);
    }
    return paths;
}

// One Control element of a stored file, as its text says.
struct StoredControl
{
    QString type;
    QString id;
    QRect units; // Left, Top, Width, Height in dialog units
    QString caption;
    // Defaulted equality compares type, id, units and caption member by member, so EXPECT_EQ on
    // two vectors of these fails when any single field of any control differs.
    friend bool operator==(const StoredControl &, const StoredControl &) = default;
    // gtest finds PrintTo by argument-dependent lookup and uses it in failure messages; a control
    // prints as its type, id, the four unit values and its quoted caption.
    friend void PrintTo(const StoredControl &c, std::ostream *out)
    {
        *out << c.type.toStdString() << ' ' << c.id.toStdString() << " (" << c.units.x() << ", "
             << c.units.y() << ", " << c.units.width() << " x " << c.units.height() << ") \""
             << c.caption.toStdString() << '"';
    }
};

// Reads a saved interface file straight from disk and lists its Control elements in document
// order, without using the designer's own state; when windowId is given, it also receives the Id
// of the first Window element, or an empty string if there is none.
std::vector<StoredControl> storedControls(const QString &path, QString *windowId = nullptr)
{
    const InterfaceFileText file = readInterfaceFileText(path);
    // EXPECT rather than ASSERT, since a fatal gtest assertion cannot be used in a function that
    // returns a value; on a read or parse failure the test is marked failed and the function goes
    // on with what it has.
    EXPECT_FALSE(file.error.has_value()) << path.toStdString();
    XmlDocument document;
    EXPECT_TRUE(document.loadXML(file.text)) << file.text.toStdString();
    if (windowId) {
        const XmlNodeList windows = document.getElementsByTagName(u"Window");
        *windowId = windows.length() > 0 ? windows.item(0).getAttribute(u"Id").value_or(QString())
                                         : QString();
    }
    std::vector<StoredControl> controls;
    for (const XmlNode &node : document.getElementsByTagName(u"Control")) {
        StoredControl stored;
        // A missing attribute becomes an empty string, so a control written without xsi:type or Id
        // compares as empty in that field.
        stored.type = node.getAttribute(u"xsi:type").value_or(QString());
        stored.id = node.getAttribute(u"Id").value_or(QString());
        const XmlNode position = node.selectSingleNode(u"Position");
        // Each Position attribute is read as text and turned into an int; a missing or non-numeric
        // attribute becomes 0 through QString::toInt.
        const auto number = [&position](const char16_t *name) {
            return position.getAttribute(QStringView(name)).value_or(QString()).toInt();
        };
        // QRect's four-int constructor takes left, top, width and height, the same order as the
        // units field's note.
        stored.units = QRect(number(u"Left"), number(u"Top"), number(u"Width"), number(u"Height"));
        // The caption is filled only when a Caption child exists; a control without one keeps an
        // empty caption, which is how the expected statics and edits are written below.
        if (const XmlNode caption = node.selectSingleNode(u"Caption"))
            stored.caption = caption.text();
        controls.push_back(stored);
    }
    return controls;
}

// The dialog units a control's pixel rectangle is written as.
QRect unitsOf(const QRect &pixels, float factor)
{
    // Each of the four numbers is converted on its own, so the width is turned into units directly
    // rather than as right minus left; expected file contents built with this follow whatever
    // rounding pixelsToDlgUnits applies.
    return QRect(pixelsToDlgUnits(pixels.x(), factor), pixelsToDlgUnits(pixels.y(), factor),
                 pixelsToDlgUnits(pixels.width(), factor),
                 pixelsToDlgUnits(pixels.height(), factor));
}

} // namespace

TEST(DesignerSession, ButtonFromTheToolboxAppearsEverywhere)
{
    UserSession user;
    frmGUI &gui = user.gui();
    // newProject returns the new design window, or null, hence the ASSERT before the window is
    // used.
    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), u"Window 1");
    EXPECT_TRUE(test::namedChild<QWidget>(gui, "tbLeft")->isEnabled());
    user.screenshot(QStringLiteral("01_new_project"));

    // The band, held: its outline and the read-outs follow the pointer.
    user.chooseTool("button");
    // Choosing the button tool names it in the toolbox and arms the window, so the next press on
    // the surface starts a band instead of selecting.
    EXPECT_EQ(gui.toolbox().currentToolName(), u"Button");
    EXPECT_TRUE(window->isToolArmed());
    // The band is held from (30, 40) to (134, 77), 104 by 37 pixels; the read-outs already show
    // 100 by 30, the band cut down to the grid's step, before the button is released.
    UserSession::press(window->surface(), {30, 40});
    UserSession::moveTo(window->surface(), {80, 55});
    UserSession::moveTo(window->surface(), {134, 77});
    EXPECT_TRUE(test::namedChild<QLabel>(gui, "lblTopPos")->text().startsWith(u"30 , 40 ("));
    EXPECT_TRUE(test::namedChild<QLabel>(gui, "lblTopSize")->text().startsWith(u"100 , 30 ("))
        << "the band snaps to the grid";
    user.screenshot(QStringLiteral("02_band_held"));
    UserSession::screenshotOf(window, QStringLiteral("02_band_closeup"));
    // Releasing places the control on the band's snapped rectangle, disarms the tool and returns
    // the toolbox to its "select" button.
    UserSession::release(window->surface(), {134, 77});
    ASSERT_EQ(window->controls().size(), 1u);
    DrawnControl *button = window->controls().front();
    user.screenshot(QStringLiteral("02_button_drawn"));
    EXPECT_FALSE(window->isToolArmed());
    EXPECT_TRUE(test::namedChild<QWidget>(gui, "tbLeft")
                    ->findChild<QToolButton *>(QStringLiteral("select"))
                    ->isChecked());

    // The drawn geometry is exactly the snapped band, and the first button's caption is numbered
    // 1.
    EXPECT_EQ(button->geometry(), QRect(30, 40, 100, 30));
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->shownText(), u"Button 1");
    EXPECT_EQ(visibleHandles(window), 9);
    // The Right handle sits three pixels past the right edge and 11 below the top; the Move
    // handle's top-left is at (72, 47), 42 in from the left edge.
    EXPECT_EQ(handleGeometry(window, HandleKind::Right).topLeft(), QPoint(30 + 100 + 3, 40 + 11));
    EXPECT_EQ(handleGeometry(window, HandleKind::Move).topLeft(), QPoint(30 + 42, 40 + 7));

    // A selected button fills 13 grid rows; its tag, the type name and record number joined by
    // "{|}", is what both curProperty and txtLog show.
    EXPECT_EQ(user.grid().rowCount(), 13);
    EXPECT_EQ(gui.curProperty(), u"ButtonControl{|}1");
    EXPECT_EQ(test::namedChild<QLineEdit>(gui, "txtLog")->text(), u"ButtonControl{|}1");
    EXPECT_TRUE(objectListEntries(gui).contains(QStringLiteral("Button1    (ButtonControl)")));
    EXPECT_TRUE(test::namedChild<QLabel>(gui, "lblTopPos")->text().startsWith(u"30 , 40 ("));
    EXPECT_TRUE(test::namedChild<QLabel>(gui, "lblTopSize")->text().startsWith(u"100 , 30 ("));
    // rowOf finds a grid row by its name; txtData gives that row's editor, whose text mirrors the
    // record's caption.
    EXPECT_EQ(user.grid().txtData(user.rowOf(QStringLiteral("Caption")))->text(), u"Button 1");
}

TEST(DesignerSession, HandlesMoveAndResizeTheSelectedButton)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    DrawnControl *button = user.drawControl(window, "button", {30, 40}, {130, 70});
    ASSERT_NE(button, nullptr);
    // Record index 1 holds the first drawn control; the reference is read after each gesture to
    // see the record follow the drawn control.
    const ControlRecord &record = user.context().state.ControlProperties.at(1);

    // A click on the empty surface hides the handles; a click on the button brings them back.
    UserSession::click(window->surface(), {300, 200});
    EXPECT_EQ(visibleHandles(window), 0);
    // With nothing selected, the grid shows the window itself, whose tag comes from windowRef.
    EXPECT_EQ(gui.curProperty(), tagText(window->windowRef()));
    UserSession::click(button, {10, 10});
    EXPECT_EQ(window->selectedControl(), button);
    EXPECT_EQ(window->selectedTag(), u"ButtonControl{|}1");
    EXPECT_EQ(visibleHandles(window), 9);
    EXPECT_EQ(gui.curProperty(), u"ButtonControl{|}1");

    // The right handle, 22 pixels further right: the right edge snaps to 150.
    dragHandle(window, HandleKind::Right, {22, 0});
    user.screenshot(QStringLiteral("03_resized"));
    // The right edge went from 130 to 152 and snapped back to 150, so the width is 120 while the
    // left edge stays at 30; the record's width takes the same number.
    EXPECT_EQ(button->geometry(), QRect(30, 40, 120, 30));
    EXPECT_EQ(record.iPosWidth, 120);
    EXPECT_TRUE(test::namedChild<QLabel>(gui, "lblTopPos")->text().startsWith(u"30 , 40 ("));
    EXPECT_TRUE(test::namedChild<QLabel>(gui, "lblTopSize")->text().startsWith(u"120 , 30 ("));
    // The Right handle follows the new edge to 153, keeping its three-pixel gap and its y of 51.
    EXPECT_EQ(handleGeometry(window, HandleKind::Right).topLeft(), QPoint(30 + 120 + 3, 51));
    EXPECT_EQ(visibleHandles(window), 9);

    // The move handle, by (15, 12): with the grid's snap the corner lands on (40, 50).
    dragHandle(window, HandleKind::Move, {15, 12});
    user.screenshot(QStringLiteral("04_moved"));
    // The corner was dragged from (30, 40) to (45, 52) and lands on (40, 50), each coordinate cut
    // down to the step of ten; the size is unchanged by the move.
    EXPECT_EQ(button->geometry(), QRect(40, 50, 120, 30));
    EXPECT_EQ(record.iPosLeft, 40);
    EXPECT_EQ(record.iPosTop, 50);
    EXPECT_EQ(record.iPosWidth, 120);
    EXPECT_EQ(record.iPosHeight, 30);
    // The grid's Left row is refreshed from the record after the move, not only after a grid edit.
    EXPECT_EQ(user.grid().txtData(user.rowOf(QStringLiteral("Left")))->text(), u"40");
    EXPECT_TRUE(test::namedChild<QLabel>(gui, "lblTopPos")->text().startsWith(u"40 , 50 ("));
    EXPECT_TRUE(test::namedChild<QLabel>(gui, "lblTopSize")->text().startsWith(u"120 , 30 ("));
    // The Move handle's offset went from 42 to 52 as the width went from 100 to 120, half of the
    // width's change.
    EXPECT_EQ(handleGeometry(window, HandleKind::Move).topLeft(), QPoint(40 + 52, 50 + 7));
}

TEST(DesignerSession, APressOnAnotherControlDuringADragChangesNothingElse)
{
    UserSession user;
    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    // The edit is drawn first, so the button gets record number 2 and its tag ends in 2.
    DrawnControl *edit = user.drawControl(window, "edit", {200, 40}, {300, 70});
    DrawnControl *button = user.drawControl(window, "button", {30, 40}, {130, 70});
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(button, nullptr);
    UserSession::click(button, {10, 10});
    const QRect editBefore = edit->geometry();

    // The move handle is dragged onto the Edit, where the other button is pressed: the Edit
    // is neither selected nor attached, and the drag goes on with the button.
    QWidget *box = window->clsMover->handle(HandleKind::Move);
    const QPoint start = box->rect().center();
    // The press on the Move handle starts the drag; the pointer then crosses onto the edit, and a
    // right-button press arrives there while the drag is still running.
    UserSession::press(box, start);
    UserSession::moveTo(edit, {5, 5});
    UserSession::press(edit, {5, 5}, Qt::RightButton);
    // Mid-drag, the press on the edit neither selects it nor moves the grid to it.
    EXPECT_EQ(window->selectedControl(), button);
    EXPECT_EQ(user.gui().curProperty(), u"ButtonControl{|}2");
    UserSession::release(edit, {5, 5}, Qt::RightButton);

    EXPECT_EQ(window->selectedControl(), button);
    EXPECT_EQ(user.gui().curProperty(), u"ButtonControl{|}2");
    // The edit is compared with its geometry from before the drag, so any change to it caused by
    // the drag fails here.
    EXPECT_EQ(edit->geometry(), editBefore);
    EXPECT_EQ(button->size(), QSize(100, 30)) << "moved, not resized";

    // The drag ended with that release; a later resize is a resize, not a move.
    const QPoint corner = button->geometry().topLeft();
    dragHandle(window, HandleKind::Right, {22, 0});
    // The corner staying put shows that the Right handle started a fresh resize; had the move drag
    // still been running, the corner would be expected to change with the pointer.
    EXPECT_EQ(button->geometry().topLeft(), corner);
    EXPECT_NE(button->width(), 100);
}

TEST(DesignerSession, GridEditsReachTheRecordAndSurviveReselection)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    DrawnControl *button = user.drawControl(window, "button", {30, 40}, {130, 70});
    ASSERT_NE(button, nullptr);
    // Read only until the next control grows the records.
    const ControlRecord &record = user.context().state.ControlProperties.at(1);

    // clickRow gives the row's editor the focus and shows the row's name in lblDescName.
    user.clickRow(QStringLiteral("Caption"));
    QLineEdit *caption = user.grid().txtData(user.rowOf(QStringLiteral("Caption")));
    EXPECT_TRUE(caption->hasFocus());
    EXPECT_EQ(test::namedChild<QLabel>(gui, "lblDescName")->text(), u"Caption");
    // selectAll makes the typed text replace "Button 1" rather than append to it; no Enter is
    // pressed, yet the record's caption already reads "OK".
    caption->selectAll();
    QTest::keyClicks(caption, QStringLiteral("OK"));
    EXPECT_EQ(caption->text(), u"OK");
    EXPECT_EQ(record.sCaption, u"OK");

    // chooseInRow returns false when the choice cannot be made, hence the ASSERT; the chosen False
    // is stored in the record as bEnabled 0.
    ASSERT_TRUE(user.chooseInRow(QStringLiteral("Enabled"), QStringLiteral("False")));
    user.screenshot(QStringLiteral("05_enabled_false"));
    UserSession::screenshotOf(test::namedChild<QTreeWidget>(gui, "lvProperties"),
                              QStringLiteral("05_grid_closeup"));
    UserSession::screenshotOf(window, QStringLiteral("05_window_closeup"));
    const int enabledRow = user.rowOf(QStringLiteral("Enabled"));
    EXPECT_EQ(user.grid().txtData(enabledRow)->text(), u"False");
    EXPECT_EQ(record.bEnabled, 0);

    // Another control, then back: the grid reads the record again.
    DrawnControl *check = user.drawControl(window, "check", {30, 120}, {130, 140});
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(gui.curProperty(), u"CheckBoxControl{|}2");
    EXPECT_EQ(user.grid().txtData(user.rowOf(QStringLiteral("Enabled")))->text(), u"True");
    UserSession::click(button, {5, 5});
    EXPECT_EQ(gui.curProperty(), u"ButtonControl{|}1");
    EXPECT_EQ(user.grid().txtData(user.rowOf(QStringLiteral("Enabled")))->text(), u"False");
    EXPECT_EQ(user.grid().txtData(user.rowOf(QStringLiteral("Caption")))->text(), u"OK");
    // The reference is taken again here because the check box added a record after the one at the
    // top was taken, as the comment there warns.
    const ControlRecord &stored = user.context().state.ControlProperties.at(1);
    EXPECT_EQ(stored.sCaption, u"OK");
    EXPECT_EQ(stored.bEnabled, 0);
    user.screenshot(QStringLiteral("06_back_on_button"));
}

TEST(DesignerSession, DeleteThroughTheContextMenu)
{
    UserSession user;
    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    DrawnControl *button = user.drawControl(window, "button", {30, 40}, {130, 70});
    DrawnControl *label = user.drawControl(window, "static", {30, 100}, {130, 120});
    DrawnControl *check = user.drawControl(window, "check", {30, 140}, {130, 160});
    DrawnControl *edit = user.drawControl(window, "edit", {160, 40}, {260, 60});
    ASSERT_TRUE(button && label && check && edit);
    EXPECT_EQ(window->controls().size(), 4u);
    // A QPointer becomes null if the label is destroyed, so the check below holds whether the
    // delete destroys the widget or only hides it.
    QPointer<QWidget> doomed = label;

    // A right click on the unselected static selects it and opens the context menu.
    user.prompter().answerMessage(QMessageBox::Yes);
    // The Yes answer was queued before the click, because the confirmation comes while the menu
    // command runs; the right click on the unselected label both selects it and opens
    // "mnucontrol".
    UserSession::click(label, {5, 5}, Qt::RightButton);
    EXPECT_EQ(window->selectedTag(), u"StaticControl{|}2");
    QMenu *menu = test::namedChild<QMenu>(user.gui(), "mnucontrol");
    user.screenshot(QStringLiteral("07_context_menu"));
    ASSERT_TRUE(UserSession::chooseInOpenMenu(menu, QStringLiteral("Delete")));
    // Objects released with deleteLater are destroyed only when deferred-delete events are
    // delivered; sending them here lets the checks below see the label gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(user.prompter().messages().size(), 1u);
    EXPECT_EQ(user.prompter().messages()[0].text, u"Are You Sure?");
    EXPECT_TRUE(doomed.isNull() || !doomed->isVisible());
    EXPECT_EQ(window->controls().size(), 3u);
    // Deleting the selected control leaves no selection, so every handle is hidden.
    EXPECT_EQ(visibleHandles(window), 0);
    // A lookup of the deleted control by type and number 2 now finds nothing.
    EXPECT_EQ(window->controlOf(ObjectRef::control(ControlType::Static, 2)), nullptr);
    user.screenshot(QStringLiteral("08_deleted"));
}

TEST(DesignerSession, SaveCloseAndOpenAgain)
{
    UserSession user;
    frmGUI &gui = user.gui();
    // The pixels-per-unit factor comes from the app state, so the expected unit values are derived
    // the way the file is written instead of being fixed numbers.
    const float factor = user.context().state.pixelsPerDlgUnit;
    QTemporaryDir folder;
    // The path given to the save dialog has no extension; the file appears at that path with
    // ".xml" added.
    const QString chosen = folder.filePath(QStringLiteral("dialog"));
    const QString path = chosen + QStringLiteral(".xml");

    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    DrawnControl *button = user.drawControl(window, "button", {30, 40}, {130, 70});
    DrawnControl *label = user.drawControl(window, "static", {30, 100}, {130, 120});
    DrawnControl *check = user.drawControl(window, "check", {30, 140}, {130, 160});
    DrawnControl *edit = user.drawControl(window, "edit", {160, 40}, {260, 60});
    ASSERT_TRUE(button && label && check && edit);
    // The check box goes again before the save: the file must not hold it.
    user.prompter().answerMessage(QMessageBox::Yes);
    // The check box is deleted, so the file holds three controls in drawing order: the button, the
    // static and the edit.
    UserSession::click(check, {5, 5}, Qt::RightButton);
    ASSERT_TRUE(UserSession::chooseInOpenMenu(test::namedChild<QMenu>(gui, "mnucontrol"),
                                              QStringLiteral("Delete")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The click selects the button again so the caption typed below goes to its record.
    UserSession::click(button, {5, 5});
    user.clickRow(QStringLiteral("Caption"));
    QLineEdit *caption = user.grid().txtData(user.rowOf(QStringLiteral("Caption")));
    caption->selectAll();
    QTest::keyClicks(caption, QStringLiteral("OK"));

    user.prompter().answerFile(chosen);
    // chooseMenu walks the menus by their texts, "&File" then "Save"; the window has never been
    // saved, so Save asks for a path under the title "Save File...".
    ASSERT_TRUE(user.chooseMenu({QStringLiteral("&File"), QStringLiteral("Save")}));
    ASSERT_EQ(user.prompter().fileRequests().size(), 1u);
    EXPECT_EQ(user.prompter().fileRequests()[0].title, u"Save File...");
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(window->bSaved);
    EXPECT_EQ(window->sSavePath, path);
    // After the save the window's tree node moves under the file's name but keeps its title
    // "Window 1".
    EXPECT_EQ(treePaths(gui), QStringList{QStringLiteral("dialog.xml/Window 1")});
    user.screenshot(QStringLiteral("09_saved"));

    QString windowId;
    // Read back from disk: the window's Id is "Window1", while the title shown is "Window 1".
    const std::vector<StoredControl> first = storedControls(path, &windowId);
    EXPECT_EQ(windowId, u"Window1");
    // The expected units come from the pixel rectangles drawn above: the button keeps 100 by 30,
    // and the static and the edit are 100 by 20 from their 20-pixel-high bands.
    const std::vector<StoredControl> expected{
        {QStringLiteral("ButtonControl"), QStringLiteral("Button1"),
         unitsOf({30, 40, 100, 30}, factor), QStringLiteral("OK")},
        {QStringLiteral("StaticControl"), QStringLiteral("Static1"),
         unitsOf({30, 100, 100, 20}, factor), QString()}, // statics carry no caption
        {QStringLiteral("EditControl"), QStringLiteral("Edit1"),
         unitsOf({160, 40, 100, 20}, factor), QString()},
    };
    EXPECT_EQ(first, expected);

    // Moved, then saved again: written at once, no dialog.
    UserSession::click(edit, {5, 5});
    // The edit moves from x 160 to 200; 40 is a whole number of grid steps, so snapping leaves it
    // there.
    dragHandle(window, HandleKind::Move, {40, 0});
    ASSERT_TRUE(user.chooseMenu({QStringLiteral("&File"), QStringLiteral("Save")}));
    // A saved window is written to its stored path, so the file request count stays at the one
    // from the first save.
    EXPECT_EQ(user.prompter().fileRequests().size(), 1u) << "the second save asks nothing";
    const std::vector<StoredControl> second = storedControls(path);
    ASSERT_EQ(second.size(), 3u);
    // The edit is the third Control element, index 2, and only its Left has changed.
    EXPECT_EQ(second[2].units, unitsOf({200, 40, 100, 20}, factor));

    // The close box: the question, No.
    user.prompter().answerMessage(QMessageBox::No);
    // A QPointer lets the test see that the window was destroyed after the close without reading a
    // dangling pointer.
    QPointer<frmChild> closing = window;
    // The question names the window by its Id and carries the application's title; with No, the
    // window closes and the file keeps the second save.
    UserSession::clickCloseBox(window);
    ASSERT_EQ(user.prompter().messages().size(), 2u);
    EXPECT_EQ(user.prompter().messages()[1].text, u"Save Window 'Window1' Before Closing?");
    EXPECT_EQ(user.prompter().messages()[1].title, u"Quilloria Panecraft");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    // With its only window gone, the project tree is empty as well.
    EXPECT_TRUE(gui.documents().designWindows().isEmpty());
    EXPECT_TRUE(treePaths(gui).isEmpty());

    // File > Open brings it back.
    user.prompter().answerFile(path);
    ASSERT_TRUE(user.chooseMenu({QStringLiteral("&File"), QStringLiteral("Open")}));
    ASSERT_EQ(gui.documents().designWindows().size(), 1);
    frmChild *opened = gui.documents().designWindows().first();
    user.screenshot(QStringLiteral("10_opened"));
    // Opened from the file, the tree node is named after the window's Id, "Window1", not its
    // title.
    EXPECT_EQ(treePaths(gui), QStringList{QStringLiteral("dialog.xml/Window1")});
    const AppState &state = user.context().state;
    ASSERT_EQ(opened->controls().size(), 3u);
    std::vector<StoredControl> reopened;
    // The model's placed controls and the drawn controls are walked together by position,
    // reopened.size() serving as the index into controls(); each record is found through
    // recordIndex, and only buttons get a caption, matching what storedControls reads from the
    // file.
    for (const PlacedControl &placed : opened->model().controls) {
        const ControlRecord &record = state.ControlProperties.at(std::size_t(placed.recordIndex));
        const DrawnControl *drawn = opened->controls()[reopened.size()];
        reopened.push_back({QString::fromLatin1(controlInfo(placed.type).typeName), record.sId,
                            unitsOf(drawn->geometry(), factor),
                            placed.type == ControlType::Button ? record.sCaption : QString()});
    }
    // Compared with the second save, so the moved edit's position must have come back from the
    // file.
    EXPECT_EQ(reopened, second);
    // The caption "OK" typed before the first save is drawn on the reopened button.
    EXPECT_EQ(opened->controls()[0].data()->shownText(), u"OK");

    // Saved from the opened window over the same file, the text is the same.
    const InterfaceFileText before = readInterfaceFileText(path);
    user.prompter().answerFile(path);
    // Yes is queued in case an overwrite question comes; the test does not check whether it is
    // used.
    user.prompter().answerMessage(QMessageBox::Yes); // replace the existing file, if asked
    ASSERT_TRUE(user.chooseMenu({QStringLiteral("&File"), QStringLiteral("Save")}));
    EXPECT_EQ(readInterfaceFileText(path).text, before.text);
}

TEST(DesignerSession, ClosingTheMainWindowYesThenCancelKeepsEverything)
{
    UserSession user;
    frmGUI &gui = user.gui();
    QTemporaryDir folder;
    frmChild *first = user.newProject();
    // Only the first window gets a control; the second stays empty.
    ASSERT_NE(user.drawControl(first, "button", {30, 40}, {130, 70}), nullptr);
    frmChild *second = user.newProject();
    ASSERT_TRUE(first && second);

    // Answers are taken in the order asked: Yes for Window1, then a path for its save, then Cancel
    // for Window2, which stops the close.
    user.prompter().answerMessage(QMessageBox::Yes);
    user.prompter().answerFile(folder.filePath(QStringLiteral("first")));
    user.prompter().answerMessage(QMessageBox::Cancel);
    // close returns false because the close was refused; the first window's save still took place
    // before the Cancel.
    EXPECT_FALSE(gui.close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(user.prompter().messages().size(), 2u);
    EXPECT_EQ(user.prompter().messages()[0].text, u"Save Window 'Window1' Before Closing?");
    EXPECT_EQ(user.prompter().messages()[1].text, u"Save Window 'Window2' Before Closing?");
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("first.xml"))));
    EXPECT_TRUE(gui.isVisible());
    // Both windows remain, in their original order, and stay on show.
    EXPECT_EQ(gui.documents().designWindows(), (QList<frmChild *>{first, second}));
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    // The saved window's node now sits under "first.xml" and is listed after the unsaved "new"
    // root; both nodes keep their titles.
    EXPECT_EQ(treePaths(gui),
              (QStringList{QStringLiteral("new/Window 2"), QStringLiteral("first.xml/Window 1")}));
    user.screenshot(QStringLiteral("11_close_cancelled"));
}

TEST(DesignerSession, TheClickedWindowIsTheOneTheToolboxArms)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *first = user.newProject();
    frmChild *second = user.newProject();
    ASSERT_TRUE(first && second);
    // The newest window is active and its properties are in the grid.
    EXPECT_EQ(gui.documents().activeDesignWindow(), second);
    EXPECT_EQ(gui.curProperty(), tagText(second->windowRef()));

    // A click on the first window's surface brings it forward and shows its properties.
    UserSession::click(first->surface(), {400, 200});
    EXPECT_EQ(gui.documents().activeDesignWindow(), first);
    EXPECT_EQ(gui.curProperty(), tagText(first->windowRef()));
    // A window shows 7 rows in the grid, the first holding its Id "Window1".
    EXPECT_EQ(user.grid().rowCount(), 7);
    EXPECT_EQ(user.grid().txtData(0)->text(), u"Window1");

    // The band goes to the clicked window; the second window gets no control and is not left
    // armed.
    DrawnControl *button = user.drawControl(first, "button", {20, 20}, {100, 40});
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(second->controls().empty());
    EXPECT_FALSE(second->isToolArmed());
    user.screenshot(QStringLiteral("12_two_windows"));
}

TEST(DesignerSession, APressOnAControlWhileArmedSelectsIt)
{
    UserSession user;
    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    DrawnControl *button = user.drawControl(window, "button", {20, 20}, {100, 40});
    ASSERT_NE(button, nullptr);
    user.chooseTool("edit");
    ASSERT_TRUE(window->isToolArmed());
    // A click on an existing control while armed selects it instead of starting a band, so no edit
    // is placed and the handles ring the button.
    UserSession::click(button, {10, 10});
    EXPECT_EQ(window->controls().size(), 1u);
    EXPECT_EQ(window->selectedControl(), button);
    EXPECT_EQ(visibleHandles(window), 9);
    EXPECT_TRUE(window->isToolArmed()) << "the tool stays armed";
    // The next band on the surface places the edit box.
    UserSession::drag(window->surface(), {20, 80}, {120, 100});
    // The tool armed before the click places the second control.
    EXPECT_EQ(window->controls().size(), 2u);
}

TEST(DesignerSession, NumberRowsTakeDigitsOnly)
{
    UserSession user;
    frmChild *window = user.newProject();
    ASSERT_NE(user.drawControl(window, "button", {20, 20}, {100, 40}), nullptr);
    // The Height row holds "20", the height of the band from y 20 to 40.
    user.clickRow(QStringLiteral("Height"));
    QLineEdit *height = user.grid().txtData(user.rowOf(QStringLiteral("Height")));
    ASSERT_TRUE(height->hasFocus());
    // end(false) moves the cursor to the end without selecting, so the keys are appended instead
    // of replacing the text.
    height->end(false);
    // The letter is refused and the digit accepted, giving "207".
    QTest::keyClicks(height, QStringLiteral("a7"));
    EXPECT_EQ(height->text(), u"207");
    // Backspace removes the 7; after it the record's height is 20.
    QTest::keyClick(height, Qt::Key_Backspace);
    EXPECT_EQ(height->text(), u"20");
    EXPECT_EQ(user.context().state.ControlProperties.at(1).iPosHeight, 20);
}

TEST(DesignerSession, ResizingTheWindowByItsFrameUpdatesRecordAndGrid)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    const float factor = user.context().state.pixelsPerDlgUnit;
    const WindowRecord &record = user.context().state.WindowProperties.at(1);
    // A new window is 533 by 333 pixels, and its record holds the width converted to dialog units.
    EXPECT_EQ(window->size(), QSize(533, 333));
    EXPECT_EQ(record.iPosWidth, pixelsToDlgUnits(533, factor));
    EXPECT_EQ(gui.curProperty(), tagText(window->windowRef())) << "a new window shows in the grid";
    EXPECT_EQ(user.grid().rowCount(), 7);

    // The bottom-right corner of the frame, 60 pixels right and 40 down.
    const QPoint corner(window->width() - 2, window->height() - 2);
    // The press is two pixels inside the bottom-right corner, on the frame; the drag of (60, 40)
    // grows the window to exactly 593 by 373, with no grid step applied.
    UserSession::drag(window, corner, corner + QPoint(60, 40));
    user.screenshot(QStringLiteral("13_window_resized"));
    EXPECT_EQ(window->size(), QSize(593, 373));
    // Record and grid both hold the new size converted to dialog units, not the pixel values.
    EXPECT_EQ(record.iPosWidth, pixelsToDlgUnits(593, factor));
    EXPECT_EQ(record.iPosHeight, pixelsToDlgUnits(373, factor));
    const int widthRow = user.rowOf(QStringLiteral("Width"));
    // The row must exist before its editor is read.
    ASSERT_GE(widthRow, 0);
    EXPECT_EQ(user.grid().txtData(widthRow)->text(),
              QString::number(pixelsToDlgUnits(593, factor)));
    EXPECT_EQ(user.grid().txtData(user.rowOf(QStringLiteral("Height")))->text(),
              QString::number(pixelsToDlgUnits(373, factor)));
}

TEST(DesignerSession, CascadeMovesTheWindowsAndKeepsWhatSaveWrites)
{
    UserSession user;
    QTemporaryDir folder;
    frmChild *first = user.newProject();
    frmChild *second = user.newProject();
    ASSERT_TRUE(first && second);
    const QString path = folder.filePath(QStringLiteral("first.xml"));
    user.prompter().answerFile(path);
    // The save acts on the active sub-window, so the first window is made active before each save.
    test::namedChild<QMdiArea>(user.gui(), "mdiArea")->setActiveSubWindow(first);
    ASSERT_TRUE(user.chooseMenu({QStringLiteral("&File"), QStringLiteral("Save")}));
    // The file is compared as raw bytes; an empty read means nothing was written.
    const QByteArray before = fileBytes(path);
    ASSERT_FALSE(before.isEmpty());
    // A copy, not a reference, so it keeps the values from before the Cascade.
    const WindowRecord recordBefore = user.context().state.WindowProperties.at(1);

    // Cascade changes positions only: both windows keep 533 by 333, and the record's size is
    // unchanged.
    ASSERT_TRUE(user.chooseMenu({QStringLiteral("&Window"), QStringLiteral("Cascade")}));
    EXPECT_EQ(first->size(), QSize(533, 333));
    EXPECT_EQ(second->size(), QSize(533, 333));
    EXPECT_NE(first->pos(), second->pos());
    const WindowRecord &record = user.context().state.WindowProperties.at(1);
    EXPECT_EQ(record.iPosWidth, recordBefore.iPosWidth);
    EXPECT_EQ(record.iPosHeight, recordBefore.iPosHeight);

    test::namedChild<QMdiArea>(user.gui(), "mdiArea")->setActiveSubWindow(first);
    ASSERT_TRUE(user.chooseMenu({QStringLiteral("&File"), QStringLiteral("Save")}));
    // The second save must write the very same bytes, so moving a window changes nothing that Save
    // writes.
    EXPECT_EQ(fileBytes(path), before);
}

TEST(DesignerSession, OpenThroughTheWindowChooser)
{
    UserSession user;
    frmGUI &gui = user.gui();
    // The file is one of the test's data files under PANECRAFT_TEST_DATA, holding the windows
    // offered by the chooser.
    const QString path = QStringLiteral(PANECRAFT_TEST_DATA "/commands/three_windows.xml");
    user.prompter().answerFile(path);

    // The chooser is modal: the user ticks "Main" and "About" and presses Open while it runs.
    bool chooserSeen = false;
    // The handler does the user's part while the chooser is shown modally; it is registered before
    // the Open command that shows the dialog.
    UserSession::whenModalShows([&](QWidget *dialog) {
        auto *chooser = qobject_cast<frmOpen *>(dialog);
        // An ASSERT inside the lambda leaves only the lambda; the outer test notices a missing
        // chooser through chooserSeen.
        ASSERT_NE(chooser, nullptr);
        chooserSeen = true;
        UserSession::screenshotOf(chooser, QStringLiteral("14_chooser"), 2);
        QListWidget *list = chooser->lstWindows();
        // Rows 0 and 2 are each clicked and then toggled with Space; checkedWindows returns the
        // checked names in list order.
        for (int row : {0, 2}) {
            const QRect cell = list->visualItemRect(list->item(row));
            UserSession::click(list->viewport(), cell.center());
            QTest::keyClick(list, Qt::Key_Space);
        }
        EXPECT_EQ(chooser->checkedWindows(), (QStringList{"Main", "About"}));
        UserSession::clickOn(chooser->cmdOpen());
    });
    ASSERT_TRUE(user.chooseMenu({QStringLiteral("&File"), QStringLiteral("Open")}));
    // A short wait lets events pending after the command be handled, so the modal dialog is gone
    // before the checks.
    QTest::qWait(10);
    EXPECT_TRUE(chooserSeen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    const QList<frmChild *> windows = gui.documents().designWindows();
    ASSERT_EQ(windows.size(), 2);
    // Only the two ticked windows open, each under the file's name and named by its Id.
    EXPECT_EQ(treePaths(gui), (QStringList{QStringLiteral("three_windows.xml/Main"),
                                           QStringLiteral("three_windows.xml/About")}));
    // The last window opened is active with its first control selected, and that control's Id
    // "Title" is in the grid's first row.
    EXPECT_EQ(gui.documents().activeDesignWindow(), windows[1]);
    EXPECT_EQ(gui.curProperty(), tagText(windows[1]->controls().front()->ref()));
    EXPECT_EQ(user.grid().txtData(0)->text(), u"Title");
    // A caption longer than its cell shows its beginning.
    QLineEdit *caption = user.grid().txtData(user.rowOf(QStringLiteral("Caption")));
    EXPECT_EQ(caption->text(), u"Chooser Windows 1.0");
    // Cursor position 0 keeps the start of the long caption in view.
    EXPECT_EQ(caption->cursorPosition(), 0);
    user.screenshot(QStringLiteral("15_opened_two"));

    // The first window's button answers the mouse like one drawn here.
    UserSession::click(windows[0]->surface(), {300, 150});
    DrawnControl *go = windows[0]->controls().front();
    UserSession::click(go, {3, 3});
    EXPECT_EQ(windows[0]->selectedControl(), go);
    // The grid's first row now holds the button's Id, "Go".
    EXPECT_EQ(user.grid().txtData(0)->text(), u"Go");
    EXPECT_EQ(visibleHandles(windows[0]), 9);
}

TEST(DesignerSession, SaveAllAndTheCloseBoxOfASavedWindow)
{
    UserSession user;
    frmGUI &gui = user.gui();
    QTemporaryDir folder;
    frmChild *first = user.newProject();
    // The first window is saved once, so it has a stored path before Save All.
    ASSERT_NE(user.drawControl(first, "check", {20, 20}, {120, 40}), nullptr);
    user.prompter().answerFile(folder.filePath(QStringLiteral("first")));
    ASSERT_TRUE(user.chooseMenu({QStringLiteral("&File"), QStringLiteral("Save")}));
    frmChild *second = user.newProject();
    ASSERT_NE(user.drawControl(second, "button", {20, 20}, {120, 40}), nullptr);

    // Save All: the saved window is written again, the new one asks once.
    user.prompter().answerFile(folder.filePath(QStringLiteral("second")));
    ASSERT_TRUE(user.chooseMenu({QStringLiteral("&File"), QStringLiteral("Save All")}));
    // Save All adds one file request, for the unsaved second window; the first is written to its
    // stored path.
    EXPECT_EQ(user.prompter().fileRequests().size(), 2u);
    EXPECT_EQ(storedControls(folder.filePath(QStringLiteral("second.xml"))).size(), 1u);
    // Both nodes now sit under their files and keep their titles.
    EXPECT_EQ(treePaths(gui), (QStringList{QStringLiteral("first.xml/Window 1"),
                                           QStringLiteral("second.xml/Window 2")}));

    // A control added later reaches the file when the close question is answered Yes.
    UserSession::click(first->surface(), {300, 150});
    // The click just before made the first window active, so the edit is drawn there.
    ASSERT_NE(user.drawControl(first, "edit", {20, 60}, {120, 80}), nullptr);
    user.prompter().answerMessage(QMessageBox::Yes);
    // With Yes, the saved window is written to first.xml without a file dialog, then closed.
    UserSession::clickCloseBox(first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(user.prompter().fileRequests().size(), 2u) << "no dialog for a saved window";
    EXPECT_EQ(gui.documents().designWindows(), QList<frmChild *>{second});
    EXPECT_EQ(treePaths(gui), QStringList{QStringLiteral("second.xml/Window 2")});
    const std::vector<StoredControl> stored = storedControls(folder.filePath("first.xml"));
    ASSERT_EQ(stored.size(), 2u);
    // The edit, drawn after the check box, is the second Control in the file.
    EXPECT_EQ(stored[1].type, u"EditControl");
}

TEST(DesignerSession, ColourRowThroughItsDialog)
{
    UserSession user;
    frmChild *window = user.newProject();
    ASSERT_NE(user.drawControl(window, "button", {20, 20}, {120, 40}), nullptr);
    // The colour row's text has five leading spaces before the r,g,b values, and a preview widget
    // is shown with it.
    const int row = user.rowOf(QStringLiteral("TextColor"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(user.grid().txtData(row)->text(), u"     0,0,0");
    EXPECT_TRUE(user.grid().picColourPreview(row)->isVisible());

    // A click on the row shows its dialog button; the button opens the colour dialog.
    user.clickRow(QStringLiteral("TextColor"));
    // picDlg is the row's dialog button, shown once the row has been clicked.
    QWidget *button = user.grid().picDlg(row);
    ASSERT_TRUE(button->isVisible());
    // answerColour queues the colour the colour dialog will return; one click asks once, and both
    // text and preview take the new colour.
    user.prompter().answerColour(QColor(255, 0, 0));
    UserSession::clickOn(button);
    EXPECT_EQ(user.prompter().colourRequests(), 1);
    EXPECT_EQ(user.grid().txtData(row)->text(), u"     255,0,0");
    EXPECT_EQ(user.grid().picColourPreview(row)->palette().color(QPalette::Window),
              QColor(255, 0, 0));
    UserSession::screenshotOf(test::namedChild<QTreeWidget>(user.gui(), "lvProperties"),
                              QStringLiteral("16_colour_row"));

    // The swatch shows the row's colour; a click on it is a click on the row.
    UserSession::click(user.grid().txtData(0), user.grid().txtData(0)->rect().center());
    ASSERT_FALSE(button->isVisible());
    // A click on the swatch focuses the colour row's editor and shows the dialog button again.
    UserSession::clickOn(user.grid().picColourPreview(row));
    EXPECT_TRUE(user.grid().txtData(row)->hasFocus());
    EXPECT_TRUE(button->isVisible());
}

TEST(DesignerSession, DeletingAnOlderControlReplacesNoLivingOne)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *window = user.newProject();
    DrawnControl *one = user.drawControl(window, "button", {20, 20}, {120, 40});
    DrawnControl *two = user.drawControl(window, "button", {20, 60}, {120, 80});
    ASSERT_TRUE(one && two);

    // No keeps it.
    user.prompter().answerMessage(QMessageBox::No);
    // With No, the delete is refused and both buttons remain.
    UserSession::click(one, {5, 5}, Qt::RightButton);
    ASSERT_TRUE(UserSession::chooseInOpenMenu(test::namedChild<QMenu>(gui, "mnucontrol"),
                                              QStringLiteral("Delete")));
    EXPECT_EQ(window->controls().size(), 2u);

    // With Yes, the first button is deleted and only the second is left.
    user.prompter().answerMessage(QMessageBox::Yes);
    UserSession::click(one, {5, 5}, Qt::RightButton);
    ASSERT_TRUE(UserSession::chooseInOpenMenu(test::namedChild<QMenu>(gui, "mnucontrol"),
                                              QStringLiteral("Delete")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(window->controls().size(), 1u);

    // The third button is numbered 3 though only one button remains, so the first button's number
    // is not given out again and button two keeps its own.
    DrawnControl *three = user.drawControl(window, "button", {20, 100}, {120, 120});
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(window->controls().size(), 2u);
    EXPECT_TRUE(two->isVisible());
    EXPECT_EQ(two->shownText(), u"Button 2");
    EXPECT_EQ(three->shownText(), u"Button 3");
    // The grid's first row holds the new button's Id, "Button3".
    EXPECT_EQ(user.grid().txtData(0)->text(), u"Button3");
}

TEST(DesignerSession, TypingIntoADrawnEditBoxChangesNothing)
{
    UserSession user;
    frmChild *window = user.newProject();
    DrawnControl *edit = user.drawControl(window, "edit", {20, 20}, {120, 40});
    ASSERT_NE(edit, nullptr);
    // The click selects the edit and gives it the focus.
    UserSession::click(edit, {5, 5});
    EXPECT_EQ(window->selectedControl(), edit);
    ASSERT_TRUE(edit->hasFocus());
    // Keys typed into the drawn edit reach it, but its shown text stays "EditControl".
    QTest::keyClicks(edit, QStringLiteral("xyz"));
    EXPECT_EQ(edit->shownText(), u"EditControl");
}

TEST(DesignerSession, TheContextMenuDeletesInTheWindowThatWasClicked)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *first = user.newProject();
    DrawnControl *firstLabel = user.drawControl(first, "static", {20, 20}, {120, 40});
    frmChild *second = user.newProject();
    // The second window is moved 300 right and 200 down, so the right click below reaches the
    // first window's label at (20, 20).
    second->move(first->x() + 300, first->y() + 200);
    DrawnControl *secondLabel = user.drawControl(second, "static", {20, 20}, {120, 40});
    ASSERT_TRUE(firstLabel && secondLabel);
    // The test starts with the second window active and its label selected.
    UserSession::click(secondLabel, {5, 5});
    ASSERT_EQ(gui.documents().activeDesignWindow(), second);
    ASSERT_EQ(second->selectedControl(), secondLabel);

    // A right click on the first window's label, which never takes the focus, then Delete.
    user.prompter().answerMessage(QMessageBox::Yes);
    // The right click makes the first window active; Delete then removes the label in the window
    // clicked, not in the window that was active before.
    UserSession::click(firstLabel, {5, 5}, Qt::RightButton);
    EXPECT_EQ(gui.documents().activeDesignWindow(), first);
    ASSERT_TRUE(UserSession::chooseInOpenMenu(test::namedChild<QMenu>(gui, "mnucontrol"),
                                              QStringLiteral("Delete")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first->controls().empty()) << "the clicked label goes";
    EXPECT_EQ(second->controls().size(), 1u) << "the other window keeps its label";
}

TEST(DesignerSession, ScrolledGridKeepsEditorsOnTheirRows)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *window = user.newProject();
    ASSERT_NE(user.drawControl(window, "edit", {20, 20}, {120, 40}), nullptr);
    // An edit fills 21 rows, more than the grid shows, so its vertical scroll bar appears.
    ASSERT_EQ(user.grid().rowCount(), 21);
    QScrollBar *bar = test::namedChild<QTreeWidget>(gui, "lvProperties")->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // A click in the scroll bar's trough, below its slider, pages down.
    UserSession::click(bar, {bar->width() / 2, bar->height() - bar->width() - 4});
    // A value above 0 shows the trough click paged the grid down.
    EXPECT_GT(bar->value(), 0);
    user.screenshot(QStringLiteral("17_grid_scrolled"));
    UserSession::screenshotOf(test::namedChild<QTreeWidget>(gui, "lvProperties"),
                              QStringLiteral("17_grid_closeup"));

    // For each row, the editor's centre must lie inside the value cell, column 1, as the view
    // places it after scrolling.
    for (int row = 0; row < user.grid().rowCount(); ++row) {
        SCOPED_TRACE(user.grid().rowName(row).toStdString());
        const QRect cell =
            test::namedChild<QTreeWidget>(gui, "lvProperties")
                ->visualRect(
                    test::namedChild<QTreeWidget>(gui, "lvProperties")->model()->index(row, 1));
        EXPECT_TRUE(cell.contains(user.grid().txtData(row)->geometry().center()));
    }
    // A row clicked after scrolling still reaches the right editor, shown by the name in
    // lblDescName.
    user.clickRow(QStringLiteral("Width"));
    EXPECT_EQ(test::namedChild<QLabel>(gui, "lblDescName")->text(), u"Width");
    const int row = user.rowOf(QStringLiteral("Want Return"));
    user.clickRow(QStringLiteral("Want Return"));
    UserSession::screenshotOf(test::namedChild<QTreeWidget>(gui, "lvProperties"),
                              QStringLiteral("18_combo_under_scrollbar"));
    {
        // The drop button's rectangle is mapped into the viewport's coordinates and must fit
        // inside the viewport's rect, which leaves out the scroll bar.
        QWidget *drop = user.grid().customCombo(row)->dropButton();
        const QRect onViewport(
            drop->mapTo(test::namedChild<QTreeWidget>(gui, "lvProperties")->viewport(),
                        QPoint(0, 0)),
            drop->size());
        EXPECT_TRUE(test::namedChild<QTreeWidget>(gui, "lvProperties")
                        ->viewport()
                        ->rect()
                        .contains(onViewport))
            << "the drop button lies inside the grid, not under its scroll bar";
    }
    // The choice is made through that same combo, and the row's text takes it.
    ASSERT_TRUE(user.chooseInRow(QStringLiteral("Want Return"), QStringLiteral("True")));
    EXPECT_EQ(user.grid().txtData(row)->text(), u"True");
}

TEST(DesignerSession, EveryToolDrawsAControlThatAClickSelects)
{
    // Each entry pairs a toolbox key with the type part of its tag and the entry expected in the
    // object list.
    struct Tool
    {
        const char *key;
        const char *tag;
        const char *listEntry;
    };
    const Tool tools[] = {
        {"button", "ButtonControl", "Button1    (ButtonControl)"},
        {"edit", "EditControl", "Edit1    (EditControl)"},
        {"listbox", "ListBoxControl", "ListBox1    (ListBoxControl)"},
        {"check", "CheckBoxControl", "CheckBox1    (CheckBoxControl)"},
        {"static", "StaticControl", "Static1    (StaticControl)"},
        {"radio", "RadioControl", "Radio1    (RadioControl)"},
        {"datetime", "DateTimeControl", "DateTime 1    (DateTimeControl)"},
        {"link", "LinkControl", "Link 1    (LinkControl)"},
        {"listview", "ListViewControl", "ListView 1    (ListViewControl)"},
        {"progress", "ProgressControl", "Progress 1    (ProgressControl)"},
    };
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *window = user.newProject();
    ASSERT_NE(window, nullptr);
    // Two columns of five, on the grid's 10-pixel steps.
    const auto placeOf = [](std::size_t i) {
        return QPoint(i < 5 ? 20 : 250, 20 + 50 * int(i % 5));
    };
    std::vector<QWidget *> drawn;
    for (const Tool &tool : tools) {
        SCOPED_TRACE(tool.key);
        // drawn.size() is the index of the tool being drawn, so placeOf gives each control its own
        // slot.
        const QPoint at = placeOf(drawn.size());
        DrawnControl *control = user.drawControl(window, tool.key, at, at + QPoint(160, 30));
        ASSERT_NE(control, nullptr);
        drawn.push_back(control);
        EXPECT_TRUE(objectListEntries(gui).contains(QString::fromLatin1(tool.listEntry)));
    }
    user.screenshot(QStringLiteral("19_every_control"));

    // Each drawn control, clicked: selected, ringed by the handles, shown in the grid, and no
    // pop-up of its own (a calendar, a list) opens on the design surface.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(tools[i].key);
        // (480, 280) lies outside every control, the lowest of which ends at y 250 and the
        // rightmost at x 410, so this click clears the selection before each control is clicked.
        UserSession::click(window->surface(), {480, 280});
        UserSession::click(drawn[i], {6, 6});
        EXPECT_EQ(window->selectedControl(), drawn[i]);
        // getTagType takes the type part of the tag.
        EXPECT_EQ(getTagType(window->selectedTag()), QString::fromLatin1(tools[i].tag));
        EXPECT_EQ(gui.curProperty(), window->selectedTag());
        EXPECT_EQ(visibleHandles(window), 9);
        // No popup widget may be open after the click, so no control's own pop-up opened on the
        // surface.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // Every corner and size is a multiple of ten, so each control keeps its band exactly.
        EXPECT_EQ(drawn[i]->geometry(), QRect(placeOf(i), QSize(160, 30)));
    }
}

TEST(DesignerSession, TabWalksTheDrawnControlsAndTheGridFollows)
{
    UserSession user;
    frmGUI &gui = user.gui();
    frmChild *window = user.newProject();
    DrawnControl *check = user.drawControl(window, "check", {20, 20}, {120, 40});
    DrawnControl *list = user.drawControl(window, "listbox", {20, 60}, {120, 120});
    ASSERT_TRUE(check && list);
    UserSession::click(check, {5, 5});
    ASSERT_TRUE(check->hasFocus());
    // Tab is sent to whatever holds the focus, the check box after the click.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Focus may land on a child of the list box, so either is accepted; the selection and grid
    // follow the focus.
    EXPECT_TRUE(list->hasFocus() || list->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(window->selectedControl(), list);
    EXPECT_EQ(gui.curProperty(), tagText(list->ref()));
}

TEST(DesignerSession, ExitAsksForEveryWindowAndCancelKeepsThem)
{
    UserSession user;
    frmGUI &gui = user.gui();
    ASSERT_NE(user.newProject(), nullptr);
    ASSERT_NE(user.newProject(), nullptr);
    // No for the first window, then Cancel for the second: Exit stops and both windows stay, so a
    // No alone does not close a window before the exit is allowed.
    user.prompter().answerMessage(QMessageBox::No);
    user.prompter().answerMessage(QMessageBox::Cancel);
    ASSERT_TRUE(user.chooseMenu({QStringLiteral("&File"), QStringLiteral("Exit")}));
    EXPECT_EQ(user.prompter().messages().size(), 2u);
    EXPECT_EQ(gui.documents().designWindows().size(), 2);
    EXPECT_TRUE(gui.isVisible());

    // With No for both windows, each closes without a save and the main window hides.
    user.prompter().answerMessage(QMessageBox::No);
    user.prompter().answerMessage(QMessageBox::No);
    ASSERT_TRUE(user.chooseMenu({QStringLiteral("&File"), QStringLiteral("Exit")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gui.documents().designWindows().isEmpty());
    EXPECT_FALSE(gui.isVisible());
}

TEST(DesignerSession, ToolbarButtonsAndTheSameFileOpenedTwice)
{
    UserSession user;
    frmGUI &gui = user.gui();
    QTemporaryDir folder;
    // Toolbar buttons are found by object name among the children of "tbTop".
    const auto toolbar = [&gui](const char *key) {
        return test::namedChild<QToolBar>(gui, "tbTop")
            ->findChild<QToolButton *>(QString::fromLatin1(key));
    };

    // The toolbar's "newproject" and "save" do what their menu entries do.
    UserSession::clickOn(toolbar("newproject"));
    // The toolbar's new-project button adds exactly one window.
    ASSERT_EQ(gui.documents().designWindows().size(), 1);
    frmChild *window = gui.documents().designWindows().first();
    ASSERT_NE(user.drawControl(window, "button", {20, 20}, {120, 40}), nullptr);
    // The path has no extension; the file is written as "twice.xml".
    user.prompter().answerFile(folder.filePath(QStringLiteral("twice")));
    UserSession::clickOn(toolbar("save"));
    const QString path = folder.filePath(QStringLiteral("twice.xml"));
    ASSERT_TRUE(QFileInfo::exists(path));

    // Opened twice: the window open already is shown both times, never a second copy.
    for (int i = 0; i < 2; ++i) {
        // Each pass queues the path and opens the file; the window from it is open already, so it
        // is brought forward and no window is added.
        user.prompter().answerFile(path);
        UserSession::clickOn(toolbar("open"));
        ASSERT_EQ(gui.documents().designWindows().size(), 1);
        EXPECT_EQ(gui.documents().activeDesignWindow(), window);
    }
    // The tree still holds one node, under the file's name with the title.
    EXPECT_EQ(treePaths(gui), (QStringList{QStringLiteral("twice.xml/Window 1")}));

    // Another file with that window opens it; its first save asks for a path, and its node is
    // named after its Id.
    const QString other = folder.filePath(QStringLiteral("other.xml"));
    // The copy holds the same window under another file name.
    ASSERT_TRUE(QFile::copy(path, other));
    user.prompter().answerFile(other);
    UserSession::clickOn(toolbar("open"));
    ASSERT_EQ(gui.documents().designWindows().size(), 2);
    // The copy opens as a new window, appended last, and is not marked saved, so its save asks for
    // a path.
    frmChild *opened = gui.documents().designWindows().last();
    EXPECT_FALSE(opened->bSaved);
    user.prompter().answerFile(folder.filePath(QStringLiteral("copy")));
    UserSession::clickOn(toolbar("save"));
    // Five file requests in all: the first save, two opens of twice.xml, the open of other.xml and
    // this save.
    EXPECT_EQ(user.prompter().fileRequests().size(), 5u);
    // Once saved, the copy's node is named after the window's Id.
    EXPECT_TRUE(treePaths(gui).contains(QStringLiteral("copy.xml/Window1")));
    // The copy's saved controls equal those of the file it was copied from.
    EXPECT_EQ(storedControls(folder.filePath(QStringLiteral("copy.xml"))), storedControls(path));
}

TEST(DesignerSession, WithoutSnapTheBandAndTheMoveFollowThePointerExactly)
{
    // The session starts with GridSnap and GridShow set to "0", which AppSettings reads as 0.
    UserSession user({{QStringLiteral("GridSnap"), QStringLiteral("0")},
                      {QStringLiteral("GridShow"), QStringLiteral("0")}});
    frmGUI &gui = user.gui();
    EXPECT_EQ(user.context().state.AppSettings.GridSnap, 0);
    frmChild *window = user.newProject();
    // Without snap the band keeps its exact size: (33, 47) to (121, 69) gives 88 by 22.
    DrawnControl *button = user.drawControl(window, "button", {33, 47}, {121, 69});
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(33, 47, 88, 22));
    EXPECT_TRUE(test::namedChild<QLabel>(gui, "lblTopSize")->text().startsWith(u"88 , 22 ("));
    user.screenshot(QStringLiteral("20_no_grid"));

    UserSession::click(button, {5, 5});
    dragHandle(window, HandleKind::Move, {15, 12});
    // The move of (15, 12) takes the corner from (33, 47) to (48, 59) exactly, with no cut to the
    // grid.
    EXPECT_EQ(button->geometry(), QRect(48, 59, 88, 22));
    // The resize handles snap to the grid's step all the same.
    dragHandle(window, HandleKind::Right, {7, 0});
    // The right edge goes from 136 to 143 and snaps to 140, so the width becomes 92 even with
    // GridSnap at 0, and the record takes 92.
    EXPECT_EQ(button->geometry(), QRect(48, 59, 92, 22));
    EXPECT_EQ(user.context().state.ControlProperties.at(1).iPosWidth, 92);
}
