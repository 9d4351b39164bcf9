// Object references and the Tag text they are shown, logged and written as.
#include "model/object_ref.h"

#include <gtest/gtest.h>

namespace panecraft {
namespace {

// Each reference must survive being turned into its tag and parsed back unchanged. A tag is the
// type name, "{|}" and the number, so the round trip also covers numbers past 16 bits, such as
// 40000.
TEST(ObjectRef, TagTextRoundTrips)
{
    const ObjectRef refs[] = {ObjectRef::window(1), ObjectRef::control(ControlType::Button, 3),
                              ObjectRef::control(ControlType::DateTime, 40000),
                              ObjectRef::control(ControlType::Combo, 7)};
    for (const ObjectRef &ref : refs) {
        const std::optional<ObjectRef> back = objectRefFromTag(tagText(ref));
        ASSERT_TRUE(back) << tagText(ref).toStdString();
        EXPECT_EQ(*back, ref) << tagText(ref).toStdString();
    }
    EXPECT_EQ(tagText(ObjectRef::control(ControlType::Button, 3)), u"ButtonControl{|}3");
    EXPECT_EQ(tagText(ObjectRef::window(2)), u"Window{|}2");
}

// objectRefFromTag rejects a tag with no separator or no number, a zero, negative or non-digit
// number, an unknown type name, or a number too large for an int. A default reference has an empty
// tag.
TEST(ObjectRef, ForeignTagsNameNothing)
{
    for (const char *tag : {"", "Window", "Window{|}", "Window{|}0", "Window{|}-3", "Window{|}x",
                            "Frame{|}2", "ButtonControl{|}99999999999"})
        EXPECT_FALSE(objectRefFromTag(QString::fromLatin1(tag))) << tag;
    EXPECT_TRUE(tagText(ObjectRef()).isEmpty());
}

// Equality compares the kind and the control type as well as the number, so equal numbers alone
// never make two references equal.
TEST(ObjectRef, WindowsAndControlsWithOneRecordNumberDiffer)
{
    EXPECT_NE(ObjectRef::window(3), ObjectRef::control(ControlType::Button, 3));
    EXPECT_NE(ObjectRef::control(ControlType::Edit, 3), ObjectRef::control(ControlType::Button, 3));
}

} // namespace
} // namespace panecraft
