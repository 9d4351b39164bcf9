// Cascading child windows: only places, never sizes.
#include "shell/window_arrangement.h"

#include <gtest/gtest.h>

using namespace panecraft;

TEST(WindowArrangement, CascadeStepsDownAndStartsAgainWhenAWindowWouldNotFit)
{
    // Each row lists window sizes in load order, the area they cascade in, and the top-left point
    // expected for each window.
    struct Row
    {
        const char *name;
        std::vector<QSize> sizes;
        QSize area;
        std::vector<QPoint> expected;
    };
    // The step is 20. At the bottom, a window 570 high fits at y 20 (590 ≤ 600) but not at 40
    // (610), so the third window starts again at 0. At 790 wide, x 20 gives 810 > 800, so every
    // window stays at 0. A window larger than the area still takes the first origin.
    const Row rows[] = {
        {"no windows", {}, {800, 600}, {}},
        {"steps", {{533, 333}, {533, 333}, {533, 333}}, {800, 600}, {{0, 0}, {20, 20}, {40, 40}}},
        {"wraps at the bottom",
         {{100, 570}, {100, 570}, {100, 570}},
         {800, 600},
         {{0, 0}, {20, 20}, {0, 0}}},
        {"wraps at the right", {{780, 50}, {780, 50}}, {800, 600}, {{0, 0}, {20, 20}}},
        {"wraps at the right edge exactly",
         {{790, 50}, {790, 50}, {790, 50}},
         {800, 600},
         {{0, 0}, {0, 0}, {0, 0}}},
        {"larger than the area", {{2000, 2000}, {10, 10}}, {800, 600}, {{0, 0}, {20, 20}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The third argument is the step between origins in both directions.
        EXPECT_EQ(cascadeOrigins(row.sizes, row.area, 20), row.expected);
    }
}
