// The picture buttons of the property grid.
#include "properties/picture_button.h"

#include "base/svg_artwork.h"

#include <QMouseEvent>
#include <QPainter>

namespace panecraft {

PictureButton::PictureButton(const QPixmap &picture, QWidget *parent)
    : QAbstractButton(parent)
    , m_picture(picture)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void PictureButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

QSize PictureButton::sizeHint() const
{
    return m_picture.isNull() ? QSize(13, 13) : m_picture.deviceIndependentSize().toSize();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawPixmap(rect(), m_picture);
    if (isDown()) {
        // Pressed: the face darkens a little, as a flat button does.
        painter.fillRect(rect(), QColor(0, 0, 0, 40));
    }
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit mouseDown();
    QAbstractButton::mousePressEvent(event);
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    QAbstractButton::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit mouseUp();
}

QPixmap gridPicture(const QString &name, QSize size)
{
    // Every row editor has its buttons: the picture is read once for all of them.
    QPixmap pixmap = svgPixmap(QStringLiteral(":/icons/%1.svg").arg(name), size);
    if (!pixmap.isNull())
        return pixmap;
    pixmap = QPixmap(size);
    QPainter painter(&pixmap);
    painter.fillRect(pixmap.rect(), QColor(0xec, 0xe9, 0xe2));
    painter.setPen(QColor(0x8c, 0x8a, 0x84));
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

} // namespace panecraft
