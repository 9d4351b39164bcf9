/*
 * Sets up the base of every strip: its palette, no focus, and a close button whose click hides the
 * strip and emits roomChanged. Width is left to the surface and the height is fixed. A subclass
 * installs the layout that roomFor measures.
 */
#include "designer/notice_strip.h"

#include <QLayout>
#include <QMouseEvent>
#include <QToolButton>

namespace panecraft {

NoticeStrip::NoticeStrip(const QString &name, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // An information strip's pale yellow, whatever the surface beneath is painted with.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 251, 214));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setFocusPolicy(Qt::NoFocus);

    m_close = new QToolButton(this);
    // For example "keptBar" gives its button the name "keptBarClose".
    m_close->setObjectName(name + QStringLiteral("Close"));
    m_close->setText(QStringLiteral("×"));
    m_close->setToolTip(QStringLiteral("Close this bar"));
    m_close->setAutoRaise(true);
    m_close->setFocusPolicy(Qt::NoFocus);
    connect(m_close, &QToolButton::clicked, this, [this] {
        hide();
        emit roomChanged();
    });
    // Its width is the surface's, however long its lines: they wrap.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

int NoticeStrip::roomFor(int width) const
{
    // A hidden strip, or one whose subclass set no layout, takes no room.
    if (isHidden() || !layout())
        return 0;
    // Wrapping labels give the layout a height for width, so the room follows the width asked for;
    // otherwise the layout's size hint decides.
    return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                         : layout()->totalSizeHint().height();
}

void NoticeStrip::mousePressEvent(QMouseEvent *event)
{
    // Accepting the event stops it from being passed on to the surface beneath.
    event->accept();
}

void NoticeStrip::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void NoticeStrip::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

} // namespace panecraft
