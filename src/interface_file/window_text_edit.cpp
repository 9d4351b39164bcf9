#include "interface_file/window_text_edit.h"

#include "document/document_commands.h"
#include "interface_file/file_check.h"
#include "interface_file/reader.h"
#include "model/dialog_units.h"
#include "model/file_rules.h"

#include <QSet>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <memory>
#include <utility>

namespace panecraft {
namespace {

// A window as a text edit leaves it: its record and size, and its controls in order with the
// records they carry.
struct WindowShot
{
    WindowState window;
    std::vector<PlacedControl> placed;
    std::vector<ControlRecord> records;
};

WindowShot takeShot(const WindowDocument &document)
{
    WindowShot shot;
    if (const WindowRecord *record = document.windowRecord())
        shot.window.record = *record;
    shot.window.outer = document.outerSize();
    shot.placed = document.model().controls;
    shot.records.reserve(shot.placed.size());
    for (const PlacedControl &placed : shot.placed)
        shot.records.push_back(*document.controlRecord(WindowDocument::refOf(placed)));
    return shot;
}

// Brings the document to `shot` through its edit functions, so every listener hears what
// changed: controls that are not in it go, those it has come back, records, order and window
// follow.
void moveTo(WindowDocument &document, const WindowShot &shot)
{
    QSet<ObjectRef> wanted;
    std::vector<ObjectRef> order;
    order.reserve(shot.placed.size());
    for (const PlacedControl &placed : shot.placed) {
        order.push_back(WindowDocument::refOf(placed));
        wanted.insert(order.back());
    }
    std::vector<ObjectRef> going;
    for (const ObjectRef &ref : document.controlRefs()) {
        if (!wanted.contains(ref))
            going.push_back(ref);
    }
    document.takeControls(going);

    std::vector<RemovedControl> coming; // descending places, as restoreControls takes them
    for (std::size_t i = shot.placed.size(); i-- > 0;) {
        if (!document.contains(order[i]))
            coming.push_back({shot.placed[i], i});
    }
    document.restoreControls(coming);

    std::vector<std::pair<ObjectRef, ControlRecord>> records;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const ControlRecord *stored = document.controlRecord(order[i]);
        if (stored && !(*stored == shot.records[i]))
            records.emplace_back(order[i], shot.records[i]);
    }
    if (!records.empty())
        document.setControlRecords(records);
    if (document.controlRefs() != order)
        document.setOrder(order);

    const WindowRecord *record = document.windowRecord();
    if ((record && !(*record == shot.window.record)) || document.outerSize() != shot.window.outer)
        document.setWindowState(shot.window);
}

bool sameShot(const WindowShot &a, const WindowShot &b)
{
    if (!(a.window.record == b.window.record) || a.window.outer != b.window.outer ||
        a.records != b.records || a.placed.size() != b.placed.size())
        return false;
    for (std::size_t i = 0; i < a.placed.size(); ++i) {
        if (WindowDocument::refOf(a.placed[i]) != WindowDocument::refOf(b.placed[i]))
            return false;
    }
    return true;
}

// The window as the text says, from before one run's first apply to after its last: the
// applies of a run merge into it.
class WindowTextCommand : public QUndoCommand
{
public:
    WindowTextCommand(WindowDocument &document, std::shared_ptr<const char> run, WindowShot before,
                      WindowShot after)
        : QUndoCommand(QStringLiteral("Edit XML Text"))
        , m_document(document)
        , m_run(std::move(run))
        , m_before(std::move(before))
        , m_after(std::move(after))
    {}
    void redo() override { moveTo(m_document, m_after); }
    void undo() override { moveTo(m_document, m_before); }
    int id() const override { return int(CommandKind::WindowText); }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = dynamic_cast<const WindowTextCommand *>(other);
        if (!next || &next->m_document != &m_document || next->m_run != m_run)
            return false;
        m_after = next->m_after;
        // A run that ends where it began leaves no step behind.
        setObsolete(sameShot(m_before, m_after));
        return true;
    }

private:
    WindowDocument &m_document;
    // The run's token: a command holds it, so no later run can have the same one.
    std::shared_ptr<const char> m_run;
    WindowShot m_before;
    WindowShot m_after;
};

// A whole dimension in pixels from the text's dialog units: the one held when it gives the
// same units (a move of one pixel the text cannot show is not undone), else the text's.
std::int16_t carriedPixels(std::int16_t held, std::int16_t units, std::int16_t read,
                           float pixelsPerDlgUnit)
{
    return pixelsToDlgUnits(held, pixelsPerDlgUnit) == units ? held : read;
}

