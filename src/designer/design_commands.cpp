// Undo commands over the design window's edit functions.
#include "designer/design_commands.h"

#include <algorithm>

namespace panecraft {

ControlEditCommand::ControlEditCommand(frmChild &window, const QString &text,
                                       std::vector<ControlChange> changes, MergeKey mergeKey)
    : QUndoCommand(text)
    , m_window(window)
    , m_changes(std::move(changes))
    , m_mergeKey(mergeKey)
{}

// Brackets the writes between a call that takes the record count and a closing call; undo and redo
// differ only in which record of each change is written.
void ControlEditCommand::apply(bool after)
{
    m_window.aboutToApplyRecords(m_changes.size());
    for (const ControlChange &change : m_changes)
        m_window.applyControlRecord(change.tag, after ? change.after : change.before);
    m_window.controlRecordsApplied();
}

void ControlEditCommand::redo()
{
    apply(true);
}

void ControlEditCommand::undo()
{
    apply(false);
}

int ControlEditCommand::id() const
{
    // QUndoStack tries to merge only consecutive commands with equal ids other than -1, so a key
    // that does not merge keeps every push a separate step.
    return m_mergeKey.merges() ? int(CommandKind::ControlEdit) : -1;
}

bool ControlEditCommand::mergeWith(const QUndoCommand *other)
{
    // The stack calls this only when the ids match, and among these commands only
    // ControlEditCommand returns CommandKind::ControlEdit, so the cast holds.
    const auto *next = static_cast<const ControlEditCommand *>(other);
    if (&next->m_window != &m_window || next->m_mergeKey != m_mergeKey ||
        next->m_changes.size() != m_changes.size())
        return false;
    // Tags must match index by index: changes to [A, B] then [A, B] merge, but [A, B] then [B, A]
    // do not, even with the same key.
    for (std::size_t i = 0; i < m_changes.size(); ++i) {
        if (next->m_changes[i].tag != m_changes[i].tag)
            return false;
    }
    // The first command keeps its before records and takes the later after records, so a Left
    // moved 10, 12, 14 by arrow keys undoes straight to 10.
    for (std::size_t i = 0; i < m_changes.size(); ++i)
        m_changes[i].after = next->m_changes[i].after;
    return true;
}

WindowEditCommand::WindowEditCommand(frmChild &window, const QString &text, WindowState before,
                                     WindowState after, MergeKey mergeKey)
    : QUndoCommand(text)
    , m_window(window)
    , m_before(std::move(before))
    , m_after(std::move(after))
    , m_mergeKey(mergeKey)
{}

void WindowEditCommand::redo()
{
    m_window.applyWindowState(m_after);
}

void WindowEditCommand::undo()
{
    m_window.applyWindowState(m_before);
}

int WindowEditCommand::id() const
{
    return m_mergeKey.merges() ? int(CommandKind::WindowEdit) : -1;
}

bool WindowEditCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const WindowEditCommand *>(other);
    if (&next->m_window != &m_window || next->m_mergeKey != m_mergeKey)
        return false;
    // Only the final state is taken; m_before still holds the state from before the first merged
    // edit.
    m_after = next->m_after;
    return true;
}

PresenceCommand::PresenceCommand(frmChild &window, const QString &text, const QStringList &tags,
                                 Direction direction)
    : QUndoCommand(text)
    , m_window(window)
    , m_tags(tags)
    , m_direction(direction)
{}

void PresenceCommand::take()
{
    // Later controls first, so each one's position is still its place in the original order.
    std::vector<std::pair<std::size_t, QString>> order;
    const QStringList all = m_window.controlTags();
    for (const QString &tag : m_tags) {
        const qsizetype at = all.indexOf(tag);
        if (at >= 0)
            order.emplace_back(std::size_t(at), tag);
    }
    std::sort(order.begin(), order.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });
    m_removed.clear();
    // Controls the window does not return are left out, so restore brings back only what was
    // really taken.
    for (const auto &[position, tag] : order) {
        if (std::optional<RemovedControl> removed = m_window.takeControl(tag))
            m_removed.push_back(*removed);
    }
}

void PresenceCommand::restore()
{
    // Back in ascending positions: each one lands where it was.
    for (auto it = m_removed.rbegin(); it != m_removed.rend(); ++it)
        m_window.restoreControl(*it);
    m_removed.clear();
}

void PresenceCommand::redo()
{
    // QUndoStack::push calls redo at once; for added controls that first call finds them already
    // standing and does nothing, while a removal takes them on every redo, the first included.
    const bool first = std::exchange(m_firstRedo, false);
    if (m_direction == Direction::Added) {
        if (!first)
            restore();
    } else {
        take();
    }
}

void PresenceCommand::undo()
{
    if (m_direction == Direction::Added)
        take();
    else
        restore();
}

OrderCommand::OrderCommand(frmChild &window, const QString &text, QStringList before,
                           QStringList after)
    : QUndoCommand(text)
    , m_window(window)
    , m_before(std::move(before))
    , m_after(std::move(after))
{}

void OrderCommand::redo()
{
    m_window.applyControlOrder(m_after);
}

void OrderCommand::undo()
{
    m_window.applyControlOrder(m_before);
}

} // namespace panecraft
