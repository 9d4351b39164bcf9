// A flat button that is nothing but a picture: the grid's dialog buttons and the combo's drop
// button. It never takes the focus, so pressing it leaves the focus in the row being edited.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace panecraft {

class PictureButton : public QAbstractButton
{
    Q_OBJECT
public:
    PictureButton(const QPixmap &picture, QWidget *parent = nullptr);

    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

    QSize sizeHint() const override;

signals:
    // Before the click: the grid notes that one of its buttons is held down.
    void mouseDown();
    // After the release and any click it caused have been handled.
    void mouseUp();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
};

// One of our own pictures (":/icons/<name>.svg") drawn at `size`; a plain grey button face
// when the picture is missing, so the button never disappears.
QPixmap gridPicture(const QString &name, QSize size);

} // namespace panecraft
