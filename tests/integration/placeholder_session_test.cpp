// Controls of kinds the designer cannot edit (tests/data/interface/placeholders.xml: a
// ComboControl with an attribute, a comment and items of its own, and a TitleBarControl that
// holds a button, with comments round them) stand on the surface as placeholders: moved,
// resized, nudged, deleted, renamed, copied and undone as any other control, their element
// written back as read but for its Position.
#include "designer/control_sizer.h"
#include "designer/design_window.h"
#include "designer/drawn_controls.h"
#include "interface_file/file_text.h"
#include "interface_file/writer.h"
#include "model/dialog_units.h"
#include "named_child.h"
#include "properties/property_grid.h"
#include "shell/edit_commands.h"
#include "shell/main_window.h"
#include "user_session.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

using namespace panecraft;
using panecraft::test::UserSession;

namespace {

const QString kFixture = QStringLiteral(PANECRAFT_TEST_DATA "/interface/placeholders.xml");

// The combo's element as the file holds it, and its Position line alone.
const QString kComboElement = QStringLiteral(
    "\t\t\t<Control xsi:type=\"ComboControl\" Id=\"Combo1\" Sorted=\"true\">\r\n"
    "\t\t\t\t<!-- its items -->\r\n"
    "\t\t\t\t<Position Top=\"25\" Width=\"60\" Left=\"10\" Height=\"14\" Anchor=\"left\" />\r\n"
    "\t\t\t\t<Items><Item>A &amp; B</Item><Item>C</Item></Items>\r\n"
    "\t\t\t</Control>\r\n");
const QString kComboPosition = QStringLiteral(
    "<Position Top=\"25\" Width=\"60\" Left=\"10\" Height=\"14\" Anchor=\"left\" />");

QString savedText(UserSession &user, const frmChild *window)
{
    return buildWindowXml(user.context().state, window->model());
}

const ControlRecord &placedRecord(UserSession &user, const DrawnControl *control)
{
    return *user.context().state.controlRecord(control->ref());
}

// The combo's Position line as its record now places it.
QString comboPositionNow(UserSession &user, const DrawnControl *combo)
{
    const ControlRecord &record = placedRecord(user, combo);
    const float f = user.context().state.pixelsPerDlgUnit;
    return QStringLiteral("<Position Top=\"%1\" Width=\"%2\" Left=\"%3\" Height=\"%4\" "
                          "Anchor=\"left\" />")
        .arg(pixelsToDlgUnits(record.iPosTop, f))
        .arg(pixelsToDlgUnits(record.iPosWidth, f))
        .arg(pixelsToDlgUnits(record.iPosLeft, f))
        .arg(pixelsToDlgUnits(record.iPosHeight, f));
}

struct Opened
{
    frmChild *window = nullptr;
    QString original; // the file's text as the writer gives it back (without its last line end)
};

Opened openFixture(UserSession &user)
{
    Opened opened;
    opened.original = readInterfaceFileText(kFixture).text;
    EXPECT_TRUE(opened.original.endsWith(u"</Interfaces>\r\n"));
    opened.original.chop(2);
    user.gui().fileCommands().openPath(kFixture);
    opened.window = user.gui().documents().activeDesignWindow();
    return opened;
}

QStringList listedEntries(const frmGUI &gui)
{
    QStringList entries;
    const QComboBox *list = test::namedChild<QComboBox>(gui, "cmbItem");
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

} // namespace

TEST(PlaceholderSession, ReadAsBoxesThatNameTheirKindAndSaveBackAsRead)
{
    UserSession user;
    const Opened opened = openFixture(user);
    frmChild *window = opened.window;
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->controls().size(), 4u) << "OK, Combo1, Title, Label: the button inside "
                                                "the title bar is the title bar's own";
    DrawnControl *combo = window->controls()[1];
    DrawnControl *title = window->controls()[2];
    const float f = user.context().state.pixelsPerDlgUnit;
    for (const DrawnControl *placeholder : {combo, title})
        EXPECT_EQ(placeholder->type(), ControlType::Placeholder);
    EXPECT_EQ(placedRecord(user, combo).sTypeName, u"ComboControl");
    EXPECT_EQ(placedRecord(user, title).sTypeName, u"TitleBarControl");
    // Dialog units to pixels as for every control, beside the button read at the same Left.
    EXPECT_EQ(combo->geometry(), QRect(window->controls()[0]->x(),
                                       window->controls()[0]->y() + dlgUnitsToPixelsExact(25, f) -
                                           dlgUnitsToPixelsExact(5, f),
                                       dlgUnitsToPixelsExact(60, f), dlgUnitsToPixelsExact(14, f)));
    EXPECT_EQ(title->size(), QSize(dlgUnitsToPixelsExact(120, f), dlgUnitsToPixelsExact(12, f)));
    EXPECT_EQ(combo->shownText(), u"ComboControl: Combo1");
    EXPECT_EQ(title->shownText(), u"TitleBarControl: Title");
    // Drawn as a box with its label on it: dark letters over the light ground.
    const QImage drawn = combo->grab().toImage();
    int dark = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            dark += pixel.alpha() == 255 && pixel.lightness() < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 20);

    EXPECT_EQ(savedText(user, window), opened.original) << "opened and saved untouched";

    // The lists name it by its own type; the grid shows its Id and its place.
    const QStringList entries = listedEntries(user.gui());
    EXPECT_TRUE(entries.contains(u"Combo1    (ComboControl)")) << entries.join(u'|').toStdString();
    EXPECT_TRUE(entries.contains(u"Title    (TitleBarControl)"));
    UserSession::clickOn(combo);
    QStringList rows;
    for (int row = 0; row < user.grid().rowCount(); ++row)
        rows << user.grid().rowName(row);
    EXPECT_EQ(rows, (QStringList{"ID", "Height", "Left", "Top", "Width"}));

    UserSession::screenshotOf(window, QStringLiteral("placeholders"), 2);
}

