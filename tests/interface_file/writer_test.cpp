// The writer: exact text of the file, caption and escaping rules, storing.
#include "interface_fixture.h"

#include "base/file_save.h"
#include "interface_file/format.h"
#include "interface_file/writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace panecraft;
using namespace panecraft::test;

namespace {

// The exact opening of every written file: the XML declaration and the Interfaces element with its
// namespaces and name, each line ending in CR LF.
const QString kHeaderStart =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
                   "<Interfaces xmlns=\"urn:tattlewick:interface\" "
                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                   "xsi:schemaLocation=\"urn:tattlewick:interface TattlewickInterface.xsd\" "
                   "Name=\"Demo Script Windows\">\r\n");

// On failure, an expectation reports the path and a zeroed stat comes back, so later comparisons
// fail instead of reading garbage.
struct stat fileStatus(const QString &path)
{
    struct stat status = {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status;
}

// A second name for the same inode raises its link count to 2. A save then has to rewrite the file
// in place instead of replacing it.
bool addHardLink(const QString &file, const QString &newName)
{
    return ::link(QFile::encodeName(file).constData(), QFile::encodeName(newName).constData()) == 0;
}

bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// 1.5 pixels per dialog unit unless told otherwise, which is the factor the expected numbers below
// are worked out with.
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
    // addUnits takes dialog units directly. add, used elsewhere, takes design pixels that the
    // writer divides by the factor.
    window.addUnits(ControlType::Button, 115, 90, 50, 14, QStringLiteral("Button 1"));
    window.addUnits(ControlType::Static, 10, 10, 100, 8, QStringLiteral("Static 1"));

