// The open-file wrapper's flags and filter pairs.
#include "properties/open_file_filter.h"

#include <gtest/gtest.h>

namespace panecraft {
namespace {

// Parts split at bars or colons are paired in order, with their text kept as it is (note the
// leading space in " *.*"); an empty part ends the list, a last name without a pattern is dropped,
// and a lone name or an empty filter gives no pairs.
TEST(OpenFileFilter, SplitsAtBarsAndColons)
{
    const struct
    {
        const char *filter;
        QList<FilterPair> pairs;
    } cases[] = {
        {"Tattlewick Window Files (*.xml)|*.xml", {{"Tattlewick Window Files (*.xml)", "*.xml"}}},
        {"All (*.*)| *.*", {{"All (*.*)", " *.*"}}},
        {"Images (*.gif)|*.gif|All:*.*", {{"Images (*.gif)", "*.gif"}, {"All", "*.*"}}},
        {"Text|*.txt||All|*.*", {{"Text", "*.txt"}}}, // an empty part ends the list
        {"Lonely", {}},
        {"", {}},
        {"A|*.a|B", {{"A", "*.a"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(splitFilterPairs(QString::fromLatin1(c.filter)), c.pairs);
    }
}

TEST(OpenFileFilter, QtFormKeepsOwnPatterns)
{
    // A display text that already holds its pattern in brackets is kept unchanged.
    EXPECT_EQ(qtNameFilter({"Tattlewick Window Files (*.xml)", "*.xml"}),
              QStringLiteral("Tattlewick Window Files (*.xml)"));
    EXPECT_EQ(qtNameFilter({"All (*.*)", " *.*"}), QStringLiteral("All (*.*)"));
    // Otherwise the patterns are added in brackets, with semicolons turned into spaces;
    // qtNameFilters joins the results with ";;".
    EXPECT_EQ(qtNameFilter({"Pictures", "*.gif;*.png"}), QStringLiteral("Pictures (*.gif *.png)"));
    EXPECT_EQ(qtNameFilters(splitFilterPairs(u"Images (*.gif)|*.gif|All|*.*")),
              QStringLiteral("Images (*.gif);;All (*.*)"));
}

// EnableHook and EnableTemplate are removed while other bits such as 0x8 pass through; each of the
// four booleans adds a flag of its own.
TEST(OpenFileFilter, FlagsArithmetic)
{
    using namespace OpenFileFlag;
    // What the Open command and the wizard pass.
    EXPECT_EQ(openFileDialogFlags(Explorer, true, false, false, true),
              Explorer | FileMustExist | HideReadOnly);
    // Hook and template bits never reach the dialog.
    EXPECT_EQ(openFileDialogFlags(EnableHook | EnableTemplate | 0x8, false, false, false, false),
              0x8);
    EXPECT_EQ(openFileDialogFlags(0, false, true, true, false), AllowMultiSelect | ReadOnly);
}

} // namespace
} // namespace panecraft
