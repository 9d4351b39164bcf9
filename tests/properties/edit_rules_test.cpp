// What each kind of row lets through, and how far a number may go.
#include "properties/edit_rules.h"

#include <gtest/gtest.h>

namespace panecraft {
namespace {

// The kinds of row the cases below use.
const RowKind kText{PropertyKind::Text};
const RowKind kWindowRow{};
const RowKind kNumber{PropertyKind::Number};
const RowKind kTransparency{PropertyKind::Number, 255, -1};
const RowKind kCombo{PropertyKind::Combo};
const RowKind kColour{PropertyKind::Colour};
const RowKind kFont{PropertyKind::Font};

struct KeyCase
{
    RowKind kind;
    int key;
    const char *text;
    bool accepted;
};

TEST(EditRules, KeysByKind)
{
    const KeyCase cases[] = {
        {kText, Qt::Key_A, "a", true},
        {kWindowRow, Qt::Key_A, "a", true}, // window rows
        {kNumber, Qt::Key_7, "7", true},
        {kNumber, Qt::Key_A, "a", false},
        {kNumber, Qt::Key_Minus, "-", false},
        {kNumber, Qt::Key_Space, " ", false},
        {kTransparency, Qt::Key_Backspace, "\b", true},
        {kNumber, Qt::Key_Delete, "", true},
        {kNumber, Qt::Key_V, "\x16", false}, // Ctrl+V
        {kNumber, Qt::Key_Left, "", true},
        {kCombo, Qt::Key_A, "a", false},
        {kCombo, Qt::Key_Backspace, "\b", false},
        {kColour, Qt::Key_1, "1", false},
        {kFont, Qt::Key_Delete, "", false},
        {kFont, Qt::Key_Tab, "\t", true},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(rowKindTag(c.kind).toStdString() + " / " + c.text);
        EXPECT_EQ(acceptsKey(classifyRowKind(c.kind), c.key, QString::fromLatin1(c.text)),
                  c.accepted);
    }
}

TEST(EditRules, NumberTextsStayInRange)
{
    const struct
    {
        RowKind kind;
        const char *typed;
        const char *kept;
    } cases[] = {
        {kNumber, "", ""},
        {kNumber, "120", "120"},
        {kNumber, "32767", "32767"},
        {kNumber, "32768", "32767"},
        {kNumber, "99999999999999999999", "32767"},
        {kNumber, "007", "007"},
        {kNumber, "1a2", "12"},
        {kTransparency, "255", "255"},
        {kTransparency, "256", "255"},
        {kTransparency, "0000300", "255"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(rowKindTag(c.kind).toStdString() + " / " + c.typed);
        EXPECT_EQ(clampNumberText(numberBounds(c.kind), QString::fromLatin1(c.typed)),
                  QLatin1StringView(c.kept));
    }
    EXPECT_EQ(numberBounds(kTransparency).maximum, 255);
    EXPECT_EQ(numberBounds(kNumber).maximum, 32767);
}

TEST(EditRules, KindTextsAsTheLogShowsThem)
{
    EXPECT_EQ(rowKindTag(kTransparency), "Number|255|-1");
    EXPECT_EQ(rowKindTag(kNumber), "Number|-1|-1");
    EXPECT_EQ(rowKindTag(kColour), "Colour");
    EXPECT_TRUE(rowKindTag(kWindowRow).isEmpty());
}

TEST(EditRules, RowsRefuseOnlyWhatNoFileCanHold)
{
    // Line breaks and tabs are a caption's own; what XML cannot hold is named.
    EXPECT_EQ(rowTextRefusal(u"Caption", u"Two\r\nlines\tand & < > \" '"), std::nullopt);
    EXPECT_EQ(rowTextRefusal(u"Caption", u"First line\u000BSecond line"),
              u"Caption holds U+000B, a character an interface file cannot store.");
    EXPECT_EQ(rowTextRefusal(u"Default Text", QStringLiteral("x") + QChar(0xDFFF)),
              u"Default Text holds a lone surrogate (U+DFFF), a character an interface file "
              u"cannot store.");
}

} // namespace
} // namespace panecraft
