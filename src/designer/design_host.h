// What a design window and its sizer need from the main window. frmGUI implements it; tests
// use a recording stand-in, so the design surface never reaches into other widgets directly.
#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace panecraft {

struct AppContext;
class Prompter;
class frmChild;

class DesignHost
{
public:
    virtual ~DesignHost() = default;

    virtual AppContext &context() = 0;
    virtual Prompter &prompter() = 0;

    // The tool name of the last toolbox button other than Select ("Button", "DateTime"...).
    virtual QString currentTool() const = 0;
    // Releases every toolbox button and presses Select, without running the toolbox's click
    // handling (currentTool keeps its value).
    virtual void resetToolboxToSelect() = 0;

    // Shows an object in the property grid; `caller` only goes into the log line.
    virtual void loadProperties(const QString &tag, const QString &caller) = 0;
    // The position and size read-outs: the corners in any order.
    virtual void updateSizeLabels(int x1, int y1, int x2, int y2) = 0;
    // Stores a control's new bounds after a move or resize (records, "Left" row, read-outs).
    virtual void updateControlBounds(const QString &tag, QWidget *control, int left, int top,
                                     int width, int height) = 0;
    // A window's size in dialog units changed; the grid shows it when it shows that window.
    virtual void windowSizeChanged(const QString &windowTag, int widthUnits, int heightUnits) = 0;

    // The object list (cmbItem).
    virtual void addObjectListEntry(const QString &entry) = 0;
    // The context menu of controls ("Delete"), at a global position.
    virtual void popupControlMenu(const QPoint &globalPos) = 0;

    // Project tree and saving.
    virtual void removeTreeNode(const QString &windowTag) = 0;
    // Saves one window; false when the user cancelled or the write failed.
    virtual bool saveWindow(frmChild &window) = 0;
};

} // namespace panecraft
