// The main window on real widgets: panes, menus, toolbars, the toolbox and the read-outs.
#include "base/ini_file.h"
#include "designer/design_window.h"
#include "main_window_fixture.h"
#include "screenshot.h"
#include "shell/toolbox.h"
#include "tag_refs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace panecraft;
using panecraft::test::refOf;

namespace {

// Fixture for the main window tests, with helpers that find a button by its object name on the
// toolbox (tbLeft) or the top toolbar (tbTop), and that list which toolbox actions are checked.
class MainWindowTest : public test::MainWindowFixture
{
protected:
    QToolButton *toolbox(const char *key) const
    {
        // The tbLeft lookup is dereferenced directly, so the toolbox pane must exist before any
        // test calls this.
        return test::namedChild<QToolButton>(*child<QWidget>("tbLeft"), key);
    }
    QToolButton *toolbar(const char *key) const
    {
        return test::namedChild<QToolButton>(*child<QToolBar>("tbTop"), key);
    }
    // Returns the object names of the checked tbLeft actions, comma-joined in action order. An
    // empty string means none is checked, so a result equal to one key shows that exactly one
    // button is down.
    QString pressedTools() const
    {
        QStringList pressed;
        for (QAction *action : child<QWidget>("tbLeft")->actions()) {
            if (action->isChecked())
                pressed << action->objectName();
        }
        return pressed.join(u',');
    }
};

// "name|caption" of every entry, depth-first in menu order; separators read "-".
void walkMenu(const QList<QAction *> &actions, QStringList &out)
{
    // Each action is listed before the entries of its submenu, so a menu title comes just ahead of
    // its items. For example, "mnufile|&File" is followed by "mnufilenew|&New" and then
    // "mnufilenewfile|&Project".
    for (QAction *action : actions) {
        // A separator is written as "-" whatever text it carries, so the expected lists need only
        // "name|-".
        out << action->objectName() + u'|' +
                   (action->isSeparator() ? QStringLiteral("-") : action->text());
        if (QMenu *menu = action->menu())
            walkMenu(menu->actions(), out);
    }
}

} // namespace

// Pane sizes fix the MDI area's origin. The left pane is 81 wide and the top pane is 26 high, so
// the area's top-left must be (81, 26), right beside the one and below the other.
TEST_F(MainWindowTest, FrameAndPanes)
{
    EXPECT_EQ(gui->windowTitle(), u"Panecraft");
    EXPECT_TRUE(gui->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(child<QWidget>("picTop")->height(), 26);
    EXPECT_EQ(child<QWidget>("picLeft")->width(), 81);
    EXPECT_EQ(child<QWidget>("picRight")->width(), 179);
    EXPECT_EQ(child<QWidget>("picTop")->width(), gui->centralWidget()->width())
        << "top pane spans the window";
    EXPECT_EQ(child<QMdiArea>("mdiArea")->geometry().left(), 81);
    EXPECT_EQ(child<QMdiArea>("mdiArea")->geometry().top(), 26);

    // Pairs a widget with its expected geometry relative to its parent.
    struct Place
    {
        QWidget *widget;
        QRect rect;
    };
    const Place places[] = {
        {child<QToolBar>("tbTop"), {1, 0, 324, 22}},
        {child<QLineEdit>("txtLog"), {346, 5, 196, 17}},
        {child<QWidget>("tbLeft"), {0, 1, 89, 242}},
        {gui->findChild<QPushButton *>(QStringLiteral("Command1")), {16, 289, 50, 28}},
        {child<QTreeWidget>("tvWindows"), {8, 16, 167, 169}},
        {child<QComboBox>("cmbItem"), {4, 214, 170, 21}},
        {child<QTreeWidget>("lvProperties"), {4, 238, 172, 317}},
        {child<QGroupBox>("frmDesc"), {5, 554, 171, 69}},
    };
    for (const Place &place : places) {
        // The assert ends the test at the first missing widget, before geometry() is called on a
        // null pointer. The trace names the widget in any failure that follows.
        ASSERT_NE(place.widget, nullptr);
        SCOPED_TRACE(place.widget->objectName().toStdString());
        EXPECT_EQ(place.widget->geometry(), place.rect);
    }
    // The read-outs' widths follow their face (ReadoutsHaveRoomForTheWidestPair).
    EXPECT_EQ(child<QWidget>("picSizes")->height(), 21);
    EXPECT_EQ(child<QLabel>("lblTopPos")->pos(), QPoint(26, 6));
    EXPECT_EQ(child<QLabel>("lblTopSize")->y(), 6);

    EXPECT_FALSE(child<QLineEdit>("txtLog")->hasFrame());
    EXPECT_EQ(child<QLineEdit>("txtLog")->font().family(), u"Tahoma");
    EXPECT_DOUBLE_EQ(child<QLineEdit>("txtLog")->font().pointSizeF(), 8.25);
    // The log box's background must equal the pane's button colour, so the frameless box shows no
    // background of its own.
    EXPECT_EQ(child<QLineEdit>("txtLog")->palette().color(QPalette::Base),
              child<QLineEdit>("txtLog")->palette().color(QPalette::Button));
    EXPECT_TRUE(child<QLabel>("lblDescName")->font().bold());
    EXPECT_FALSE(child<QLabel>("lblDesc")->font().bold());
    // Both pane titles must be bold, like lblDescName.
    for (const char *title : {"lblProjectTitle", "lblPropertiesTitle"}) {
        const auto *label = gui->findChild<QLabel *>(QString::fromLatin1(title));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->font().bold());
    }

    // The property grid has two columns, 73 + 97 = 170 pixels wide in all. It has no header and no
    // root decoration, so rows start flush left.
    QTreeWidget *grid = child<QTreeWidget>("lvProperties");
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->columnWidth(0), 73);
    EXPECT_EQ(grid->columnWidth(1), 97);
    EXPECT_TRUE(grid->isHeaderHidden());
    EXPECT_FALSE(grid->rootIsDecorated());

    // After loading: nothing open, nothing chosen.
    EXPECT_EQ(child<QLabel>("lblTopPos")->text(), u"0 , 0");
    EXPECT_EQ(child<QLabel>("lblTopSize")->text(), u"0 , 0");
    EXPECT_TRUE(gui->toolbox().currentToolName().isEmpty());
    EXPECT_EQ(child<QTreeWidget>("tvWindows")->topLevelItemCount(), 0);
    EXPECT_EQ(child<QComboBox>("cmbItem")->count(), 0);
}

