// The Edit and Format menus: undo and redo over one undo stack per design window (the group
// follows the active window), the clipboard, arranging the selection, and the grid's row edits
// turned into commands on the window that holds the edited object.
#pragma once

#include "properties/property_grid.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

class QMdiArea;
class QMimeData;
class QToolBar;
class QUndoGroup;

namespace panecraft {

struct AppContext;
class MenuCommands;
class Prompter;
class WindowDocuments;
class frmChild;

// The clipboard's own kind of data: the same Controls fragment as the text.
inline constexpr const char *kControlsMimeType = "application/x-panecraft-controls+xml";

class EditCommands : public QObject
{
    Q_OBJECT
public:
    // Connects the Edit and Format entries of `menus` by name and builds the format toolbar
    // `tbFormat` from the same entries.
    EditCommands(AppContext &context, Prompter &prompter, MenuCommands &menus,
                 WindowDocuments &documents, QMdiArea &mdiArea, QToolBar &tbFormat,
                 QObject *parent = nullptr);
    ~EditCommands() override;

    // A new design window: its stack joins the group.
    void addWindow(frmChild *window);
    QUndoGroup &undoGroup() const { return *m_group; }

    // The clipboard commands on the active design window. Copy puts nothing on the clipboard,
    // and Cut deletes nothing, when a chosen control holds a text no interface file can hold;
    // a message says which. Copy returns whether the clipboard took the controls.
    bool copy();
    void cut();
    // Pastes at `pointer` (the surface's pixels) when given, else one grid step down and right
    // of where the controls were. Returns the number of controls placed.
    int paste(const std::optional<QPoint> &pointer);
    // Pastes at the pointer's place (global pixels) when it lies on the active window's
    // surface, else as without one; paste() takes the pointer where it is now.
    int pasteAt(QPoint globalPos);
    int paste();

    // A row edit of the grid, carried out as a command; the refusal message otherwise.
    std::optional<QString> editProperty(const PropertyEdit &edit);
    // A record the grid made for a control of the design window `window`, pushed as one command
    // onto that window's document; nothing when no open design window holds the control.
    void storeControlRecord(const ObjectRef &window, const ObjectRef &object,
                            const ControlRecord &after, const QString &what);

private:
    void followActiveWindow();
    void connectEditMenu(MenuCommands &menus);
    void connectFormatMenu(MenuCommands &menus, QToolBar &tbFormat);
    std::optional<QString> editWindowRow(frmChild &window, const PropertyEdit &edit);
    std::optional<QString> editControlRow(frmChild &window, const PropertyEdit &edit);

    // Shows a refusal of a clipboard command.
    void refuse(const QString &text);

    AppContext &m_context;
    Prompter &m_prompter;
    WindowDocuments &m_documents;
    QMdiArea &m_mdiArea;
    QUndoGroup *m_group = nullptr;
};

} // namespace panecraft
