// WindowDocument: one design window's content below its widgets. It holds which control records
// belong to the window and in which order (the WindowModel the writer reads), the window's own
// record reference, the indexes that find a control fast, and the undo stack. The records, the
// per-type counters and the record numbers stay application-wide in AppState: a document asks
// it for them, so a second window's first button still follows the buttons placed elsewhere.
//
// Every change goes through the edit functions below, and each announces what it changed; the
// design surface, the grid and the object list follow the announcements. Commands (see
// document_commands.h) call the edit functions in their redo and undo.
#pragma once

#include "model/app_state.h"
#include "model/object_ref.h"
#include "model/records.h"
#include "model/window_model.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QUndoStack;

namespace panecraft {

// What a window is, as its undo commands restore it: its record and its outer size.
struct WindowState
{
    WindowRecord record;
    QSize outer;
};

// A control taken off a window, as an undo command keeps it to bring it back: its place in the
// creation order and its element (the record stays in ControlProperties).
struct RemovedControl
{
    PlacedControl placed;
    std::size_t position = 0;
};

// The Id a new control carries, and the type's counter after it.
struct ChosenId
{
    QString id;
    int counter = 0;
};

// A control to be made: its type, bounds and caption, and what its file's element held.
struct NewControl
{
    ControlType type = ControlType::Button;
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    QString caption;
    // The object list's name for it; empty: its Id.
    QString listName;
    // From the element index the control takes: the Id it carries and the counter after it.
    // Unset: the type's own Id and the index as the counter.
    std::function<ChosenId(int elementIndex)> chooseId;
    bool keepsCaption = false;
    std::optional<FontElement> fileFont;
    KeptContent kept;
    int readPlace = -1; // its place among its window file's controls; -1 from elsewhere
    QString typeName;   // a placeholder's type as read (ControlRecord::sTypeName)
};

// The file a window belongs to, once it was read from it or saved into it: the window's place
// among that file's Window elements (0 for the first) and the Id it carries there, and a hash
// of the file's bytes as they were when last read or written, so that a save can tell that
// another program changed the file since.
struct FileOrigin
{
    QString path;
    int place = 0;
    QString id;
    QByteArray bytesHash;

    friend bool operator==(const FileOrigin &, const FileOrigin &) = default;
};

class WindowDocument : public QObject
{
    Q_OBJECT
public:
    explicit WindowDocument(AppState &state, QObject *parent = nullptr);
    ~WindowDocument() override;

    AppState &state() const { return m_state; }
    // What the writer reads: the placed controls in creation order.
    const WindowModel &model() const { return m_model; }
    QUndoStack *undoStack() const { return m_undoStack; }

    // The window's record; 0 until the window is given one.
    ObjectRef windowRef() const { return ObjectRef::window(m_model.recordIndex); }
    // Binds the window to its record; listeners hear it as a change of the window, since what
    // it shows of the window (its Id, its size) comes from the record from now on.
    void setWindowRecord(int recordIndex)
    {
        m_model.recordIndex = recordIndex;
        emit windowChanged();
    }
    WindowRecord *windowRecord() const;

    // The file the window belongs to; none for a window made here and never saved.
    const std::optional<FileOrigin> &fileOrigin() const { return m_fileOrigin; }
    void setFileOrigin(std::optional<FileOrigin> origin) { m_fileOrigin = std::move(origin); }

    // ---- reading ------------------------------------------------------------------------------
    bool contains(const ObjectRef &ref) const { return m_positions.contains(ref); }
    std::optional<std::size_t> positionOf(const ObjectRef &ref) const;
    static ObjectRef refOf(const PlacedControl &placed)
    {
        return ObjectRef::control(placed.type, placed.recordIndex);
    }
    // The controls in creation order.
    std::vector<ObjectRef> controlRefs() const;
    const ControlRecord *controlRecord(const ObjectRef &ref) const;
    // The control that is element `elementIndex` of its type's array, if it is here.
    std::optional<ObjectRef> controlAt(ControlType type, int elementIndex) const;
    // The Ids of the window's controls, all or all but `except`'s.
    QSet<QString> controlIds(const ObjectRef &except = {}) const;
    // The element index the next placement of `type` takes: one past the counter, raised past
    // any element or Id still in use in this window.
    int nextElementIndex(ControlType type) const;
    // The object list's name of a control: the name it was placed under while it is announced
    // as placed, its Id otherwise.
    QString listName(const ObjectRef &ref) const;

    // ---- edit functions: each changes this window and announces it ------------------------------
    // Makes new controls at the end of the creation order: a record each, with the type's next
    // element index and Id. Types without a counter are left out.
    std::vector<ObjectRef> createControls(const std::vector<NewControl> &controls);
    // Takes controls off the window, later ones first so each keeps its place; the removed are
    // returned in descending positions.
    std::vector<RemovedControl> takeControls(const std::vector<ObjectRef> &refs);
    // Puts taken controls back where they were (the list as takeControls returned it).
    std::vector<ObjectRef> restoreControls(const std::vector<RemovedControl> &removed);
    // Stores records of this window's controls.
    void setControlRecords(const std::vector<std::pair<ObjectRef, ControlRecord>> &records);
    // Stores the window's record (its tree node stays) and outer size.
    void setWindowState(const WindowState &state);
    // The window's size as the design window last reported it.
    QSize outerSize() const { return m_outer; }
    void noteOuterSize(QSize outer) { m_outer = outer; }
    // Puts the controls in this creation order; a list of other controls changes nothing.
    void setOrder(const std::vector<ObjectRef> &order);

    // Placing many controls in one go (a file read, a paste): the Ids are kept in a table
    // meanwhile, so finding a free element index reads no record; listeners hear
    // placingManyStarted and placingManyFinished round the announcements.
    class PlacingMany
    {
    public:
        explicit PlacingMany(WindowDocument &document);
        ~PlacingMany();
        PlacingMany(const PlacingMany &) = delete;
        PlacingMany &operator=(const PlacingMany &) = delete;

    private:
        WindowDocument &m_document;
        bool m_engaged = false;
    };
    bool isPlacingMany() const { return m_placingIds.has_value(); }

signals:
    // Controls came onto the window: `made` when placed now, else brought back by an undo or
    // a redo.
    void inserted(const std::vector<panecraft::ObjectRef> &refs, bool made);
    void removed(const std::vector<panecraft::ObjectRef> &refs);
    void changed(const std::vector<panecraft::ObjectRef> &refs);
    // A control's Id changed: the object list shows the new one.
    void renamed(const panecraft::ObjectRef &ref, const QString &id);
    void reordered();
    void windowChanged();
    void placingManyStarted();
    void placingManyFinished();

private:
    void insertAt(const PlacedControl &placed, std::size_t at);
    void reindexFrom(std::size_t from);
    void noteIdChange(const QString &before, const QString &after);

    AppState &m_state;
    WindowModel m_model;
    QSize m_outer;
    QHash<ObjectRef, std::size_t> m_positions;       // the living controls and their place
    QSet<quint64> m_liveElements;                    // (type, element index) of the living controls
    std::optional<QHash<QString, int>> m_placingIds; // while placing many: Id -> controls
    QHash<ObjectRef, QString> m_listNames;           // while announcing a placing
    QUndoStack *m_undoStack = nullptr;
    std::optional<FileOrigin> m_fileOrigin;
};

} // namespace panecraft
