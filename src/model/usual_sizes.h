// The size a control of each kind usually has, in dialog units: what a control dropped from the
// toolbox takes, without a band drawn for it.
#pragma once

#include "model/catalogue.h"

#include <QSize>

namespace panecraft {

// The usual width and height of a `type` control, in dialog units; never empty.
QSize usualSize(ControlType type);

} // namespace panecraft
