// Undo commands over the document's edit functions.
#include "document/document_commands.h"

#include "model/control_ids.h"

#include <QStringList>

#include <optional>

namespace panecraft {

ControlEditCommand::ControlEditCommand(WindowDocument &document, const QString &text,
                                       std::vector<ControlChange> changes, MergeKey mergeKey)
    : QUndoCommand(text)
    , m_document(document)
    , m_changes(std::move(changes))
    , m_mergeKey(std::move(mergeKey))
{}

// Each change is paired with its before or after record, and the whole set goes to
// setControlRecords in one call. The document then sends a single changed signal for the set, and
// it skips any ref it no longer holds.
void ControlEditCommand::apply(bool after)
{
    std::vector<std::pair<ObjectRef, ControlRecord>> records;
    records.reserve(m_changes.size());
    for (const ControlChange &change : m_changes)
        records.emplace_back(change.ref, after ? change.after : change.before);
    m_document.setControlRecords(records);
}

void ControlEditCommand::redo()
{
    apply(true);
}

void ControlEditCommand::undo()
{
    apply(false);
}

// An id of -1 tells QUndoStack never to merge the command. Only a command with a merging key shows
// the ControlEdit id, so only those can be joined.
int ControlEditCommand::id() const
{
    return !m_mergeKey.merges() ? -1 : int(CommandKind::ControlEdit);
}

bool ControlEditCommand::mergeWith(const QUndoCommand *other)
{
    // The stack calls mergeWith only with a command whose id equals this one's, and this class is
    // what gives the ControlEdit id here; the cast rests on that.
    const auto *next = static_cast<const ControlEditCommand *>(other);
    if (&next->m_document != &m_document || next->m_mergeKey != m_mergeKey ||
        next->m_changes.size() != m_changes.size())
        return false;
    // Refs are compared place by place, so the same controls listed in another order do not merge.
    for (std::size_t i = 0; i < m_changes.size(); ++i) {
        if (next->m_changes[i].ref != m_changes[i].ref)
            return false;
    }
    // The first command keeps its own before and takes the newer after. For example, a nudge of 2
    // followed by one of 3 becomes a single step from the start to the place 5 away.
    bool changesNothing = true;
    for (std::size_t i = 0; i < m_changes.size(); ++i) {
        m_changes[i].after = next->m_changes[i].after;
        changesNothing = changesNothing && m_changes[i].after == m_changes[i].before;
    }
    // Typing that ends where it began (a caption typed and taken back by Escape) leaves no
    // step behind: the stack drops a command that changes nothing.
    setObsolete(changesNothing);
    return true;
}

WindowEditCommand::WindowEditCommand(WindowDocument &document, const QString &text,
                                     WindowState before, WindowState after, MergeKey mergeKey)
    : QUndoCommand(text)
    , m_document(document)
    , m_before(std::move(before))
    , m_after(std::move(after))
    , m_mergeKey(std::move(mergeKey))
{}

void WindowEditCommand::redo()
{
    m_document.setWindowState(m_after);
}

void WindowEditCommand::undo()
{
    m_document.setWindowState(m_before);
}

int WindowEditCommand::id() const
{
    return !m_mergeKey.merges() ? -1 : int(CommandKind::WindowEdit);
}

// The same joining as for controls: the first before is kept and the latest after is taken. The
// step is dropped when both the record and the outer size are back where they began.
bool WindowEditCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const WindowEditCommand *>(other);
    if (&next->m_document != &m_document || next->m_mergeKey != m_mergeKey)
        return false;
    m_after = next->m_after;
    setObsolete(m_after.record == m_before.record && m_after.outer == m_before.outer);
    return true;
}

// A placing holds its specs in m_toMake until the first redo; m_refs stays empty until then.
PresenceCommand::PresenceCommand(WindowDocument &document, const QString &verb,
                                 std::vector<NewControl> made)
    : QUndoCommand(verb)
    , m_document(document)
    , m_verb(verb)
    , m_toMake(std::move(made))
    , m_adds(true)
{}

PresenceCommand::PresenceCommand(WindowDocument &document, const QString &text,
                                 std::vector<ObjectRef> gone)
    : QUndoCommand(text)
    , m_document(document)
    , m_refs(std::move(gone))
    , m_adds(false)
{}

void PresenceCommand::take()
{
    m_removed = m_document.takeControls(m_refs);
}

void PresenceCommand::restore()
{
    m_document.restoreControls(m_removed);
    m_removed.clear();
}

// A deleting takes its controls on every redo. After the first redo, a placing has an empty
// m_toMake, so its later redos restore what its undo took.
void PresenceCommand::redo()
{
    if (!m_adds) {
        take();
        return;
    }
    if (m_toMake.empty()) {
        restore();
        return;
    }
    // The placing itself: the controls are made here, once.
    std::optional<WindowDocument::PlacingMany> placing;
    // With more than one control, PlacingMany counts the window's Ids once, so each new Id is
    // checked against that count instead of by scanning every control.
    if (m_toMake.size() > 1)
        placing.emplace(m_document);
    // Exchanging empties m_toMake, so the controls are made only once and any later redo takes the
    // restore path.
    m_refs = m_document.createControls(std::exchange(m_toMake, {}));
    // A placing that made nothing leaves nothing to undo: the stack drops it.
    if (m_refs.empty())
        setObsolete(true);
    QStringList ids;
    for (const ObjectRef &ref : m_refs) {
        if (const ControlRecord *record = m_document.controlRecord(ref))
            ids << record->sId;
    }
    // The text becomes the verb followed by the Ids the new controls actually carry, which may
    // differ from the specs if chooseId renamed them.
    setText(m_verb + u' ' + describeControls(ids));
}

void PresenceCommand::undo()
{
    if (m_adds)
        take();
    else
        restore();
}

OrderCommand::OrderCommand(WindowDocument &document, const QString &text,
                           std::vector<ObjectRef> before, std::vector<ObjectRef> after)
    : QUndoCommand(text)
    , m_document(document)
    , m_before(std::move(before))
    , m_after(std::move(after))
{}

// setOrder ignores an order that is not exactly the document's current controls, so a stale list
// leaves the order as it is.
void OrderCommand::redo()
{
    m_document.setOrder(m_after);
}

void OrderCommand::undo()
{
    m_document.setOrder(m_before);
}

} // namespace panecraft
