// The main window's artwork, compiled in as resources.
#pragma once

#include <QIcon>
#include <QString>

namespace panecraft {

// The icon ":/icons/<name>.svg".
inline QIcon artwork(const QString &name)
{
    return QIcon(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
}

} // namespace panecraft
