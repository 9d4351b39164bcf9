/*
 * Draws the program's SVG files into pixmaps through the shared QPixmapCache. Entries are keyed by
 * path, pixel size and icon mode, with -1 as the mode of plain pixmaps. An icon makes its renderer
 * on first draw, and the style derives non-normal modes from the cached normal picture.
 */
#include "base/svg_artwork.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <memory>

namespace panecraft {
namespace {

QString cacheKey(const QString &path, QSize size, int mode)
{
    return QStringLiteral("panecraft-svg:%1:%2x%3:%4")
        .arg(path)
        .arg(size.width())
        .arg(size.height())
        .arg(mode);
}

QPixmap render(QSvgRenderer &renderer, QSize size)
{
    // The pixmap is filled transparent first so whatever the SVG leaves undrawn stays clear; the
    // picture is stretched over the whole size.
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

class SvgIconEngine : public QIconEngine
{
public:
    explicit SvgIconEngine(QString path)
        : m_path(std::move(path))
    {}

    QIconEngine *clone() const override { return new SvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("panecraft-svg"); }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Draws at device pixels: a 16x16 rect at ratio 2 asks for a 32x32 pixmap, then marks it
        // ratio 2 so it covers the 16x16 rect.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (size.isEmpty())
            return {};
        // The state is not part of the key, so every state of a mode shares one picture.
        const QString key = cacheKey(m_path, size, int(mode));
        QPixmap drawn;
        if (QPixmapCache::find(key, &drawn))
            return drawn;
        if (mode == QIcon::Normal || mode == QIcon::Active || mode == QIcon::Selected) {
            if (!m_renderer)
                m_renderer = std::make_shared<QSvgRenderer>(m_path);
            // An unreadable file returns before insert, so nothing is cached for it.
            if (!m_renderer->isValid())
                return {};
            drawn = render(*m_renderer, size);
        } else {
            // The style greys the normal picture, as it does for any icon made of pixmaps.
            const QPixmap normal = pixmap(size, QIcon::Normal, state);
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            drawn = QApplication::style()->generatedIconPixmap(mode, normal, &option);
        }
        QPixmapCache::insert(key, drawn);
        return drawn;
    }

private:
    QString m_path;
    // Shared by the copies Qt makes of an icon (a QIcon detaches by cloning its engine).
    std::shared_ptr<QSvgRenderer> m_renderer;
};

} // namespace

QIcon svgIcon(const QString &path)
{
    return QIcon(new SvgIconEngine(path));
}

QPixmap svgPixmap(const QString &path, QSize size)
{
    const QString key = cacheKey(path, size, -1);
    QPixmap drawn;
    if (QPixmapCache::find(key, &drawn))
        return drawn;
    // Each cache miss reads the file again with a renderer of its own.
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    drawn = render(renderer, size);
    QPixmapCache::insert(key, drawn);
    return drawn;
}

} // namespace panecraft