// Walks the whole menu bar depth-first and compares every entry, in order, with its object name
// and caption. The "&" marks the letter each caption underlines.
TEST_F(MainWindowTest, MenusInOrderWithCaptions)
{
    // Captions with the letters they underline.
    QStringList entries;
    walkMenu(gui->menuBar()->actions(), entries);
    const QStringList expected{
        "mnufile|&File",
        "mnufilenew|&New",
        "mnufilenewfile|&Project",
        "mnufilenewwin|&Window",
        "mnufilenewsep|-",
        "mnufilenewwiz|&Using Wizard",
        "mnufileopen|&Open",
        "mnufilerecent|Open &Recent",
        "mnurecent1|-- no recent item --",
        "mnurecent2|-- no recent item --",
        "mnurecent3|-- no recent item --",
        "mnurecent4|-- no recent item --",
        "mnurecent5|-- no recent item --",
        "mnufilesep|-",
        "mnufilesave|&Save",
        "mnufilesaveall|Save A&ll",
        "mnufilesaveas|Save &As",
        "mnufilesep2|-",
        "mnufileclose|&Close",
        "mnufilesep3|-",
        "mnufileexit|E&xit",
        "mnuedit|&Edit",
        "mnueditundo|Undo",
        "nueditredo|Redo",
        "mnueditsep|-",
        "mnueditcut|Cut",
        "mnueditcopy|Copy",
        "mnueditpaste|Paste",
        "mnuview|&View",
        "mnuviewxml|&XML Code",
        "mnuviewpreview|Window &Preview",
        "mnuformat|F&ormat",
        "mnuformatalignleft|Align Left",
        "mnuformatalignright|Align Right",
        "mnuformataligntop|Align Top",
        "mnuformatalignbottom|Align Bottom",
        "mnuformataligncentres|Align Centres",
        "mnuformatalignmiddles|Align Middles",
        "mnuformatsep1|-",
        "mnuformatsamewidth|Make Same Width",
        "mnuformatsameheight|Make Same Height",
        "mnuformatsamesize|Make Same Size",
        "mnuformatsep2|-",
        "mnuformatspaceacross|Space Evenly Across",
        "mnuformatspacedown|Space Evenly Down",
        "mnuformatsep3|-",
        "mnuformatcentre|Centre in Window",
        "mnuformatsep4|-",
        "mnuformatfront|Bring to Front",
        "mnuformatback|Send to Back",
        "mnutools|&Tools",
        "mnutoolsoptions|&Options",
        "mnuwindow|&Window",
        "mnuwindowcascade|Cascade",
        "mnuwindowsep|-",
        "mnuhelp|&Help",
        "mnuhelpwebsite|Visit &Website",
        "mnuhelpsep1|-",
        "mnuhelpupdate|Check for &Updates...",
        "mnuhelpsep2|-",
        "mnuhelpabout|&About",
    };
    EXPECT_EQ(entries, expected);

    // The context menu is walked from its own menu action, so its title comes first. It reuses
    // several object names from Edit and Format.
    QStringList context;
    walkMenu({child<QMenu>("mnucontrol")->menuAction()}, context);
    EXPECT_EQ(context,
              (QStringList{"mnucontrol|Right Click Controls", "mnueditcut|Cut", "mnueditcopy|Copy",
                           "mnucontrolpaste|Paste", "mnucontroldel|Delete", "mnucontrolsep|-",
                           "mnuformatfront|Bring to Front", "mnuformatback|Send to Back"}));
    // The context menu exists only as a popup; it must not appear on the menu bar.
    EXPECT_FALSE(gui->menuBar()->actions().contains(child<QMenu>("mnucontrol")->menuAction()));
}

