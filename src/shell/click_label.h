// A label that acts on a click, as the welcome dialog's tasks and the About box's link do.
#pragma once

#include <QLabel>
#include <QMouseEvent>

namespace panecraft {

class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    // A click is a press and release of the left button over the label.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            emit clicked();
    }
};

} // namespace panecraft
