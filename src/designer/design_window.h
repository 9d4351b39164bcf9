// frmChild: the design window, one per window being designed. It is the MDI child itself
// (frame and caption included, so its size is the "outer" size); the controls sit on its
// client widget, whose top-left corner is the origin of every design coordinate. A closed
// design window deletes itself (Qt::WA_DeleteOnClose): create it with new.
#pragma once

#include "designer/arrange.h"
#include "designer/design_host.h"
#include "designer/design_selection.h"
#include "designer/drawn_controls.h"
#include "designer/selection_edits.h"
#include "designer/surface_geometry.h"
#include "designer/surface_gestures.h"
#include "document/window_document.h"
#include "model/object_ref.h"
#include "model/records.h"
#include "model/window_model.h"

#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QDropEvent;
class QKeyEvent;
class QMimeData;
class QMouseEvent;
class QUndoStack;

namespace panecraft {

class CaptionEditor;
// A tool dragged from the toolbox onto a design window carries its control type's name under
// this type of data of our own.
inline constexpr const char *kToolMimeType = "application/x-panecraft-tool";
// The data a drag of the tool for `type` carries; the caller (the drag) owns it.
QMimeData *toolDragData(ControlType type);
// The control type a drag carries, when it is a tool this window can place.
std::optional<ControlType> draggedTool(const QMimeData *data);

class clsControlSizer;
class DiskBar;
class KeptBar;
class ControlLayers;
class ControlInputGuard;

class frmChild : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit frmChild(const DesignHost &host, QWidget *parent = nullptr);
    ~frmChild() override;

    // Public state other parts of the program read and write by these names.
    std::unique_ptr<clsControlSizer> clsMover;
    bool bIsLoading = false;
    bool bSaved = false;
    QString sSavePath;
    QString sFileName;
    std::int16_t iLeft = 0;
    std::int16_t iTop = 0;

    // The window as the program names it inside: its record in WindowProperties; names nothing
    // until doNew sets it.
    ObjectRef windowRef() const { return m_document->windowRef(); }
    void setWindowRef(const ObjectRef &ref) { m_document->setWindowRecord(ref.record); }

    // The client area the controls are drawn on.
    QWidget *surface() const { return m_surface; }
    // Says in a strip above the surface what the window's file holds that is kept but not
    // editable here, and the Ids its reading changed; nothing shows while `lines` is empty.
    // The strip takes room of its own: the window grows by its height, the surface and the
    // size Save writes stay as they were.
    void sayKept(const QStringList &lines, const QStringList &details);
    // The window's outer size as the design has it (what Save writes, in pixels): the frame's
    // size less the room the strip above the surface takes.
    QSize designOuterSize() const;
    // The strip that says it; null until something was said.
    KeptBar *keptBar() const { return m_keptBar; }
    // The strip that says what happened to the window's file on disk: made on first use, below
    // the kept-content strip; diskBar() is null until then.
    DiskBar &diskBarMade();
    DiskBar *diskBar() const { return m_diskBar; }
    // The window's content: its controls, their order, its undo stack and commands. The
    // window shows what the document announces.
    WindowDocument &document() const { return *m_document; }
    // What the writer reads: the placed controls in creation order.
    const WindowModel &model() const { return m_document->model(); }

    // Arms the window for drawing (crosshair) or returns it to selection (arrow).
    void setToolArmed(bool armed);
    bool isToolArmed() const;

    // Places a control on this window; returns its element index in its control array, or -1
    // when the type is unknown or nothing places it ("ComboControl"). The index (and so the
    // Id) is one past the type's counter, raised past elements and Ids still alive here.
    int addControl(const QString &typeName, const QString &listName, std::int16_t left,
                   std::int16_t top, std::int16_t width, std::int16_t height,
                   const QString &caption);
    // A control to be placed on this window at design position (left, top), as addControl
    // places it: moved by the design offset, and a click's height where it has none.
    NewControl newControl(ControlType type, std::int16_t left, std::int16_t top, std::int16_t width,
                          std::int16_t height, const QString &caption) const;
    // Places a new `type` control at `bounds` (surface pixels) as one command, "Place", with
    // the next caption and Id of its kind; it becomes the selection, with the handles.
    // nullptr when the type is one no tool places.
    DrawnControl *placeNewControl(ControlType type, const QRect &bounds);
    // Delete on the context menu or the Delete key: asks "Are You Sure?" and removes the
    // selected controls, as one command.
    void deleteSelectedControl();

