// Tests name objects by the Tags a user or a log would see; the program passes ObjectRefs.
#pragma once

#include "model/object_ref.h"

namespace panecraft::test {

// The object a Tag names, or a reference naming nothing (an empty or foreign Tag).
inline ObjectRef refOf(QStringView tag)
{
    return objectRefFromTag(tag).value_or(ObjectRef{});
}

} // namespace panecraft::test
