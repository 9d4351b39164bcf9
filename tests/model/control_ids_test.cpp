// The Ids a control may carry.
#include "model/control_ids.h"

#include <gtest/gtest.h>

using namespace panecraft;

TEST(ControlIds, RefusedAndAcceptedIds)
{
    // The Taken check is made against this set and is case-sensitive, so "edit1" passes while
    // "Edit1" is refused.
    const QSet<QString> used{QStringLiteral("Button1"), QStringLiteral("Edit1")};
    struct Case
    {
        const char *name;
        QString id;
        std::optional<IdProblem> expected;
    };
    // Blanks alone count as Empty, but blanks around other text are allowed. XML's reserved
    // characters pass because markup is escaped. Characters XML cannot hold at all (control
    // characters, a lone surrogate, U+FFFF) give NotXml, while a proper surrogate pair is
    // accepted.
    const Case cases[] = {
        {"a fresh Id", QStringLiteral("Okay"), std::nullopt},
        {"empty", QString(), IdProblem::Empty},
        {"only blanks", QStringLiteral("  \t"), IdProblem::Empty},
        {"used by another control", QStringLiteral("Edit1"), IdProblem::Taken},
        {"case differs: another Id", QStringLiteral("edit1"), std::nullopt},
        {"markup is escaped, so allowed", QStringLiteral("a<b&\"c\""), std::nullopt},
        {"a control character", QStringLiteral("a") + QChar(0x01), IdProblem::NotXml},
        {"a lone surrogate", QStringLiteral("a") + QChar(0xD800), IdProblem::NotXml},
        {"a pair above the basic plane", QString::fromUtf8("a\xF0\x9F\x98\x80"), std::nullopt},
        {"U+FFFF", QStringLiteral("a") + QChar(0xFFFF), IdProblem::NotXml},
        {"every character XML reserves", QStringLiteral("Save&Exit<>\"'"), std::nullopt},
        {"only spaces", QStringLiteral("   "), IdProblem::Empty},
        {"a tab inside", QStringLiteral("a\tb"), IdProblem::TabOrBreak},
        {"a line feed inside", QStringLiteral("a\nb"), IdProblem::TabOrBreak},
        {"a carriage return inside", QStringLiteral("a\rb"), IdProblem::TabOrBreak},
        {"spaces around", QStringLiteral(" OK "), std::nullopt},
        {"a character XML cannot hold is named before a tab", QStringLiteral("a\t\u000B"),
         IdProblem::NotXml},
    };
    // Only one problem is reported for each Id. The last case has both a tab and U+000B and
    // expects NotXml, so NotXml is named before TabOrBreak.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkControlId(c.id, used), c.expected);
    }
    // The Taken message quotes the Id it refused.
    EXPECT_EQ(idProblemMessage(IdProblem::Taken, u"Edit1"),
              u"The Id \"Edit1\" is already used in this window.");
}

TEST(ControlIds, MessagesNameWhatIsWrong)
{
    // The NotXml message names the offending character as U+ followed by four hex digits. The
    // TabOrBreak message does not quote the Id.
    EXPECT_EQ(idProblemMessage(IdProblem::NotXml, u"a\u000Bb"),
              u"The Id holds U+000B, a character an interface file cannot store.");
    EXPECT_EQ(idProblemMessage(IdProblem::TabOrBreak, u"a\tb"),
              u"An Id cannot hold a tab or a line break.");
}