// Writes items 1 and 3 to the recent-items store and leaves item 2 unset. The test requires save()
// to return std::nullopt before it goes on.
TEST_F(MainWindowTest, OpenRecentCaptionsComeFromTheRecentItemsStore)
{
    IniFile store(context->settings.recentItemsFilePath());
    store.setValue(u"Recent Items", u"1", u"C:\\dialogs\\options.xml");
    store.setValue(u"Recent Items", u"3", u"about.xml");
    ASSERT_EQ(store.save(), std::nullopt);
    // A new window is built after the store is written, so the captions come from what the store
    // now holds. The unset item 2 keeps the placeholder caption.
    frmGUI fresh(context.context(), prompter);
    EXPECT_EQ(fresh.menuAction(QStringLiteral("mnurecent1"))->text(), u"C:\\dialogs\\options.xml");
    EXPECT_EQ(fresh.menuAction(QStringLiteral("mnurecent2"))->text(), u"-- no recent item --");
    EXPECT_EQ(fresh.menuAction(QStringLiteral("mnurecent3"))->text(), u"about.xml");
}

// The top toolbar must hold exactly these twelve actions in this order. Each needs its tooltip and
// an icon that renders at 16×16, and its button must show the icon alone.
TEST_F(MainWindowTest, TopToolbarButtonsWithTooltipsAndIcons)
{
    const QStringList keys{"newproject", "newwindow", "open", "save", "saveall",  "cut",
                           "copy",       "paste",     "undo", "redo", "codeview", "preview"};
    const QStringList tips{"Create a new project",
                           "Create a new window",
                           "Open an existing file",
                           "Save this file",
                           "Save all Files",
                           "Cut",
                           "Copy",
                           "Paste",
                           "Undo",
                           "Redo",
                           "Code view",
                           "Preview"};
    const QList<QAction *> actions = child<QToolBar>("tbTop")->actions();
    ASSERT_EQ(actions.size(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i].toStdString());
        EXPECT_EQ(actions[i]->objectName(), keys[i]);
        EXPECT_EQ(actions[i]->toolTip(), tips[i]);
        EXPECT_FALSE(actions[i]->icon().pixmap(16, 16).isNull()) << "artwork is compiled in";
        // The button is found under the same key as its action's object name.
        EXPECT_EQ(toolbar(keys[i].toLatin1().constData())->toolButtonStyle(),
                  Qt::ToolButtonIconOnly);
    }
}

// The toolbox must hold eleven checkable actions in catalogue order, each with a caption and an
// icon. At start only Select is pressed.
TEST_F(MainWindowTest, ToolboxButtonsFollowTheCatalogue)
{
    const QStringList keys{"select", "button",   "edit", "listbox",  "check",   "static",
                           "radio",  "datetime", "link", "listview", "progress"};
    const QStringList captions{"Select", "Button",    "Edit", "ListBox",  "CheckBox", "Static",
                               "Radio",  "Date/Time", "Link", "ListView", "Progress"};
    const QList<QAction *> actions = child<QWidget>("tbLeft")->actions();
    ASSERT_EQ(actions.size(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i].toStdString());
        EXPECT_EQ(actions[i]->objectName(), keys[i]);
        EXPECT_EQ(actions[i]->text(), captions[i]);
        EXPECT_TRUE(actions[i]->isCheckable());
        EXPECT_FALSE(actions[i]->icon().pixmap(16, 16).isNull());
    }
    // Index 10 is "progress" and index 7 is "datetime". The tooltip for Progress differs from its
    // caption, while the one for Date/Time matches its caption.
    EXPECT_EQ(actions[10]->toolTip(), u"Progress Bar");
    EXPECT_EQ(actions[7]->toolTip(), u"Date/Time");
    EXPECT_EQ(pressedTools(), u"select");
}

