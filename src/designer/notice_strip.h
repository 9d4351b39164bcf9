// What the strips above a design window's surface share: the pale look, no focus (the design
// keys stay with the surface), clicks kept from the surface below, × to close, and the room
// each needs in the window's column.
#pragma once

#include <QFrame>
#include <QString>

class QMouseEvent;
class QToolButton;

namespace panecraft {

class NoticeStrip : public QFrame
{
    Q_OBJECT
public:
    // `name` is the strip's object name, and with "Close" after it its close button's.
    NoticeStrip(const QString &name, QWidget *parent);

    // The height the strip needs at `width`; 0 while it is closed or has nothing to say.
    int roomFor(int width) const;

signals:
    // Shown, closed, or grown or shrunk: the room it needs changed.
    void roomChanged();

protected:
    QToolButton *closeButton() const { return m_close; }

    // A click on the strip is the strip's: it starts no band or selection on the surface below.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QToolButton *m_close = nullptr;
};

} // namespace panecraft