    // A missing or empty reference file fails here, instead of being compared as empty bytes.
    const QByteArray expected = fileBytes(interfaceData("worked_example.xml"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(interfaceFileBytes(buildWindowXml(state, window.model())), expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Window1.xml"));
    // Storing must put on disk exactly the bytes that interfaceFileBytes produces.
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
    // The pixels 15, 30, 75 and 21 divided by 1.5 give 10, 20, 50 and 14, written in the order
    // Top, Width, Left, Height.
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
    // 16 / 1.5 = 10.67 is written as 10, and -1 / 1.5 = -0.67 is written as -1.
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
        {ControlType::Image, "ImageControl", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(controlInfo(row.type).typeName);
        AppState state = freshState();
        WindowBuilder window(state, QStringLiteral("W"), 10, 10);
        window.add(row.type, 0, 0, 30, 30, QStringLiteral("Text"));
        const QString xml = buildWindowXml(state, window.model());
        // For a type that is not written, neither its element nor a Controls element may appear.
        if (!row.writtenAs) {
            EXPECT_FALSE(xml.contains(QStringLiteral("<Control")));
            EXPECT_FALSE(xml.contains(QStringLiteral("<Controls>")));
            continue;
        }
        EXPECT_TRUE(xml.contains(QStringLiteral("<Control xsi:type=\"%1\"").arg(row.writtenAs)));
        // Of these types only Button and CheckBox write a caption for a new control.
        EXPECT_EQ(xml.contains(QStringLiteral("<Caption>Text</Caption>")), row.caption);
        // A control whose file gave it a Caption gets it back, whatever its kind.
        state.ControlProperties.back().bKeepsCaption = true;
        EXPECT_TRUE(buildWindowXml(state, window.model())
                        .contains(QStringLiteral("\t\t\t\t<Caption>Text</Caption>\r\n")));
    }
}

TEST(Writer, AFontElementFromTheFileIsWrittenBackAfterTheCaption)
{
    struct Row
    {
        const char *name;
        std::optional<FontElement> font;
        const char16_t *lines; // what follows the Caption line
    };
    const Row rows[] = {
        {"none", std::nullopt, u""},
        {"size and bold", FontElement{10, true},
         u"\t\t\t\t<Font>\r\n\t\t\t\t\t<Size>10</Size>\r\n\t\t\t\t\t<Bold>true</Bold>\r\n"
         u"\t\t\t\t</Font>\r\n"},
        {"size only", FontElement{8, std::nullopt},
         u"\t\t\t\t<Font>\r\n\t\t\t\t\t<Size>8</Size>\r\n\t\t\t\t</Font>\r\n"},
        {"bold only", FontElement{std::nullopt, false},
         u"\t\t\t\t<Font>\r\n\t\t\t\t\t<Bold>false</Bold>\r\n\t\t\t\t</Font>\r\n"},
        {"empty", FontElement{}, u"\t\t\t\t<Font />\r\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AppState state = freshState();
        WindowBuilder window(state, QStringLiteral("W"), 10, 10);
        const int record = window.add(ControlType::Static, 15, 30, 75, 21, QStringLiteral("Hi"));
        // The Caption line is kept so the Font element has a place to follow.
        state.ControlProperties[std::size_t(record)].bKeepsCaption = true;
        state.ControlProperties[std::size_t(record)].fileFont = row.font;
        // Size and Bold each appear only when set, Bold as true or false. A FontElement with
        // neither is written self-closing.
        EXPECT_EQ(buildControlXml(state, window.model(), u"StaticControl", 1),
                  QStringLiteral("\t\t\t<Control xsi:type=\"StaticControl\" Id=\"Static1\">\r\n"
                                 "\t\t\t\t<Position Top=\"20\" Width=\"50\" Left=\"10\" "
                                 "Height=\"14\" />\r\n"
                                 "\t\t\t\t<Caption>Hi</Caption>\r\n") +
                      QString::fromUtf16(row.lines) + QStringLiteral("\t\t\t</Control>\r\n"));
    }
}

TEST(Writer, WritesWhatTheKeptRowsTableSaysItKeeps)
{
    // The grid marks rows from that table: it must say what the writer does. Each row the table
    // names, and a few it does not, are looked for in the written text of every kind, new and
    // read with a Caption and a Font.
    struct Written
    {
        const char *row;
        const char *marker; // what the row writes into the control's element
    };
    const Written written[] = {
        {"ID", " Id=\""},       {"Left", " Left=\""},     {"Top", " Top=\""},
        {"Width", " Width=\""}, {"Height", " Height=\""}, {"Caption", "<Caption>"},
        {"Font", "<Font"},      {"Enabled", "Enabled"},   {"Visible", "Visible"},
        {"Align", "Align"},     {"TextColor", "Color"},   {"Default Text", "Default"},
    };
    // Every mix of the two parts a control can have been read with, from none to both, for each
    // written type.
    const ReadParts reads[] = {ReadParts{}, ReadParts{}.with(ReadPart::Caption),
                               ReadParts{}.with(ReadPart::Font),
                               ReadParts{}.with(ReadPart::Caption).with(ReadPart::Font)};
    for (const ControlTypeInfo &info : controlCatalogue()) {
        // Only types that are written and numbered are checked.
        if (!info.writerPrefix || !info.hasCounter)
            continue;
        for (const ReadParts read : reads) {
            SCOPED_TRACE(std::string(info.typeName) + " read " + std::to_string(read.bits));
            AppState state = freshState();
            WindowBuilder window(state, QStringLiteral("W"), 10, 10);
            ControlRecord &record = state.ControlProperties[std::size_t(
                window.add(info.type, 0, 0, 30, 30, QStringLiteral("Text")))];
            record.bKeepsCaption = read.has(ReadPart::Caption);
            if (read.has(ReadPart::Font))
                record.fileFont = FontElement{8, true};
            const QString xml = buildWindowXml(state, window.model());
            // The slice runs from the control's element to the end of the file. The window's Id
            // and size come before it and cannot match the markers.
            const QString element = xml.mid(xml.indexOf(QStringLiteral("<Control ")));
            ASSERT_TRUE(element.startsWith(u"<Control "));
            for (const Written &row : written) {
                SCOPED_TRACE(row.row);
                // A marker must be present exactly when fileKeepsRow says the row is kept for that
                // type and read state.
                EXPECT_EQ(element.contains(QLatin1StringView(row.marker)),
                          fileKeepsRow(info.typeName, row.row, read));
            }
        }
    }
    // A window: its Id and its size, never its caption.
    AppState state = freshState();
    WindowBuilder window(state, QStringLiteral("W"), 10, 10);
    state.WindowProperties.back().sCaption = QStringLiteral("Shown");
    const QString header = buildWindowHeader(state, window.model());
    // In the header the window's Id and size are checked against the table, and the caption set
    // above must be absent to match its answer.
    EXPECT_EQ(header.contains(u"Id=\"W\""), fileKeepsRow(kWindowTypeName, "ID"));
    EXPECT_EQ(header.contains(u"Width=\"10\""), fileKeepsRow(kWindowTypeName, "Width"));
    EXPECT_EQ(header.contains(u"Height=\"10\""), fileKeepsRow(kWindowTypeName, "Height"));
    EXPECT_EQ(header.contains(u"Shown"), fileKeepsRow(kWindowTypeName, "Caption"));
}

TEST(Writer, GridMarksSayWhatIsWrittenForEachKindNewAndRead)
{
    // The grid shows controlRowInFile: a row it calls written is in the element, one it calls
    // kept as written is there as it was read, one it calls not saved is not there.
    struct Row
    {
        const char *row;
        const char *marker; // what the row itself writes into the control's element
    };
    const Row rows[] = {
        {"ID", " Id=\""},           {"Left", " Left=\""},     {"Top", " Top=\""},
        {"Width", " Width=\""},     {"Height", " Height=\""}, {"Caption", "<Caption"},
        {"Font", "<Font"},          {"Enabled", "Enabled"},   {"Visible", "Visible"},
        {"Align", "Align"},         {"TextColor", "Color"},   {"Default Text", "Default"},
        {"Border Color", "Border"},
    };
    // A way a record may look when written: freshly made, or as if read with a Caption, a Font, or
    // content the writer only keeps.
    struct Read
    {
        const char *name;
        void (*apply)(ControlRecord &);
    };
    const Read reads[] = {
        {"new", [](ControlRecord &) {}},
        {"read with a Caption", [](ControlRecord &r) { r.bKeepsCaption = true; }},
        {"read with a Font",
         [](ControlRecord &r) {
             r.fileFont = FontElement{8, true};
         }},
        {"read with kept content",
         [](ControlRecord &r) {
             // Kept nodes are copied verbatim after the Position and after the Font. Kept
             // attributes include a value with a quote, which must come out escaped.
             r.kept.nodes = {
                 {QStringLiteral("<Enabled>False</Enabled>"), kAfterControlPosition},
                 {QStringLiteral("<x:DefaultText>a</x:DefaultText>"), kAfterControlFont}};
             r.kept.attributes = {{QStringLiteral("Visible"), QStringLiteral("a\"b")},
                                  {QStringLiteral("bordercolor"), QStringLiteral("1,2,3")}};
         }},
    };
    for (const ControlTypeInfo &info : controlCatalogue()) {
        if (!info.writerPrefix || !info.hasCounter)
            continue;
        for (const Read &read : reads) {
            SCOPED_TRACE(std::string(info.typeName) + " " + read.name);
            AppState state = freshState();
            WindowBuilder window(state, QStringLiteral("W"), 10, 10);
            ControlRecord &record = state.ControlProperties[std::size_t(
                window.add(info.type, 0, 0, 30, 30, QStringLiteral("Text")))];
            read.apply(record);
            const QString xml = buildWindowXml(state, window.model());
            const QString element = xml.mid(xml.indexOf(QStringLiteral("<Control ")));
            ASSERT_TRUE(element.startsWith(u"<Control "));
            QString oneLine = element;
            // With tabs and line ends removed, a mark given on one line, such as a Font with its
            // children, can be found in the indented element.
            oneLine.remove(u'\t').remove(QStringLiteral("\r\n"));
            for (const Row &row : rows) {
                SCOPED_TRACE(row.row);
                const RowFileMark mark = controlRowInFile(record, info.type, row.row);
                // Written: the row's marker and its mark appear. Not saved: neither appears. Kept
                // as written: the mark is in the element exactly as given.
                switch (mark.how) {
                case RowInFile::Written:
                    EXPECT_TRUE(element.contains(QLatin1StringView(row.marker)));
                    EXPECT_TRUE(oneLine.contains(mark.xml)) << mark.xml.toStdString();
                    break;
                case RowInFile::NotSaved:
                    EXPECT_FALSE(element.contains(QLatin1StringView(row.marker)));
                    EXPECT_TRUE(mark.xml.isEmpty());
                    break;
                case RowInFile::KeptAsWritten:
                    ASSERT_FALSE(mark.xml.isEmpty());
                    EXPECT_TRUE(element.contains(mark.xml)) << mark.xml.toStdString();
                    break;
                }
            }
            // What a read file gives is never called not saved.
            if (std::string_view(read.name) == "read with kept content") {
                EXPECT_NE(controlRowInFile(record, info.type, "Enabled").how, RowInFile::NotSaved);
                EXPECT_EQ(controlRowInFile(record, info.type, "Default Text").xml,
                          QStringLiteral("<x:DefaultText>a</x:DefaultText>"));
                // The quote in the kept attribute's value is shown in the mark escaped as &quot;.
                EXPECT_EQ(controlRowInFile(record, info.type, "Visible").xml,
                          QStringLiteral("Visible=\"a&quot;b\""));
            }
            if (record.fileFont) {
                // A font read from the file is described as the Font element with its children on
                // one line.
                EXPECT_EQ(controlRowInFile(record, info.type, "Font").xml,
                          QStringLiteral("<Font><Size>8</Size><Bold>true</Bold></Font>"));
            }
        }
    }

    // A window: its Caption element and its Position's Left are kept as written, its Visible
    // row is not saved.
    AppState state = freshState();
    WindowBuilder window(state, QStringLiteral("W"), 10, 10);
    WindowRecord &record = state.WindowProperties.back();
    // A window's kept Caption element and its Position's Left are written back from what was read,
    // not from the record's own fields.
    record.kept.nodes = {{QStringLiteral("<Caption>Hi</Caption>"), kAfterWindowPosition}};
    record.kept.positionAttributes = {{QStringLiteral("Left"), QStringLiteral("5")}};
    const QString xml = buildWindowXml(state, window.model());
    const struct
    {
        const char *row;
        RowInFile how;
        const char *xml;
    } windowRows[] = {
        {"ID", RowInFile::Written, ""},
        {"Width", RowInFile::Written, ""},
        {"Caption", RowInFile::KeptAsWritten, "<Caption>Hi</Caption>"},
        {"Left", RowInFile::KeptAsWritten, "Left=\"5\""},
        {"Top", RowInFile::NotSaved, ""},
        {"Visible", RowInFile::NotSaved, ""},
    };
    for (const auto &row : windowRows) {
        SCOPED_TRACE(row.row);
        const RowFileMark mark = windowRowInFile(record, row.row);
        EXPECT_EQ(mark.how, row.how);
        EXPECT_EQ(mark.xml, QLatin1StringView(row.xml));
        // Every mark the window reports is found in the written text. An empty mark always
        // matches.
        EXPECT_TRUE(xml.contains(mark.xml));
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
    // Static was made first even though it lies below and to the right of the button, so order
    // follows creation, not position.
    EXPECT_LT(xml.indexOf(QStringLiteral("Static1")), xml.indexOf(QStringLiteral("Button1")));
    // The hidden control's record stays and is still numbered Edit1, but its element is not
    // written.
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
        // Attributes escape &, < and the double quote. Text escapes & and <, plus > only where it
        // closes "]]>". Apostrophes, CR LF and characters outside the basic plane pass unchanged,
        // and an already escaped &amp; is escaped again.
        EXPECT_EQ(escapeAttribute(row.value), row.asAttribute);
        EXPECT_EQ(escapeText(row.value), row.asText);

        AppState state = freshState();
        WindowBuilder window(state, row.value, 10, 10);
        // The value is used as the window's Id, the check box's caption and, going by the checks
        // below, the check box's own Id.
        window.add(ControlType::CheckBox, 0, 0, 3, 3, row.value, row.value);
        const QString xml = buildWindowXml(state, window.model());
        EXPECT_TRUE(xml.contains(QStringLiteral("<Window Id=\"%1\"").arg(row.asAttribute)));
        // Only the control's Id attribute is followed by '>', because the window's is followed by
        // Version.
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
    // Numbering runs across windows in one state, so the second window's button is Button2. Each
    // window writes only its own controls.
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
    // A window record index with no record behind it writes an empty Id, and a control with no
    // record writes nothing.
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
    // Opening a pipe to write into it would wait for a reader; it is refused, not replaced.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe.xml")).constData(), 0600),
              0);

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
        {"path is a pipe", folder + QStringLiteral("/pipe.xml")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each path fails with a non-empty message. The existing file, the folder and the pipe
        // must all stay as they were.
        const std::optional<QString> error = storeInterfaceFile(row.path, u"<x/>");
        ASSERT_TRUE(error.has_value());
        EXPECT_FALSE(error->isEmpty());
        EXPECT_EQ(fileBytes(existing), before);
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/pipe.xml")).isFile());
    }
    // Nothing but the original file is left in the folder (no temporary files).
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(Store, StrategyFollowsWhatTheFileAndItsFolderAllow)
{
    struct Row
    {
        const char *name;
        SaveTarget target;
        SaveStrategy expected;
    };
    // exists, file writable, folder writable, link count, owner kept
    const Row rows[] = {
        {"new file", {false, false, true, 1, true}, SaveStrategy::Replace},
        {"new file in a read-only folder (creating it fails with the reason)",
         {false, false, false, 1, true},
         SaveStrategy::Replace},
        {"plain file", {true, true, true, 1, true}, SaveStrategy::Replace},
        {"read-only file", {true, false, true, 1, true}, SaveStrategy::Refuse},
        {"read-only file, folder read-only", {true, false, false, 1, true}, SaveStrategy::Refuse},
        {"read-only file with two names", {true, false, true, 2, true}, SaveStrategy::Refuse},
        {"writable file, folder read-only",
         {true, true, false, 1, true},
         SaveStrategy::RewriteInPlace},
        {"file with two names", {true, true, true, 2, true}, SaveStrategy::RewriteInPlace},
        {"file of another owner or group",
         {true, true, true, 1, false},
         SaveStrategy::RewriteInPlace},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(chooseSaveStrategy(row.target), row.expected);
    }
}

TEST(Store, ReadOnlyFolderRewritesAWritableFileAndRefusesAReadOnlyOne)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders, so the folder's mode decides nothing";
    struct Row
    {
        const char *name;
        mode_t fileMode;
        bool written;
    };
    const Row rows[] = {
        {"writable file", 0666, true},
        {"read-only file", 0400, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("window.xml"));
        const QByteArray before("old contents");
        ASSERT_TRUE(writeBytes(path, before));
        // The inode shows whether the file was rewritten in place or replaced by a new one.
        const ino_t inode = fileStatus(path).st_ino;
        ASSERT_TRUE(setMode(path, row.fileMode));
        ASSERT_TRUE(setMode(dir.path(), 0555));

        const std::optional<QString> error = storeInterfaceFile(path, u"<new/>");

        // The folder is made writable again before the checks, so a failing assertion still leaves
        // QTemporaryDir able to remove it.
        setMode(dir.path(), 0700);
        if (row.written) {
            EXPECT_FALSE(error.has_value()) << error.value_or(QString()).toStdString();
            EXPECT_EQ(fileBytes(path), interfaceFileBytes(u"<new/>"));
            EXPECT_EQ(fileStatus(path).st_ino, inode);
            // An in-place rewrite keeps both the file's inode and its mode.
            EXPECT_EQ(fileStatus(path).st_mode & 07777, row.fileMode);
        } else {
            ASSERT_TRUE(error.has_value());
            EXPECT_TRUE(error->contains(path)) << error->toStdString();
            EXPECT_TRUE(error->contains(QStringLiteral("read-only"))) << error->toStdString();
            EXPECT_EQ(fileBytes(path), before);
        }
        // Neither the write nor the refusal leaves a temporary file in the folder.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST(Store, HardLinkedFileIsRewrittenUnderEveryName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("window.xml"));
    const QString otherName = dir.filePath(QStringLiteral("copy of window.xml"));
    // The old contents are much longer than the new ones, so the in-place rewrite must also cut
    // the file down to the new length.
    ASSERT_TRUE(writeBytes(path, QByteArray(5000, 'x')));
    ASSERT_TRUE(addHardLink(path, otherName));
    const ino_t inode = fileStatus(path).st_ino;

    ASSERT_FALSE(storeInterfaceFile(path, u"<new/>").has_value());

    const QByteArray expected = interfaceFileBytes(u"<new/>");
    EXPECT_EQ(fileBytes(path), expected);
    EXPECT_EQ(fileBytes(otherName), expected);
    EXPECT_EQ(fileStatus(path).st_ino, inode);
    EXPECT_EQ(fileStatus(otherName).st_ino, inode);
    // Both names still point to one inode, so the file was rewritten, not replaced under one name.
    EXPECT_EQ(fileStatus(path).st_nlink, 2u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(Store, SavingKeepsTheFileMode)
{
    // Modes a new file would not get from the usual umask, each replaced and rewritten.
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0666)}) {
        for (const bool hardLinked : {false, true}) {
            // Each mode is saved once by replacement and once, through a second name, by rewriting
            // in place.
            SCOPED_TRACE(testing::Message() << std::oct << mode << (hardLinked ? " linked" : ""));
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("w.xml"));
            ASSERT_TRUE(writeBytes(path, "old"));
            ASSERT_TRUE(setMode(path, mode));
            if (hardLinked) {
                ASSERT_TRUE(addHardLink(path, path + QStringLiteral(".bak")));
            }

            ASSERT_FALSE(storeInterfaceFile(path, u"<new/>").has_value());
            EXPECT_EQ(fileStatus(path).st_mode & 07777, mode);
            EXPECT_EQ(fileBytes(path), interfaceFileBytes(u"<new/>"));
        }
    }
}

TEST(Store, SymbolicLinkIsSavedThroughToItsFile)
{
    for (const bool hardLinked : {false, true}) {
        SCOPED_TRACE(hardLinked ? "file with two names: rewritten in place" : "replaced");
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("files")));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("links")));
        const QString file = dir.filePath(QStringLiteral("files/window.xml"));
        const QString link = dir.filePath(QStringLiteral("links/window.xml"));
        ASSERT_TRUE(writeBytes(file, "old"));
        if (hardLinked) {
            ASSERT_TRUE(addHardLink(file, file + QStringLiteral(".bak")));
        }
        // The link's target is relative and points from the links folder into the files folder.
        ASSERT_TRUE(QFile::link(QStringLiteral("../files/window.xml"), link));