// What the text carries of a control, written into its record; the rest stays as it was.
void carryText(ControlRecord &record, const ReadControl &read, float pixelsPerDlgUnit,
               bool anchorsKept)
{
    record.sId = read.id;
    record.iPosLeft = carriedPixels(record.iPosLeft, read.leftUnits, read.left, pixelsPerDlgUnit);
    record.iPosTop = carriedPixels(record.iPosTop, read.topUnits, read.top, pixelsPerDlgUnit);
    record.iPosWidth =
        carriedPixels(record.iPosWidth, read.widthUnits, read.width, pixelsPerDlgUnit);
    record.iPosHeight =
        carriedPixels(record.iPosHeight, read.heightUnits, read.height, pixelsPerDlgUnit);
    // A caption the text gives is kept by the rule of a file's; one it does not give is the
    // empty caption of a kind that always writes it, and stays as it was for the others,
    // which do not write it (a grid-only value).
    const bool alwaysWritten = fileKeepsCaption(read.type, false);
    if (read.hasCaption)
        record.sCaption = read.caption;
    else if (alwaysWritten)
        record.sCaption.clear();
    if (!alwaysWritten)
        record.bKeepsCaption = read.hasCaption;
    record.fileFont = read.font ? std::optional<FontElement>(read.font->element()) : std::nullopt;
    record.kept = read.kept;
    // The place among the text's controls anchors the window's kept Controls content; with
    // none, the place the control had stays (nothing reads it then).
    if (anchorsKept)
        record.iReadPlace = read.readPlace;
    record.sTypeName = read.type == ControlType::Placeholder ? read.typeName : QString();
}

// The kind a read control is placed as, or none when the designer places no such control.
std::optional<ControlType> placedType(const ReadControl &control)
{
    const ControlTypeInfo *info = control.type == ControlType::Placeholder
                                      ? &controlInfo(control.type)
                                      : findByTypeName(control.typeName);
    if (!info || !info->hasCounter)
        return std::nullopt;
    return info->type;
}

// A placeholder is the same control again only with the same type as written.
bool sameKind(const ControlRecord &record, ControlType type, const ReadControl &read)
{
    return type != ControlType::Placeholder || record.sTypeName == read.typeName;
}

} // namespace

std::optional<TextFault> findWindowTextFault(QStringView text)
{
    for (const CheckDiagnostic &diagnostic : checkInterfaceText(text)) {
        if (diagnostic.severity == CheckSeverity::Error)
            return TextFault{diagnostic.line, diagnostic.column, diagnostic.text};
    }
    return std::nullopt;
}

WindowTextRun::WindowTextRun(WindowDocument &document)
    : m_document(document)
    , m_run(std::make_shared<const char>())
{}

void WindowTextRun::end()
{
    m_run = std::make_shared<const char>();
    m_left.clear();
}

