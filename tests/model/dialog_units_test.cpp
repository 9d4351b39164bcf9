// Dialog units, rounding and snapping.
#include "model/dialog_units.h"

#include <gtest/gtest.h>

using namespace panecraft;

TEST(DialogUnits, FactorFromTheMeasuredSample)
{
    // The trailing comments give the rounded average character width. Half-way averages go to the
    // even neighbour, and dividing the average by half the second argument gives the factor: 6 / 4
    // = 1.5, 7 / 4 = 1.75, 8 / 5 = 1.6. A zero width or a zero second argument yields 0.
    EXPECT_FLOAT_EQ(factorFromSampleWidth(372, 8), 1.5f);         // average 6
    EXPECT_FLOAT_EQ(factorFromSampleWidth(403, 8), 1.5f);         // 6.5 rounds to the even 6
    EXPECT_FLOAT_EQ(factorFromSampleWidth(434, 8), 1.75f);        // 7
    EXPECT_FLOAT_EQ(factorFromSampleWidth(372 * 1.25, 10), 1.6f); // 120 dpi: 7.5 -> 8, base 10
    EXPECT_EQ(factorFromSampleWidth(0, 8), 0.0f);
    EXPECT_EQ(factorFromSampleWidth(372, 0), 0.0f);
}

TEST(DialogUnits, ConversionsBothWays)
{
    struct Row
    {
        int pixels;
        float factor;
        int units;
    };
    // The rows show that pixels are divided by the factor and rounded down, not to nearest: 301 /
    // 1.5 = 200.67 gives 200, 401 / 2 = 200.5 gives 200, and -1 / 1.5 = -0.67 gives -1.
    const Row
        toUnits[] =
            {
                {301, 1.5f, 200}, {533, 1.5f, 355}, {333, 1.5f, 222}, {401, 2.0f, 200},
                {15, 1.5f, 10},   {21, 1.5f, 14},   {0, 1.5f, 0},     {-1, 1.5f, -1},
                {301, 0.0f, 200}, // a failed measurement falls back to 1.5
            };
    for (const Row &row : toUnits) {
        SCOPED_TRACE(row.pixels);
        EXPECT_EQ(pixelsToDlgUnits(row.pixels, row.factor), row.units);
    }
    // The other direction rounds half to even and is clamped to 16 bits: 15 * 1.5 = 22.5 gives 22,
    // and 40000 * 1.5 = 60000 gives 32767.
    EXPECT_EQ(dlgUnitsToPixels(15, 1.5f), 22) << "22.5 rounds to the even 22";
    EXPECT_EQ(dlgUnitsToPixels(10, 1.5f), 15);
    EXPECT_EQ(dlgUnitsToPixels(180, 1.5f), 270);
    EXPECT_EQ(dlgUnitsToPixels(40000, 1.5f), 32767) << "kept in 16 bits";
}

TEST(DialogUnits, ExactInverseGivesBackTheSameUnits)
{
    // The exact variant must return the smallest pixel count that converts back to the same units.
    // For 15 units at 1.5 that is 23, because 22 / 1.5 = 14.67 rounds down to 14. Factor 0 is
    // included and relies on the 1.5 fallback.
    for (const float factor : {1.5f, 1.75f, 2.0f, 1.25f, 1.6f, 1.0f, 0.0f}) {
        for (int units = -50; units <= 2000; ++units) {
            const int px = dlgUnitsToPixelsExact(units, factor);
            ASSERT_EQ(pixelsToDlgUnits(px, factor), units) << factor << " " << units;
            ASSERT_LT(pixelsToDlgUnits(px - 1, factor), units) << "smallest such pixel value";
        }
    }
    EXPECT_EQ(dlgUnitsToPixelsExact(15, 1.5f), 23);
}

TEST(DialogUnits, RoundingAndSnapping)
{
    // Ties go to the even neighbour for negative values too, so -2.5 gives -2.
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(10.5), 10);

    struct Row
    {
        double c;
        int g;
        int snapped;
    };
    // Snapping moves the value toward zero to a multiple of the grid: 44.6 gives 40, -7 gives 0
    // and -13 gives -10. A grid of 0 only drops the fraction.
    const Row rows[] = {
        {37, 10, 30},   {44.6, 10, 40}, {45, 10, 40},  {0, 10, 0},     {-7, 10, 0},
        {-13, 10, -10}, {37.4, 1, 37},  {36.5, 1, 36}, {120, 10, 120}, {5, 0, 5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.c);
        EXPECT_EQ(snapToGrid(row.c, row.g), row.snapped);
    }
}

TEST(DialogUnits, ShortestFactorText)
{
    // The text is the shortest that reads back as the same float, and 0 has no decimal point.
    EXPECT_EQ(shortestFloatText(1.5f), u"1.5");
    EXPECT_EQ(shortestFloatText(0.0f), u"0");
    EXPECT_EQ(shortestFloatText(1.6f), u"1.6");
    EXPECT_EQ(shortestFloatText(1.75f), u"1.75");
}
