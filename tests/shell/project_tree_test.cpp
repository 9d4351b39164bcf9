// The project tree's keys: roots per file, window nodes under them, and removal by key.
#include "shell/project_tree.h"

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

// One case: a file name and a window Id, with the root key, root text and window key expected for
// them.
struct Row
{
    const char *file;
    const char *id;
    const char *rootKey;
    const char *rootText;
    const char *windowKey;
};

} // namespace

TEST(ProjectTree, KeysTextsAndImagesOfRootsAndWindows)
{
    // Root keys are "K-" and the file name, or "K-unsaved" with the text "<unsaved>" for an empty
    // name; window keys are "Win-", the file name, "-" and the Id, and an empty file name drops
    // both the name and its dash.
    const Row rows[] = {
        {"new", "Window 1", "K-new", "new", "Win-new-Window 1"},
        {"", "Window 2", "K-unsaved", "<unsaved>", "Win-Window 2"},
        {"dialogs.xml", "Options", "K-dialogs.xml", "dialogs.xml", "Win-dialogs.xml-Options"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.windowKey);
        // A fresh tree for each case, so its root is always new and the window node follows it at
        // position 2.
        ProjectTree tree;
        const ProjectTree::Added added =
            tree.addWindow(QString::fromUtf8(row.file), QString::fromUtf8(row.id));
        EXPECT_EQ(added.rootKey, QString::fromUtf8(row.rootKey));
        EXPECT_EQ(added.windowKey, QString::fromUtf8(row.windowKey));
        EXPECT_TRUE(added.rootAdded);
        EXPECT_EQ(added.nodeIndex, 2);
        const ProjectTreeNode *root = tree.node(added.rootKey);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->text, QString::fromUtf8(row.rootText));
        EXPECT_EQ(root->image, 1);
        EXPECT_TRUE(root->parentKey.isEmpty());
        const ProjectTreeNode *window = tree.node(added.windowKey);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->text, QString::fromUtf8(row.id));
        EXPECT_EQ(window->image, 3);
        EXPECT_EQ(window->parentKey, added.rootKey);
    }
}

TEST(ProjectTree, WindowsOfOneFileShareTheirRoot)
{
    ProjectTree tree;
    tree.addWindow(QStringLiteral("new"), QStringLiteral("Window 1"));
    // A second window of "new" reuses the root, so no root is added and the node takes the next
    // position, 3.
    const auto second = tree.addWindow(QStringLiteral("new"), QStringLiteral("Window 2"));
    EXPECT_FALSE(second.rootAdded);
    EXPECT_EQ(second.nodeIndex, 3);
    EXPECT_EQ(tree.rootKeys(), QStringList{QStringLiteral("K-new")});
    EXPECT_EQ(
        tree.childKeys(QStringLiteral("K-new")),
        (QStringList{QStringLiteral("Win-new-Window 1"), QStringLiteral("Win-new-Window 2")}));
}

TEST(ProjectTree, SameWindowOfSameFileTwiceGetsTwoNodes)
{
    ProjectTree tree;
    const auto first = tree.addWindow(QStringLiteral("a.xml"), QStringLiteral("Window1"));
    const auto second = tree.addWindow(QStringLiteral("a.xml"), QStringLiteral("Window1"));
    const auto third = tree.addWindow(QStringLiteral("a.xml"), QStringLiteral("Window1"));
    // The first node of a file and Id gets the plain key; each later one gets " (2)", " (3)" and
    // so on after it, while its text stays the Id.
    EXPECT_EQ(first.windowKey, u"Win-a.xml-Window1");
    EXPECT_EQ(second.windowKey, u"Win-a.xml-Window1 (2)");
    EXPECT_EQ(third.windowKey, u"Win-a.xml-Window1 (3)");
    EXPECT_EQ(tree.node(second.windowKey)->text, u"Window1");
    // The first one going leaves the other two, each still found by its own key.
    EXPECT_EQ(tree.removeWindow(first.windowKey), QStringList{first.windowKey});
    EXPECT_TRUE(tree.contains(second.windowKey));
    EXPECT_TRUE(tree.contains(third.windowKey));
}

