// The identity of a window or control inside the program: which kind of object, which control
// type, which record. It is what is passed around; the Tag text ("ButtonControl{|}3") is made
// from it only where a Tag is shown, logged or written.
#pragma once

#include "model/catalogue.h"

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <optional>

namespace panecraft {

enum class ObjectKind { Window, Control };

struct ObjectRef
{
    ObjectKind kind = ObjectKind::Control;
    ControlType type = ControlType::Button; // controls only; Button for a window
    int record = 0; // index in ControlProperties or WindowProperties; 0 names nothing

    static constexpr ObjectRef window(int record)
    {
        return {ObjectKind::Window, ControlType::Button, record};
    }
    static constexpr ObjectRef control(ControlType type, int record)
    {
        return {ObjectKind::Control, type, record};
    }

    constexpr bool isValid() const { return record > 0; }
    constexpr bool isWindow() const { return kind == ObjectKind::Window; }
    constexpr bool isControl() const { return kind == ObjectKind::Control; }

    friend constexpr bool operator==(const ObjectRef &, const ObjectRef &) = default;
};

inline size_t qHash(const ObjectRef &ref, size_t seed = 0) noexcept
{
    return qHashMulti(seed, int(ref.kind), int(ref.type), ref.record);
}

// The Tag text of an object: the type name (or "Window"), "{|}" and the record index. Empty
// for a reference that names nothing.
QString tagText(const ObjectRef &ref);

// The object a Tag names, for Tags that come from outside the program's own state (a file, a
// log, a test); nullopt when the type is not one of ours or the index is not a positive number.
std::optional<ObjectRef> objectRefFromTag(QStringView tag);

} // namespace panecraft
