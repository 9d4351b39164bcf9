// The code tree as data: what tree mode builds, how levels fill one ahead, Expand All.
#include "code_tree_lines.h"

#include <gtest/gtest.h>

using namespace panecraft;
using namespace panecraft::test;

namespace {

// Turns UTF-8 literals into a QStringList so expected rows compare directly with `treeLines`
// output.
QStringList lines(std::initializer_list<const char *> rows)
{
    QStringList list;
    for (const char *row : rows)
        list << QString::fromUtf8(row);
    return list;
}

void buildTree(CodeTree &tree, const QString &text)
{
    // `build` returns an error only when the text fails to parse. The reason is printed so a
    // failing test shows it.
    const std::optional<ParseError> error = tree.build(text);
    EXPECT_FALSE(error.has_value()) << (error ? error->reason.toStdString() : std::string());
}

} // namespace

TEST(CodeTree, WorkedExampleShowsItsTopTwoLevels)
{
    const QString text = workedExampleText();
    ASSERT_FALSE(text.isEmpty());
    CodeTree tree;
    // A fresh tree is not built until `build` succeeds.
    EXPECT_FALSE(tree.bTreeBuilt());
    ASSERT_FALSE(tree.build(text).has_value());
    EXPECT_TRUE(tree.bTreeBuilt());
    // Right after building, only the top two levels exist: the top-level entries and their
    // attributes with values. "Window" is listed but still has no children. Each kind of entry has
    // its own counter, so keys run 1n–3n, 1a–6a and 1t–6t side by side.
    EXPECT_EQ(
        treeLines(tree),
        lines({"1n|xml|procinstr", "  1a|version|attribute", "    1t|1.0|text",
               "  2a|encoding|attribute", "    2t|UTF-16|text", "2n|Interfaces|node",
               "  3a|xmlns|attribute", "    3t|urn:tattlewick:interface|text",
               "  4a|xmlns:xsi|attribute", "    4t|http://www.w3.org/2001/XMLSchema-instance|text",
               "  5a|xsi:schemaLocation|attribute",
               "    5t|urn:tattlewick:interface TattlewickInterface.xsd|text",
               "  6a|Name|attribute", "    6t|Demo Script Windows|text", "  3n|Window|node"}));
    // The per-kind counts match the highest number used in each kind of key.
    EXPECT_EQ(tree.nodes(), 3);
    EXPECT_EQ(tree.attributes(), 6);
    EXPECT_EQ(tree.texts(), 6);
    EXPECT_EQ(tree.comments(), 0);
    EXPECT_EQ(tree.nodeOf(u"3n").nodeName(), u"Window");
    // `nodeOf` resolves node keys only, so an attribute key gives a null node.
    EXPECT_TRUE(tree.nodeOf(u"3a").isNull()); // only "n" keys are in nodeTable
}

TEST(CodeTree, EachExpansionFillsTheLevelBelowTheOpenedOne)
{
    CodeTree tree;
    buildTree(tree, workedExampleText());
    // Opening "Interfaces" fills "Window": its attributes and its two children, but not yet
    // the attributes of "Position".
    tree.expand(tree.find(u"2n"));
    // Listing from Window's own entry at depth 0 shows only its subtree. Its new keys continue
    // each kind's counter: 7a, 8a, 4n, 5n.
    QStringList window;
    appendTreeLines(tree, tree.find(u"3n"), 0, window);
    EXPECT_EQ(window, lines({"7a|Id|attribute", "  7t|Window1|text", "8a|Version|attribute",
                             "  8t|1|text", "4n|Position|node", "5n|Controls|node"}));

    // Opening "Window" fills "Position" and "Controls".
    tree.expand(tree.find(u"3n"));
    QStringList position;
    appendTreeLines(tree, tree.find(u"4n"), 0, position);
    EXPECT_EQ(position, lines({"9a|Width|attribute", "  9t|180|text", "10a|Height|attribute",
                               "  10t|120|text"}));
    QStringList controls;
    appendTreeLines(tree, tree.find(u"5n"), 0, controls);
    // The two Controls children are listed, but their own attributes stay unfilled until Controls
    // is opened.
    EXPECT_EQ(controls, lines({"6n|Control|node", "7n|Control|node"}));

    // A second expand event on the same entry adds nothing.
    const int size = tree.size();
    // Window's level below was filled by the earlier expand, so there is nothing to add.
    tree.expand(tree.find(u"3n"));
    EXPECT_EQ(tree.size(), size);
}

