// What Save keeps of each row the grid shows, by kind, row and what the control's element held
// when it was read.
#include "model/file_rules.h"

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

constexpr ReadParts kNothingRead{};
constexpr ReadParts kCaptionRead = ReadParts{}.with(ReadPart::Caption);
constexpr ReadParts kFontRead = ReadParts{}.with(ReadPart::Font);

} // namespace

TEST(FileRules, RowsTheFileKeepsByKindAndWhatWasRead)
{
    struct Row
    {
        const char *type;
        const char *row;
        ReadParts read;
        bool kept;
    };
    const Row rows[] = {
        // Every control keeps its Id and its place, whatever it read.
        {"ImageControl", "ID", kNothingRead, true},
        {"ProgressControl", "Left", kNothingRead, true},
        {"ListViewControl", "Top", kFontRead, true},
        {"DateTimeControl", "Width", kNothingRead, true},
        {"EditControl", "Height", kNothingRead, true},
        // Captions: buttons and check boxes always, other kinds when their element had one.
        {"ButtonControl", "Caption", kNothingRead, true},
        {"CheckBoxControl", "Caption", kNothingRead, true},
        {"StaticControl", "Caption", kNothingRead, false},
        {"RadioControl", "Caption", kNothingRead, false},
        {"LinkControl", "Caption", kNothingRead, false},
        {"ListViewControl", "Caption", kNothingRead, false},
        {"StaticControl", "Caption", kCaptionRead, true},
        {"LinkControl", "Caption", kCaptionRead, true},
        {"StaticControl", "Caption", kFontRead, false},
        // A font only where the element had one.
        {"ButtonControl", "Font", kNothingRead, false},
        {"StaticControl", "Font", kFontRead, true},
        {"StaticControl", "Font", kCaptionRead, false},
        // What lives in the designer only.
        {"StaticControl", "Align", kCaptionRead.with(ReadPart::Font), false},
        {"ButtonControl", "Align", kNothingRead, false},
        {"ButtonControl", "Enabled", kNothingRead, false},
        {"EditControl", "Visible", kNothingRead, false},
        {"ButtonControl", "TextColor", kNothingRead, false},
        {"EditControl", "Default Text", kNothingRead, false},
        {"StaticControl", "Transparency", kNothingRead, false},
        // A window keeps its Id and size; its caption and the empty rows stay here.
        {kWindowTypeName, "ID", kNothingRead, true},
        {kWindowTypeName, "Width", kNothingRead, true},
        {kWindowTypeName, "Height", kNothingRead, true},
        {kWindowTypeName, "Caption", kNothingRead, false},
        {kWindowTypeName, "Caption", kCaptionRead, false},
        {kWindowTypeName, "Left", kNothingRead, false},
        {kWindowTypeName, "Visible", kNothingRead, false},
        // Names are matched exactly.
        {"ButtonControl", "caption", kNothingRead, false},
        {"ButtonControl", "Id", kNothingRead, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.type) + " " + row.row);
        EXPECT_EQ(fileKeepsRow(row.type, row.row, row.read), row.kept);
    }
}

TEST(FileRules, ReadPartsComeFromTheRecord)
{
    ControlRecord record;
    EXPECT_EQ(readPartsOf(record).bits, kNothingRead.bits);
    record.bKeepsCaption = true;
    EXPECT_TRUE(readPartsOf(record).has(ReadPart::Caption));
    EXPECT_FALSE(readPartsOf(record).has(ReadPart::Font));
    record.bKeepsCaption = false;
    record.fileFont = FontElement{}; // an empty <Font /> is still written back
    EXPECT_TRUE(readPartsOf(record).has(ReadPart::Font));
    EXPECT_FALSE(readPartsOf(record).has(ReadPart::Caption));
}
