// The undo commands of a design window. A command keeps the window it changes (the window owns
// the stack, so it outlives its commands) and names controls by Tag; redo and undo call the
// window's edit functions. Commands are pushed after the gesture has shown its result, so redo
// sets what is already there the first time and is free of side effects beyond that.
#pragma once

#include "designer/design_window.h"
#include "model/merge_key.h"
#include "model/records.h"

#include <QString>
#include <QStringList>
#include <QUndoCommand>

#include <vector>

namespace panecraft {

class frmChild;

enum class CommandKind { ControlEdit = 1, WindowEdit, Presence, Order };

struct ControlChange
{
    QString tag;
    ControlRecord before;
    ControlRecord after;
};

// Changes of control records: moves, resizes, arranging, nudges and property rows. Commands
// with the same merging key, pushed one after the other on one window and touching the
// same controls, become one (typing into a row, a run of arrow keys).
class ControlEditCommand : public QUndoCommand
{
public:
    ControlEditCommand(frmChild &window, const QString &text, std::vector<ControlChange> changes,
                       MergeKey mergeKey = {});
    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;
    const std::vector<ControlChange> &changes() const { return m_changes; }

private:
    void apply(bool after);

    frmChild &m_window;
    std::vector<ControlChange> m_changes;
    MergeKey m_mergeKey;
};

// Changes of the window itself: its Id, caption and size.
class WindowEditCommand : public QUndoCommand
{
public:
    WindowEditCommand(frmChild &window, const QString &text, WindowState before, WindowState after,
                      MergeKey mergeKey = {});
    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    frmChild &m_window;
    WindowState m_before;
    WindowState m_after;
    MergeKey m_mergeKey;
};

// Controls coming onto the window (placed, pasted) or going from it (deleted). Placing commands
// are pushed once the controls stand; undo takes them off and redo brings the same controls
// back, with their Tags, records, Ids and places in the creation order.
class PresenceCommand : public QUndoCommand
{
public:
    enum class Direction { Added, Removed };
    PresenceCommand(frmChild &window, const QString &text, const QStringList &tags,
                    Direction direction);
    void redo() override;
    void undo() override;
    int id() const override { return int(CommandKind::Presence); }

private:
    void take();
    void restore();

    frmChild &m_window;
    QStringList m_tags;
    Direction m_direction;
    std::vector<RemovedControl> m_removed;
    bool m_firstRedo = true;
};

// A new creation order (Bring to Front, Send to Back).
class OrderCommand : public QUndoCommand
{
public:
    OrderCommand(frmChild &window, const QString &text, QStringList before, QStringList after);
    void redo() override;
    void undo() override;
    int id() const override { return int(CommandKind::Order); }

private:
    frmChild &m_window;
    QStringList m_before;
    QStringList m_after;
};

} // namespace panecraft
