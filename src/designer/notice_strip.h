// What the strips across the top of a design window's surface share: the pale look, no focus
// (the design keys stay with the surface), clicks kept from the surface below, and × to close.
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

protected:
    QToolButton *closeButton() const { return m_close; }
    // Across the whole width of the parent from `top` down, as tall as the text needs there.
    void placeAt(int top);

    // A click on the strip is the strip's: it starts no band or selection on the surface below.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QToolButton *m_close = nullptr;
};

} // namespace panecraft
