// Colour texts and font heights.
#include "model/colour_text.h"

#include <gtest/gtest.h>

namespace panecraft {
namespace {

// Selector -1 yields the whole comma-joined triple, 0 to 2 pick red, green and blue, and any other
// selector gives an empty string.
TEST(ColourText, ColourPartBySelector)
{
    const ColourValue colour = colourFromRgb(0, 128, 255);
    const struct
    {
        int selector;
        const char *expected;
    } cases[] = {{-1, "0,128,255"}, {0, "0"}, {1, "128"}, {2, "255"}, {5, ""}, {-2, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(colourPart(colour, c.selector), QLatin1StringView(c.expected));
    }
    // colourText puts five spaces before the triple, and the value 0 reads as 0,0,0.
    EXPECT_EQ(colourText(colourFromRgb(255, 0, 0)), QStringLiteral("     255,0,0"));
    EXPECT_EQ(colourText(0), QStringLiteral("     0,0,0"));
}

TEST(ColourText, ParsesWhatItWrites)
{
    EXPECT_EQ(parseColourText(u"     255,0,0"), colourFromRgb(255, 0, 0));
    EXPECT_EQ(parseColourText(colourText(colourFromRgb(1, 2, 3))), colourFromRgb(1, 2, 3));
    // Each bad text has the wrong number of fields, a part outside 0 to 255, or a part that is not
    // a number, and none of them yields a value.
    for (const char *bad : {"", "     ", "1,2", "1,2,3,4", "256,0,0", "a,b,c", "-1,0,0"})
        EXPECT_FALSE(parseColourText(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(ColourText, PointsToHeight)
{
    // The height is points times the second argument over the third: 12 * 96 / 72 = 16 and 12 *
    // 120 / 72 = 20. With only two arguments, 9 at 96 gives 12, the same as 9 * 96 / 72.
    EXPECT_FLOAT_EQ(pointsToHeight(12, 96, 72), 16.0f);
    EXPECT_FLOAT_EQ(pointsToHeight(12, 120, 72), 20.0f);
    EXPECT_FLOAT_EQ(pointsToHeight(9, 96), 12.0f);
}

} // namespace
} // namespace panecraft
