// The version as the About box shows it, and the program's own.
#pragma once

#include <QString>

namespace panecraft {

// "v" + major + "." + minor + "." + patch, in decimal without leading zeros.
QString versionCaption(int major, int minor, int patch);
// versionCaption of the version the program was built as.
QString programVersionCaption();

} // namespace panecraft
