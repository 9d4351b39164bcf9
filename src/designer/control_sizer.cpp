#include "designer/control_sizer.h"
#include "designer/mouse_position.h"

#include "base/app_context.h"
#include "designer/design_host.h"
#include "designer/design_window.h"
#include "designer/drawn_controls.h"
#include "designer/outline_overlay.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace panecraft {

// The mouse capture of a pressed handle. A drag hides every handle, the pressed one included,
// and a hidden widget loses the toolkit's implicit grab: without this the moves and the release
// would go to whatever lies under the pointer, and the drag would never end. Until the release,
// every mouse move and release of the program is delivered to the pressed handle instead, at
// the position the pointer has in the handle's own pixels.
class HandleCapture : public QObject
{
public:
    explicit HandleCapture(SizerHandle *handle)
        : m_handle(handle)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease && !press)
            return false;
        // Events sent to the handle itself (and those this capture forwards) go their way.
        if (!m_handle || watched == m_handle)
            return false;
        if (!watched->isWidgetType() && !qobject_cast<QWindow *>(watched))
            return false;
        // Another button pressed during the drag must not select or attach another control:
        // the release that ends the drag would then size that one.
        if (press)
            return true;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF global = mouse->globalPosition();
        QMouseEvent forwarded(mouse->type(), m_handle->mapFromGlobal(global), global,
                              mouse->button(), mouse->buttons(), mouse->modifiers(),
                              mouse->pointingDevice());
        const QPointer<SizerHandle> handle = m_handle;
        QCoreApplication::sendEvent(handle, &forwarded);
        return true;
    }

private:
    QPointer<SizerHandle> m_handle;
};

SizerHandle::SizerHandle(clsControlSizer &sizer, HandleKind kind, QWidget *parent)
    : QWidget(parent)
    , m_sizer(sizer)
    , m_kind(kind)
{
    const HandleSpec &spec = handleSpec(kind);
    setObjectName(QLatin1StringView(spec.name));
    setCursor(spec.cursor);
    setFocusPolicy(Qt::NoFocus);
    const int size = handleBoxSize(kind, sizer.HandleSize);
    resize(size, size);
    hide();
}

void SizerHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Highlight));
    painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1));
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void SizerHandle::mousePressEvent(QMouseEvent *event)
{
    m_sizer.handlePressed(m_kind, wholePixels(event));
}

void SizerHandle::mouseMoveEvent(QMouseEvent *event)
{
    m_sizer.handleMoved(m_kind, wholePixels(event));
}

void SizerHandle::mouseReleaseEvent(QMouseEvent *)
{
    m_sizer.handleReleased(m_kind);
}

clsControlSizer::clsControlSizer(const DesignHost &host)
    : m_host(host)
{}

clsControlSizer::~clsControlSizer()
{
    m_capture.reset();
    // The handles live on the window; the sizer takes them with it when it is released.
    for (QPointer<SizerHandle> &handle : m_handles)
        delete handle.data();
}

SizerHandle *clsControlSizer::handle(HandleKind kind) const
{
    return m_handles[static_cast<std::size_t>(kind)];
}

void clsControlSizer::AttachForm(QWidget *form, QWidget *surface)
{
    m_host.context().log.writeLog(
        QStringLiteral("Function Called:  clsControlSizer.AttachForm:  Form= ") +
        (form ? form->objectName() : QString()));
    if (!form || !surface)
        return;
    m_hostForm = form;
    m_surface = surface;
    if (surface->findChild<QWidget *>(QStringLiteral("pTL"), Qt::FindDirectChildrenOnly))
        return;
    for (const HandleSpec &spec : handleTable()) {
        auto *box = new SizerHandle(*this, spec.kind, surface);
        box->raise();
        m_handles[static_cast<std::size_t>(spec.kind)] = box;
    }
}

void clsControlSizer::AttachControl(DrawnControl *control)
{
    if (!control)
        return;
    m_host.context().log.writeLog(
        QStringLiteral("Function Called:  clsControlSizer.AttachControl:  Control= ") +
        control->objectName() + u'(' + QString::number(control->element()) + u')');
    const auto *window = qobject_cast<const frmChild *>(m_hostForm.data());
    m_host.properties().loadProperties(window ? window->windowRef() : ObjectRef{}, control->ref(),
                                       QStringLiteral("AttachControl"));
    m_sizedControl = control;
    const QRect bounds = control->geometry();
    control->raise();
    for (const HandleSpec &spec : handleTable()) {
        SizerHandle *box = handle(spec.kind);
        if (!box)
            continue;
        box->move(handlePosition(spec.kind, bounds, box->size()));
        box->show();
        box->raise();
    }
    // Moving and showing the boxes repaints just the places they left and took; outlines live
    // on their own overlay, so nothing else of the window needs painting again.
}