    // Takes the selected controls off the window as one command named `verb` and their Ids
    // (Delete after its question, Cut at once).
    void removeSelectedControls(const QString &verb);

    // The window's undo stack: every change made to it through the designer is a command here.
    QUndoStack *undoStack() const { return m_document->undoStack(); }
    // The caption the window is shown with, without the "*" of unsaved changes.
    QString caption() const { return m_caption; }

    // ---- selection --------------------------------------------------------------------------
    // Selects one of this window's controls exactly as a left click on it does: it alone is
    // selected, it takes the focus if it can, the handles go round it and the grid shows it.
    // The object list selects through here too.
    void selectControl(DrawnControl *control);
    // Selects one of this window's controls alone, with the handles, and shows it in the grid,
    // leaving the focus where it is: the code view selects through here while its caret stays.
    void selectKeepingFocus(DrawnControl *control);
    // The primary selected control (with the handles), or nullptr.
    QPointer<DrawnControl> selectedControl() const { return m_selection->primary(); }
    // The Tag of the control last made the primary, kept after it is gone.
    QString selectedTag() const { return tagText(m_selection->primaryRef()); }
    // The selected controls, the primary one first.
    QList<DrawnControl *> selection() const { return m_selection->controls(); }
    std::vector<ObjectRef> selectedRefs() const;
    // Ctrl+click and Shift+click: adds a control to the selection or takes it out.
    void toggleSelected(DrawnControl *control) { m_selection->toggle(control); }
    // Selects `controls`, `primary` among them getting the handles and the grid.
    void setSelection(const QList<DrawnControl *> &controls, DrawnControl *primary)
    {
        m_selection->set(controls, primary);
    }
    void selectAll();
    void clearSelection() { m_selection->clear(); }

    WindowState designState() const;
    // The usable client area (what a control is kept within).
    QSize usableArea() const;

    // ---- commands the menus and keys start ---------------------------------------------------
    // Moves or sizes the selection as one command named `text`.
    void arrangeSelection(ArrangeKind kind, const QString &text)
    {
        m_edits->arrange(selection(), kind, text, usableArea());
    }
    void bringSelectionToFront(bool front) { m_edits->bringToFront(selection(), front); }
    // Pastes `controls` as one command at `pointer` (the surface's pixels) or a grid step on
    // from where they were, wholly inside the window; they become the selection.
    std::vector<ObjectRef> pasteControls(std::vector<NewControl> controls,
                                         const std::optional<QPoint> &pointer);
    void nudgeSelection(NudgeKey key, int step, bool resize)
    {
        m_edits->nudge(selection(), key, step, resize, usableArea());
    }
    // The design surface's keys: arrows, Delete, Escape, Ctrl+A. True when the key was used.
    bool designKey(QKeyEvent *event);
    // Escape on a drag under way (the sizer's, a rubber band, a creation band): it ends without
    // changing anything. False when none was.
    bool cancelDrag();
    // The caption being typed over a control, if any: a command of the main window applies it
    // first (false when it was refused: the command must not run).
    bool isEditingCaption() const;
    bool applyCaptionEdit();
    // Marks the window as saved: its title loses the "*".
    void markSaved();

    // The close question. Yes saves (true only when the save really happened), No gives true,
    // Cancel gives false. The main window asks every design window before it closes.
    bool confirmClose();
    // Closes from the program's own code: no question, the tree node stays.
    void closeWithoutAsking();

    // The living element of a control array ("cmdBtn" 3), or nullptr.
    DrawnControl *controlAt(ControlType type, int elementIndex) const;
    // The placed controls in creation order, parallel to model().controls.
    std::vector<QPointer<DrawnControl>> controls() const;
    // The drawn control of one of this window's controls, or nullptr.
    DrawnControl *controlOf(const ObjectRef &ref) const { return m_widgets.value(ref); }

