// Undo and redo, the clipboard, the Format menu and the grid's row edits as commands.
#include "shell/edit_commands.h"

#include "base/app_context.h"
#include "base/prompter.h"
#include "designer/design_window.h"
#include "designer/drawn_controls.h"
#include "document/document_commands.h"
#include "file_commands/file_commands.h"
#include "interface_file/reader.h"
#include "interface_file/storable_text.h"
#include "interface_file/writer.h"
#include "model/control_ids.h"
#include "model/dialog_units.h"
#include "model/xml_text.h"
#include "properties/edit_rules.h"
#include "properties/property_edits.h"
#include "properties/schemas.h"
#include "shell/artwork.h"
#include "shell/menu_commands.h"
#include "shell/window_documents.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMimeData>
#include <QToolBar>
#include <QUndoGroup>
#include <QUndoStack>

#include <algorithm>

namespace panecraft {

namespace {

// None arranges by the row's kind; Front and Back reorder the selection, and their kind is never
// read.
enum class Order { None, Front, Back };

// The Format menu: entry, toolbar icon, what it does and the name of its command.
struct FormatRow
{
    const char *entry;
    const char *icon;
    ArrangeKind kind;
    Order order;
    const char *commandText;
};

// The table's order is the format toolbar's order; an entry whose name the menus lack is skipped,
// along with its button.
constexpr FormatRow kFormatRows[] = {
    {"mnuformatalignleft", "fmt_alignleft", ArrangeKind::AlignLefts, Order::None, "Align Left"},
    {"mnuformatalignright", "fmt_alignright", ArrangeKind::AlignRights, Order::None, "Align Right"},
    {"mnuformataligntop", "fmt_aligntop", ArrangeKind::AlignTops, Order::None, "Align Top"},
    {"mnuformatalignbottom", "fmt_alignbottom", ArrangeKind::AlignBottoms, Order::None,
     "Align Bottom"},
    {"mnuformataligncentres", "fmt_aligncentres", ArrangeKind::AlignCentres, Order::None,
     "Align Centres"},
    {"mnuformatalignmiddles", "fmt_alignmiddles", ArrangeKind::AlignMiddles, Order::None,
     "Align Middles"},
    {"mnuformatsamewidth", "fmt_samewidth", ArrangeKind::SameWidth, Order::None, "Make Same Width"},
    {"mnuformatsameheight", "fmt_sameheight", ArrangeKind::SameHeight, Order::None,
     "Make Same Height"},
    {"mnuformatsamesize", "fmt_samesize", ArrangeKind::SameSize, Order::None, "Make Same Size"},
    {"mnuformatspaceacross", "fmt_spaceacross", ArrangeKind::SpaceAcross, Order::None,
     "Space Evenly Across"},
    {"mnuformatspacedown", "fmt_spacedown", ArrangeKind::SpaceDown, Order::None,
     "Space Evenly Down"},
    {"mnuformatcentre", "fmt_centre", ArrangeKind::CentreInWindow, Order::None, "Centre in Window"},
    {"mnuformatfront", "fmt_front", ArrangeKind::AlignLefts, Order::Front, "Bring to Front"},
    {"mnuformatback", "fmt_back", ArrangeKind::AlignLefts, Order::Back, "Send to Back"},
};

// Where a toolbar group ends: a separator follows these entries on the format toolbar.
bool endsToolbarGroup(QStringView entry)
{
    // Each name must match an entry of kFormatRows exactly, or no separator follows it.
    return entry == u"mnuformatalignmiddles" || entry == u"mnuformatsamesize" ||
           entry == u"mnuformatspacedown" || entry == u"mnuformatcentre";
}

QAction *entry(MenuCommands &menus, const char *name)
{
    // Table names are Latin-1 literals, turned into the QString the menus are looked up by.
    return menus.action(QString::fromLatin1(name));
}

} // namespace

EditCommands::EditCommands(AppContext &context, Prompter &prompter, MenuCommands &menus,
                           WindowDocuments &documents, QMdiArea &mdiArea, QToolBar &tbFormat,
                           QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_prompter(prompter)
    , m_documents(documents)
    , m_mdiArea(mdiArea)
    , m_group(new QUndoGroup(this))
{
    // The group's active stack follows every switch of the area's active subwindow, including a
    // switch to none.
    connect(&m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { followActiveWindow(); });
    connectEditMenu(menus);
    connectFormatMenu(menus, tbFormat);
}

EditCommands::~EditCommands() = default;

void EditCommands::addWindow(frmChild *window)
{
    // The stack joins the group first, so followActiveWindow can make it active when this window
    // is already the active one.
    m_group->addStack(window->undoStack());
    followActiveWindow();
}

void EditCommands::followActiveWindow()
{
    frmChild *window = m_documents.activeDesignWindow();
    // With no active design window the group has no active stack, and its canUndo and canRedo
    // signals then disable both entries through the connections below.
    m_group->setActiveStack(window ? window->undoStack() : nullptr);
}

void EditCommands::connectEditMenu(MenuCommands &menus)
{
    QAction *undo = entry(menus, "mnueditundo");
    QAction *redo = entry(menus, "nueditredo");
    undo->setShortcuts(QKeySequence::Undo);
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The entries name the command they would undo or redo ("Undo Move Button1").
    const auto follow = [](QAction *action, const QString &verb) {
        return [action, verb](const QString &command) {
            // For a command "Move Button1" the entry reads "Undo Move Button1"; when there is
            // nothing to undo the text is empty and the entry reads just "Undo".
            action->setText(command.isEmpty() ? verb : verb + u' ' + command);
        };
    };
    connect(m_group, &QUndoGroup::undoTextChanged, undo, follow(undo, QStringLiteral("Undo")));
    connect(m_group, &QUndoGroup::redoTextChanged, redo, follow(redo, QStringLiteral("Redo")));
    connect(m_group, &QUndoGroup::canUndoChanged, undo, &QAction::setEnabled);
    connect(m_group, &QUndoGroup::canRedoChanged, redo, &QAction::setEnabled);
    // Both start disabled, since the group's can-undo and can-redo signals fire only when those
    // values change.
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(undo, &QAction::triggered, this, [this] {
        // The active stack is set again just before acting, so the undo goes to the window active
        // now even when no activation signal came.
        followActiveWindow();
        m_group->undo();
    });
    connect(redo, &QAction::triggered, this, [this] {
        followActiveWindow();
        m_group->redo();
    });

    entry(menus, "mnueditcut")->setShortcuts(QKeySequence::Cut);
    entry(menus, "mnueditcopy")->setShortcuts(QKeySequence::Copy);
    entry(menus, "mnueditpaste")->setShortcuts(QKeySequence::Paste);
    connect(entry(menus, "mnueditcut"), &QAction::triggered, this, [this] { cut(); });
    connect(entry(menus, "mnueditcopy"), &QAction::triggered, this, [this] { copy(); });
    connect(entry(menus, "mnueditpaste"), &QAction::triggered, this, [this] { paste(); });
    // The context menu's Paste pastes where the menu opened.
    connect(entry(menus, "mnucontrolpaste"), &QAction::triggered, this,
            [this, controls = &menus] { pasteAt(controls->controlMenuPosition()); });
}

void EditCommands::connectFormatMenu(MenuCommands &menus, QToolBar &tbFormat)
{
    for (const FormatRow &row : kFormatRows) {
        QAction *action = entry(menus, row.entry);
        if (!action)
            continue;
        // Each format entry gets its toolbar icon from the artwork by the row's name.
        action->setIcon(artwork(QString::fromLatin1(row.icon)));
        // The tooltip copies the menu text as it stands now; a later change of the text does not
        // reach it.
        action->setToolTip(action->text());
        tbFormat.addAction(action);
        // The toolbar's button takes the entry's object name, so it can be found by the same name
        // as the menu entry.
        tbFormat.widgetForAction(action)->setObjectName(QString::fromLatin1(row.entry));
        if (endsToolbarGroup(QString::fromLatin1(row.entry)))
            tbFormat.addSeparator();
        // The row is captured by reference into the static table, so the reference stays valid for
        // the whole run.
        connect(action, &QAction::triggered, this, [this, &row] {
            frmChild *window = m_documents.activeDesignWindow();
            if (!window)
                return;
            if (row.order == Order::None)
                window->arrangeSelection(row.kind, QString::fromLatin1(row.commandText));
            else
                window->bringSelectionToFront(row.order == Order::Front);
        });
    }
}

// ---- clipboard ---------------------------------------------------------------------------------

void EditCommands::refuse(const QString &text)
{
    // The refusal is a warning with a single OK button, shown over the main window.
    m_prompter.message(m_mdiArea.window(), QString::fromLatin1(kMessageTitle), text,
                       QMessageBox::Warning, QMessageBox::Ok);
}

bool EditCommands::copy()
{
    frmChild *window = m_documents.activeDesignWindow();
    if (!window)
        return false;
    // Only membership in the selection is tested; the loop below walks the window's controls, so
    // their order wins.
    const std::vector<ObjectRef> refs = window->selectedRefs();
    // The fragment keeps the window's creation order, whatever order they were selected in.
    WindowModel chosen;
    for (const PlacedControl &placed : window->model().controls) {
        if (std::ranges::find(refs, WindowDocument::refOf(placed)) != refs.end())
            chosen.controls.push_back(placed);
    }
    // The count is logged before the empty check, so a copy with nothing selected is logged too.
    m_context.log.writeLog(
        QStringLiteral("Function Called:  copy:  %1 control(s)").arg(chosen.controls.size()));
    if (chosen.controls.empty())
        return false;
    // A fragment Paste would refuse is not made: the clipboard keeps what it held.
    if (const std::optional<QString> problem = findUnstorableText(m_context.state, chosen)) {
        refuse(QStringLiteral("Nothing was copied: %1").arg(*problem));
        return false;
    }
    const QString text = buildControlsFragment(m_context.state, chosen);
    auto *data = new QMimeData;
    data->setText(text);
    // The plain text and the panecraft MIME type carry the same fragment, the latter as UTF-8;
    // paste prefers the MIME data.
    data->setData(QString::fromLatin1(kControlsMimeType), text.toUtf8());
    // The clipboard takes ownership of the QMimeData.
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

void EditCommands::cut()
{
    frmChild *window = m_documents.activeDesignWindow();
    // An empty selection returns before copy, so the clipboard keeps what it held.
    if (!window || window->selection().isEmpty())
        return;
    // Controls are removed only when the copy succeeded, as one undoable command named "Cut".
    if (copy())
        window->removeSelectedControls(QStringLiteral("Cut"));
}

int EditCommands::paste()
{
    // QCursor::pos is in global pixels, which is what pasteAt expects.
    return pasteAt(QCursor::pos());
}

int EditCommands::pasteAt(QPoint globalPos)
{
    frmChild *window = m_documents.activeDesignWindow();
    // With no design window this only logs and returns 0.
    if (!window)
        return paste(std::nullopt);
    const QPoint pointer = window->surface()->mapFromGlobal(globalPos);
    // A pointer outside the surface's own rectangle counts as none, so the paste falls back to the
    // offset placement.
    return paste(window->surface()->rect().contains(pointer) ? std::optional<QPoint>(pointer)
                                                             : std::nullopt);
}

int EditCommands::paste(const std::optional<QPoint> &pointer)
{
    const Log &log = m_context.log;
    frmChild *window = m_documents.activeDesignWindow();
    if (!window) {
        log.writeLog(QStringLiteral("Function Called:  paste:  no design window to paste into"));
        return 0;
    }
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    const QString mime = QString::fromLatin1(kControlsMimeType);
    // The MIME data wins over plain text; without any clipboard data the text is empty and nothing
    // is read.
    const QString text = !data                   ? QString()
                         : data->hasFormat(mime) ? QString::fromUtf8(data->data(mime))
                                                 : data->text();
    AppState &state = m_context.state;
    // Positions and sizes in the fragment are turned into pixels using the current pixels per
    // dialog unit.
    std::optional<ReadWindow> read = readControlsText(text, state.pixelsPerDlgUnit);
    // Controls the reader refuses for a character no file can hold are named, not dropped
    // without a word as text that holds no controls is.
    const std::optional<qsizetype> nonXml = read ? std::nullopt : firstNonXmlChar(text);
    // Both a bad character and the text "<Control" are needed for a message; other unreadable text
    // is only logged below.
    if (nonXml && text.contains(u"<Control")) {
        refuse(QStringLiteral("Nothing was pasted: the controls on the clipboard hold %1, a "
                              "character an interface file cannot store.")
                   .arg(nameNonXmlChar(text, *nonXml)));
        return 0;
    }
    // Reached when reading failed without a control marker, or when it succeeded but found no
    // controls.
    if (!read || read->controls.empty()) {
        log.writeLog(QStringLiteral(
            "Function Called:  paste:  nothing pasted: the clipboard holds no controls"));
        return 0;
    }

    // Ids come in under the grid's rule: one it would refuse gives way to a fresh one, as an
    // Id already in the window does.
    for (ReadControl &control : read->controls) {
        // With an empty set of taken Ids only the form of the Id is checked; clashes with the
        // window's Ids are left to readControlsToPlace.
        if (checkControlId(control.id, {}))
            control.id.clear();
    }

    // The window's current Ids are passed so that a pasted Id already in use gets a fresh one.
    std::vector<NewControl> toPlace =
        readControlsToPlace(*window, read->controls, window->document().controlIds());
    if (toPlace.empty()) {
        log.writeLog(QStringLiteral("Function Called:  paste:  nothing pasted: no control "
                                    "could be placed"));
        return 0;
    }
    // The window places them (at the pointer, kept inside it) and selects them.
    const qsizetype placed = qsizetype(window->pasteControls(std::move(toPlace), pointer).size());
    // With 5 controls read and 3 placed the log reads "3 control(s) pasted, 2 left out"; the count
    // left out includes any readControlsToPlace dropped.
    log.writeLog(QStringLiteral("Function Called:  paste:  %1 control(s) pasted, %2 left out")
                     .arg(placed)
                     .arg(int(read->controls.size()) - int(placed)));
    return int(placed);
}

// ---- row edits ---------------------------------------------------------------------------------

std::optional<QString> EditCommands::editProperty(const PropertyEdit &edit)
{
    // The edit goes to the window the grid shows; a closed window, or a control deleted from
    // it, has nothing to change, and the edit is refused rather than reported as done.
    frmChild *window = m_documents.designWindow(edit.window);
    if (!window)
        return QStringLiteral("Nothing was changed: the window is no longer open.");
    if (edit.object.isWindow())
        return edit.object == edit.window ? editWindowRow(*window, edit) : std::nullopt;
    if (!window->document().contains(edit.object)) {
        // The record comes from the application state because the document no longer holds the
        // control; without one its tag text names it.
        const ControlRecord *record = m_context.state.controlRecord(edit.object);
        return QStringLiteral("Nothing was changed: %1 is no longer in this window.")
            .arg(record ? record->sId : tagText(edit.object));
    }
    return editControlRow(*window, edit);
}

void EditCommands::storeControlRecord(const ObjectRef &window, const ObjectRef &object,
                                      const ControlRecord &after, const QString &what)
{
    frmChild *open = m_documents.designWindow(window);
    WindowDocument *document = open ? &open->document() : nullptr;
    const ControlRecord *record = document ? document->controlRecord(object) : nullptr;
    // Nothing is pushed when the window is closed, has no record of the control or no longer
    // contains it.
    if (!record || !document->contains(object))
        return;
    // An unchanged record pushes nothing, so no empty undo step is made.
    if (after != *record)
        document->undoStack()->push(new ControlEditCommand(
            *document, QStringLiteral("Change %1 of %2").arg(what, record->sId),
            {{object, *record, after}}));
}

std::optional<QString> EditCommands::editWindowRow(frmChild &window, const PropertyEdit &edit)
{
    const std::span<const WindowRow> rows = windowSchema();
    // A row outside the schema is ignored without a message.
    if (edit.row < 0 || std::size_t(edit.row) >= rows.size())
        return std::nullopt;
    const WindowRow &row = rows[std::size_t(edit.row)];
    // The state before the edit is kept whole for undo, and only the copy is changed below.
    const WindowState before = window.designState();
    WindowState after = before;
    MergeKey mergeKey;
    const float factor = m_context.state.pixelsPerDlgUnit;
    switch (row.value) {
    case WindowValue::Id:
        // The empty set checks only the Id's form; uniqueness among windows is checked next.
        if (const std::optional<IdProblem> problem = checkControlId(edit.text, {}))
            return idProblemMessage(*problem, edit.text);
        // A script opens a window of its file by its Id: two windows under one root would be
        // one name for two windows.
        if (m_documents.windowIdsBeside(edit.window).contains(edit.text))
            return QStringLiteral("Another window under \"%1\" already has the Id \"%2\".")
                .arg(m_documents.rootNodeOf(edit.window)->text, edit.text);
        // Nor one that a window of its file has, open or not: Save writes into that file.
        if (const std::optional<FileOrigin> &origin = window.document().fileOrigin())
            if (std::optional<QString> clash =
                    fileWindowIdClash(origin->path, origin->place, edit.text))
                return clash;
        after.record.sId = edit.text;
        break;
    case WindowValue::Caption:
        after.record.sCaption = edit.text;
        // Caption typing carries a merge key for the edit session, so keystrokes of one session
        // can merge into one undo step.
        mergeKey = MergeKey::captionTyping(edit.session);
        break;
    case WindowValue::Width:
    case WindowValue::Height: {
        // Width and height must lie from 1 to INT16_MAX dialog units.
        if (const std::optional<QString> problem = numberRangeProblem(
                QLatin1StringView(row.name), NumberBounds{1, INT16_MAX}, edit.text, u"window"))
            return problem;
        const int units = edit.text.toInt();
        // Units become pixels for the frame, then go back to units after the minimum size is
        // applied, so the stored size can exceed what was typed.
        const int pixels = dlgUnitsToPixelsExact(units, factor);
        if (row.value == WindowValue::Width)
            after.outer.setWidth(pixels);
        else
            after.outer.setHeight(pixels);
        // The frame needs room for its caption and close box.
        after.outer = after.outer.expandedTo(window.minimumSizeHint());
        after.record.iPosWidth = pixelsToDlgUnits(after.outer.width(), factor);
        after.record.iPosHeight = pixelsToDlgUnits(after.outer.height(), factor);
        break;
    }
    case WindowValue::Empty:
        // An empty row has no value to change, so no command is pushed.
        return std::nullopt;
    }
    window.undoStack()->push(new WindowEditCommand(
        window.document(),
        QStringLiteral("Change %1 of %2").arg(QLatin1StringView(row.name), before.record.sId),
        before, after, mergeKey));
    return std::nullopt;
}

std::optional<QString> EditCommands::editControlRow(frmChild &window, const PropertyEdit &edit)
{
    const ControlSchema *schema = controlSchemaOf(edit.object.type);
    const ControlRecord *record = m_context.state.controlRecord(edit.object);
    // An unknown type, a missing record or a row outside the schema gives no message and no
    // change.
    if (!schema || !record || edit.row < 0 || std::size_t(edit.row) >= schema->rows.size())
        return std::nullopt;
    const PropertyRow &row = schema->rows[std::size_t(edit.row)];
    if (isIdRow(row)) {
        // The Id is checked against the Ids the document reports for this control, and a problem
        // is returned as a message.
        if (const std::optional<IdProblem> problem =
                checkControlId(edit.text, window.document().controlIds(edit.object)))
            return idProblemMessage(*problem, edit.text);
    }
    if (row.kind == PropertyKind::Number) {
        // A number is applied only within its range: a control stays wholly on the surface.
        const NumberBounds range = numberRowRange(
            RowKind{row.kind, row.number1, row.number2}, boundsSideOf(row),
            QRect(record->iPosLeft, record->iPosTop, record->iPosWidth, record->iPosHeight),
            window.usableArea());
        if (const std::optional<QString> problem =
                numberRangeProblem(QLatin1StringView(row.name), range, edit.text, u"control"))
            return problem;
    }
    std::optional<ControlRecord> after = recordWithRowText(*record, row, edit.text);
    // Text the row cannot turn into a record changes nothing and gives no message.
    if (!after)
        return std::nullopt;
    // A font chosen in the font dialog replaces the font the row text gave.
    if (edit.font && row.kind == PropertyKind::Font)
        after = recordWithChosenFont(*after, *edit.font);
    // Typed bounds keep the control on the window; other rows leave the bounds alone.
    const std::int16_t ControlRecord::*number = row.field.number;
    if (number == &ControlRecord::iPosLeft || number == &ControlRecord::iPosTop ||
        number == &ControlRecord::iPosWidth || number == &ControlRecord::iPosHeight) {
        const QRect kept =
            keptInside(QRect(after->iPosLeft, after->iPosTop, after->iPosWidth, after->iPosHeight),
                       window.usableArea());
        // The fields are 16-bit, so each value kept inside the area is clamped to that range.
        after->iPosLeft = clampToInt16(kept.x());
        after->iPosTop = clampToInt16(kept.y());
        after->iPosWidth = clampToInt16(kept.width());
        after->iPosHeight = clampToInt16(kept.height());
    }
    // An edit that leaves the record as it was pushes nothing.
    if (*after == *record)
        return std::nullopt;
    const bool typed = row.kind == PropertyKind::Text || row.kind == PropertyKind::Number;
    // Text and number rows typed in one session merge per row; Id rows and every other kind get a
    // default key.
    const MergeKey mergeKey =
        typed && !isIdRow(row) ? MergeKey::rowTyping(edit.row, edit.session) : MergeKey{};
    window.undoStack()->push(new ControlEditCommand(
        window.document(),
        QStringLiteral("Change %1 of %2").arg(QLatin1StringView(row.name), record->sId),
        {{edit.object, *record, std::move(*after)}}, mergeKey));
    return std::nullopt;
}

} // namespace panecraft
