/*
 * Checks the text helpers on edge cases: file names after the last slash or backslash, overlapping
 * and case-sensitive counting, and the exact inputs the flag conversions accept.
 */
#include "base/text_helpers.h"

#include <gtest/gtest.h>

using namespace panecraft;

TEST(TextHelpers, FileNameCountsAndFlags)
{
    EXPECT_EQ(getFileName(u"C:\\forms\\main.xml"), u"main.xml");
    EXPECT_EQ(getFileName(u"/home/a/forms/main.xml"), u"main.xml");
    EXPECT_EQ(getFileName(u"C:\\mixed/dir\\x.xml"), u"x.xml");
    EXPECT_EQ(getFileName(u"plain.xml"), u"plain.xml");
    // A trailing separator leaves an empty name.
    EXPECT_EQ(getFileName(u"folder/"), u"");

    // "aa" is found at positions 0 and 1 of "aaa", so matches may overlap.
    EXPECT_EQ(countOccurrences(u"aaa", u"aa"), 2) << "overlapping occurrences count";
    EXPECT_EQ(countOccurrences(u"abc", u""), 0);
    EXPECT_EQ(countOccurrences(u"<window><Window>", u"<window"), 1) << "case counts";
    EXPECT_EQ(countOccurrences(u"", u"x"), 0);

    EXPECT_TRUE(isBlank(u""));
    EXPECT_FALSE(isBlank(u" "));
    EXPECT_TRUE(textToBool(u"True"));
    // Only the exact spelling "True" converts to true.
    EXPECT_FALSE(textToBool(u"true"));
    EXPECT_FALSE(textToBool(u"False"));
    // Of -1, 0 and 1, only -1 maps to 1.
    EXPECT_EQ(boolToCheck(-1), 1);
    EXPECT_EQ(boolToCheck(0), 0);
    EXPECT_EQ(boolToCheck(1), 0);
}
