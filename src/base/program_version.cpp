/*
 * Formats version numbers as the About box shows them, so 1, 2, 3 gives "v1.2.3".
 */
#include "base/program_version.h"

#include "base/version.h"

namespace panecraft {

QString versionCaption(int major, int minor, int patch)
{
    return QStringLiteral("v%1.%2.%3").arg(major).arg(minor).arg(patch);
}

QString programVersionCaption()
{
    return versionCaption(kVersionMajor, kVersionMinor, kVersionPatch);
}

} // namespace panecraft
