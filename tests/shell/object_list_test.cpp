// The object list as data: sorted entries that each lead to one object, found by its Tag.
#include "shell/object_list.h"
#include "tag_refs.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace panecraft;
using panecraft::test::refOf;

namespace {

// Reads every row's text from first to last, so a whole ordering can be checked with one
// comparison.
QStringList texts(const ObjectList &list)
{
    QStringList out;
    for (int row = 0; row < list.size(); ++row)
        out << list.at(row).text;
    return out;
}

// Two windows, each with a control; the same Id on both, as two files may have.
class ObjectListTest : public ::testing::Test
{
protected:
    // Five entries go in out of order, so the list itself must sort them; the two "cmdOK" entries
    // have equal text and differ only in Tag and window, which the tie checks rely on.
    void SetUp() override
    {
        add("Window 2", "Window{|}2", "Window{|}2");
        add("cmdOK    (ButtonControl)", "ButtonControl{|}1", "Window{|}1");
        add("Window 1", "Window{|}1", "Window{|}1");
        add("cmdOK    (ButtonControl)", "ButtonControl{|}2", "Window{|}2");
        add("Edit1    (EditControl)", "EditControl{|}3", "Window{|}2");
    }
    // Returns the row the new entry landed at.
    int add(const char *text, const char *tag, const char *windowTag)
    {
        return list.add({QString::fromLatin1(text), refOf(QString::fromLatin1(tag)),
                         refOf(QString::fromLatin1(windowTag))});
    }

    ObjectList list;
};

} // namespace

TEST_F(ObjectListTest, EntriesSortIgnoringCaseAndEachTagFindsItsOwnRow)
{
    EXPECT_EQ(texts(list), (QStringList{"cmdOK    (ButtonControl)", "cmdOK    (ButtonControl)",
                                        "Edit1    (EditControl)", "Window 1", "Window 2"}));
    // Equal texts keep the order they came in; the Tag tells them apart.
    EXPECT_EQ(list.rowOf(refOf(QStringLiteral("ButtonControl{|}1"))), 0);
    // The second "cmdOK" came in after the first, so it stays behind it at row 1.
    EXPECT_EQ(list.rowOf(refOf(QStringLiteral("ButtonControl{|}2"))), 1);
    EXPECT_EQ(list.rowOf(refOf(QStringLiteral("Window{|}2"))), 4);
    // An unknown Tag and a default ObjectRef both give -1 rather than a row.
    EXPECT_EQ(list.rowOf(refOf(QStringLiteral("ButtonControl{|}9"))), -1);
    EXPECT_EQ(list.rowOf(ObjectRef()), -1);
    // Every entry's own object must lead back to its row, ties included.
    for (int row = 0; row < list.size(); ++row)
        EXPECT_EQ(list.rowOf(list.at(row).object), row) << row;

    // Ignoring case, "edit0" sorts after both "cmdOK" (c before e) and before "Edit1" (0 before
    // 1), so it lands at row 2.
    EXPECT_EQ(add("edit0    (EditControl)", "EditControl{|}4", "Window{|}1"), 2)
        << "a lower-case entry sorts among the upper-case ones";
}

// A second add for ButtonControl{|}1 replaces that entry's text instead of adding a row: the count
// stays 5 and the Tag finds the new text.
TEST_F(ObjectListTest, AnObjectHasOneEntryWhateverIsAddedForIt)
{
    add("cmdCancel    (ButtonControl)", "ButtonControl{|}1", "Window{|}1");
    EXPECT_EQ(list.size(), 5);
    EXPECT_EQ(list.at(list.rowOf(refOf(QStringLiteral("ButtonControl{|}1")))).text,
              u"cmdCancel    (ButtonControl)");
}

TEST_F(ObjectListTest, RemovingAnEntryOrAWindowLeavesTheOthersFindable)
{
    EXPECT_TRUE(list.remove(refOf(QStringLiteral("ButtonControl{|}1"))));
    // A second remove of the same Tag finds nothing and returns false; the remaining "cmdOK" moves
    // up to row 0.
    EXPECT_FALSE(list.remove(refOf(QStringLiteral("ButtonControl{|}1"))));
    EXPECT_EQ(list.rowOf(refOf(QStringLiteral("ButtonControl{|}2"))), 0);

    // Window 2 has its own entry plus "cmdOK" and "Edit1" under it, so three rows go; only "Window
    // 1" is left because its control was removed above.
    EXPECT_EQ(list.removeWindow(refOf(QStringLiteral("Window{|}2"))), 3)
        << "the window's own entry and both of its controls'";
    EXPECT_EQ(texts(list), QStringList{"Window 1"});
    EXPECT_EQ(list.rowOf(refOf(QStringLiteral("EditControl{|}3"))), -1);
    EXPECT_EQ(list.rowOf(refOf(QStringLiteral("Window{|}1"))), 0);
    // A default ObjectRef matches no window, so nothing is removed and the count is 0.
    EXPECT_EQ(list.removeWindow(ObjectRef()), 0);
}

