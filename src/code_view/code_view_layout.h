// Where the code view's controls sit for a given outer size of the view (pixels at 96 dpi):
// the text and the tree share one rectangle that follows the window, and the two tree buttons
// keep to its right edge.
#pragma once

#include <QRect>
#include <QSize>

namespace panecraft {

struct CodeViewLayout
{
    QRect code;       // txtCode and tvCode
    int expandLeft;   // cmdExpand
    int collapseLeft; // cmdCollapse
};

CodeViewLayout codeViewLayout(QSize outer);

// The size the view opens at, and the buttons' fixed parts.
inline constexpr QSize kCodeViewSize{562, 480};
inline constexpr int kTreeButtonTop = 5;
inline constexpr QSize kTreeButtonSize{118, 21};

} // namespace panecraft