TEST(CodeTree, CommentsTextsAndProcessingInstructionsByLevel)
{
    CodeTree tree;
    // Comments and processing instructions both at the top level and inside an element, together
    // with mixed text.
    buildTree(tree, QStringLiteral("<?xml version=\"1.0\"?>\n"
                                   "<!-- top -->\n"
                                   "<?app go?>\n"
                                   "<Root a=\"1\">words<!-- inner --><?inner x?>"
                                   "<Child b=\"2\"/></Root>"));
    // At the top, the "xml" instruction gets its pseudo-attributes as a node would, while "app"
    // gets none. Inside Root, the text, the comment and the "inner" instruction are plain entries
    // of Root. Comment keys use their own "c" counter.
    EXPECT_EQ(
        treeLines(tree),
        lines({"1n|xml|procinstr", "  1a|version|attribute", "    1t|1.0|text", "1c| top |comment",
               "2n|app|procinstr", "3n|Root|node", "  2a|a|attribute", "    2t|1|text",
               "  3t|words|text", "  2c| inner |comment", "  4n|inner|node", "  5n|Child|node"}));

    // The top-level comment has nothing to open; its expand event changes nothing.
    const int size = tree.size();
    tree.expand(tree.find(u"1c"));
    EXPECT_EQ(tree.size(), size);
    EXPECT_TRUE(tree.childrenOf(tree.find(u"1c")).empty());

    // Below the top level a processing instruction is a plain node without attributes.
    tree.expand(tree.find(u"3n"));
    EXPECT_TRUE(tree.childrenOf(tree.find(u"4n")).empty());
    ASSERT_EQ(tree.childrenOf(tree.find(u"5n")).size(), 1u);
    EXPECT_EQ(tree.key(tree.childrenOf(tree.find(u"5n")).front()), u"3a");
}

TEST(CodeTree, ExpandAllFillsEverythingAndThenTakesOnePass)
{
    CodeTree tree;
    buildTree(tree, workedExampleText());
    // `expandAll` returns how many passes it took. A fresh tree needs more than one because
    // several levels are still unfilled.
    EXPECT_GT(tree.expandAll(), 1);
    const int size = tree.size();
    // The deepest level is there: the button's caption text.
    const int caption = tree.find(u"9n");
    ASSERT_GE(caption, 0);
    EXPECT_EQ(tree.entry(caption).text, u"Caption");
    ASSERT_EQ(tree.childrenOf(caption).size(), 1u);
    EXPECT_EQ(tree.entry(tree.childrenOf(caption).front()).text, u"Button 1");

    // With every level already filled, a single pass finds nothing new and the size stays the
    // same.
    EXPECT_EQ(tree.expandAll(), 1);
    EXPECT_EQ(tree.size(), size);
}

TEST(CodeTree, ATextThatDoesNotParseLeavesTheTreeUnbuiltAndIsTriedAgain)
{
    const QString broken = QStringLiteral("<?xml version=\"1.0\"?>\r\n<Interfaces>\r\n"
                                          "<Window></Interfaces>");
    CodeTree tree;
    // Done twice: a failed build leaves the tree empty and unbuilt, so the next build parses again
    // and reports the same error.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const std::optional<ParseError> error = tree.build(broken);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->errorCode, 0);
        EXPECT_EQ(error->line, 3);
        EXPECT_FALSE(error->reason.isEmpty());
        EXPECT_FALSE(tree.bTreeBuilt());
        EXPECT_EQ(tree.size(), 0);
    }
    // Once built, a later build does not load again.
    ASSERT_FALSE(tree.build(workedExampleText()).has_value());
    const int size = tree.size();
    // Once built, `build` returns no error even for broken text and leaves the existing tree as it
    // is.
    EXPECT_FALSE(tree.build(broken).has_value());
    EXPECT_EQ(tree.size(), size);
}

TEST(CodeTree, KeysThatNameNoEntry)
{
    CodeTree tree;
    buildTree(tree, workedExampleText());
    // Keys with no number, a zero, a number past the end, a negative number, an unknown kind
    // letter or a space are rejected. So is "7a", which is not made until Interfaces is opened.
    for (const char16_t *key : {u"", u"n", u"0n", u"99n", u"-1n", u"1x", u"7a", u"1 n"}) {
        SCOPED_TRACE(QString::fromUtf16(key).toStdString());
        EXPECT_EQ(tree.find(key), -1);
        EXPECT_TRUE(tree.nodeOf(key).isNull());
    }
}

TEST(CodeTree, AddersByKeyFillOnlyNodeEntries)
{
    CodeTree tree;
    buildTree(tree, workedExampleText());
    const int size = tree.size();
    // An attribute key, and a node key past the end, both leave the tree unchanged.
    tree.addNodeAttributes(u"1a");
    tree.addNodeChildren(u"42n");
    EXPECT_EQ(tree.size(), size);
    // Window (3n) has no children before this. Filling its attributes adds exactly Id and Version.
    tree.addNodeAttributes(u"3n");
    EXPECT_EQ(tree.childrenOf(tree.find(u"3n")).size(), 2u);
}