// The toolbox stays disabled until a design window exists. doNew opens one, and that window then
// becomes the target of the tool choices.
TEST_F(MainWindowTest, ChoosingToolsArmsTheActiveWindow)
{
    EXPECT_FALSE(child<QWidget>("tbLeft")->isEnabled()) << "no design window yet";
    gui->documents().doNew(false, QStringLiteral("new"), QString(), QString());
    ASSERT_TRUE(child<QWidget>("tbLeft")->isEnabled());
    frmChild *window = gui->documents().activeDesignWindow();
    ASSERT_NE(window, nullptr);

    struct Click
    {
        const char *key;
        const char *tool; // currentTool afterwards
        bool armed;
    };
    // Each row gives the tool name and armed state after a click. For example, after "button" the
    // tool is Button and armed. Clicking "select" next leaves the name Button but sets armed to
    // false.
    const Click clicks[] = {
        {"datetime", "DateTime", true}, {"progress", "Progress", true}, {"button", "Button", true},
        {"select", "Button", false}, // Select keeps the tool but gives the arrow back
        {"check", "CheckBox", true},    {"select", "CheckBox", false},
    };
    for (const Click &click : clicks) {
        SCOPED_TRACE(click.key);
        QTest::mouseClick(toolbox(click.key), Qt::LeftButton);
        EXPECT_EQ(gui->toolbox().currentToolName(), QString::fromLatin1(click.tool));
        EXPECT_EQ(window->isToolArmed(), click.armed);
        // Each click leaves only the clicked button checked, so the button pressed before it is
        // released.
        EXPECT_EQ(pressedTools(), QString::fromLatin1(click.key)) << "exactly one pressed";
    }

    // The design window puts the toolbox back without choosing a tool.
    QTest::mouseClick(toolbox("link"), Qt::LeftButton);
    // Resetting checks Select again, but the current tool stays Link and the window stays armed.
    gui->toolbox().resetToolboxToSelect();
    EXPECT_EQ(pressedTools(), u"select");
    EXPECT_EQ(gui->toolbox().currentToolName(), u"Link");
    EXPECT_TRUE(window->isToolArmed()) << "resetting the buttons alone does not disarm";
}

// enableWindowCommands enables the toolbox with no design window open. A click then checks the
// button but sets no current tool.
TEST_F(MainWindowTest, ChoosingAToolWithNoDesignWindowOnlyPressesTheButton)
{
    gui->enableWindowCommands();
    QTest::mouseClick(toolbox("radio"), Qt::LeftButton);
    EXPECT_EQ(pressedTools(), u"radio");
    EXPECT_TRUE(gui->toolbox().currentToolName().isEmpty());
}

// For each of three widths, the window is unmaximized and resized. processEvents lets the layout
// run before geometry is read.
TEST_F(MainWindowTest, ReadoutsStayAtTheRightEnd)
{
    for (const int width : {1280, 900, 1600}) {
        SCOPED_TRACE(width);
        gui->setWindowState(Qt::WindowNoState);
        gui->resize(width, 700);
        QApplication::processEvents();
        // QRect::right() is left + width − 1, so this puts the read-outs flush with the top pane's
        // right edge.
        EXPECT_EQ(child<QWidget>("picSizes")->geometry().right(),
                  child<QWidget>("picTop")->width() - 1);
        EXPECT_EQ(child<QWidget>("picSizes")->y(), 1);
    }
}

