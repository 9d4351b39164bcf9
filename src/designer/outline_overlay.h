// The inverting outline of a design surface: the creation band and the sizer's drag outline
// are drawn here, over the grid and the controls, without touching the cached background.
#pragma once

#include "designer/surface_geometry.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace panecraft {

class OutlineOverlay : public QWidget
{
    Q_OBJECT
public:
    // The one overlay of a surface, made on first use.
    static OutlineOverlay *forSurface(QWidget *surface);

    // Shows the outline of the box from (Left, Top) to (Right, Bottom), 2 pixels wide, each
    // pixel under it inverted.
    void showOutline(const Rect &rect);
    void clearOutline();
    std::optional<Rect> outline() const { return m_outline; }
    // The lighter frames round the selected controls other than the primary one.
    void showFrames(const std::vector<QRect> &controls);
    const std::vector<QRect> &frames() const { return m_frames; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit OutlineOverlay(QWidget *surface);
    QRect paintedArea() const;

    std::optional<Rect> m_outline;
    std::vector<QRect> m_frames;
};

} // namespace panecraft
