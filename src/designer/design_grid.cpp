/*
 * Builds a dotted background for a design window: a tile with one black pixel at its corner is
 * painted over the style's plain window colour and set as the widget's Window brush, which Qt
 * repeats across the background. drawGrid sets or removes that brush on one widget;
 * applyGridToWindows applies it to the visible ones.
 */
#include "designer/design_grid.h"

#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QWidget>

namespace panecraft {

QPixmap gridTile(int gridSize)
{
    // Sizes below 1 become 1, so the image is never empty.
    const int size = std::max(1, gridSize);
    QImage tile(size, size, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    tile.setPixel(0, 0, qRgb(0, 0, 0));
    return QPixmap::fromImage(tile);
}

void drawGrid(QWidget *window, bool clear, int gridSize)
{
    if (!window)
        return;
    QPalette palette = window->palette();
    const QColor plain = window->style()
                             ? window->style()->standardPalette().color(QPalette::Window)
                             : QColor(Qt::lightGray);
    if (clear) {
        palette.setBrush(QPalette::Window, plain);
    } else {
        // The tile is painted over the plain back colour once, so the brush is opaque.
        const QPixmap dots = gridTile(gridSize);
        QPixmap tile(dots.size());
        tile.fill(plain);
        QPainter(&tile).drawPixmap(0, 0, dots);
        palette.setBrush(QPalette::Window, QBrush(tile));
    }
    // Without auto-fill a child widget does not paint its Window brush at all.
    window->setAutoFillBackground(true);
    window->setPalette(palette);
}

void applyGridToWindows(const std::vector<QWidget *> &designWindows, bool show, int gridSize)
{
    for (QWidget *window : designWindows) {
        // Hidden windows are skipped and keep their previous background.
        if (window && window->isVisible())
            drawGrid(window, !show, gridSize);
    }
}

} // namespace panecraft
