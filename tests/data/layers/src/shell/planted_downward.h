// The shell may include every layer below it.
#include "designer/design_window.h"
#include "model/records.h"
