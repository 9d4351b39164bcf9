// The shell's tables (menus, toolbars, the toolbox) hold their names and captions as Latin-1 C
// strings; this makes the QString they show.
#pragma once

#include <QString>

namespace panecraft {

inline QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

} // namespace panecraft
