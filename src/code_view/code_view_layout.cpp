// The code view's resize rule.
#include "code_view/code_view_layout.h"

#include <algorithm>
#include <cmath>

namespace panecraft {

CodeViewLayout codeViewLayout(QSize outer)
{
    // The margins are what a window's frame and caption leave around the controls; a window
    // made smaller than them gives an empty rectangle, never a negative one.
    const auto lengthLess = [](int length, double margin) {
        return std::max(0, int(std::lround(length - margin)));
    };
    CodeViewLayout layout;
    layout.code = QRect(8, 33, lengthLess(outer.width(), 23.3), lengthLess(outer.height(), 72.7));
    layout.collapseLeft = int(std::lround(outer.width() - 133.3));
    layout.expandLeft = layout.collapseLeft - 130;
    return layout;
}

} // namespace panecraft
