/*
 * Keeps at most one transparent child over a surface, found again by its object name, resized with
 * the surface through an event filter and letting every mouse event pass through. showOutline and
 * clearOutline keep an optional box and repaint only the old and new ring areas. showFrames
 * replaces the dashed frames and repaints the whole overlay. Painting draws the frames that meet
 * the repaint area first, then inverts the ring's pixels in Difference mode, so the same ring
 * drawn again restores what was under it.
 */
#include "designer/outline_overlay.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace panecraft {

namespace {
constexpr const char *kOverlayName = "outlineOverlay";
constexpr int kPenWidth = 2;
} // namespace

OutlineOverlay *OutlineOverlay::forSurface(QWidget *surface)
{
    // Only direct children are searched, so an overlay belonging to a widget nested inside the
    // surface is never returned.
    if (auto *existing = surface->findChild<OutlineOverlay *>(QLatin1StringView(kOverlayName),
                                                              Qt::FindDirectChildrenOnly))
        return existing;
    return new OutlineOverlay(surface);
}

OutlineOverlay::OutlineOverlay(QWidget *surface)
    : QWidget(surface)
{
    setObjectName(QLatin1StringView(kOverlayName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(surface->rect());
    // eventFilter always returns false, so the surface still receives every event it watches.
    surface->installEventFilter(this);
    hide();
}

bool OutlineOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

QRect OutlineOverlay::paintedArea() const
{
    if (!m_outline)
        return {};
    // Ordered because a band dragged up or left has Right below Left. For example (10,10)-(20,20)
    // becomes the QRect (10,10) to (20,20), padded to (8,8) to (22,22), which covers the ring with
    // room to spare.
    const Rect r = orderedRect(*m_outline);
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)).adjusted(-2, -2, 2, 2);
}

void OutlineOverlay::showOutline(const Rect &rect)
{
    // Taken before the change, so the old ring's pixels are repainted along with the new ones.
    const QRect before = paintedArea();
    m_outline = rect;
    show();
    // Raised each time, so it stays above controls stacked on the surface after it was made.
    raise();
    update(before.united(paintedArea()));
}

void OutlineOverlay::clearOutline()
{
    // Without an outline there is nothing to erase. The overlay itself stays shown, and it is
    // transparent.
    if (!m_outline)
        return;
    const QRect before = paintedArea();
    m_outline.reset();
    update(before);
}

void OutlineOverlay::showFrames(const std::vector<QRect> &controls)
{
    // Only a change between two empty lists is skipped; an empty list still clears frames that
    // were shown.
    if (controls.empty() && m_frames.empty())
        return;
    m_frames = controls;
    show();
    raise();
    update();
}

void OutlineOverlay::paintEvent(QPaintEvent *event)
{
    if (!m_frames.empty()) {
        QPainter painter(this);
        QColor light = palette().color(QPalette::Highlight);
        light.setAlpha(140);
        painter.setPen(QPen(light, 1, Qt::DashLine));
        // A whole window may be selected: only the frames the repaint touches are drawn.
        const QRect area = event->rect();
        for (const QRect &frame : m_frames) {
            const QRect drawn = frame.adjusted(-2, -2, 1, 1);
            // The test is padded one pixel beyond the drawn frame, so a frame whose line only
            // touches the repaint area is still drawn.
            if (area.intersects(drawn.adjusted(-1, -1, 1, 1)))
                painter.drawRect(drawn);
        }
    }
    if (!m_outline)
        return;
    const Rect r = orderedRect(*m_outline);
    // A 2-pixel pen centred on the edges: a ring one pixel outside to one pixel inside.
    const QRect outer =
        QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom))
            .adjusted(-kPenWidth / 2, -kPenWidth / 2, kPenWidth / 2 - 1, kPenWidth / 2 - 1);
    QPainterPath ring;
    // Odd-even fill of the outer and inner rectangles fills only the band between them.
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRect(outer);
    // For (10,10)-(20,20), outer runs from 9 to 20 and inner from 11 to 18, leaving columns 9-10
    // and 19-20 inverted.
    const QRect inner = outer.adjusted(kPenWidth, kPenWidth, -kPenWidth, -kPenWidth);
    // When Right-Left or Bottom-Top is 2 or less, inner is not valid and no hole is cut, so the
    // whole outer box is inverted.
    if (inner.isValid())
        ring.addRect(inner);
    QPainter painter(this);
    // White under Difference inverts every pixel: drawing the figure twice restores it.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillPath(ring, Qt::white);
}

} // namespace panecraft