// Each edit through the window's own commands, checked by the written text, then undone (the
// file's text again) and redone (the edit's text again).
TEST(PlaceholderSession, EditsFollowInTheWrittenTextAndUndo)
{
    UserSession user;
    const Opened opened = openFixture(user);
    frmChild *window = opened.window;
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->controls().size(), 4u);
    const auto combo = [window] { return window->controls()[1]; };
    const auto select = [window](DrawnControl *control) {
        window->setSelection({control}, control);
    };

    struct Row
    {
        const char *name;
        std::function<void()> edit;
        // The text expected from the file's, given it and the combo after the edit.
        std::function<QString(QString)> expected;
    };
    const auto positionFollows = [&](QString text) {
        const QString now = comboPositionNow(user, combo());
        EXPECT_NE(now, kComboPosition) << "the edit changed nothing";
        return text.replace(kComboPosition, now);
    };
    const Row rows[] = {
        {"dragged by its body",
         [&] {
             const QPoint start = combo()->rect().center();
             UserSession::drag(combo(), start, start + QPoint(45, 30));
         },
         positionFollows},
        {"resized by the sizer's handle",
         [&] {
             select(combo());
             QWidget *handle = window->clsMover->handle(HandleKind::BottomRight);
             ASSERT_TRUE(handle->isVisible());
             UserSession::drag(handle, handle->rect().center(),
                               handle->rect().center() + QPoint(40, 20));
         },
         positionFollows},
        {"nudged by a key",
         [&] {
             select(combo());
             QTest::keyClick(window->surface(), Qt::Key_Down);
         },
         positionFollows},
        {"sized by a key",
         [&] {
             select(combo());
             QTest::keyClick(window->surface(), Qt::Key_Right, Qt::ShiftModifier);
         },
         positionFollows},
        {"deleted: the comment read before it stays",
         [&] {
             select(combo());
             user.prompter().answerMessage(QMessageBox::Yes);
             QTest::keyClick(window->surface(), Qt::Key_Delete);
         },
         [](QString text) { return text.remove(kComboElement); }},
        {"renamed in the grid's ID row",
         [&] {
             UserSession::clickOn(combo());
             user.clickRow(QStringLiteral("ID"));
             QLineEdit *id = user.grid().txtData(user.rowOf(QStringLiteral("ID")));
             id->selectAll();
             QTest::keyClicks(id, "Choice");
             QTest::keyClick(id, Qt::Key_Return);
             EXPECT_EQ(combo()->shownText(), u"ComboControl: Choice");
             EXPECT_TRUE(listedEntries(user.gui()).contains(u"Choice    (ComboControl)"));
         },
         [](QString text) {
             return text.replace(QStringLiteral("Id=\"Combo1\""), QStringLiteral("Id=\"Choice\""));
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(savedText(user, window), opened.original);
        const int steps = window->undoStack()->index();
        row.edit();
        QApplication::processEvents();
        ASSERT_EQ(window->undoStack()->index(), steps + 1) << "one undoable step";
        const QString edited = savedText(user, window);
        EXPECT_EQ(edited.toStdString(), row.expected(opened.original).toStdString());
        window->undoStack()->undo();
        EXPECT_EQ(savedText(user, window), opened.original) << "undone";
        window->undoStack()->redo();
        EXPECT_EQ(savedText(user, window), edited) << "redone";
        window->undoStack()->undo();
    }
}

TEST(PlaceholderSession, CopiedIntoAnotherWindowItsElementGoesAlong)
{
    UserSession user;
    const Opened opened = openFixture(user);
    frmChild *source = opened.window;
    ASSERT_NE(source, nullptr);
    DrawnControl *combo = source->controls()[1];
    source->setSelection({combo}, combo);
    EditCommands &edits = user.gui().editCommands();
    edits.copy();

    frmChild *target = user.newProject();
    ASSERT_NE(target, source);
    ASSERT_EQ(edits.paste(QPoint(30, 30)), 1);
    ASSERT_EQ(target->controls().size(), 1u);
    DrawnControl *pasted = target->controls()[0];
    EXPECT_EQ(pasted->type(), ControlType::Placeholder);
    EXPECT_EQ(pasted->shownText(), u"ComboControl: Combo1");
    // All of the element but its Position, which is where it was pasted.
    QString expected = kComboElement;
    expected.replace(kComboPosition, comboPositionNow(user, pasted));
    const QString text = savedText(user, target);
    EXPECT_TRUE(text.contains(expected)) << text.toStdString();
    EXPECT_EQ(savedText(user, source), opened.original) << "the copy left its window as it was";
}
