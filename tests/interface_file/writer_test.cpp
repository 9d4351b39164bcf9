// The writer: exact text of the file, caption and escaping rules, storing.
#include "interface_fixture.h"

#include "interface_file/format.h"
#include "interface_file/writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace panecraft;
using namespace panecraft::test;

namespace {

const QString kHeaderStart =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
                   "<Interfaces xmlns=\"urn:tattlewick:interface\" "
                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                   "xsi:schemaLocation=\"urn:tattlewick:interface TattlewickInterface.xsd\" "
                   "Name=\"Demo Script Windows\">\r\n");

AppState freshState(float factor = 1.5f)
{
    AppState state;
    state.pixelsPerDlgUnit = factor;
    return state;
}

} // namespace

TEST(Writer, WorkedExampleByteForByte)
{
    AppState state = freshState();
    WindowBuilder window(state, QStringLiteral("Window1"), 180, 120);
    window.addUnits(ControlType::Button, 115, 90, 50, 14, QStringLiteral("Button 1"));
    window.addUnits(ControlType::Static, 10, 10, 100, 8, QStringLiteral("Static 1"));

    const QByteArray expected = fileBytes(interfaceData("worked_example.xml"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(interfaceFileBytes(buildWindowXml(state, window.model())), expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Window1.xml"));
    EXPECT_FALSE(storeInterfaceFile(path, buildWindowXml(state, window.model())).has_value());
    EXPECT_EQ(fileBytes(path), expected);
}

TEST(Writer, EmptyWindowHasNoControlsElement)
{
    AppState state = freshState();
    // 533 by 333 design pixels are 355 by 222 dialog units at 1.5.
    WindowBuilder window(state, QStringLiteral("Window1"), pixelsToDlgUnits(533, 1.5f),
                         pixelsToDlgUnits(333, 1.5f));
    EXPECT_EQ(buildWindowXml(state, window.model()),
              kHeaderStart + QStringLiteral("<Window Id=\"Window1\" Version=\"1\">\r\n"
                                            "<Position Width=\"355\" Height=\"222\" />\r\n"
                                            "\t</Window>\r\n"
                                            "</Interfaces>"));
}

TEST(Writer, ControlRectangleKeepsTheWholePartOfDialogUnits)
{
    AppState state = freshState();
    WindowBuilder window(state, QStringLiteral("W"), 10, 10);
    const int record = window.add(ControlType::Button, 15, 30, 75, 21, QStringLiteral("Go"));
    EXPECT_EQ(
        buildControlXml(state, window.model(), u"ButtonControl", 1),
        QStringLiteral("\t\t\t<Control xsi:type=\"ButtonControl\" Id=\"Button1\">\r\n"
                       "\t\t\t\t<Position Top=\"20\" Width=\"50\" Left=\"10\" Height=\"14\" />\r\n"
                       "\t\t\t\t<Caption>Go</Caption>\r\n"
                       "\t\t\t</Control>\r\n"));
    // 16 and 31 pixels still fall short of the next unit; negatives floor away from zero.
    state.ControlProperties[std::size_t(record)].iPosLeft = 16;
    state.ControlProperties[std::size_t(record)].iPosTop = -1;
    EXPECT_TRUE(buildControlXml(state, window.model(), u"ButtonControl", 1)
                    .contains(QStringLiteral("Top=\"-1\" Width=\"50\" Left=\"10\"")));
}

TEST(Writer, TypesCaptionsAndWhatIsNotWritten)
{
    struct Row
    {
        ControlType type;
        const char *writtenAs; // nullptr: not written at all
        bool caption;
    };
    const Row rows[] = {
        {ControlType::Button, "ButtonControl", true},
        {ControlType::CheckBox, "CheckBoxControl", true},
        {ControlType::Edit, "EditControl", false},
        {ControlType::ListBox, "ListBoxControl", false},
        {ControlType::Static, "StaticControl", false},
        {ControlType::Radio, "RadioControl", false},
        {ControlType::DateTime, "DateTimeControl", false},
        {ControlType::Link, "LinkControl", false},
        {ControlType::ListView, "ListViewControl", false},
        {ControlType::Progress, "ProgressControl", false},
        {ControlType::Image, nullptr, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(controlInfo(row.type).typeName);
        AppState state = freshState();
        WindowBuilder window(state, QStringLiteral("W"), 10, 10);
        window.add(row.type, 0, 0, 30, 30, QStringLiteral("Text"));
        const QString xml = buildWindowXml(state, window.model());
        if (!row.writtenAs) {
            EXPECT_FALSE(xml.contains(QStringLiteral("<Control")));
            EXPECT_FALSE(xml.contains(QStringLiteral("<Controls>")));
            continue;
        }
        EXPECT_TRUE(xml.contains(QStringLiteral("<Control xsi:type=\"%1\"").arg(row.writtenAs)));
        EXPECT_EQ(xml.contains(QStringLiteral("<Caption>Text</Caption>")), row.caption);
    }
}

TEST(Writer, HiddenControlsAreLeftOutAndOrderIsCreationOrder)
{
    AppState state = freshState();
    WindowBuilder window(state, QStringLiteral("W"), 10, 10);
    window.add(ControlType::Static, 90, 90, 3, 3, {});
    window.add(ControlType::Button, 0, 0, 3, 3, {});
    window.add(ControlType::Edit, 50, 50, 3, 3, {});
    window.model().controls[2].shown = false; // deleted from the surface; its record remains
    const QString xml = buildWindowXml(state, window.model());
    EXPECT_LT(xml.indexOf(QStringLiteral("Static1")), xml.indexOf(QStringLiteral("Button1")));
    EXPECT_FALSE(xml.contains(QStringLiteral("Edit1")));

    // With every control hidden the Controls element goes too.
    for (PlacedControl &c : window.model().controls)
        c.shown = false;
    EXPECT_FALSE(buildWindowXml(state, window.model()).contains(QStringLiteral("Controls")));
}

TEST(Writer, EscapingOfIdsAndCaptions)
{
    struct Row
    {
        QString value;
        QString asAttribute;
        QString asText;
    };
    const Row rows[] = {
        {QStringLiteral("Save & Exit"), QStringLiteral("Save &amp; Exit"),
         QStringLiteral("Save &amp; Exit")},
        {QStringLiteral("a<b>c"), QStringLiteral("a&lt;b>c"), QStringLiteral("a&lt;b>c")},
        {QStringLiteral("say \"hi\""), QStringLiteral("say &quot;hi&quot;"),
         QStringLiteral("say \"hi\"")},
        {QStringLiteral("it's"), QStringLiteral("it's"), QStringLiteral("it's")},
        {QStringLiteral("x]]>y"), QStringLiteral("x]]>y"), QStringLiteral("x]]&gt;y")},
        {QStringLiteral("two\r\nlines"), QStringLiteral("two\r\nlines"),
         QStringLiteral("two\r\nlines")},
        {QStringLiteral("caf\u00e9 \U0001F600"), QStringLiteral("caf\u00e9 \U0001F600"),
         QStringLiteral("caf\u00e9 \U0001F600")},
        {QStringLiteral("&amp;"), QStringLiteral("&amp;amp;"), QStringLiteral("&amp;amp;")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value.toStdString());
        EXPECT_EQ(escapeAttribute(row.value), row.asAttribute);
        EXPECT_EQ(escapeText(row.value), row.asText);

        AppState state = freshState();
        WindowBuilder window(state, row.value, 10, 10);
        window.add(ControlType::CheckBox, 0, 0, 3, 3, row.value, row.value);
        const QString xml = buildWindowXml(state, window.model());
        EXPECT_TRUE(xml.contains(QStringLiteral("<Window Id=\"%1\"").arg(row.asAttribute)));
        EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"%1\">").arg(row.asAttribute)));
        EXPECT_TRUE(xml.contains(QStringLiteral("<Caption>%1</Caption>").arg(row.asText)));
    }
}

TEST(Writer, TwoWindowsWriteTheirOwnControls)
{
    AppState state = freshState();
    WindowBuilder first(state, QStringLiteral("First"), 10, 10);
    first.add(ControlType::Button, 0, 0, 3, 3, {});
    WindowBuilder second(state, QStringLiteral("Second"), 10, 10);
    second.add(ControlType::Button, 0, 0, 3, 3, {});
    EXPECT_TRUE(buildWindowXml(state, first.model()).contains(QStringLiteral("\"Button1\"")));
    EXPECT_FALSE(buildWindowXml(state, first.model()).contains(QStringLiteral("\"Button2\"")));
    EXPECT_TRUE(buildWindowXml(state, second.model()).contains(QStringLiteral("\"Button2\"")));
}

TEST(Writer, StaleIndicesWriteNothingForThatPart)
{
    AppState state = freshState();
    WindowModel model;
    model.recordIndex = 42;                                       // no such window record
    model.controls.push_back({ControlType::Button, 1, 99, true}); // no such control record
    const QString xml = buildWindowXml(state, model);
    EXPECT_TRUE(xml.contains(QStringLiteral("<Window Id=\"\" Version=\"1\">")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<Control")));
    EXPECT_TRUE(buildControlXml(state, model, u"EditControl", 1).isEmpty());
}

TEST(Store, FailuresLeaveTheExistingFileAlone)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString existing = folder + QStringLiteral("/window.xml");
    const QByteArray before("old contents");
    ASSERT_TRUE(writeBytes(existing, before));

    struct Row
    {
        const char *name;
        QString path;
    };
    const Row rows[] = {
        {"path is a folder", folder},
        {"folder does not exist", dir.filePath(QStringLiteral("missing/window.xml"))},
        {"parent is a file", existing + QStringLiteral("/inner.xml")},
        {"empty path", QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<QString> error = storeInterfaceFile(row.path, u"<x/>");
        ASSERT_TRUE(error.has_value());
        EXPECT_FALSE(error->isEmpty());
        EXPECT_EQ(fileBytes(existing), before);
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }
    // Nothing but the original file is left in the folder (no temporary files).
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(Store, ReadOnlyFolderKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("window.xml"));
    const QByteArray before("old contents");
    ASSERT_TRUE(writeBytes(path, before));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(path, QFile::ReadOwner);
    const bool privileged = QFile(dir.filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly);
    if (!privileged) {
        const std::optional<QString> error = storeInterfaceFile(path, u"<new/>");
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->contains(QStringLiteral("window.xml")));
        EXPECT_EQ(fileBytes(path), before);
    }
    QFile::remove(dir.filePath(QStringLiteral("probe")));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (privileged)
        GTEST_SKIP() << "running with privileges that write into read-only folders";
}

TEST(Store, ReadOnlyFileIsRefusedWhateverTheFolderAllows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("window.xml"));
    const QByteArray before("old contents");
    ASSERT_TRUE(writeBytes(path, before));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    const std::optional<QString> error = storeInterfaceFile(path, u"<new/>");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(QStringLiteral("read-only")));
    EXPECT_EQ(fileBytes(path), before);
}

TEST(Store, ReplacesAnExistingFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("window.xml"));
    ASSERT_TRUE(writeBytes(path, QByteArray(10000, 'x')));
    ASSERT_FALSE(storeInterfaceFile(path, u"<a/>").has_value());
    EXPECT_EQ(fileBytes(path), QByteArray("\xFF\xFE<\0a\0/\0>\0\r\0\n\0", 14));
}