        ASSERT_FALSE(storeInterfaceFile(link, u"<new/>").has_value());

        // The link itself must stay a link to the same file, with the file behind it getting the
        // new bytes.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(file).absoluteFilePath());
        EXPECT_EQ(fileBytes(file), interfaceFileBytes(u"<new/>"));
        // The temporary file went beside the file, not beside the link.
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("links")))
                      .entryList(QDir::Files | QDir::Hidden | QDir::System)
                      .size(),
                  1);
        // With a second name the file is rewritten in place, so the other name sees the new bytes
        // too.
        if (hardLinked) {
            EXPECT_EQ(fileBytes(file + QStringLiteral(".bak")), interfaceFileBytes(u"<new/>"));
        }
    }
}

TEST(Store, AnInPlaceWriteCutShortSaysTheFileMayBeIncomplete)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("window.xml"));
    ASSERT_TRUE(writeBytes(path, "old"));
    // A second name makes the save rewrite the file in place, whoever runs the test.
    ASSERT_TRUE(addHardLink(path, dir.filePath(QStringLiteral("other.xml"))));
    // 200 characters take more than 64 bytes in UTF-16, so the limit below always cuts the write
    // short.
    const QString text(200, u'x');

    // A file size limit stops the write after 64 bytes, as a full disk would.
    rlimit saved = {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const rlimit small = {64, saved.rlim_max};
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::optional<QString> error = storeInterfaceFile(path, text);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(path)) << error->toStdString();
    EXPECT_TRUE(error->contains(qt_error_string(EFBIG))) << error->toStdString();
    EXPECT_TRUE(error->contains(QStringLiteral("may now be incomplete"))) << error->toStdString();
    // Exactly 64 bytes remain because the old contents were overwritten in place up to the limit.
    EXPECT_EQ(fileBytes(path).size(), 64);
}

TEST(Store, ReadOnlyFileIsRefusedWhateverTheFolderAllows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("window.xml"));
    const QByteArray before("old contents");
    ASSERT_TRUE(writeBytes(path, before));
    // The folder stays writable, so only the file's own mode causes the refusal.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    const std::optional<QString> error = storeInterfaceFile(path, u"<new/>");
    // Write permission is given back before the assertions, so the file can be removed whatever
    // they find.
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
    // The old 10,000 bytes must leave nothing behind.
    ASSERT_FALSE(storeInterfaceFile(path, u"<a/>").has_value());
    // The expected 14 bytes are a byte-order mark and the four characters in UTF-16 little-endian,
    // with CR LF appended after the text.
    EXPECT_EQ(fileBytes(path), QByteArray("\xFF\xFE<\0a\0/\0>\0\r\0\n\0", 14));
}
