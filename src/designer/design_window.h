// frmChild: the design window, one per window being designed. It is the MDI child itself
// (frame and caption included, so its size is the "outer" size); the controls sit on its
// client widget, whose top-left corner is the origin of every design coordinate. A closed
// design window deletes itself (Qt::WA_DeleteOnClose): create it with new.
#pragma once

#include "designer/design_host.h"
#include "designer/surface_geometry.h"
#include "model/window_model.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QMouseEvent;

namespace panecraft {

class clsControlSizer;
class ControlInputGuard;

class frmChild : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit frmChild(const DesignHost &host, QWidget *parent = nullptr);
    ~frmChild() override;

    // Public state other parts of the program read and write by these names.
    QPointer<QWidget> selectedControl;
    QString selectedTag;
    std::unique_ptr<clsControlSizer> clsMover;
    bool bIsLoading = false;
    bool bSaved = false;
    QString sSavePath;
    QString sFileName;
    std::int16_t iLeft = 0;
    std::int16_t iTop = 0;

    // "Window{|}<record index>"; empty until doNew sets it.
    QString tag() const { return m_tag; }
    void setTag(const QString &tag);

    // The client area the controls are drawn on.
    QWidget *surface() const { return m_surface; }
    // What the writer reads: the placed controls in creation order.
    const WindowModel &model() const { return m_model; }

    // Arms the window for drawing (crosshair) or returns it to selection (arrow).
    void setToolArmed(bool armed);
    bool isToolArmed() const;

    // Places a control on this window; returns its element index in its control array, or -1
    // when the type is unknown or nothing places it ("ComboControl"). The index (and so the
    // Id) is one past the type's counter, raised past elements and Ids still alive here.
    int addControl(const QString &typeName, const QString &listName, std::int16_t left,
                   std::int16_t top, std::int16_t width, std::int16_t height,
                   const QString &caption);
    // Delete on the context menu: asks "Are You Sure?" and removes the selected control.
    void deleteSelectedControl();
    // Selects one of this window's controls as a left press on it does: it takes the focus if
    // it can, the grid shows it, it becomes the selected control and the sizer's handles go
    // around it. The object list selects through here too.
    void selectControl(QWidget *control);

    // The close question. Yes saves (true only when the save really happened), No gives true,
    // Cancel gives false. The main window asks every design window before it closes.
    bool confirmClose();
    // Closes from the program's own code: no question, the tree node stays.
    void closeWithoutAsking();

    // The drawn control that carries a Tag, or nullptr.
    QWidget *controlByTag(const QString &tag) const;
    // The living element of a control array ("cmdBtn" 3), or nullptr.
    QWidget *controlAt(ControlType type, int elementIndex) const;
    // The placed controls in creation order, parallel to model().controls.
    const std::vector<QPointer<QWidget>> &controls() const { return m_controls; }

    // The creation band as last drawn (design pixels).
    const Rect &createRect() const { return m_createRect; }
    // The element index the next placement of `type` takes: one past the counter, raised past
    // any element or Id still in use in this window.
    int nextElementIndex(ControlType type) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void moveOffTheEdges();
    void surfacePressed(QMouseEvent *event);
    void surfaceMoved(QMouseEvent *event);
    void surfaceReleased(QMouseEvent *event);
    void drawCreateBand();
    void placeFromBand();
    void markSelected(QWidget *control);
    void controlPressed(QWidget *control, Qt::MouseButton button, QPoint globalPos);
    void controlFocused(QWidget *control);
    bool elementInUse(ControlType type, int index) const;

    DesignHost m_host;
    QWidget *m_surface = nullptr;
    WindowModel m_model;
    std::vector<QPointer<QWidget>> m_controls;
    QSet<quint32> m_liveElements; // (type, element index) of the living controls
    ControlInputGuard *m_guard = nullptr;
    QString m_tag;
    Rect m_createRect;
    bool m_armed = false;
    bool m_placedOnce = false;
    bool m_closingWithoutAsking = false;
};

} // namespace panecraft
