// The reload command: the three edits of a reload (the old controls go, the window's record
// changes, the file's controls come) redone in that order and undone in the opposite one.
#include "document/reload_command.h"

namespace panecraft {

ReloadCommand::ReloadCommand(WindowDocument &document, const QString &text, WindowState after,
                             std::vector<NewControl> made)
    : QUndoCommand(text)
    , m_document(document)
    , m_after(std::move(after))
    , m_placing(document, text, std::move(made))
{}

void ReloadCommand::redo()
{
    // What is replaced is the window as it stands when the reload is done, not when the
    // command was made.
    if (!m_removing) {
        const WindowRecord *record = m_document.windowRecord();
        const WindowState before{record ? *record : m_after.record, m_document.outerSize()};
        m_window = std::make_unique<WindowEditCommand>(m_document, text(), before, m_after);
        m_removing =
            std::make_unique<PresenceCommand>(m_document, text(), m_document.controlRefs());
    }
    m_removing->redo();
    m_window->redo();
    m_placing.redo();
}

void ReloadCommand::undo()
{
    m_placing.undo();
    m_window->undo();
    m_removing->undo();
}

const std::vector<ObjectRef> &ReloadCommand::placed() const
{
    return m_placing.refs();
}

} // namespace panecraft
