// The selection of a design window: which controls are chosen, which is the primary, and what
// the window around it is told.
#include "designer/design_selection.h"
#include "designer/drawn_controls.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace panecraft;

namespace {

struct SelectionTest : ::testing::Test
{
    QWidget surface;
    std::vector<DrawnControl *> controls;
    std::vector<DrawnControl *> handlesOn; // nullptr: the handles were hidden
    int changes = 0;
    DesignSelection selection{&surface,
                              {[this](DrawnControl *control) { handlesOn.push_back(control); },
                               [this] { handlesOn.push_back(nullptr); }, [this] { ++changes; }}};

    SelectionTest()
    {
        for (int i = 1; i <= 3; ++i) {
            DrawnControl *control = createDrawnControl(ControlType::Button, &surface);
            control->setRef(ObjectRef::control(ControlType::Button, i));
            controls.push_back(control);
        }
    }
    DrawnControl *at(int i) const { return i < 0 ? nullptr : controls[std::size_t(i)]; }
};

} // namespace

// Ctrl+click in turn: a control added becomes the primary; another taken out leaves the
// primary as it is; the primary taken out hands the handles to one that is left, or hides them.
TEST_F(SelectionTest, ToggleKeepsAPrimaryWhileAnyIsLeft)
{
    struct Step
    {
        int toggled;
        std::vector<int> chosen; // the primary first
        int primary;
    };
    const Step steps[] = {{0, {0}, 0},    {1, {1, 0}, 1}, {0, {1}, 1},
                          {2, {2, 1}, 2}, {2, {1}, 1},    {1, {}, -1}};
    int step = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(step++);
        selection.toggle(at(s.toggled));
        QList<DrawnControl *> expected;
        for (int i : s.chosen)
            expected << at(i);
        EXPECT_EQ(selection.controls(), expected);
        if (!s.chosen.empty()) {
            EXPECT_EQ(selection.primary(), at(s.primary));
        }
        EXPECT_EQ(handlesOn.back(), at(s.primary)) << "the handles go with the primary";
    }
    EXPECT_EQ(changes, int(std::size(steps)));
}

// The primary's identity outlives the control (the grid may still show it); a control that
// leaves the window leaves the selection.
TEST_F(SelectionTest, ForgettingAControlKeepsWhichOneItWas)
{
    selection.set({at(0), at(1)}, at(1));
    selection.forget(at(1));
    EXPECT_EQ(selection.controls(), QList<DrawnControl *>{at(0)});
    EXPECT_EQ(selection.primary(), nullptr);
    EXPECT_EQ(selection.primaryRef(), ObjectRef::control(ControlType::Button, 2));

    // A press inside the selection keeps it; outside it, selects the control alone.
    selection.set({at(0), at(2)}, at(0));
    selection.pressOn(at(2));
    EXPECT_EQ(selection.controls(), (QList<DrawnControl *>{at(2), at(0)}));
    selection.pressOn(at(1));
    EXPECT_EQ(selection.controls(), QList<DrawnControl *>{at(1)});

    // A rubber band starting afresh empties the selection but keeps the primary.
    selection.clearChosen();
    EXPECT_TRUE(selection.controls().isEmpty());
    EXPECT_EQ(selection.primary(), at(1));
    selection.clear();
    EXPECT_EQ(selection.primary(), nullptr);
    EXPECT_EQ(handlesOn.back(), nullptr);
}
