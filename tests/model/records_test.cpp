// Catalogue, records, Tags and Ids.
#include "model/app_state.h"
#include "model/catalogue.h"
#include "model/records.h"

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

// Raise the counter and append the record the way placing a control does.
int place(AppState &state, ControlType type, std::int16_t height = 20)
{
    // Mirrors the order of placing a control: the per-type counter rises first, so the first
    // button's caption ends in 1, not 0.
    const ControlTypeInfo &info = controlInfo(type);
    ++state.counters.of(type);
    // The tag's index comes from the state's next index, which all types share. The caption's
    // number comes from the per-type counter, so the two can differ.
    const QString tag = makeTag(QString::fromLatin1(info.typeName), state.nextControlIndex());
    const QString caption =
        QLatin1StringView(info.word) + u' ' + QString::number(state.counters.of(type));
    return addControlRecord(state, 0, 0, 10, height, tag, caption);
}

} // namespace

// For each of the ten placeable types, its tool name, writer prefix and type name must all lead to
// the same catalogue entry. Lookup by tool name is exact and case-sensitive, so "button" and
// "Date/Time" find nothing. Lookup by toolbox key takes the lower-case "datetime".
TEST(Catalogue, EveryNameOfEveryTypeIsFoundExactly)
{
    struct Row
    {
        const char *toolName;
        const char *typeName;
        const char *prefix;
    };
    const Row rows[] = {
        {"Button", "ButtonControl", "cmd"},     {"Edit", "EditControl", "txt"},
        {"ListBox", "ListBoxControl", "lsb"},   {"CheckBox", "CheckBoxControl", "chk"},
        {"Static", "StaticControl", "sta"},     {"Radio", "RadioControl", "rad"},
        {"DateTime", "DateTimeControl", "dtp"}, {"Link", "LinkControl", "lnk"},
        {"ListView", "ListViewControl", "lvl"}, {"Progress", "ProgressControl", "prg"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.toolName);
        const ControlTypeInfo *byTool = findByToolName(QString::fromLatin1(row.toolName));
        ASSERT_NE(byTool, nullptr);
        EXPECT_STREQ(byTool->typeName, row.typeName);
        EXPECT_EQ(findByWriterPrefix(QString::fromLatin1(row.prefix)), byTool);
        EXPECT_EQ(findByTypeName(QString::fromLatin1(row.typeName)), byTool);
        // The writer prefix is the array name's first three letters in lower case.
        EXPECT_EQ(QString::fromLatin1(byTool->arrayName).left(3).toLower(),
                  QString::fromLatin1(row.prefix));
    }
    EXPECT_EQ(findByToolName(u"button"), nullptr);
    EXPECT_EQ(findByToolName(u"Date/Time"), nullptr);
    EXPECT_EQ(findByToolboxKey(u"datetime")->toolName, std::string_view("DateTime"));
    // An image, which only a file brings, is written back as it came.
    EXPECT_STREQ(findByWriterPrefix(u"img")->typeName, "ImageControl");
    EXPECT_STREQ(findByTypeName(u"ImageControl")->toolName, "Image");
    EXPECT_STREQ(controlInfo(ControlType::Progress).toolboxTooltip, "Progress Bar");
}