// At 1.5 pixels per unit, 32767 pixels is 21844.67 dialog units, shown as 21844. The width check
// measures a string that shows 21845 instead. Calling first with the corners one way and then the
// other leaves the position at 0,0 and the size at the largest pair.
TEST_F(MainWindowTest, ReadoutsHaveRoomForTheWidestPair)
{
    // A control's edges go no further than 32,767 pixels; the read-outs show the pair in
    // pixels and in dialog units, and neither may run into the icon after it.
    context->state.pixelsPerDlgUnit = 1.5f;
    gui->updateSizeLabels(32767, 32767, 0, 0);
    gui->updateSizeLabels(0, 0, 32767, 32767);
    auto *picSizes = child<QWidget>("picSizes");
    auto *pos = child<QLabel>("lblTopPos");
    auto *size = child<QLabel>("lblTopSize");
    EXPECT_EQ(pos->text(), u"0 , 0 (0 , 0 du)");
    EXPECT_EQ(size->text(), u"32767 , 32767 (21844 , 21844 du)");
    const QString widest = QStringLiteral("32767 , 32767 (21845 , 21845 du)");
    for (const QLabel *label : {pos, size})
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(widest));
    // Order along the row: the position label ends before the icon, the icon ends before the size
    // label, and the size label fits inside picSizes.
    EXPECT_LT(pos->geometry().right(), child<QLabel>("imgTopSize")->x()) << "clear of the icon";
    EXPECT_LT(child<QLabel>("imgTopSize")->geometry().right(), size->x());
    EXPECT_TRUE(picSizes->rect().contains(size->geometry()));
    // Both at their widest, to look at.
    pos->setText(widest);
    size->setText(widest);
    test::screenshot(picSizes, QStringLiteral("readouts_widest"));
    test::screenshot(child<QWidget>("picTop"), QStringLiteral("top_pane_widest_readouts"));
}

TEST_F(MainWindowTest, CutCopyPasteAndFormatFollowTheOpenWindows)
{
    // With no design window they have nothing to act on: their entries and buttons say so.
    const auto states = [this] {
        QList<bool> enabled;
        for (const char *name : {"mnueditcut", "mnueditcopy", "mnueditpaste", "mnuformat"})
            enabled << gui->menuAction(QString::fromLatin1(name))->isEnabled();
        for (const char *button : {"cut", "copy", "paste"})
            enabled << toolbar(button)->isEnabled();
        for (QAction *entry : child<QMenu>("mnuformat")->actions()) {
            if (!entry->isSeparator())
                enabled << entry->isEnabled();
        }
        const auto *tbFormat = child<QToolBar>("tbFormat");
        for (QAction *entry : tbFormat->actions()) {
            if (!entry->isSeparator())
                enabled << tbFormat->widgetForAction(entry)->isEnabled();
        }
        return enabled;
    };
    const qsizetype count = states().size();
    // That is 4 + 3 = 7 single states plus 14 Format commands, each counted once in the menu and
    // once on tbFormat: 35 in all.
    ASSERT_EQ(count, 7 + 2 * 14);
    EXPECT_EQ(states(), QList<bool>(count, false)) << "at start";

    // Two windows are opened. Before each close, No is queued as the answer to any message the
    // close shows, and processEvents lets the close finish before the states are read.
    trigger("mnufilenewfile");
    EXPECT_EQ(states(), QList<bool>(count, true)) << "a window opened";
    trigger("mnufilenewfile");
    prompter.answerMessage(QMessageBox::No);
    documents().activeDesignWindow()->close();
    QApplication::processEvents();
    EXPECT_EQ(states(), QList<bool>(count, true)) << "one window of two closed";
    prompter.answerMessage(QMessageBox::No);
    documents().activeDesignWindow()->close();
    QApplication::processEvents();
    ASSERT_TRUE(documents().designWindows().isEmpty());
    EXPECT_EQ(states(), QList<bool>(count, false)) << "the last window closed";
    test::screenshot(gui.get(), QStringLiteral("main_window_no_window"));

    // Undo and Redo follow their stack, Save and the other window commands stay as they were.
    EXPECT_FALSE(toolbar("undo")->isEnabled());
    EXPECT_TRUE(toolbar("save")->isEnabled());
}

// Every non-separator command on the menu bar, the context menu, the top toolbar and the toolbox
// must have a status tip.
TEST_F(MainWindowTest, EveryCommandCarriesAHintForTheStatusBar)
{
    QStringList without;
    const std::function<void(const QList<QAction *> &)> walk =
        [&](const QList<QAction *> &actions) {
            for (QAction *action : actions) {
                if (QMenu *menu = action->menu())
                    walk(menu->actions());
                else if (!action->isSeparator() && action->statusTip().isEmpty())
                    without << action->objectName();
            }
        };
    walk(gui->menuBar()->actions());
    walk(child<QMenu>("mnucontrol")->actions());
    walk(child<QToolBar>("tbTop")->actions());
    walk(child<QWidget>("tbLeft")->actions());
    EXPECT_EQ(without, QStringList());
    // A button shows the hint of the entry it starts.
    EXPECT_EQ(toolbar("saveall")->statusTip(),
              gui->menuAction(QStringLiteral("mnufilesaveall"))->statusTip());
    EXPECT_TRUE(gui->statusBar()->isVisible());

    // The bar shows a hint while the pointer rests on its entry, as Qt sends it.
    QStatusTipEvent tip(toolbar("open")->statusTip());
    QApplication::sendEvent(toolbar("open"), &tip);
    EXPECT_EQ(gui->statusBar()->currentMessage(), u"Open an interface file");
}

