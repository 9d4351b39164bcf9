// The undo commands of a window's document. A command keeps the document it changes (the
// document owns the stack, so it outlives its commands) and names controls by ObjectRef; redo
// and undo call the document's edit functions, and the document announces what changed.
#pragma once

#include "document/window_document.h"
#include "model/object_ref.h"
#include "model/records.h"

#include "model/merge_key.h"

#include <QString>
#include <QUndoCommand>

#include <vector>

namespace panecraft {

enum class CommandKind { ControlEdit = 1, WindowEdit, Presence, Order, WindowText };

struct ControlChange
{
    ObjectRef ref;
    ControlRecord before;
    ControlRecord after;
};

// Changes of control records: moves, resizes, arranging, nudges and property rows. Commands
// with the same non-empty merge key, pushed one after the other on one document and touching
// the same controls, become one (typing into a row, a run of arrow keys).
class ControlEditCommand : public QUndoCommand
{
public:
    ControlEditCommand(WindowDocument &document, const QString &text,
                       std::vector<ControlChange> changes, MergeKey mergeKey = {});
    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;
    const std::vector<ControlChange> &changes() const { return m_changes; }

private:
    void apply(bool after);

    WindowDocument &m_document;
    std::vector<ControlChange> m_changes;
    MergeKey m_mergeKey;
};

// Changes of the window itself: its Id, caption and size.
class WindowEditCommand : public QUndoCommand
{
public:
    WindowEditCommand(WindowDocument &document, const QString &text, WindowState before,
                      WindowState after, MergeKey mergeKey = {});
    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    WindowDocument &m_document;
    WindowState m_before;
    WindowState m_after;
    MergeKey m_mergeKey;
};

// Controls coming onto the window (placed, pasted) or going from it (deleted). A placing makes
// its controls in its first redo; its undo takes them off and a later redo brings the same
// controls back, with their Tags, records, Ids and places in the creation order.
class PresenceCommand : public QUndoCommand
{
public:
    // Placing: the text is `verb` and the Ids of the controls made.
    PresenceCommand(WindowDocument &document, const QString &verb, std::vector<NewControl> made);
    // Deleting.
    PresenceCommand(WindowDocument &document, const QString &text, std::vector<ObjectRef> gone);
    void redo() override;
    void undo() override;
    int id() const override { return int(CommandKind::Presence); }
    // The controls the command places or removes.
    const std::vector<ObjectRef> &refs() const { return m_refs; }

private:
    void take();
    void restore();

    WindowDocument &m_document;
    QString m_verb;
    std::vector<NewControl> m_toMake; // until the first redo of a placing
    std::vector<ObjectRef> m_refs;
    bool m_adds;
    std::vector<RemovedControl> m_removed;
};

// A new creation order (Bring to Front, Send to Back).
class OrderCommand : public QUndoCommand
{
public:
    OrderCommand(WindowDocument &document, const QString &text, std::vector<ObjectRef> before,
                 std::vector<ObjectRef> after);
    void redo() override;
    void undo() override;
    int id() const override { return int(CommandKind::Order); }

private:
    WindowDocument &m_document;
    std::vector<ObjectRef> m_before;
    std::vector<ObjectRef> m_after;
};

} // namespace panecraft
