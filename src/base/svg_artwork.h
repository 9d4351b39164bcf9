// The program's own SVG pictures, as icons and pixmaps.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace panecraft {

// An icon drawn from the SVG file `path` (a resource path). Qt's own SVG icons read their file
// once when made and again for each size and state they are first drawn at, which at start-up
// came to three readings for each of the main window's fifty icons. This one reads its file
// once, when it is first drawn, and keeps every picture it has drawn. Greyed (disabled) and
// other states are made from the normal picture by the style, as for any pixmap icon.
QIcon svgIcon(const QString &path);

// The SVG file `path` drawn at `size`, read once for all the pixmaps of that path and size.
// A null pixmap when the file cannot be read.
QPixmap svgPixmap(const QString &path, QSize size);

} // namespace panecraft
