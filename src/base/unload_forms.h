// Ending the program: unloading every other window once the main window goes.
#pragma once

#include <QString>

namespace panecraft {

// Closes, one after the other, every top-level window whose object name differs (exactly,
// letter case counting) from `name`, shown or hidden; each runs its own close handling.
// Pop-up menus and tooltips are not windows to unload.
void unloadOtherForms(const QString &name);

} // namespace panecraft
