// What each kind of row lets through, and how far a number may go.
#include "properties/edit_rules.h"

#include <gtest/gtest.h>

namespace panecraft {
namespace {

struct KeyCase
{
    const char *kind;
    int key;
    const char *text;
    bool accepted;
};

TEST(EditRules, KeysByKind)
{
    const KeyCase cases[] = {
        {"Text", Qt::Key_A, "a", true},
        {"", Qt::Key_A, "a", true}, // window rows
        {"Number|-1|-1", Qt::Key_7, "7", true},
        {"Number|-1|-1", Qt::Key_A, "a", false},
        {"Number|-1|-1", Qt::Key_Minus, "-", false},
        {"Number|-1|-1", Qt::Key_Space, " ", false},
        {"Number|255|-1", Qt::Key_Backspace, "\b", true},
        {"Number|-1|-1", Qt::Key_Delete, "", true},
        {"Number|-1|-1", Qt::Key_V, "\x16", false}, // Ctrl+V
        {"Number|-1|-1", Qt::Key_Left, "", true},
        {"Combo", Qt::Key_A, "a", false},
        {"Combo", Qt::Key_Backspace, "\b", false},
        {"Colour", Qt::Key_1, "1", false},
        {"Font", Qt::Key_Delete, "", false},
        {"Font", Qt::Key_Tab, "\t", true},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " / " + c.text);
        EXPECT_EQ(acceptsKey(QString::fromLatin1(c.kind), c.key, QString::fromLatin1(c.text)),
                  c.accepted);
    }
}

TEST(EditRules, NumberTextsStayInRange)
{
    const struct
    {
        const char *kind;
        const char *typed;
        const char *kept;
    } cases[] = {
        {"Number|-1|-1", "", ""},
        {"Number|-1|-1", "120", "120"},
        {"Number|-1|-1", "32767", "32767"},
        {"Number|-1|-1", "32768", "32767"},
        {"Number|-1|-1", "99999999999999999999", "32767"},
        {"Number|-1|-1", "007", "007"},
        {"Number|-1|-1", "1a2", "12"},
        {"Number|255|-1", "255", "255"},
        {"Number|255|-1", "256", "255"},
        {"Number|255|-1", "0000300", "255"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " / " + c.typed);
        EXPECT_EQ(clampNumberText(QString::fromLatin1(c.kind), QString::fromLatin1(c.typed)),
                  QLatin1StringView(c.kept));
    }
    EXPECT_EQ(numberBounds(u"Number|255|-1").maximum, 255);
    EXPECT_EQ(numberBounds(u"Number|-1|-1").maximum, 32767);
}

} // namespace
} // namespace panecraft
