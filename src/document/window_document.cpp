// The window's content and its edit functions.
#include "document/window_document.h"

#include <QUndoStack>

#include <algorithm>
#include <limits>

namespace panecraft {

namespace {

// Element indices follow the counters past 16 bits: the key keeps all of the index.
quint64 elementKey(ControlType type, int index)
{
    // The type sits in the upper 32 bits and the index in the lower 32. Casting through quint32
    // keeps a negative index from spilling into the type bits. Type 3 with index 70000 gives (3 <<
    // 32) | 70000.
    return (quint64(type) << 32) | quint32(index);
}

} // namespace

WindowDocument::WindowDocument(AppState &state, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_undoStack(new QUndoStack(this))
{}

WindowDocument::~WindowDocument()
{
    // The commands go while the document stands: nothing they hold may outlive it.
    delete m_undoStack;
    m_undoStack = nullptr;
}

// Index 0, a negative index or one past the end all count as no window record; slot 0 never serves
// as one.
WindowRecord *WindowDocument::windowRecord() const
{
    if (m_model.recordIndex <= 0 || m_model.recordIndex >= int(m_state.WindowProperties.size()))
        return nullptr;
    return &m_state.WindowProperties[std::size_t(m_model.recordIndex)];
}

// m_positions maps each ref to its index in m_model.controls. Every function that inserts or
// erases a control rewrites the shifted entries through reindexFrom.
std::optional<std::size_t> WindowDocument::positionOf(const ObjectRef &ref) const
{
    const auto it = m_positions.constFind(ref);
    if (it == m_positions.constEnd())
        return std::nullopt;
    return *it;
}

std::vector<ObjectRef> WindowDocument::controlRefs() const
{
    std::vector<ObjectRef> refs;
    refs.reserve(m_model.controls.size());
    for (const PlacedControl &placed : m_model.controls)
        refs.push_back(refOf(placed));
    return refs;
}

// The same rule applies as for the window: the ref must be a control, and its record index must be
// positive and inside ControlProperties.
const ControlRecord *WindowDocument::controlRecord(const ObjectRef &ref) const
{
    if (!ref.isControl() || ref.record <= 0 || ref.record >= int(m_state.ControlProperties.size()))
        return nullptr;
    return &m_state.ControlProperties[std::size_t(ref.record)];
}

// m_liveElements gives a quick no for elements that are gone, and only a live one leads to the
// linear scan for its ref.
std::optional<ObjectRef> WindowDocument::controlAt(ControlType type, int elementIndex) const
{
    if (!m_liveElements.contains(elementKey(type, elementIndex)))
        return std::nullopt;
    for (const PlacedControl &placed : m_model.controls) {
        if (placed.type == type && placed.elementIndex == elementIndex)
            return refOf(placed);
    }
    return std::nullopt;
}

// Passing a control's own ref as except leaves its own Id out of the set.
QSet<QString> WindowDocument::controlIds(const ObjectRef &except) const
{
    QSet<QString> ids;
    for (const PlacedControl &placed : m_model.controls) {
        const ObjectRef ref = refOf(placed);
        if (ref == except)
            continue;
        if (const ControlRecord *record = controlRecord(ref))
            ids.insert(record->sId);
    }
    return ids;
}

// The search starts one past the type's counter and stops growing at INT_MAX. It skips indices
// whose element is still live or whose Id word+index is already taken. With counter 2, element 3
// still alive and word+4 carried by a renamed control, both 3 and 4 are skipped and 5 is returned.
// At INT_MAX the loop stops and returns it unchecked.
int WindowDocument::nextElementIndex(ControlType type) const
{
    const QString word = QLatin1StringView(controlInfo(type).word ? controlInfo(type).word : "");
    constexpr int kLast = std::numeric_limits<int>::max();
    const int counter = m_state.counters.of(type);
    int index = counter < kLast ? counter + 1 : kLast;
    // Deleting an older control lowers the counter below elements still alive: step past them
    // and past Ids the window's controls already carry (the grid may have renamed one).
    const auto idInUse = [&](int k) {
        const QString id = word + QString::number(k);
        // While a PlacingMany is engaged, the counted Ids answer the question instead of a walk
        // over every control.
        if (m_placingIds)
            return m_placingIds->contains(id);
        for (const PlacedControl &placed : m_model.controls) {
            const ControlRecord *record = controlRecord(refOf(placed));
            if (record && record->sId == id)
                return true;
        }
        return false;
    };
    while (index < kLast && (m_liveElements.contains(elementKey(type, index)) || idInUse(index)))
        ++index;
    return index;
}

QString WindowDocument::listName(const ObjectRef &ref) const
{
    if (const auto it = m_listNames.constFind(ref); it != m_listNames.constEnd())
        return *it;
    const ControlRecord *record = controlRecord(ref);
    return record ? record->sId : QString();
}

// This keeps the placing count in step with a rename: the old Id's count drops and its entry goes
// at zero, while the new Id's count rises. It is counts rather than a set so that two controls
// sharing an Id survive the rename of one.
void WindowDocument::noteIdChange(const QString &before, const QString &after)
{
    if (!m_placingIds || before == after)
        return;
    if (--(*m_placingIds)[before] <= 0)
        m_placingIds->remove(before);
    ++(*m_placingIds)[after];
}

// The position is clamped to the end. m_positions is not touched here, so callers must record or
// reindex positions themselves.
void WindowDocument::insertAt(const PlacedControl &placed, std::size_t at)
{
    at = std::min(at, m_model.controls.size());
    m_model.controls.insert(m_model.controls.begin() + std::ptrdiff_t(at), placed);
    m_liveElements.insert(elementKey(placed.type, placed.elementIndex));
}

void WindowDocument::reindexFrom(std::size_t from)
{
    for (std::size_t i = from; i < m_model.controls.size(); ++i)
        m_positions.insert(refOf(m_model.controls[i]), i);
}

// Types without a counter are skipped. For each other type, the counter jumps to the chosen index
// and a record is appended at nextControlIndex; chooseId may then replace both the Id and the
// counter. New controls always go at the end, so their positions are recorded directly and no
// reindex is needed. inserted is sent once for the batch, with true marking new controls.
std::vector<ObjectRef> WindowDocument::createControls(const std::vector<NewControl> &controls)
{
    std::vector<ObjectRef> made;
    made.reserve(controls.size());
    for (const NewControl &spec : controls) {
        const ControlTypeInfo &info = controlInfo(spec.type);
        if (!info.hasCounter)
            continue;
        const int k = nextElementIndex(spec.type);
        int &counter = m_state.counters.of(spec.type);
        counter = k;
        const int recordIndex = m_state.nextControlIndex();
        const ObjectRef ref = ObjectRef::control(spec.type, recordIndex);
        addControlRecord(m_state, spec.left, spec.top, spec.width, spec.height, tagText(ref),
                         spec.caption);
        ControlRecord &record = m_state.ControlProperties[std::size_t(recordIndex)];
        if (spec.chooseId) {
            const ChosenId chosen = spec.chooseId(k);
            record.sId = chosen.id;
            counter = chosen.counter;
        }
        record.bKeepsCaption = spec.keepsCaption;
        record.fileFont = spec.fileFont;
        record.kept = spec.kept;
        record.iReadPlace = spec.readPlace;
        record.sTypeName = spec.typeName;
        if (m_placingIds)
            ++(*m_placingIds)[record.sId];
        m_positions.insert(ref, m_model.controls.size());
        insertAt({spec.type, k, recordIndex, true}, m_model.controls.size());
        if (!spec.listName.isEmpty())
            m_listNames.insert(ref, spec.listName);
        made.push_back(ref);
    }
    if (!made.empty())
        emit inserted(made, true);
    // List names apply only while the inserted handlers run; after that, listName falls back to
    // the record's Id.
    m_listNames.clear();
    return made;
}

// Refs not in the document are ignored. Each taken control keeps its position so restoreControls
// can put it back, and each counted type has its counter lowered by one.
std::vector<RemovedControl> WindowDocument::takeControls(const std::vector<ObjectRef> &refs)
{
    std::vector<RemovedControl> taken;
    for (const ObjectRef &ref : refs) {
        if (const std::optional<std::size_t> at = positionOf(ref))
            taken.push_back({m_model.controls[*at], *at});
    }
    if (taken.empty())
        return taken;
    // Later controls first, so each one's position is still its place in the original order.
    std::sort(taken.begin(), taken.end(), [](const RemovedControl &a, const RemovedControl &b) {
        return a.position > b.position;
    });
    std::vector<ObjectRef> gone;
    gone.reserve(taken.size());
    for (const RemovedControl &removed : taken) {
        const PlacedControl &placed = removed.placed;
        if (controlInfo(placed.type).hasCounter)
            --m_state.counters.of(placed.type);
        m_liveElements.remove(elementKey(placed.type, placed.elementIndex));
        m_model.controls.erase(m_model.controls.begin() + std::ptrdiff_t(removed.position));
        m_positions.remove(refOf(placed));
        gone.push_back(refOf(placed));
    }
    // After the descending sort, the last entry has the lowest position, the first index that
    // shifted.
    reindexFrom(taken.back().position);
    emit removed(gone);
    return taken;
}

// removed is in descending position order, so walking it backwards inserts in ascending order.
// Controls already present, or whose record is gone, are skipped. Counters are raised again, and
// each position is clamped in case the list has since grown shorter.
std::vector<ObjectRef> WindowDocument::restoreControls(const std::vector<RemovedControl> &removed)
{
    std::vector<ObjectRef> back;
    back.reserve(removed.size());
    std::size_t lowest = SIZE_MAX;
    // Back in ascending positions: each one lands where it was.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        const ObjectRef ref = refOf(it->placed);
        if (contains(ref) || !controlRecord(ref))
            continue;
        if (controlInfo(it->placed.type).hasCounter)
            ++m_state.counters.of(it->placed.type);
        const std::size_t at = std::min(it->position, m_model.controls.size());
        insertAt(it->placed, at);
        lowest = std::min(lowest, at);
        back.push_back(ref);
    }
    if (back.empty())
        return back;
    reindexFrom(lowest);
    emit inserted(back, false);
    return back;
}

// Refs not in the document are skipped. Rename signals go out before the one changed signal, and
// the placing Id count follows each rename.
void WindowDocument::setControlRecords(
    const std::vector<std::pair<ObjectRef, ControlRecord>> &records)
{
    std::vector<ObjectRef> changedRefs;
    changedRefs.reserve(records.size());
    std::vector<std::pair<ObjectRef, QString>> renames;
    for (const auto &[ref, record] : records) {
        if (!contains(ref))
            continue;
        ControlRecord &stored = m_state.ControlProperties[std::size_t(ref.record)];
        if (stored.sId != record.sId) {
            noteIdChange(stored.sId, record.sId);
            renames.emplace_back(ref, record.sId);
        }
        stored = record;
        changedRefs.push_back(ref);
    }
    if (changedRefs.empty())
        return;
    for (const auto &[ref, id] : renames)
        emit renamed(ref, id);
    emit changed(changedRefs);
}

// An invalid outer size leaves the stored one as it is. windowChanged is sent even when there is
// no window record to write.
void WindowDocument::setWindowState(const WindowState &state)
{
    if (state.outer.isValid())
        m_outer = state.outer;
    if (WindowRecord *record = windowRecord()) {
        const int node = record->iNodeIndex; // the tree keeps its own count
        *record = state.record;
        record->iNodeIndex = node;
    }
    emit windowChanged();
}

// A list of the wrong length, or with an unknown or repeated ref, changes nothing. Otherwise every
// position is rebuilt from 0.
void WindowDocument::setOrder(const std::vector<ObjectRef> &order)
{
    if (order.size() != m_model.controls.size())
        return;
    std::vector<PlacedControl> placed;
    placed.reserve(order.size());
    QSet<ObjectRef> seen;
    for (const ObjectRef &ref : order) {
        const std::optional<std::size_t> at = positionOf(ref);
        if (!at || seen.contains(ref))
            return; // not the same controls: nothing is reordered
        seen.insert(ref);
        placed.push_back(m_model.controls[*at]);
    }
    m_model.controls = std::move(placed);
    reindexFrom(0);
    emit reordered();
}

// Nesting is allowed: an inner PlacingMany finds the count already set and stays disengaged, so
// only the outermost one clears it and sends placingManyFinished.
WindowDocument::PlacingMany::PlacingMany(WindowDocument &document)
    : m_document(document)
{
    if (m_document.m_placingIds)
        return;
    QHash<QString, int> ids;
    for (const PlacedControl &placed : m_document.m_model.controls) {
        if (const ControlRecord *record = m_document.controlRecord(refOf(placed)))
            ++ids[record->sId];
    }
    m_document.m_placingIds = std::move(ids);
    m_engaged = true;
    emit m_document.placingManyStarted();
}

// Only the PlacingMany that built the count removes it, which ends the counted lookups in
// nextElementIndex and noteIdChange.
WindowDocument::PlacingMany::~PlacingMany()
{
    if (!m_engaged)
        return;
    m_document.m_placingIds.reset();
    emit m_document.placingManyFinished();
}

} // namespace panecraft
