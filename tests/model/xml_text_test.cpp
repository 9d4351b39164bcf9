// Which characters an interface file can hold.
#include "model/xml_text.h"

#include <gtest/gtest.h>

using namespace panecraft;

// firstNonXmlChar returns the index of the first UTF-16 unit an XML file cannot hold, or nullopt
// if there is none. holdsOnlyXmlChars is true exactly when it returns nullopt. Tab, line feed,
// carriage return, U+0020 to U+D7FF, U+E000 to U+FFFD and a high surrogate followed by a low one
// all pass.
TEST(XmlText, FirstCharacterXmlCannotHold)
{
    struct Case
    {
        const char *name;
        QString text;
        std::optional<qsizetype> at;
    };
    // These two form one valid pair only in this order. A high surrogate followed by another high
    // one is reported at its own index, even when a low one comes next.
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    const Case cases[] = {
        {"empty", QString(), std::nullopt},
        {"plain text and markup", QStringLiteral("Save & <Exit> \"now\""), std::nullopt},
        {"tab, line feed, carriage return", QStringLiteral("a\tb\nc\rd"), std::nullopt},
        {"the edges of the allowed ranges",
         QStringLiteral(" ") + QChar(0xD7FF) + QChar(0xE000) + QChar(0xFFFD), std::nullopt},
        {"a pair above the basic plane", QStringLiteral("a") + high + low, std::nullopt},
        {"U+0000", QStringLiteral("ab") + QChar(0x0000), 2},
        {"U+0001", QStringLiteral("a") + QChar(0x0001), 1},
        {"U+0008", QStringLiteral("a") + QChar(0x0008), 1},
        {"U+000B, a soft line break", QStringLiteral("First line\u000BSecond line"), 10},
        {"U+000C", QStringLiteral("\u000C"), 0},
        {"U+001F", QStringLiteral("x\u001F"), 1},
        {"U+FFFE", QStringLiteral("a") + QChar(0xFFFE), 1},
        {"U+FFFF", QStringLiteral("a") + QChar(0xFFFF), 1},
        {"a lone high surrogate at the end", QStringLiteral("ab") + high, 2},
        {"a lone high surrogate before a letter", QStringLiteral("a") + high + u'b', 1},
        {"a lone low surrogate", QStringLiteral("a") + low + high, 1},
        {"two high surrogates, then a low", QStringLiteral("a") + high + high + low, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstNonXmlChar(c.text), c.at);
        EXPECT_EQ(holdsOnlyXmlChars(c.text), !c.at.has_value());
    }
}

// The message gives the field name and the code point at the index as U+ and four upper-case hex
// digits. An unpaired surrogate is called a lone surrogate, while other characters are named by
// code point alone.
TEST(XmlText, MessagesNameTheCharacter)
{
    EXPECT_EQ(nonXmlCharMessage(u"Caption", u"a\u000Bb", 1),
              u"Caption holds U+000B, a character an interface file cannot store.");
    const QString lone = QStringLiteral("x") + QChar(0xDC01);
    EXPECT_EQ(nameNonXmlChar(lone, 1), u"a lone surrogate (U+DC01)");
    EXPECT_EQ(nameNonXmlChar(QStringLiteral("\uFFFE"), 0), u"U+FFFE");
}
