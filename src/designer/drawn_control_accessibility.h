// Accessibility of the drawn controls of the design surface.
#pragma once

namespace panecraft {

// Lets assistive technology see drawn controls as the controls they stand for (a button, a
// check box...), named by the text they show. Safe to call more than once.
void installDrawnControlAccessibility();

} // namespace panecraft
