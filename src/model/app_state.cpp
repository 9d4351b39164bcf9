// Application-wide state.
#include "model/app_state.h"

namespace panecraft {

// Both vectors start with one element, so index 0 exists as the placeholder and real records begin
// at 1; every lookup below rejects 0, so that element is never handed out.
AppState::AppState()
    : ControlProperties(1)
    , WindowProperties(1)
{}

namespace {

// Only an index from 1 to size minus one, as getTagIndex returns it for the Tag, yields a record;
// the placeholder and anything past the end give nullptr.
template <typename Vector> auto *recordAt(Vector &records, QStringView tag)
{
    const int index = getTagIndex(tag);
    return (index > 0 && index < int(records.size())) ? &records[std::size_t(index)] : nullptr;
}

// Kind and range must both match: a Window ref with record 2 gives nullptr from the control lookup
// even when ControlProperties has three elements.
template <typename Vector> auto *recordAt(Vector &records, const ObjectRef &ref, ObjectKind kind)
{
    return ref.kind == kind && ref.record > 0 && ref.record < int(records.size())
               ? &records[std::size_t(ref.record)]
               : nullptr;
}

} // namespace

ControlRecord *AppState::controlRecord(QStringView tag)
{
    return recordAt(ControlProperties, tag);
}

// Each const overload shares its template with its mutable twin, which deduces a const vector here
// and so returns a const pointer.
const ControlRecord *AppState::controlRecord(QStringView tag) const
{
    return recordAt(ControlProperties, tag);
}

WindowRecord *AppState::windowRecord(QStringView tag)
{
    return recordAt(WindowProperties, tag);
}

const WindowRecord *AppState::windowRecord(QStringView tag) const
{
    return recordAt(WindowProperties, tag);
}

ControlRecord *AppState::controlRecord(const ObjectRef &ref)
{
    return recordAt(ControlProperties, ref, ObjectKind::Control);
}

const ControlRecord *AppState::controlRecord(const ObjectRef &ref) const
{
    return recordAt(ControlProperties, ref, ObjectKind::Control);
}

WindowRecord *AppState::windowRecord(const ObjectRef &ref)
{
    return recordAt(WindowProperties, ref, ObjectKind::Window);
}

const WindowRecord *AppState::windowRecord(const ObjectRef &ref) const
{
    return recordAt(WindowProperties, ref, ObjectKind::Window);
}

} // namespace panecraft
