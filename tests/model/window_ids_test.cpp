// The Id a window made by the program takes beside the windows under the same root.
#include "model/window_ids.h"

#include <gtest/gtest.h>

using namespace panecraft;

// freeWindowId returns the wanted Id when it is not taken. Otherwise it appends the lowest free
// number from 2 up, filling a gap before going higher. Taken Ids are compared case-sensitively. A
// trailing ASCII number counts on from itself: taking Window4 and Window5 gives Window6, and "7"
// gives "8". A trailing number too long to count from, or digits outside ASCII, stay part of the
// stem, and 2 is appended.
TEST(WindowIds, FreeIdBesideTakenOnes)
{
    struct Case
    {
        const char *name;
        QString wanted;
        QSet<QString> taken;
        QString expected;
    };
    const QString options = QStringLiteral("OptionsWindow");
    const Case cases[] = {
        {"free: kept", options, {QStringLiteral("Settings")}, options},
        {"nothing taken", options, {}, options},
        {"taken: the second gets 2", options, {options}, QStringLiteral("OptionsWindow2")},
        {"then 3",
         options,
         {options, QStringLiteral("OptionsWindow2")},
         QStringLiteral("OptionsWindow3")},
        {"a gap is filled first",
         options,
         {options, QStringLiteral("OptionsWindow3")},
         QStringLiteral("OptionsWindow2")},
        {"case counts: another Id", options, {QStringLiteral("optionswindow")}, options},
        {"a number at the end counts on",
         QStringLiteral("Window4"),
         {QStringLiteral("Window4"), QStringLiteral("Window5")},
         QStringLiteral("Window6")},
        {"only digits", QStringLiteral("7"), {QStringLiteral("7")}, QStringLiteral("8")},
        {"a number too long to count on from is part of the stem",
         QStringLiteral("W99999999999999999999"),
         {QStringLiteral("W99999999999999999999")},
         QStringLiteral("W999999999999999999992")},
        {"digits outside ASCII are no number",
         QStringLiteral("W\u0663"),
         {QStringLiteral("W\u0663")},
         QStringLiteral("W\u06632")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(freeWindowId(c.wanted, c.taken), c.expected);
    }
}