// At 1280 pixels wide, with labels under the icons, every top toolbar button must fit inside the
// toolbar. The Tag box and the read-outs must also stay visible and clear of each other. Both
// checks run twice: once with the toolbar's own font and once with the fallback face.
TEST_F(MainWindowTest, WithLabelsEveryToolbarButtonAndTheReadoutsShowAt1280)
{
    // The toolbar's face is Tahoma; where it is missing (a fresh Debian install) Qt falls back to
    // its default face, DejaVu Sans, whose labels are wider.
    struct Face
    {
        const char *name;
        QFont font;
    };
    QFont fallback(QStringLiteral("DejaVu Sans"));
    // 8.25 points matches the size used for the log box's font.
    fallback.setPointSizeF(8.25);
    const Face faces[] = {{"Tahoma", child<QToolBar>("tbTop")->font()}, {"fallback", fallback}};
    // The window is unmaximized first so that resize sets the width to exactly 1280, as the assert
    // below requires.
    gui->setWindowState(Qt::WindowNoState);
    gui->resize(1280, 1024);
    QApplication::processEvents();
    ASSERT_EQ(gui->width(), 1280);
    auto *tbTop = child<QToolBar>("tbTop");
    auto *picTop = child<QWidget>("picTop");
    for (const Face &face : faces) {
        SCOPED_TRACE(face.name);
        tbTop->setFont(face.font);
        gui->showToolbarLabels(true);
        QApplication::processEvents();
        ASSERT_EQ(tbTop->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        for (QAction *action : tbTop->actions()) {
            SCOPED_TRACE(action->objectName().toStdString());
            QWidget *button = tbTop->widgetForAction(action);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible()) << "not behind the extension button";
            EXPECT_TRUE(tbTop->rect().contains(button->geometry()));
            EXPECT_FALSE(action->text().isEmpty());
        }
        const auto *extension =
            tbTop->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_TRUE(!extension || !extension->isVisible());

        const auto *tag = child<QLineEdit>("txtLog");
        const auto *readouts = child<QWidget>("picSizes");
        EXPECT_TRUE(tag->isVisible());
        // The Tag box must start right of the toolbar's last pixel and end left of the read-outs.
        EXPECT_GT(tag->x(), tbTop->geometry().right()) << "the Tag box clear of the toolbar";
        EXPECT_LT(tag->geometry().right(), readouts->x()) << "and of the read-outs";
        EXPECT_TRUE(readouts->isVisible());
        EXPECT_TRUE(picTop->rect().contains(readouts->geometry()));
        for (const char *label : {"lblTopPos", "lblTopSize"})
            EXPECT_TRUE(child<QLabel>(label)->isVisible());
        test::screenshot(picTop, QStringLiteral("toolbar_labels_1280_") +
                                     QString::fromLatin1(face.name).toLower());
    }
}

// With no window open, the Edit commands and the listed File entries are fired from the menu, and
// the Edit buttons are also clicked. None may raise a message or open a window, and Undo and Redo
// must stay disabled.
TEST_F(MainWindowTest, EditCommandsWithoutAWindowAndEntriesWithoutACommandDoNothing)
{
    // Nothing to undo, copy or paste into: no message, no window.
    for (const char *entry :
         {"mnueditundo", "nueditredo", "mnueditcut", "mnueditcopy", "mnueditpaste"})
        gui->menuAction(QString::fromLatin1(entry))->trigger();
    for (const char *button : {"undo", "redo", "cut", "copy", "paste"})
        QTest::mouseClick(toolbar(button), Qt::LeftButton);
    EXPECT_FALSE(gui->menuAction(QStringLiteral("mnueditundo"))->isEnabled());
    EXPECT_FALSE(gui->menuAction(QStringLiteral("nueditredo"))->isEnabled());

    // With no window, saving and closing have nothing to act on; an empty recent entry does
    // nothing.
    for (const char *entry : {"mnufilesaveas", "mnufileclose", "mnurecent1"})
        gui->menuAction(QString::fromLatin1(entry))->trigger();
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_TRUE(gui->documents().designWindows().isEmpty());
}