TEST_F(ObjectListTest, RenamedEntryMovesToItsSortedPlace)
{
    // "zzOK" sorts after "Window 2" ignoring case, so the renamed entry goes to the last row, 4,
    // and rename returns that row; controlEntryText joins the name, four spaces and the type in
    // brackets.
    EXPECT_EQ(list.rename(refOf(QStringLiteral("ButtonControl{|}1")),
                          ObjectList::controlEntryText(QStringLiteral("zzOK"),
                                                       QStringLiteral("ButtonControl"))),
              4);
    EXPECT_EQ(list.at(4).text, u"zzOK    (ButtonControl)");
    EXPECT_EQ(list.at(4).window, refOf(u"Window{|}1")) << "it stays on its window";
    EXPECT_EQ(list.rowOf(refOf(QStringLiteral("ButtonControl{|}2"))), 0);
    // Renaming an unknown Tag returns -1 and leaves the five entries as they were.
    EXPECT_EQ(list.rename(refOf(QStringLiteral("ButtonControl{|}7")), QStringLiteral("x")), -1);
    EXPECT_EQ(list.size(), 5);
}

// One add gives one rowsInserted and one remove one rowsRemoved, while removeWindow is announced
// as a model reset, not as removed rows; data gives the text for DisplayRole and the object for
// ObjectRole.
TEST_F(ObjectListTest, ViewsHearOfEveryChange)
{
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    add("a    (ButtonControl)", "ButtonControl{|}5", "Window{|}1");
    list.remove(refOf(QStringLiteral("ButtonControl{|}5")));
    list.removeWindow(refOf(QStringLiteral("Window{|}1")));
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(list.data(list.index(0), Qt::DisplayRole).toString(), list.at(0).text);
    EXPECT_EQ(list.data(list.index(0), ObjectList::ObjectRole).value<ObjectRef>(),
              list.at(0).object);
}

TEST_F(ObjectListTest, ManyAtOncePlaceEntriesAsOneByOneWould)
{
    // Ties with the list's own entries and among the batch, a Tag already listed, and a Tag
    // twice in the batch: the one-by-one list is what the batch must give.
    const std::vector<ObjectListEntry> batch{
        {u"cmdok    (ButtonControl)"_qs, refOf(u"ButtonControl{|}7"_qs), refOf(u"Window{|}1"_qs)},
        {u"Zed    (StaticControl)"_qs, refOf(u"StaticControl{|}8"_qs), refOf(u"Window{|}1"_qs)},
        {u"CMDOK    (ButtonControl)"_qs, refOf(u"ButtonControl{|}9"_qs), refOf(u"Window{|}1"_qs)},
        {u"Renamed    (EditControl)"_qs, refOf(u"EditControl{|}3"_qs), refOf(u"Window{|}2"_qs)},
        {u"a    (ButtonControl)"_qs, refOf(u"ButtonControl{|}10"_qs), refOf(u"Window{|}1"_qs)},
        {u"b    (ButtonControl)"_qs, refOf(u"ButtonControl{|}10"_qs), refOf(u"Window{|}1"_qs)},
    };
    // The expected list: the fixture's entries re-added in their sorted order, then the batch
    // entry by entry, so a Tag seen again replaces the earlier entry as add does.
    ObjectList oneByOne;
    for (int row = 0; row < list.size(); ++row)
        oneByOne.add(list.at(row));
    for (const ObjectListEntry &entry : batch)
        oneByOne.add(entry);

    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    list.addMany(batch);
    EXPECT_EQ(texts(list), texts(oneByOne));
    for (int row = 0; row < list.size(); ++row) {
        EXPECT_EQ(list.at(row).object, oneByOne.at(row).object) << row;
        EXPECT_EQ(list.rowOf(list.at(row).object), row);
    }
    EXPECT_EQ(reset.size(), 1) << "the views hear once";
    EXPECT_EQ(inserted.size(), 0);
}