void clsControlSizer::followControl()
{
    SizerHandle *move = handle(HandleKind::Move);
    if (!m_sizedControl || !move || move->isHidden())
        return;
    const QRect bounds = m_sizedControl->geometry();
    for (const HandleSpec &spec : handleTable()) {
        if (SizerHandle *box = handle(spec.kind))
            box->move(handlePosition(spec.kind, bounds, box->size()));
    }
}

void clsControlSizer::HideHandles()
{
    for (QPointer<SizerHandle> &box : m_handles) {
        if (box)
            box->hide();
    }
}

SurfaceLimits clsControlSizer::limits() const
{
    // A design window's strip above the surface is no part of the design's size.
    const auto *window = qobject_cast<const frmChild *>(m_hostForm.data());
    return SurfaceLimits::fromOuterSize(window       ? window->designOuterSize()
                                        : m_hostForm ? m_hostForm->size()
                                                     : QSize());
}

void clsControlSizer::handlePressed(HandleKind kind, QPoint pos)
{
    if (!m_sizedControl || bSizing)
        return; // one drag at a time
    m_pressed = kind;
    bMoving = kind == HandleKind::Move;
    m_capture = std::make_unique<HandleCapture>(handle(kind));
    beginDrag(pos);
}

void clsControlSizer::beginDrag(QPoint pos)
{
    HideHandles();
    // The read-out shows the control's own bounds from the press on, not the last drag's.
    m_dragRect = Rect::fromBounds(m_sizedControl->geometry());
    drawDragRect(false);
    bSizing = true;
    dragStartX = pos.x();
    dragStartY = pos.y();
    m_dragRect = m_ctlRect;
}

void clsControlSizer::handleMoved(HandleKind kind, QPoint pos)
{
    if (!bSizing || kind != m_pressed || !m_sizedControl)
        return;
    const int dx = pos.x() - dragStartX;
    const int dy = pos.y() - dragStartY;
    drawDragRect(true);
    const Settings &settings = m_host.context().state.AppSettings;
    m_dragRect = draggedRect(kind, m_ctlRect, dx, dy, m_sizedControl->size(), settings.GridSize,
                             settings.GridSnap != 0);
    drawDragRect(false);
}

void clsControlSizer::handleReleased(HandleKind kind)
{
    if (!bSizing || kind != m_pressed)
        return;
    m_capture.reset();
    EndSize();
    if (kind == HandleKind::Move)
        bMoving = false;
}

bool clsControlSizer::cancelDrag()
{
    if (!bSizing)
        return false;
    m_capture.reset();
    drawDragRect(true);
    bSizing = false;
    bMoving = false;
    AttachControl(m_sizedControl);
    if (m_sizedControl) {
        const QRect bounds = m_sizedControl->geometry();
        m_host.properties().updateSizeLabels(bounds.left(), bounds.top(),
                                             bounds.left() + bounds.width(),
                                             bounds.top() + bounds.height());
    }
    return true;
}

void clsControlSizer::drawDragRect(bool erase)
{
    if (!m_sizedControl || !m_surface)
        return;
    const QRect control = m_sizedControl->geometry();
    const DragMode mode =
        bMoving ? DragMode::Moving : (bSizing ? DragMode::Sizing : DragMode::None);
    if (mode == DragMode::Moving && moveBox)
        clampMoveRect(m_dragRect, control, moveBox(m_sizedControl), limits());
    else
        clampDragRect(m_dragRect, mode, control, limits());
    m_host.properties().updateSizeLabels(m_dragRect.Left, m_dragRect.Top, m_dragRect.Right,
                                         m_dragRect.Bottom);
    OutlineOverlay *overlay = OutlineOverlay::forSurface(m_surface);
    if (bOutlineShown)
        overlay->clearOutline();
    if (erase) {
        bOutlineShown = false;
        return;
    }
    m_ctlRect = Rect::fromBounds(control);
    overlay->showOutline(bSizing ? m_dragRect : m_ctlRect);
    bOutlineShown = true;
}

void clsControlSizer::EndSize()
{
    drawDragRect(true);
    bSizing = false;
    DrawnControl *control = m_sizedControl;
    if (!control)
        return;
    const QRect before = control->geometry();
    const QRect after = sizedBounds(m_dragRect);
    // The window's command moves the control, in its redo; a sizer on its own moves it here.
    if (dragEnded) {
        m_host.context().log.writeLog(QStringLiteral("Function Called:  SizeControl"));
        dragEnded(control, before, after, bMoving);
    } else {
        SizeControl();
    }
    AttachControl(control);
    const QRect bounds = control->geometry();
    m_host.properties().updateControlBounds(control->ref(), control, bounds.x(), bounds.y(),
                                            bounds.width(), bounds.height());
}

void clsControlSizer::SizeControl()
{
    m_host.context().log.writeLog(QStringLiteral("Function Called:  SizeControl"));
    if (m_sizedControl)
        m_sizedControl->setGeometry(sizedBounds(m_dragRect));
}

} // namespace panecraft
