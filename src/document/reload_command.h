// Reloading a window from its file as one step the user can undo: the window's controls and
// its record (size and kept content) are replaced by what the file holds now.
#pragma once

#include "document/document_commands.h"
#include "document/window_document.h"

#include <QString>
#include <QUndoCommand>

#include <memory>
#include <vector>

namespace panecraft {

class ReloadCommand : public QUndoCommand
{
public:
    // `after` is the window as the file gives it; `made` its controls, in the file's order.
    // The window's controls at the first redo go, and `made` take their place.
    ReloadCommand(WindowDocument &document, const QString &text, WindowState after,
                  std::vector<NewControl> made);
    void redo() override;
    void undo() override;
    // The controls the reload placed.
    const std::vector<ObjectRef> &placed() const;

private:
    WindowDocument &m_document;
    WindowState m_after;
    std::unique_ptr<WindowEditCommand> m_window; // made at the first redo, from the window then
    std::unique_ptr<PresenceCommand> m_removing;
    PresenceCommand m_placing;
};

} // namespace panecraft