// getTagType returns the text before "{|}" and getTagIndex the number after it. An empty tag gives
// an empty type and -1. Any index up to 2147483647 is read whole, but 2147483648 overflows an int
// and reads as 0, while its type is still returned.
TEST(Tags, TypeAndIndex)
{
    struct Row
    {
        const char16_t *tag;
        const char16_t *type;
        int index;
    };
    const Row rows[] = {
        {u"StaticControl{|}12", u"StaticControl", 12},
        {u"Window{|}3", u"Window", 3},
        {u"ButtonControl{|}1", u"ButtonControl", 1},
        {u"", u"", -1},
        // A long session goes past 16 bits; past an int nothing could hold the records anyway.
        {u"ButtonControl{|}32767", u"ButtonControl", 32767},
        {u"ButtonControl{|}32768", u"ButtonControl", 32768},
        {u"EditControl{|}65536", u"EditControl", 65536},
        {u"Window{|}2147483647", u"Window", 2147483647},
        {u"Window{|}2147483648", u"Window", 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(QString::fromUtf16(row.tag).toStdString());
        EXPECT_EQ(getTagType(row.tag), QString::fromUtf16(row.type));
        EXPECT_EQ(getTagIndex(row.tag), row.index);
    }
    EXPECT_EQ(makeTag(u"EditControl", 7), u"EditControl{|}7");
}

// Element 0 of ControlProperties is a placeholder, so the first placed control is record 1, and
// two controls make the list three long. Buttons and edits start centred (iAlign 1), while a
// static starts at 0.
TEST(Records, FirstControlsOfARunAndTheirDefaults)
{
    AppState state;
    EXPECT_EQ(place(state, ControlType::Button), 1);
    EXPECT_EQ(place(state, ControlType::Edit), 2);
    // Two records plus the placeholder at element 0.
    ASSERT_EQ(state.ControlProperties.size(), 3u);

    const ControlRecord &button = state.ControlProperties[1];
    EXPECT_EQ(button.sId, u"Button1");
    EXPECT_EQ(button.sCaption, u"Button 1");
    EXPECT_EQ(button.sTextColor, u"     0,0,0");
    EXPECT_EQ(button.sFont, u"(Default)");
    EXPECT_EQ(button.bVisible, -1);
    EXPECT_EQ(button.bEnabled, -1);
    EXPECT_EQ(button.iAlign, 1);
    EXPECT_EQ(button.bAutoSort, 0);
    EXPECT_EQ(state.ControlProperties[2].sId, u"Edit1");
    EXPECT_EQ(state.ControlProperties[2].iAlign, 1);
    // A static's text starts at its left, as its Align row first offers.
    EXPECT_EQ(place(state, ControlType::Static), 3);
    EXPECT_EQ(state.ControlProperties[3].iAlign, 0);
    EXPECT_TRUE(state.ControlProperties[0].sId.isEmpty()) << "element 0 stays a placeholder";
}

// The per-type counters live in the state rather than in a window. So three buttons make the third
// Button3, and a DateTime placed afterwards starts its own count at DateTime1.
TEST(Records, CountersAreSharedAndIdsFollowThem)
{
    AppState state;
    place(state, ControlType::Button);
    place(state, ControlType::Button);
    // A second window shares the counters: its first button is Button3.
    place(state, ControlType::Button);
    EXPECT_EQ(state.ControlProperties[3].sId, u"Button3");
    place(state, ControlType::DateTime);
    EXPECT_EQ(state.ControlProperties[4].sId, u"DateTime1");
    EXPECT_EQ(state.ControlProperties[4].sCaption, u"DateTime 1");
}

// alignToText maps 0, 1 and 2 to Left, Center and Right, and gives empty text for anything else,
// including -1. controlRecord by tag finds only an existing index. The next unused index, an empty
// tag and index 0 all give nullptr.
TEST(Records, AlignTextAndRecordLookup)
{
    EXPECT_EQ(alignToText(0), u"Left");
    EXPECT_EQ(alignToText(1), u"Center");
    EXPECT_EQ(alignToText(2), u"Right");
    EXPECT_EQ(alignToText(3), u"");
    EXPECT_EQ(alignToText(-1), u"");

    AppState state;
    place(state, ControlType::Static);
    EXPECT_NE(state.controlRecord(u"StaticControl{|}1"), nullptr);
    EXPECT_EQ(state.controlRecord(u"StaticControl{|}2"), nullptr);
    EXPECT_EQ(state.controlRecord(u""), nullptr);
    EXPECT_EQ(state.controlRecord(u"StaticControl{|}0"), nullptr) << "index 0 is no record";
}

// A window record and a control record numbered 1 exist side by side. Lookup by ObjectRef checks
// the reference's kind as well as its number, so each record is reached only through a reference
// of its own kind.
TEST(Records, AnObjectLeadsOnlyToARecordOfItsKind)
{
    AppState state;
    place(state, ControlType::Static);                // control record 1
    // The test expects this window at WindowProperties[1], so the list already holds an element 0
    // before the push.
    state.WindowProperties.push_back(WindowRecord{}); // window record 1
    const struct
    {
        ObjectRef ref;
        bool control;
        bool window;
    } cases[] = {
        {ObjectRef::control(ControlType::Static, 1), true, false},
        // The window shares the control's number, yet never leads to it, nor the control back.
        {ObjectRef::window(1), false, true},
        {ObjectRef::control(ControlType::Static, 2), false, false},
        {ObjectRef::window(2), false, false},
        {ObjectRef(), false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(tagText(c.ref).toStdString());
        EXPECT_EQ(state.controlRecord(c.ref), c.control ? &state.ControlProperties[1] : nullptr);
        EXPECT_EQ(state.windowRecord(c.ref), c.window ? &state.WindowProperties[1] : nullptr);
    }
}