// The first click with no records gives one message reporting a count of 0. The single Ok queued
// before it answers that message.
TEST_F(MainWindowTest, Command1ReportsTheControlRecords)
{
    prompter.answerMessage(QMessageBox::Ok);
    QTest::mouseClick(gui->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, u"ControlProperties Count:  0");

    // Three records are made and only record 1 is set to kTrue. Records 0 and 2 keep their
    // default, which reads "False".
    auto &records = context->state.ControlProperties;
    records.resize(3);
    records[1].bEnabled = kTrue;
    // Four Oks are queued, one for each message the second click gives: the count, then one
    // Enabled line per record in index order.
    for (int i = 0; i < 4; ++i)
        prompter.answerMessage(QMessageBox::Ok);
    QTest::mouseClick(gui->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    QStringList texts;
    // Starts at 1 to skip the first click's message.
    for (std::size_t i = 1; i < prompter.messages().size(); ++i)
        texts << prompter.messages()[i].text;
    EXPECT_EQ(texts, (QStringList{"ControlProperties Count:  2", "Enabled:  False",
                                  "Enabled:  True", "Enabled:  False"}));
}

// Seven states: the toolbox, the property grid, the object combo, Save, Save All, Save As and
// Close. All are off at start, while Open stays on.
TEST_F(MainWindowTest, WindowCommandsAreDisabledUntilTheFirstWindow)
{
    const auto states = [this] {
        QList<bool> enabled{child<QWidget>("tbLeft")->isEnabled(),
                            child<QTreeWidget>("lvProperties")->isEnabled(),
                            child<QComboBox>("cmbItem")->isEnabled()};
        for (const char *name : {"mnufilesave", "mnufilesaveall", "mnufilesaveas", "mnufileclose"})
            enabled << gui->menuAction(QString::fromLatin1(name))->isEnabled();
        return enabled;
    };
    EXPECT_EQ(states(), QList<bool>(7, false));
    EXPECT_TRUE(gui->menuAction(QStringLiteral("mnufileopen"))->isEnabled());

    QTest::mouseClick(toolbar("newproject"), Qt::LeftButton);
    // Clicking New Project opens the first window, and all seven turn on.
    EXPECT_EQ(states(), QList<bool>(7, true));

    // Closing the last window does not disable them again.
    prompter.answerMessage(QMessageBox::No);
    gui->documents().activeDesignWindow()->close();
    QApplication::processEvents();
    EXPECT_TRUE(gui->documents().designWindows().isEmpty());
    // Unlike cut, copy, paste and format, these stay on after the last window closes.
    EXPECT_EQ(states(), QList<bool>(7, true));
}

// Each loadProperties call must log exactly one line. A given caller name is added after "
// Called By: ", and an empty reference leaves nothing after the two spaces. The last call sets
// curProperty and the log box's text.
TEST_F(MainWindowTest, LoadPropertiesShowsTheTagOnce)
{
    context.enableLog();
    gui->loadProperties({}, refOf(QStringLiteral("ButtonControl{|}1")),
                        QStringLiteral("AttachControl"));
    gui->loadProperties({}, refOf(QStringLiteral("ButtonControl{|}1")), QStringLiteral("MouseUp"));
    gui->loadProperties({}, refOf(QString()), QString());
    gui->loadProperties({}, refOf(QStringLiteral("Window{|}1")), QString());
    EXPECT_EQ(gui->curProperty(), u"Window{|}1");
    EXPECT_EQ(child<QLineEdit>("txtLog")->text(), u"Window{|}1");
    QStringList loads = context.logTexts();
    // Every log line other than a loadProperties entry is dropped, so only those lines are
    // compared.
    loads.removeIf(
        [](const QString &line) { return !line.startsWith(u"Function Called:  loadProperties:"); });
    EXPECT_EQ(loads,
              (QStringList{
                  "Function Called:  loadProperties:  ButtonControl{|}1   Called By: AttachControl",
                  "Function Called:  loadProperties:  ButtonControl{|}1   Called By: MouseUp",
                  "Function Called:  loadProperties:  ",
                  "Function Called:  loadProperties:  Window{|}1"}));
}

// updateSizeLabels takes two corners in either order. The position is the smaller x and y, and the
// size is the absolute difference. Dialog units at 1.5 pixels each are rounded down. For example,
// 20,30 gives 13,20, and 100,50 gives 66,33.
TEST_F(MainWindowTest, SizeReadoutsTakeCornersInAnyOrder)
{
    // Pixels, then dialog units (1.5 pixels each, whole part) in parentheses.
    gui->updateSizeLabels(120, 80, 20, 30);
    EXPECT_EQ(child<QLabel>("lblTopPos")->text(), u"20 , 30 (13 , 20 du)");
    EXPECT_EQ(child<QLabel>("lblTopSize")->text(), u"100 , 50 (66 , 33 du)");
    // Rounding goes down even for negatives. -5/1.5 = -3.33 shows -4, and -7/1.5 = -4.67 shows -5.
    // The size is 10,14, which gives 6,9 units.
    gui->updateSizeLabels(-5, 7, 5, -7);
    EXPECT_EQ(child<QLabel>("lblTopPos")->text(), u"-5 , -7 (-4 , -5 du)");
    EXPECT_EQ(child<QLabel>("lblTopSize")->text(), u"10 , 14 (6 , 9 du)");
}

TEST_F(MainWindowTest, ControlBoundsStoredByTheirCommandReachTheGridAndTheReadouts)
{
    // Two records, so index 1 exists for ButtonControl 1.
    context->state.ControlProperties.resize(2);
    // The sizer shows the control in the grid; the drag's command stores the bounds, and the
    // grid and the read-outs show them.
    gui->loadProperties({}, refOf(QStringLiteral("ButtonControl{|}1")),
                        QStringLiteral("AttachControl"));
    // Writes record 1 directly, as the drag's command would. Each value is narrowed to 16 bits
    // like the record's fields.
    const auto storeBounds = [&](int left, int top, int width, int height) {
        ControlRecord &stored = context->state.ControlProperties[1];
        stored.iPosLeft = std::int16_t(left);
        stored.iPosTop = std::int16_t(top);
        stored.iPosWidth = std::int16_t(width);
        stored.iPosHeight = std::int16_t(height);
    };
    storeBounds(30, 40, 75, 23);
    // With the button loaded in the grid, the update fills the read-outs: 30,40 gives 20,26 units
    // and 75,23 gives 50,15. It also sets row 7 (Left) to 30.
    gui->updateControlBounds(refOf(QStringLiteral("ButtonControl{|}1")), nullptr, 30, 40, 75, 23);
    // A reference into the vector; it stays valid because ControlProperties is not resized again
    // in this test.
    const ControlRecord &record = context->state.ControlProperties[1];
    EXPECT_EQ(record.iPosLeft, 30);
    EXPECT_EQ(record.iPosTop, 40);
    EXPECT_EQ(record.iPosWidth, 75);
    EXPECT_EQ(record.iPosHeight, 23);
    EXPECT_EQ(child<QLabel>("lblTopPos")->text(), u"30 , 40 (20 , 26 du)");
    EXPECT_EQ(child<QLabel>("lblTopSize")->text(), u"75 , 23 (50 , 15 du)");
    EXPECT_EQ(gui->propertyGrid().txtData(7)->text(), u"30") << "the Left row follows";
    // While the grid shows a window, the window's rows stay; the grid writes no record.
    gui->loadProperties({}, refOf(QStringLiteral("Window{|}1")), QString());
    const QString windowLeft = gui->propertyGrid().txtData(3)->text();
    storeBounds(1, 2, 3, 4);
    gui->updateControlBounds(refOf(QStringLiteral("ButtonControl{|}1")), nullptr, 1, 2, 3, 4);
    EXPECT_EQ(record.iPosLeft, 1);
    // Calling updateControlBounds without storeBounds leaves the record at 1. The window's grid
    // row also stays unchanged.
    gui->updateControlBounds(refOf(QStringLiteral("ButtonControl{|}1")), nullptr, 5, 6, 7, 8);
    EXPECT_EQ(record.iPosLeft, 1) << "only a command writes the record";
    EXPECT_EQ(gui->propertyGrid().txtData(3)->text(), windowLeft);
}

// Four entries are added out of order with window refs 1 to 4. The combo must list them sorted
// regardless of case: "edit1" comes before "Window 1" even though a case-sensitive comparison
// would put uppercase W first.
TEST_F(MainWindowTest, ObjectListStaysSorted)
{
    int n = 0;
    for (const char *entry : {"Window 2    (Window)", "Button1", "Window 1    (Window)", "edit1"}) {
        const ObjectRef window = ObjectRef::window(++n);
        gui->documents().addObjectListEntry(QString::fromLatin1(entry), window, window);
    }
    QStringList items;
    for (int i = 0; i < child<QComboBox>("cmbItem")->count(); ++i)
        items << child<QComboBox>("cmbItem")->itemText(i);
    EXPECT_EQ(items,
              (QStringList{"Button1", "edit1", "Window 1    (Window)", "Window 2    (Window)"}));
}