TextApplyOutcome WindowTextRun::apply(QStringView text)
{
    if (std::optional<TextFault> fault = findWindowTextFault(text))
        return {std::move(fault), false};
    AppState &state = m_document.state();
    const float ppdu = state.pixelsPerDlgUnit;
    const ReadWindow read = readWindowText(text, QStringView(), ppdu);
    if (!read.found)
        return {TextFault{1, 1, QStringLiteral("no window in the text")}, false};

    const WindowShot before = takeShot(m_document);

    // The controls the text can name: the written ones (a hidden control is not in the text
    // and stays where it is).
    QHash<QString, std::size_t> heldById;
    std::vector<std::size_t> written; // indexes into before.placed
    for (std::size_t i = 0; i < before.placed.size(); ++i) {
        if (!before.placed[i].shown)
            continue;
        heldById.insert(before.records[i].sId, i);
        written.push_back(i);
    }
    QSet<QString> textIds;
    std::vector<std::pair<const ReadControl *, ControlType>> controls;
    for (const ReadControl &control : read.controls) {
        if (const std::optional<ControlType> type = placedType(control)) {
            controls.emplace_back(&control, *type);
            textIds.insert(control.id);
        }
    }

    // Each element of the text finds its control: by Id; by Id among those the run took off;
    // at the place and of the type of a control whose Id vanished (the control renamed); or
    // none, and a control is made for it.
    std::vector<std::optional<ObjectRef>> matched(controls.size());
    QSet<ObjectRef> claimed;
    const auto claim = [&](std::size_t i, const ObjectRef &ref) {
        matched[i] = ref;
        claimed.insert(ref);
    };
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto &[control, type] = controls[i];
        if (const auto it = heldById.constFind(control->id); it != heldById.constEnd()) {
            const PlacedControl &placed = before.placed[*it];
            if (placed.type == type && sameKind(before.records[*it], type, *control) &&
                !claimed.contains(WindowDocument::refOf(placed)))
                claim(i, WindowDocument::refOf(placed));
            continue;
        }
        if (const auto it = m_left.constFind(control->id); it != m_left.constEnd()) {
            const ObjectRef ref = WindowDocument::refOf(*it);
            const ControlRecord *record = m_document.controlRecord(ref);
            if (it->type == type && !m_document.contains(ref) && record &&
                sameKind(*record, type, *control))
                claim(i, ref);
        }
    }
    for (std::size_t i = 0; i < controls.size() && i < written.size(); ++i) {
        if (matched[i])
            continue;
        const auto &[control, type] = controls[i];
        const std::size_t at = written[i];
        const ObjectRef ref = WindowDocument::refOf(before.placed[at]);
        if (before.placed[at].type == type && !textIds.contains(before.records[at].sId) &&
            !claimed.contains(ref) && sameKind(before.records[at], type, *control))
            claim(i, ref);
    }

    // The new controls are made now, so that they have records; the command's first redo puts
    // everything in its place.
    std::vector<NewControl> toMake;
    std::vector<std::size_t> madeFor;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (matched[i])
            continue;
        const auto &[control, type] = controls[i];
        NewControl made;
        made.type = type;
        made.left = control->left;
        made.top = control->top;
        made.width = control->width;
        made.height = control->height;
        made.caption = control->caption;
        made.chooseId = [id = control->id](int raised) { return ChosenId{id, raised}; };
        toMake.push_back(std::move(made));
        madeFor.push_back(i);
    }
    if (!toMake.empty()) {
        const std::vector<ObjectRef> made = m_document.createControls(toMake);
        for (std::size_t k = 0; k < made.size() && k < madeFor.size(); ++k)
            matched[madeFor[k]] = made[k];
    }

    WindowShot after;
    after.window = before.window;
    WindowRecord &window = after.window.record;
    window.sId = read.id;
    window.kept = read.kept;
    if (window.iPosWidth != read.widthUnits) {
        window.iPosWidth = read.widthUnits;
        after.window.outer.setWidth(read.widthPixels);
    }
    if (window.iPosHeight != read.heightUnits) {
        window.iPosHeight = read.heightUnits;
        after.window.outer.setHeight(read.heightPixels);
    }
    QSet<ObjectRef> kept;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!matched[i])
            continue;
        const ObjectRef &ref = *matched[i];
        const std::optional<std::size_t> at = m_document.positionOf(ref);
        // A control not in the window now is one the run took off earlier.
        const PlacedControl placed =
            at ? m_document.model().controls[*at] : m_left.value(controls[i].first->id);
        ControlRecord record = state.ControlProperties[std::size_t(ref.record)];
        carryText(record, *controls[i].first, ppdu, !read.kept.controlsNodes.empty());
        after.placed.push_back(placed);
        after.records.push_back(std::move(record));
        kept.insert(ref);
    }
    // Hidden controls keep their places; the controls the text no longer has go.
    for (std::size_t i = 0; i < before.placed.size(); ++i) {
        const ObjectRef ref = WindowDocument::refOf(before.placed[i]);
        if (!before.placed[i].shown) {
            const std::size_t at = std::min(i, after.placed.size());
            after.placed.insert(after.placed.begin() + std::ptrdiff_t(at), before.placed[i]);
            after.records.insert(after.records.begin() + std::ptrdiff_t(at), before.records[i]);
        } else if (!kept.contains(ref)) {
            m_left.insert(before.records[i].sId, before.placed[i]);
        }
    }

    if (toMake.empty() && sameShot(before, after))
        return {};
    // The controls just made are not in the window the command goes back to.
    m_document.undoStack()->push(
        new WindowTextCommand(m_document, m_run, before, std::move(after)));
    return {std::nullopt, true};
}

TextApplyOutcome applyWindowText(WindowDocument &document, QStringView text)
{
    WindowTextRun run(document);
    return run.apply(text);
}

} // namespace panecraft
