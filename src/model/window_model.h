// What a design window holds, as the writer sees it: the placed controls in creation order.
// The design window keeps it current; the writer and the code view read it.
#pragma once

#include "model/catalogue.h"

#include <vector>

namespace panecraft {

struct PlacedControl
{
    ControlType type = ControlType::Button;
    int elementIndex = 0; // index in the design window's control array for the type
    int recordIndex = 0;  // index in ControlProperties (the number in the control's Tag)
    bool shown = true;    // shown on the design surface; hidden controls are not written
};

struct WindowModel
{
    int recordIndex = 0; // index in WindowProperties (the number in the window's Tag)
    std::vector<PlacedControl> controls;
};

} // namespace panecraft
