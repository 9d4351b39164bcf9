// CustomCombo on its own.
#include "properties/custom_combo.h"
#include "properties/picture_button.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace panecraft {
namespace {

// Fixture with a 200 x 100 window that holds the combo and a line edit, so focus can be moved away
// from the combo; the three items go in before the window is shown, and SetUp waits for activation
// because the focus and popup checks need real focus events.
class ComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(200, 100);
        combo = new CustomCombo(&window);
        combo->move(10, 10);
        other = new QLineEdit(&window);
        other->move(10, 50);
        // Adding items selects the first one, so each test starts with ListIndex "0".
        for (const char *item : {"Character", "Word", "EllipsisChar"})
            combo->AddItem(QLatin1StringView(item));
        window.show();
        QApplication::setActiveWindow(&window);
        // Stops the test at once if the window never becomes active; the focus and popup checks
        // later in the file would otherwise fail for unrelated reasons.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    CustomCombo *combo = nullptr;
    // The second focusable widget; moving focus here is what makes the combo emit LostFocus2.
    QLineEdit *other = nullptr;
};

TEST_F(ComboTest, NewInstanceDefaults)
{
    // Built without a parent or items, so the values below are the constructor's own; ListIndex
    // and ListCount come back as text, and "-1" means nothing is selected.
    CustomCombo fresh;
    EXPECT_EQ(fresh.ForeColor(), 0u);
    EXPECT_EQ(fresh.BackColor(), 16777215u);
    EXPECT_TRUE(fresh.Enabled());
    EXPECT_FALSE(fresh.Locked());
    EXPECT_FALSE(fresh.RightToLeft());
    EXPECT_EQ(fresh.size(), QSize(60, 14));
    EXPECT_EQ(fresh.ButtonIcon().size(), QSize(13, 13));
    EXPECT_EQ(fresh.ListIndex(), "-1");
    EXPECT_EQ(fresh.ListCount(), "0");
    EXPECT_TRUE(fresh.changedProperties().empty());
}

TEST_F(ComboTest, StaysOneRowHighWithTheButtonAtItsRightEnd)
{
    // Asks for 30 px of height, but the combo keeps 14; the 13 x 13 button starts 15 px from the
    // right end, at x 82 for a width of 97, which leaves 2 px to its right.
    combo->resize(97, 30);
    EXPECT_EQ(combo->height(), 14);
    EXPECT_EQ(combo->dropButton()->geometry(), QRect(97 - 15, 0, 13, 13));
    // The combo's own arrow lies outside the clipping container.
    EXPECT_GT(combo->combo()->geometry().right(), combo->width());
}

TEST_F(ComboTest, ListIndexAndValues)
{
    // The existing comment holds because AddItem selects the first item added.
    EXPECT_EQ(combo->ListIndex(), "0"); // the first item added is selected
    combo->setListIndex(QStringLiteral("2"));
    EXPECT_EQ(combo->Text(), "EllipsisChar");
    EXPECT_EQ(combo->ListIndex(), "2");
    EXPECT_EQ(combo->ListValue(0), "Character");
    EXPECT_EQ(combo->ListCount(), "3");
    combo->setListIndex(QStringLiteral("-1"));
    EXPECT_EQ(combo->ListIndex(), "-1");
    // Index 7 with three items clears the selection, which gives the same "-1" as setting "-1"; it
    // does not keep the previous choice.
    combo->setListIndex(QStringLiteral("7"));
    EXPECT_EQ(combo->ListIndex(), "-1");
    // Removing item 0 moves the rest down, so "Word" becomes item 0.
    combo->RemoveItem(0);
    EXPECT_EQ(combo->ListValue(0), "Word");
    combo->Clear();
    EXPECT_EQ(combo->ListCount(), "0");
    EXPECT_EQ(combo->FontName(), combo->combo()->font().family());
    // FontSize is the inner QComboBox's pointSizeF written with QString::number, so a 9-point font
    // reads "9" and not "9.0".
    EXPECT_EQ(combo->FontSize(), QString::number(combo->combo()->font().pointSizeF()));
}

TEST_F(ComboTest, DropButtonOpensListAndEventsFollow)
{
    // Spies on the three signals; the test expects Click and Change once each from a mouse choice,
    // and LostFocus2 only after focus really moves to the line edit.
    QSignalSpy clicks(combo, &CustomCombo::Click);
    QSignalSpy lost(combo, &CustomCombo::LostFocus2);
    QSignalSpy changes(combo, &CustomCombo::Change);
    QTest::mouseClick(combo->dropButton(), Qt::LeftButton);
    QAbstractItemView *view = combo->combo()->view();
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(lost.count(), 0); // the list popping up is not a loss of focus
    // Clicks the centre of row 1's rectangle in the list viewport, which chooses "Word".
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(1, 0)).center());
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(combo->Text(), "Word");
    // Focus has to be back on the inner combo after the list closes; otherwise the focus move on
    // the next line would not count as a loss.
    ASSERT_TRUE(combo->combo()->hasFocus());
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(lost.count(), 1);
    // Selecting from code is not a click.
    combo->setListIndex(QStringLiteral("0"));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ComboTest, LockedAndDisabledTakeNoChoice)
{
    // Locked is cleared again before the control is disabled, so the second click tests only the
    // disabled state.
    combo->setLocked(true);
    QTest::mouseClick(combo->dropButton(), Qt::LeftButton);
    EXPECT_FALSE(combo->combo()->view()->isVisible());
    combo->setLocked(false);
    combo->setEnabledState(false);
    EXPECT_FALSE(combo->isEnabled());
    QTest::mouseClick(combo->dropButton(), Qt::LeftButton);
    EXPECT_FALSE(combo->combo()->view()->isVisible());
}

TEST_F(ComboTest, PropertyWritesAndStoredLayout)
{
    // The three setters are recorded in changedProperties in the order they were called.
    combo->setForeColor(255);
    combo->setBackColor(0);
    combo->setRightToLeft(true);
    // The number 255 shows as pure red text, so the low byte of a colour number is its red part.
    EXPECT_EQ(combo->combo()->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(combo->combo()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(combo->changedProperties(),
              (std::vector<QString>{"ForeColor", "BackColor", "RightToLeft"}));

    // writeProperties gives seven entries in a fixed order that does not follow the order of the
    // setter calls.
    const CustomCombo::LayoutEntries stored = combo->writeProperties();
    QStringList keys;
    for (const auto &entry : stored)
        keys << entry.first;
    EXPECT_EQ(keys, QStringList({"ForeColor", "Font", "ButtonIcon", "Enabled", "RightToLeft",
                                 "BackColor", "Locked"}));

    CustomCombo copy(&window);
    // Reading the stored entries into a second combo brings back all three values that were
    // changed.
    copy.readProperties(stored);
    EXPECT_EQ(copy.ForeColor(), 255u);
    EXPECT_EQ(copy.BackColor(), 0u);
    EXPECT_TRUE(copy.RightToLeft());
    // Missing keys take their defaults.
    copy.readProperties({});
    // Reading an empty list puts every property back to its default instead of keeping what was
    // read before: ForeColor goes from 255 back to 0.
    EXPECT_EQ(copy.ForeColor(), 0u);
    EXPECT_EQ(copy.BackColor(), 16777215u);
    EXPECT_FALSE(copy.RightToLeft());
    EXPECT_TRUE(copy.Enabled());
    EXPECT_TRUE(copy.ButtonIcon().isNull());
}

} // namespace
} // namespace panecraft
