// The rows of a window and of a control as data: what each holds, which wait until left, which
// take numbers only, and that an object only ever reads a record of its own kind.
#include "properties/property_rows.h"

#include "model/app_state.h"
#include "place_control.h"

#include <gtest/gtest.h>

namespace panecraft {
namespace {

struct RowCase
{
    int row;
    const char *stored;
    bool commitsWhenLeft;
    bool numbersOnly;
};

class PropertyRowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Control record 1 and window record 1 share a number.
        test::placeControlRecord(state, ControlType::Button, QRect(10, 20, 75, 23));
        ControlRecord &button = state.ControlProperties[1];
        button.sId = QStringLiteral("cmdOK");
        button.sCaption = QStringLiteral("OK");
        WindowRecord window;
        window.sId = QStringLiteral("dlgMain");
        window.sCaption = QStringLiteral("Settings");
        window.iPosWidth = 200;
        window.iPosHeight = 100;
        state.WindowProperties.push_back(window);
    }

    static void check(const PropertyRows &rows, std::initializer_list<RowCase> cases)
    {
        for (const RowCase &c : cases) {
            SCOPED_TRACE(c.row);
            EXPECT_EQ(rows.storedText(c.row), QString::fromLatin1(c.stored));
            EXPECT_EQ(rows.commitsWhenLeft(c.row), c.commitsWhenLeft);
            EXPECT_EQ(rows.takesNumbersOnly(c.row), c.numbersOnly);
        }
    }

    AppState state;
};

TEST_F(PropertyRowsTest, AWindowsRowsHoldItsRecordAndItsSizeTakesNumbers)
{
    const PropertyRows rows(state, ObjectRef::window(1));
    check(rows, {
                    {0, "dlgMain", true, false},   // ID
                    {1, "Settings", false, false}, // Caption: every key
                    {2, "100", true, true},        // Height
                    {3, "", false, false},         // Left: nothing stored
                    {6, "200", true, true},        // Width
                    {7, "", false, false},         // past the rows
                    {-1, "", false, false},
                });
    EXPECT_EQ(rows.controlRow(0), nullptr) << "never the control of the same number";
    EXPECT_FALSE(rows.differsFromDefault(0));
}

TEST_F(PropertyRowsTest, AControlsRowsHoldItsRecord)
{
    const PropertyRows rows(state, ObjectRef::control(ControlType::Button, 1));
    check(rows, {
                    {0, "cmdOK", true, false}, // ID: when left
                    {2, "OK", false, false},   // Caption: every key
                    {7, "10", true, false},    // Left: a number, when left
                    {13, "", false, false},    // past the schema
                });
    EXPECT_EQ(rows.windowValue(0), std::nullopt);
    EXPECT_EQ(rows.defaultText(0), std::nullopt) << "an Id has no fixed default";
    EXPECT_EQ(rows.defaultText(3), u"True") << "Enabled";
}

TEST_F(PropertyRowsTest, BoldRowsAreThoseAChangeMovedFromTheDefault)
{
    const PropertyRows rows(state, ObjectRef::control(ControlType::Button, 1));
    EXPECT_FALSE(rows.differsFromDefault(3));
    state.ControlProperties[1].bEnabled = kFalse;
    EXPECT_TRUE(rows.differsFromDefault(3)) << "the rows read the record as it is now";
}

TEST_F(PropertyRowsTest, ObjectsWithoutARecordHaveNothingStored)
{
    for (const ObjectRef &object :
         {ObjectRef(), ObjectRef::window(2), ObjectRef::control(ControlType::Button, 2)}) {
        SCOPED_TRACE(tagText(object).toStdString());
        const PropertyRows rows(state, object);
        for (int row = 0; row < 3; ++row) {
            EXPECT_TRUE(rows.storedText(row).isEmpty());
            EXPECT_FALSE(rows.differsFromDefault(row));
        }
    }
}

} // namespace
} // namespace panecraft
