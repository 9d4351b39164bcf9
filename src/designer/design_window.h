// frmChild: the design window, one per window being designed. It is the MDI child itself
// (frame and caption included, so its size is the "outer" size); the controls sit on its
// client widget, whose top-left corner is the origin of every design coordinate.
#pragma once

#include "model/window_model.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

namespace panecraft {

class DesignHost;
class clsControlSizer;

class frmChild : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit frmChild(DesignHost &host, QWidget *parent = nullptr);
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

    // Places a control on this window; returns its element index in its control array,
    // or -1 when the type is unknown.
    int addControl(const QString &typeName, const QString &listName, std::int16_t left,
                   std::int16_t top, std::int16_t width, std::int16_t height,
                   const QString &caption);
    // Delete on the context menu: asks "Are You Sure?" and removes the selected control.
    void deleteSelectedControl();

    // The close question. Yes saves (true only when the save really happened), No gives true,
    // Cancel gives false. The main window asks every design window before it closes.
    bool confirmClose();
    // Closes from the program's own code: no question, the tree node stays.
    void closeWithoutAsking();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    DesignHost &m_host;
    QWidget *m_surface = nullptr;
    WindowModel m_model;
    QString m_tag;
    bool m_closingWithoutAsking = false;
};

} // namespace panecraft