TEST(ProjectTree, SameIdInTwoFilesGetsTwoRoots)
{
    ProjectTree tree;
    const auto a = tree.addWindow(QStringLiteral("a.xml"), QStringLiteral("Window1"));
    const auto b = tree.addWindow(QStringLiteral("b.xml"), QStringLiteral("Window1"));
    // Roots are per file name, and window keys carry the file name, so one Id in two files gives
    // two different keys.
    EXPECT_NE(a.rootKey, b.rootKey);
    EXPECT_EQ(b.windowKey, u"Win-b.xml-Window1");
}

TEST(ProjectTree, RemovingTheLastChildRemovesItsRoot)
{
    ProjectTree tree;
    const auto one = tree.addWindow(QStringLiteral("new"), QStringLiteral("Window 1"));
    const auto two = tree.addWindow(QStringLiteral("new"), QStringLiteral("Window 2"));
    const auto unsaved = tree.addWindow(QString(), QStringLiteral("Window 3"));

    EXPECT_EQ(tree.removeWindow(one.windowKey), QStringList{one.windowKey});
    EXPECT_TRUE(tree.contains(QStringLiteral("K-new")));
    // Removing a root's last child removes the root too, and the returned keys list the window
    // before its root.
    EXPECT_EQ(tree.removeWindow(two.windowKey),
              (QStringList{two.windowKey, QStringLiteral("K-new")}));
    EXPECT_FALSE(tree.contains(QStringLiteral("K-new")));
    EXPECT_EQ(tree.nodes().size(), 2u) << "the unsaved group is untouched";
    // Five nodes were at positions 1 to 5; with three gone the unsaved window moves from 5 to 2,
    // so positions count from 1.
    EXPECT_EQ(tree.indexOf(unsaved.windowKey), 2) << "positions shift, keys do not";

    // Unknown keys and roots are not window nodes: nothing goes.
    EXPECT_TRUE(tree.removeWindow(QStringLiteral("Win-nothing")).isEmpty());
    EXPECT_TRUE(tree.removeWindow(QStringLiteral("K-unsaved")).isEmpty());
    EXPECT_EQ(tree.nodes().size(), 2u);

    // A removed group comes back with the next window that needs it.
    EXPECT_TRUE(tree.addWindow(QStringLiteral("new"), QStringLiteral("Window 4")).rootAdded);
}

TEST(ProjectTree, FileCalledUnsavedKeepsAGroupOfItsOwn)
{
    ProjectTree tree;
    // A file literally called "unsaved" must stay out of the group of windows with no file, though
    // the key pattern would give both "K-unsaved".
    const auto loose = tree.addWindow(QString(), QStringLiteral("Window 1"));
    const auto filed = tree.addWindow(QStringLiteral("unsaved"), QStringLiteral("Window 2"));
    EXPECT_TRUE(filed.rootAdded);
    EXPECT_NE(filed.rootKey, loose.rootKey);
    // The texts tell them apart: the file's root shows its name, the group of unsaved windows
    // shows "<unsaved>".
    EXPECT_EQ(tree.node(filed.rootKey)->text, u"unsaved");
    EXPECT_EQ(tree.node(loose.rootKey)->text, u"<unsaved>");
    // Another window of that file joins it, not the unsaved windows.
    EXPECT_EQ(tree.addWindow(QStringLiteral("unsaved"), QStringLiteral("Window 3")).rootKey,
              filed.rootKey);
}

TEST(ProjectTree, FileCalledUnsavedBeforeAnyUnsavedWindow)
{
    // The file's group comes first, so the unsaved windows' key is still free at that moment.
    ProjectTree tree;
    // The file's group is made first here, yet "K-unsaved" still goes to the unsaved windows, so
    // the file's root has to be keyed otherwise.
    const auto filed = tree.addWindow(QStringLiteral("unsaved"), QStringLiteral("Main"));
    const auto loose = tree.addWindow(QString(), QStringLiteral("Window 1"));
    EXPECT_TRUE(loose.rootAdded) << "an unsaved window never joins the file's group";
    EXPECT_EQ(loose.rootKey, u"K-unsaved");
    EXPECT_NE(filed.rootKey, loose.rootKey);
    EXPECT_EQ(tree.node(loose.rootKey)->text, u"<unsaved>");
    // The file's root holds only its own window, and its next window joins it.
    EXPECT_EQ(tree.childKeys(filed.rootKey), QStringList{filed.windowKey});
    EXPECT_EQ(tree.addWindow(QStringLiteral("unsaved"), QStringLiteral("About")).rootKey,
              filed.rootKey);
}
