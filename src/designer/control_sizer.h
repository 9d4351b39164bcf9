// clsControlSizer: the selection handles of a design window. Eight boxes around the control
// last attached resize it, the box in its middle moves it; a drag shows an outline that is
// snapped and kept on the window, and the release applies it.
#pragma once

#include "designer/design_host.h"
#include "designer/drawn_controls.h"
#include "designer/surface_geometry.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

namespace panecraft {

class clsControlSizer;
class HandleCapture;

// One handle box: highlight colour with a 1-pixel highlight-text frame; its mouse goes to the
// sizer.
class SizerHandle : public QWidget
{
    Q_OBJECT
public:
    SizerHandle(clsControlSizer &sizer, HandleKind kind, QWidget *parent);
    HandleKind kind() const { return m_kind; }
    // Every handle carries the same Tag, with no record behind it.
    static QString tag() { return QStringLiteral("VBTDragHandle"); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    clsControlSizer &m_sizer;
    HandleKind m_kind;
};

class clsControlSizer
{
public:
    explicit clsControlSizer(const DesignHost &host);
    ~clsControlSizer();
    clsControlSizer(const clsControlSizer &) = delete;
    clsControlSizer &operator=(const clsControlSizer &) = delete;

    int HandleSize = kDefaultHandleSize;

    // Binds to a design window (`form`, whose outer size sets the limits) and creates the
    // handles on its client area `surface`. A second call on the same surface adds no handles.
    void AttachForm(QWidget *form, QWidget *surface);
    // Puts the handles around a control, brings it and then the handles to the front, and
    // shows its properties.
    void AttachControl(DrawnControl *control);
    void HideHandles();
    // Puts shown handles back round the sized control after its bounds changed by an edit,
    // without the log line and the grid call of AttachControl.
    void followControl();

    // Called at the end of a drag instead of giving the control its new bounds: `before` is
    // what it has, `after` what the drag gives it, `moved` tells a move from a resize. The
    // design window turns it into one undo command, whose redo moves the control. Unset, the
    // sizer sets the bounds itself.
    std::function<void(DrawnControl *control, const QRect &before, const QRect &after, bool moved)>
        dragEnded;
    // While a move drag runs: the outer box of everything that moves with `control` (the
    // selection), which the outline is kept on the window by. Unset, the control moves alone.
    std::function<QRect(DrawnControl *control)> moveBox;

    QWidget *hostForm() const { return m_hostForm; }
    DrawnControl *sizedControl() const { return m_sizedControl; }
    SizerHandle *handle(HandleKind kind) const;
    bool isSizing() const { return bSizing; }
    bool isMoving() const { return bMoving; }
    const Rect &dragRect() const { return m_dragRect; }

    // The handle events; positions are in the pressed handle's own pixels.
    void handlePressed(HandleKind kind, QPoint pos);
    void handleMoved(HandleKind kind, QPoint pos);
    void handleReleased(HandleKind kind);
    // Escape during a drag: the outline goes and the control keeps the bounds it had when the
    // drag began; the release that follows does nothing. False when no drag is under way.
    bool cancelDrag();

private:
    void beginDrag(QPoint pos);
    void drawDragRect(bool erase);
    void EndSize();
    void SizeControl();
    SurfaceLimits limits() const;

    DesignHost m_host;
    QPointer<QWidget> m_hostForm;
    QPointer<QWidget> m_surface;
    QPointer<DrawnControl> m_sizedControl;
    std::array<QPointer<SizerHandle>, 9> m_handles{};
    // Keeps the pressed handle receiving the mouse while it is hidden, until the release.
    std::unique_ptr<HandleCapture> m_capture;
    HandleKind m_pressed = HandleKind::Move;
    bool bSizing = false;
    bool bMoving = false;
    bool bOutlineShown = false;
    int dragStartX = 0;
    int dragStartY = 0;
    Rect m_ctlRect;
    Rect m_dragRect;
};

} // namespace panecraft
