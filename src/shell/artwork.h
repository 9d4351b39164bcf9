// The main window's artwork, compiled in as resources.
#pragma once

#include "base/svg_artwork.h"

#include <QIcon>
#include <QString>

namespace panecraft {

// The icon ":/icons/<name>.svg".
inline QIcon artwork(const QString &name)
{
    return svgIcon(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
}

} // namespace panecraft
