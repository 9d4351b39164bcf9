// What a design window and its sizer need from the program around them. Each piece is an
// interface of its own, served by whatever owns that state (the toolbox, the property view, the
// window documents, the menus, the file commands); DesignHost bundles them. Tests use a
// recording stand-in, so the design surface never reaches into other widgets directly.
#pragma once

#include "model/object_ref.h"

#include <QPoint>
#include <QString>

#include <optional>

class QWidget;

namespace panecraft {

struct AppContext;
class Prompter;
class frmChild;

// The toolbox: which control the next drag draws.
class DesignToolbox
{
public:
    virtual ~DesignToolbox() = default;
    // The control type of the last toolbox button other than Select; nothing before one was
    // chosen.
    virtual std::optional<ControlType> currentTool() const = 0;
    // Releases every toolbox button and presses Select, without running the toolbox's click
    // handling (currentTool keeps its value).
    virtual void resetToolboxToSelect() = 0;
};

// The property grid and the position and size read-outs.
class DesignPropertyView
{
public:
    virtual ~DesignPropertyView() = default;
    // Shows an object of the design window `window` in the property grid (a window's own
    // object names the window itself); row edits then go to that window. `caller` only goes
    // into the log line.
    virtual void loadProperties(const ObjectRef &window, const ObjectRef &object,
                                const QString &caller) = 0;
    // The position and size read-outs: the corners in any order.
    virtual void updateSizeLabels(int x1, int y1, int x2, int y2) = 0;
    // Stores a control's new bounds after a move or resize (records, "Left" row, read-outs).
    virtual void updateControlBounds(const ObjectRef &control, QWidget *drawn, int left, int top,
                                     int width, int height) = 0;
    // Puts the focus in the grid's row named `rowName` of the object it shows, ready for
    // typing; nothing when it shows no such row.
    virtual void focusPropertyRow(const QString &rowName) = 0;
    // A passing note in the main window's status bar.
    virtual void showStatusMessage(const QString &text) = 0;
};

// The window documents: the project tree. (The object list, the tree's texts and the grid
// follow each window's document themselves.)
class DesignDocuments
{
public:
    virtual ~DesignDocuments() = default;
    // Removes a closed window's tree node.
    virtual void removeTreeNode(const ObjectRef &window) = 0;
};

// The context menu of controls ("Delete").
class DesignControlMenu
{
public:
    virtual ~DesignControlMenu() = default;
    // Pops the menu up at a global position.
    virtual void popupControlMenu(const QPoint &globalPos) = 0;
};

// Saving a window, as the close question's Yes does.
class DesignSaver
{
public:
    virtual ~DesignSaver() = default;
    // Saves one window; false when the user cancelled or the write failed.
    virtual bool saveWindow(frmChild &window) = 0;
};

// The pieces together; a design window keeps a copy (the pieces outlive every window).
class DesignHost
{
public:
    DesignHost(AppContext &context, Prompter &prompter, DesignToolbox &toolbox,
               DesignPropertyView &properties, DesignDocuments &documents,
               DesignControlMenu &controlMenu, DesignSaver &saver)
        : m_context(&context)
        , m_prompter(&prompter)
        , m_toolbox(&toolbox)
        , m_properties(&properties)
        , m_documents(&documents)
        , m_controlMenu(&controlMenu)
        , m_saver(&saver)
    {}

    AppContext &context() const { return *m_context; }
    Prompter &prompter() const { return *m_prompter; }
    DesignToolbox &toolbox() const { return *m_toolbox; }
    DesignPropertyView &properties() const { return *m_properties; }
    DesignDocuments &documents() const { return *m_documents; }
    DesignControlMenu &controlMenu() const { return *m_controlMenu; }
    DesignSaver &saver() const { return *m_saver; }

private:
    AppContext *m_context;
    Prompter *m_prompter;
    DesignToolbox *m_toolbox;
    DesignPropertyView *m_properties;
    DesignDocuments *m_documents;
    DesignControlMenu *m_controlMenu;
    DesignSaver *m_saver;
};

} // namespace panecraft
