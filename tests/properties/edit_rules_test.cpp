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

// Number rows take digits, Backspace, Delete and arrow keys but refuse letters, minus, space and
// Ctrl+V; combo, colour and font rows take no typing, though Tab still passes on a font row.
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
        // Each failure is labelled with the kind's tag and the typed text.
        SCOPED_TRACE(rowKindTag(c.kind).toStdString() + " / " + c.text);
        // acceptsKey works on what classifyRowKind returns, not on the RowKind itself.
        EXPECT_EQ(acceptsKey(classifyRowKind(c.kind), c.key, QString::fromLatin1(c.text)),
                  c.accepted);
    }
}

// numberDigits drops every character that is not a digit and keeps the rest as typed: leading
// zeros stay, a 20-digit text is not shortened, and "-5" becomes "5".
TEST(EditRules, NumberTextsStayAsTypedWithTheirDigitsOnly)
{
    const struct
    {
        const char *typed;
        const char *kept;
    } cases[] = {
        {"", ""},           {"120", "120"},
        {"32768", "32768"}, {"99999999999999999999", "99999999999999999999"},
        {"007", "007"},     {"1a2", "12"},
        {"-5", "5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(numberDigits(QString::fromLatin1(c.typed)), QLatin1StringView(c.kept));
    }
    EXPECT_EQ(numberBounds(kTransparency).maximum, 255);
    EXPECT_EQ(numberBounds(kNumber).maximum, 32767);
}

// A Button at 10, 20 of 50 x 14 on a surface of 355 x 200 pixels: each row's range, and the one
// message a value outside it gives.
TEST(EditRules, NumberRowsTakeValuesThatKeepTheControlOnItsSurface)
{
    // The ranges come from the control and the surface: Left at most 355 - 50 = 305, Top at most
    // 200 - 14 = 186, Width at most 355 - 10 = 345, Height at most 200 - 20 = 180.
    const QRect control(10, 20, 50, 14);
    const QSize surface(355, 200);
    const struct
    {
        const char *name;
        RowKind kind;
        std::optional<BoundsSide> side;
        const char *typed;
        // A null problem means the value is applied; otherwise it is the one message the row
        // gives.
        const char *problem; // nullptr: applied
    } cases[] = {
        {"Left", kNumber, BoundsSide::Left, "305", nullptr},
        {"Left", kNumber, BoundsSide::Left, "0", nullptr},
        {"Left", kNumber, BoundsSide::Left, "306",
         "Left must be between 0 and 305 for this control."},
        {"Top", kNumber, BoundsSide::Top, "186", nullptr},
        {"Top", kNumber, BoundsSide::Top, "187", "Top must be between 0 and 186 for this control."},
        {"Width", kNumber, BoundsSide::Width, "345", nullptr},
        {"Width", kNumber, BoundsSide::Width, "346",
         "Width must be between 0 and 345 for this control."},
        {"Height", kNumber, BoundsSide::Height, "180", nullptr},
        {"Height", kNumber, BoundsSide::Height, "507",
         "Height must be between 0 and 180 for this control."},
        {"Height", kNumber, BoundsSide::Height, "0180", nullptr},
        {"Height", kNumber, BoundsSide::Height, "",
         "Height must be between 0 and 180 for this control."},
        {"Height", kNumber, BoundsSide::Height, "1.5",
         "Height must be between 0 and 180 for this control."},
        {"Transparency", kTransparency, std::nullopt, "255", nullptr},
        {"Transparency", kTransparency, std::nullopt, "256",
         "Transparency must be between 0 and 255 for this control."},
        {"Count", kNumber, std::nullopt, "32767", nullptr},
        {"Count", kNumber, std::nullopt, "32768",
         "Count must be between 0 and 32767 for this control."},
        {"Count", kNumber, std::nullopt, "000000000032767", nullptr},
        {"Count", kNumber, std::nullopt, "99999999999999999999",
         "Count must be between 0 and 32767 for this control."},
    };
    // Cases with a side take their range from the control's bounds; those without one use the
    // kind's own bounds, 32767 or 255.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.typed);
        // The range is worked out for each case and then passed to numberRangeProblem with the
        // text as typed.
        const NumberBounds range = numberRowRange(c.kind, c.side, control, surface);
        // "0180" passes as 180, while an empty text and "1.5" get the same out-of-range message; a
        // 20-digit text is also refused instead of wrapping into range.
        const std::optional<QString> problem = numberRangeProblem(
            QLatin1StringView(c.name), range, QString::fromLatin1(c.typed), u"control");
        EXPECT_EQ(problem, c.problem ? std::optional<QString>(QString::fromLatin1(c.problem))
                                     : std::nullopt);
    }
}

// Left on a 500-wide control over a 355-wide surface would give 355 - 500 = -145; the range comes
// out as 0 to 0 instead.
TEST(EditRules, AControlWiderThanItsSurfaceStillHasARange)
{
    const NumberBounds range =
        numberRowRange(kNumber, BoundsSide::Left, QRect(0, 0, 500, 10), QSize(355, 200));
    EXPECT_EQ(range.minimum, 0);
    EXPECT_EQ(range.maximum, 0);
}

TEST(EditRules, KindTextsAsTheLogShowsThem)
{
    // The tag is the kind's name followed by its two extra values, with bars between them.
    EXPECT_EQ(rowKindTag(kTransparency), "Number|255|-1");
    EXPECT_EQ(rowKindTag(kNumber), "Number|-1|-1");
    // Non-number kinds such as Colour give only their name.
    EXPECT_EQ(rowKindTag(kColour), "Colour");
    EXPECT_TRUE(rowKindTag(kWindowRow).isEmpty());
}

// Carriage return, line feed, tab and XML's special characters are all accepted; U+000B and a lone
// surrogate are refused with a message that names the row and the code point.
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