    // The creation band as last drawn (design pixels).
    const Rect &createRect() const { return m_gestures->band(); }
    // The element index the next placement of `type` takes: one past the counter, raised past
    // any element or Id still in use in this window.
    int nextElementIndex(ControlType type) const { return m_document->nextElementIndex(type); }

    // Placing many controls in one go (a file read, a paste): the document keeps its controls'
    // Ids in a table meanwhile, so finding a free element index reads no record; the controls
    // go into layers shown once at the end, the object list takes their entries at once, and
    // the handles go to the last control placed once, not to each in turn.
    class PlacingMany
    {
    public:
        explicit PlacingMany(frmChild &window)
            : m_placing(window.document())
        {}

    private:
        WindowDocument::PlacingMany m_placing;
    };

signals:
    void selectionChanged();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class SurfaceGestures;

    void load();
    void moveOffTheEdges();
    // The strip's room at the surface's width; the window keeps its design size and grows
    // or shrinks by the change, unless the user's resize is under way.
    // Gives the strips above the surface the room they need; the window grows or shrinks by it,
    // keeping the design's size when `keepDesignSize`.
    void fitStrips(bool keepDesignSize);
    // Resizes the window to the design's outer size `outer`, the strip's room added.
    void resizeDesign(QSize outer);
    // A tool from the toolbox dropped on the surface: a control of its kind's usual size, its
    // top-left corner at the drop (snapped as a band is), kept inside the window.
    void dropTool(QDropEvent *event);
    // The topmost control at `p` on the surface, by its rectangle or, for one of no width or
    // no height, by its mark.
    DrawnControl *controlUnder(QPoint p) const;
    void controlPressed(DrawnControl *control, Qt::MouseButton button,
                        Qt::KeyboardModifiers modifiers);
    void controlFocused(DrawnControl *control);
    // A double-click on a control: a caption the file keeps is edited in place, any other
    // kind's Caption row in the grid takes the focus.
    void controlDoubleClicked(DrawnControl *control, Qt::MouseButton button);
    // The document's announcements.
    void controlsInserted(const std::vector<ObjectRef> &refs, bool made);
    void controlsRemoved(const std::vector<ObjectRef> &refs);
    void controlsChanged(const std::vector<ObjectRef> &refs);
    void controlsReordered();
    void windowStateChanged();
    void placingManyStarted();
    void placingManyFinished();
    void showTitle();
    QString controlId(const ObjectRef &ref) const;

    DesignHost m_host;
    QWidget *m_surface = nullptr;
    QWidget *m_controlsHost = nullptr;       // under the handles and outlines: holds the layers
    std::unique_ptr<ControlLayers> m_layers; // the layers the controls sit in
    WindowDocument *m_document = nullptr;
    QHash<ObjectRef, QPointer<DrawnControl>> m_widgets; // the drawn controls
    std::size_t m_placedBefore = 0;                     // controls when placing began
    ControlInputGuard *m_guard = nullptr;
    std::unique_ptr<DesignSelection> m_selection;
    std::unique_ptr<SurfaceGestures> m_gestures;
    std::unique_ptr<SelectionEdits> m_edits;
    CaptionEditor *m_captionEditor = nullptr; // made at the first double-click
    KeptBar *m_keptBar = nullptr;             // made when there is something to say
    DiskBar *m_diskBar = nullptr;             // likewise
    QWidget *m_column = nullptr;              // the strip above the surface, in a column
    int m_barRoom = 0;                        // the strips' height within the window's
    QString m_caption;
    QSize m_normalSize;
    bool m_applyingEdit = false; // an edit is being applied: resizes are not new commands
    bool m_settingTitle = false;
    int m_framePresses = 0; // presses on the frame: one resize drag is one command
    bool m_armed = false;
    bool m_placedOnce = false;
    bool m_closingWithoutAsking = false;
};

} // namespace panecraft
