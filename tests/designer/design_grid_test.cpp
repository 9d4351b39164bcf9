// The grid picture and the dialog-font measurement.
#include "base/dialog_font.h"
#include "designer/design_grid.h"
#include "model/dialog_units.h"
#include "test_context.h"

#include <QImage>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

using namespace panecraft;

TEST(DesignGrid, DotsEveryGridSizeWithTheOriginDotted)
{
    QWidget window;
    window.resize(95, 64);
    // On a 95 x 64 widget with grid size 10, the pixels that come out black are exactly those
    // where both x and y are multiples of 10, (0,0) included.
    drawGrid(&window, false, 10);
    const QImage shot = window.grab().toImage();
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const bool dot = qGray(shot.pixel(x, y)) == 0;
            ASSERT_EQ(dot, x % 10 == 0 && y % 10 == 0) << x << "," << y;
        }
    }
    // The comma operator draws the grid a second time and then grabs the result.
    const QImage again = (drawGrid(&window, false, 10), window.grab().toImage());
    EXPECT_EQ(again, shot) << "drawing twice leaves the same picture";

    // With true as the second argument, no dot is left at (0,0) or at (10,10).
    drawGrid(&window, true, 10);
    const QImage cleared = window.grab().toImage();
    EXPECT_NE(qGray(cleared.pixel(0, 0)), 0);
    EXPECT_NE(qGray(cleared.pixel(10, 10)), 0);
}

TEST(DesignGrid, ApplyTouchesVisibleWindowsOnly)
{
    QWidget shown;
    QWidget hidden;
    shown.resize(40, 40);
    hidden.resize(40, 40);
    shown.show();
    // Only the shown window gets the dot at (20,20). The hidden one is left as it was.
    applyGridToWindows({&shown, &hidden}, true, 10);
    EXPECT_EQ(qGray(shown.grab().toImage().pixel(20, 20)), 0);
    EXPECT_NE(qGray(hidden.grab().toImage().pixel(20, 20)), 0) << "a hidden window keeps its state";
}

TEST(DialogFont, MeasuresTheSampleAndLogsTheFactor)
{
    test::TestContext context;
    context.enableLog();
    QListWidget list;
    list.setFont(tahoma());
    // For a list widget in Tahoma, the measured factor must fall between 1 and 2.5.
    const float factor = CalcPixelsPerDlgUnit(&list, context->log);
    EXPECT_GT(factor, 1.0f);
    EXPECT_LT(factor, 2.5f);
    // Exactly two lines: start-up's trace has nothing between the call and its factor.
    EXPECT_EQ(context.logTexts(),
              (QStringList{QStringLiteral("Function Called:  CalcPixelsPerDlgUnit"),
                           QStringLiteral("Dialog Units:  ") + shortestFloatText(factor)}));

    // A null widget yields 0, and the factor line then logs "0".
    EXPECT_EQ(CalcPixelsPerDlgUnit(nullptr, context->log), 0.0f);
    EXPECT_EQ(context.logTexts().last(), u"Dialog Units:  0");
}
