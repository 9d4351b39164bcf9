// Opening and saving a file this program wrote gives the same bytes: write, read, place the
// values back into records as the designer does, write again.
#include "interface_fixture.h"

#include "interface_file/file_check.h"
#include "interface_file/file_text.h"
#include "interface_file/reader.h"
#include "interface_file/writer.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace panecraft;
using namespace panecraft::test;

namespace {

// What loadWindow does with a read window, reduced to the records and the model: the design
// window's resize stores floor(pixels / factor), addControl raises the counter, uses a height
// of 20 for 0, and the Id comes from chooseReadControlId.
WindowModel placeReadWindow(AppState &state, const ReadWindow &read)
{
    // The window counter is raised once for each placed window, before its record is added.
    ++state.counters.iWindowCount;
    WindowRecord record;
    record.sId = read.id;
    record.kept = read.kept;
    // The sizes go back through pixels rather than the units read, as the design window's resize
    // stores them: 180 units at 1.5 is 270 pixels, and floor(270 / 1.5) is 180 again.
    record.iPosWidth = pixelsToDlgUnits(read.widthPixels, state.pixelsPerDlgUnit);
    record.iPosHeight = pixelsToDlgUnits(read.heightPixels, state.pixelsPerDlgUnit);
    WindowModel model;
    model.recordIndex = state.nextWindowIndex();
    state.WindowProperties.push_back(record);

    // used holds the Ids given so far in this window. It starts empty, so a file Id is checked
    // only against earlier controls of the same window.
    QSet<QString> used;
    for (const ReadControl &control : read.controls) {
        // The counter is raised before an Id is chosen and then set to the choice's counter. A
        // made Id raised past used ones, such as Button3, keeps later made Ids in step.
        int &counter = state.counters.of(control.type);
        ++counter;
        const ControlIdChoice id = chooseReadControlId(control.id, control.type, counter, used);
        counter = id.counter;
        // A zero height becomes 20 pixels. The tag uses the type name as read, so a placeholder's
        // tag carries its own type.
        const int index =
            addControlRecord(state, control.left, control.top, control.width,
                             control.height == 0 ? std::int16_t(20) : control.height,
                             makeTag(control.typeName, state.nextControlIndex()), control.caption);
        ControlRecord &record = state.ControlProperties[std::size_t(index)];
        record.sId = id.id;
        // Whether the file had a Caption is kept, so a caption that was absent is not written on
        // saving.
        record.bKeepsCaption = control.hasCaption;
        if (control.font)
            record.fileFont = control.font->element();
        // The content the designer does not model and the control's place among what was read go
        // with the record, so a save can put that content back where it stood.
        record.kept = control.kept;
        record.iReadPlace = control.readPlace;
        // Only a placeholder stores a type name; the other kinds are written from their
        // ControlType.
        if (control.type == ControlType::Placeholder)
            record.sTypeName = control.typeName;
        used.insert(id.id);
        model.controls.push_back({control.type, counter, index, true});
    }
    return model;
}

// Reads the first window and places it in a fresh state before writing, so nothing from an earlier
// case leaks into the output.
QString reopenAndWrite(const QString &xml, float factor)
{
    AppState state;
    state.pixelsPerDlgUnit = factor;
    const ReadWindow read = readWindowText(xml, u"", factor);
    EXPECT_TRUE(read.found);
    return buildWindowXml(state, placeReadWindow(state, read));
}

// The captions cover XML's reserved characters, a CDATA end marker, CR LF and LF, tabs, a caption
// of spaces only, padding, non-ASCII text including a character outside the Basic Multilingual
// Plane, text that looks escaped already, and an empty string, which is the last entry.
const QString kCaptions[] = {
    QStringLiteral("OK"),
    QStringLiteral("Save & Exit"),
    QStringLiteral("a < b > c"),
    QStringLiteral("\"quoted\" 'single'"),
    QStringLiteral("end]]>marker"),
    QStringLiteral("two\r\nlines"),
    QStringLiteral("unix\nline"),
    QStringLiteral("\ttabbed\t"),
    QStringLiteral("   "),
    QStringLiteral(" padded "),
    QStringLiteral("caf\u00e9 \u20ac \u65e5\u672c \U0001F600"),
    QStringLiteral("&amp; already"),
    QString(),
};

QString randomWindow(QRandomGenerator &random, float factor, int controls)
{
    AppState state;
    state.pixelsPerDlgUnit = factor;
    // One window in four takes a caption as its Id, drawn from the first twelve entries so it is
    // never the empty one; the other windows are named Window1. Sizes run from 0 to 1999 units.
    WindowBuilder window(
        state, random.bounded(4) == 0 ? kCaptions[random.bounded(12)] : QStringLiteral("Window1"),
        random.bounded(0, 2000), random.bounded(0, 2000));
    // Combo is never placed; every other type is, images included.
    constexpr ControlType kTypes[] = {
        ControlType::Button,   ControlType::Edit,     ControlType::ListBox,  ControlType::CheckBox,
        ControlType::Static,   ControlType::Radio,    ControlType::DateTime, ControlType::Link,
        ControlType::ListView, ControlType::Progress, ControlType::Image};
    for (int i = 0; i < controls; ++i) {
        const ControlType type = kTypes[random.bounded(int(std::size(kTypes)))];
        const QString caption = kCaptions[random.bounded(int(std::size(kCaptions)))];
        // Custom Ids are unique within the window, as the designer's own Ids are.
        const QString id = random.bounded(3) == 0 ? caption + QString::number(1000 + i) : QString();
        // Rectangles may start at negative pixels and run far past the window, so values outside
        // it must survive writing and reading too.
        const int index = window.add(type, random.bounded(-50, 3000), random.bounded(-50, 3000),
                                     random.bounded(2, 600), random.bounded(2, 400), caption, id);
        // What a file may have given the control: a caption of any kind, a Font element.
        ControlRecord &record = state.ControlProperties[std::size_t(index)];
        // One control in three keeps its caption element. One in four gets a Font that has a Size,
        // a Bold, both or neither.
        record.bKeepsCaption = random.bounded(3) == 0;
        if (random.bounded(4) == 0) {
            FontElement font;
            if (random.bounded(2) == 0)
                font.size = std::int16_t(random.bounded(-5, 40));
            if (random.bounded(2) == 0)
                font.bold = random.bounded(2) == 0;
            record.fileFont = font;
        }
        // One control in ten is hidden in the model, so hidden controls must be written and then
        // read back into the same bytes.
        if (random.bounded(10) == 0)
            window.model().controls.back().shown = false;
    }
    return buildWindowXml(state, window.model());
}

} // namespace

// Seven factors, including some at which few pixel values are whole, such as 1.1 and 1.3333334.
// The fixed seed makes a failing round repeat, and each round has up to 29 controls.
TEST(RoundTrip, GeneratedWindowsKeepTheirBytes)
{
    const float factors[] = {1.5f, 1.75f, 2.0f, 1.25f, 1.6f, 1.3333334f, 1.1f};
    QRandomGenerator random(20261212);
    for (const float factor : factors) {
        for (int round = 0; round < 40; ++round) {
            SCOPED_TRACE(testing::Message() << "factor " << factor << " round " << round);
            const QString first = randomWindow(random, factor, random.bounded(0, 30));
            const QString second = reopenAndWrite(first, factor);
            // Comparing interfaceFileBytes rather than the strings checks the text in the form it
            // is stored.
            ASSERT_EQ(interfaceFileBytes(second), interfaceFileBytes(first));
        }
    }
}

// The same round trip, but through the file on disk: what is stored after reopening must equal the
// bytes first stored.
TEST(RoundTrip, ThroughTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("window.xml"));
    QRandomGenerator random(7);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const QString xml = randomWindow(random, 1.5f, 20);
        // storeInterfaceFile returns an error only when storing fails, and none is expected in a
        // temporary directory.
        ASSERT_FALSE(storeInterfaceFile(path, xml).has_value());
        const QByteArray stored = fileBytes(path);

        const ReadWindowFile read = readWindowFile(path, u"", 1.5f);
        ASSERT_FALSE(read.fileError.has_value());
        AppState state;
        state.pixelsPerDlgUnit = 1.5f;
        ASSERT_FALSE(
            storeInterfaceFile(path, buildWindowXml(state, placeReadWindow(state, read.window)))
                .has_value());
        EXPECT_EQ(fileBytes(path), stored);
    }
}

TEST(RoundTrip, WorkedExampleFile)
{
    // The expected bytes are the fixture file itself, so the writer must reproduce its layout
    // exactly.
    const QByteArray expected = fileBytes(interfaceData("worked_example.xml"));
    const ReadWindowFile read = readWindowFile(interfaceData("worked_example.xml"), u"", 1.5f);
    AppState state;
    state.pixelsPerDlgUnit = 1.5f;
    // Static1's caption is not in the file; it is not written either, so the bytes agree.
    EXPECT_EQ(interfaceFileBytes(buildWindowXml(state, placeReadWindow(state, read.window))),
              expected);
}

// The first Go is kept, and the second is taken, so it gets counter 2 and Button2. Button3 is
// still free and is kept at counter 3. The control without an Id raises the counter to 4 and gets
// Button4.
TEST(RoundTrip, DuplicateIdsInAFileGetFreshOnes)
{
    const QString xml = QStringLiteral("<?xml version=\"1.0\"?><Interfaces><Window Id=\"W\">"
                                       "<Control xsi:type=\"ButtonControl\" Id=\"Go\"/>"
                                       "<Control xsi:type=\"ButtonControl\" Id=\"Go\"/>"
                                       "<Control xsi:type=\"ButtonControl\" Id=\"Button3\"/>"
                                       "<Control xsi:type=\"ButtonControl\"/>"
                                       "</Window></Interfaces>");
    AppState state;
    state.pixelsPerDlgUnit = 1.5f;
    const WindowModel model = placeReadWindow(state, readWindowText(xml, u"", 1.5f));
    QStringList ids;
    for (const PlacedControl &c : model.controls)
        ids << state.ControlProperties[std::size_t(c.recordIndex)].sId;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("Go"), QStringLiteral("Button2"),
                                QStringLiteral("Button3"), QStringLiteral("Button4")}));
}

namespace {

// A window holding what the designer does not model: attributes it does not know, elements it
// does not write, comments, an image with content of its own, kinds it cannot place, a Font
// and a Caption on a kind the format gives neither. Laid out as the writer lays it out, so
// that a save that keeps everything gives its very bytes.
QString keptContentFile()
{
    // The file is read as text, not parsed, so it can be compared with what the writer builds.
    const InterfaceFileText read = readInterfaceFileText(interfaceData("kept_content.xml"));
    EXPECT_FALSE(read.error.has_value());
    // The writer's text ends at "</Interfaces>"; storing it adds the line end.
    EXPECT_TRUE(read.text.endsWith(u"</Interfaces>\r\n"));
    // chopped(2) drops the final CR LF, so the text matches what buildWindowXml returns.
    return read.text.chopped(2);
}

// Cuts out one button's element, from its three-tab opening line through its closing line and CR
// LF, so the indentation must match the writer's layout.
QString controlElement(const QString &window, const QString &id)
{
    const qsizetype start = window.indexOf(
        QStringLiteral("\t\t\t<Control xsi:type=\"ButtonControl\" Id=\"%1\"").arg(id));
    const QString end = QStringLiteral("\t\t\t</Control>\r\n");
    return window.mid(start, window.indexOf(end, start) + end.size() - start);
}

} // namespace

TEST(RoundTrip, WhatTheDesignerDoesNotModelIsKeptInItsPlace)
{
    const QString file = keptContentFile();
    const QString okControl = controlElement(file, QStringLiteral("OK"));
    ASSERT_FALSE(okControl.isEmpty());
    // The element expected for the added control: 15, 135, 90, 18 pixels at 1.5 are 10, 90, 60, 12
    // units, in the writer's order of Top, Width, Left, Height.
    const QString added =
        QStringLiteral("\t\t\t<Control xsi:type=\"EditControl\" Id=\"Edit1\">\r\n"
                       "\t\t\t\t<Position Top=\"90\" Width=\"60\" Left=\"10\" Height=\"12\" />\r\n"
                       "\t\t\t</Control>\r\n");

    struct Row
    {
        const char *name;
        std::function<void(AppState &, WindowModel &)> change;
        std::function<QString(QString)> expected;
    };
    // Finds a placed control by the Id in its record and gives the first one that matches.
    const auto controlNamed = [](AppState &state, WindowModel &model, const char *id) {
        for (PlacedControl &c : model.controls) {
            if (state.ControlProperties[std::size_t(c.recordIndex)].sId == QLatin1StringView(id))
                return &c;
        }
        return static_cast<PlacedControl *>(nullptr);
    };
    const Row rows[] = {
        {"saved untouched", [](AppState &, WindowModel &) {}, [](QString text) { return text; }},
        {"a control moved: its kept content goes with it",
         [&](AppState &state, WindowModel &model) {
             PlacedControl *ok = controlNamed(state, model, "OK");
             // 30 pixels at 1.5 is 20 units, so only OK's Left attribute changes, and its kept
             // content stays inside its element.
             state.ControlProperties[std::size_t(ok->recordIndex)].iPosLeft = 30; // 20 units
         },
         [](QString text) {
             return text.replace(QStringLiteral("Width=\"50\" Left=\"10\""),
                                 QStringLiteral("Width=\"50\" Left=\"20\""));
         }},
        {"a control brought to the end: what was read round it stays in its place",
         [&](AppState &state, WindowModel &model) {
             PlacedControl *ok = controlNamed(state, model, "OK");
             const PlacedControl moved = *ok;
             // The pointer difference from the start of the vector gives the control's index for
             // erase.
             model.controls.erase(model.controls.begin() + (ok - model.controls.data()));
             model.controls.push_back(moved);
         },
         [&](QString text) {
             text.remove(okControl);
             // The moved element goes just before the closing Controls line, with everything read
             // around it left in place.
             return text.replace(QStringLiteral("\t\t</Controls>"),
                                 okControl + QStringLiteral("\t\t</Controls>"));
         }},
        {"a control deleted: the content read after it stays",
         [&](AppState &state, WindowModel &model) {
             PlacedControl *ok = controlNamed(state, model, "OK");
             model.controls.erase(model.controls.begin() + (ok - model.controls.data()));
         },
         [&](QString text) { return text.remove(okControl); }},
        {"a control added: it comes last",
         [](AppState &state, WindowModel &model) {
             const int index =
                 addControlRecord(state, 15, 135, 90, 18,
                                  makeTag(u"EditControl", state.nextControlIndex()), QString());
             state.ControlProperties[std::size_t(index)].sId = QStringLiteral("Edit1");
             model.controls.push_back({ControlType::Edit, 1, index, true});
         },
         [&](QString text) {
             return text.replace(QStringLiteral("\t\t</Controls>"),
                                 added + QStringLiteral("\t\t</Controls>"));
         }},
        {"every control deleted: the kept Controls content stays in its element",
         [](AppState &, WindowModel &model) { model.controls.clear(); },
         [&](QString text) {
             // Placeholders go with the others; the comment and the element that is no
             // control stay.
             const QString start = QStringLiteral("\t\t\t<Control ");
             // Removes every Control element in turn, placeholders included, leaving the comment
             // and the element that is not a control inside Controls.
             const QString end = QStringLiteral("\t\t\t</Control>\r\n");
             for (qsizetype at = text.indexOf(start); at >= 0; at = text.indexOf(start))
                 text.remove(at, text.indexOf(end, at) + end.size() - at);
             return text;
         }},
    };
    // Each row starts from a fresh read and state, so the changes do not build up from one row to
    // the next.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AppState state;
        state.pixelsPerDlgUnit = 1.5f;
        const ReadWindow read = readWindowText(file, u"", 1.5f);
        ASSERT_TRUE(read.found);
        WindowModel model = placeReadWindow(state, read);
        row.change(state, model);
        const QString written = buildWindowXml(state, model);
        EXPECT_EQ(written.toStdString(), row.expected(file).toStdString());

        // A second save of what was written changes nothing, and --check takes it.
        EXPECT_EQ(reopenAndWrite(written, 1.5f).toStdString(), written.toStdString());
        // Every diagnostic the check gives for the written text must be a warning, never anything
        // more severe.
        for (const CheckDiagnostic &found : checkInterfaceText(written))
            EXPECT_EQ(found.severity, CheckSeverity::Warning) << found.text.toStdString();
    }
}

TEST(RoundTrip, CopiedControlsCarryWhatTheirElementsHeld)
{
    AppState state;
    state.pixelsPerDlgUnit = 1.5f;
    const WindowModel model = placeReadWindow(state, readWindowText(keptContentFile(), u"", 1.5f));
    const QString fragment = buildControlsFragment(state, model);
    // An image's own content, here its File element, goes with it into the copied fragment.
    EXPECT_TRUE(fragment.contains(QStringLiteral("\t\t\t\t<File>logo.png</File>\r\n")));
    // A placeholder is copied with all its element held.
    EXPECT_TRUE(fragment.contains(u"\t\t\t\t<Items><Item>A</Item><?sort asc?></Items>\r\n"));

    const std::optional<ReadWindow> pasted = readControlsText(fragment, 1.5f);
    ASSERT_TRUE(pasted);
    // The five controls of the kept-content window, in their order in the file.
    ASSERT_EQ(pasted->controls.size(), 5u);
    for (std::size_t i = 0; i < pasted->controls.size(); ++i) {
        const ControlRecord &record =
            state.ControlProperties[std::size_t(model.controls[i].recordIndex)];
        EXPECT_EQ(pasted->controls[i].kept, record.kept) << record.sId.toStdString();
        EXPECT_EQ(pasted->controls[i].readPlace, -1) << "a paste has no place in the window's file";
    }
    // The placeholder stays a placeholder after pasting, with its type name as read.
    EXPECT_EQ(pasted->controls[1].type, ControlType::Placeholder);
    EXPECT_EQ(pasted->controls[1].typeName, u"ComboControl");
    EXPECT_EQ(pasted->controls[2].type, ControlType::Image);
}

TEST(RoundTrip, AFontKeepsWhatItDoesNotRead)
{
    // A Size that is no number reads as none; it is written back as it stood, not dropped.
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\"?><Interfaces><Window Id=\"W\"><Controls>"
        "<Control xsi:type=\"StaticControl\" Id=\"S\"><Font><Size>big</Size><Bold>true</Bold>"
        "<!-- heavy --></Font></Control></Controls></Window></Interfaces>");
    const QString written = reopenAndWrite(xml, 1.5f);
    EXPECT_TRUE(written.contains(u"\t\t\t\t<Font>\r\n\t\t\t\t\t<Size>big</Size>\r\n"
                                 u"\t\t\t\t\t<Bold>true</Bold>\r\n\t\t\t\t\t<!-- heavy -->\r\n"
                                 u"\t\t\t\t</Font>\r\n"))
        << written.toStdString();
}

// Where a control of a kind the designer cannot edit stands decides what it is: among the
// window's controls a placeholder holding all its element; inside a control's element, part of
// that element. Its type is given back as read, escaped, or left out when it had none.
TEST(RoundTrip, PlaceholdersAreReadWhereTheyStandAndWrittenAsRead)
{
    // One row per case: the Controls content, the kinds read from it, and a piece the written
    // window must contain.
    struct Case
    {
        const char *name;
        const char *controls;
        std::vector<ControlType> read;
        const char16_t *written; // a part of the written window
    };
    // A type containing markup is written back escaped, and a control without a type gets no
    // xsi:type attribute. A placeholder nested inside a Button is written as part of the Button,
    // and a TabControl keeps its Page, the Button in it and its comment, while the Edit after it
    // is read on its own.
    const Case cases[] = {
        {"a type with markup in its name",
         "<Control xsi:type=\"A&amp;B&lt;\" Id=\"X\" />",
         {ControlType::Placeholder},
         u"\t\t\t<Control xsi:type=\"A&amp;B&lt;\" Id=\"X\">\r\n\t\t\t\t<Position "},
        {"no type at all",
         "<Control Id=\"N\" Extra=\"1\"><Position Left=\"1\" Top=\"2\" Width=\"3\" Height=\"4\" "
         "/></Control>",
         {ControlType::Placeholder},
         u"\t\t\t<Control Id=\"N\" Extra=\"1\">\r\n\t\t\t\t<Position Top=\"2\" Width=\"3\" "
         u"Left=\"1\" Height=\"4\" />\r\n\t\t\t</Control>\r\n"},
        {"inside a button it stays the button's",
         "<Control xsi:type=\"ButtonControl\" Id=\"B\"><Control xsi:type=\"GaugeControl\" "
         "Id=\"G\"><Control xsi:type=\"EditControl\" /></Control></Control>",
         {ControlType::Button},
         u"\t\t\t\t<Control xsi:type=\"GaugeControl\" Id=\"G\"><Control "
         u"xsi:type=\"EditControl\" /></Control>\r\n"},
        {"what it holds stays in it, a control of ours too",
         "<Control xsi:type=\"TabControl\" Id=\"T\"><Page><Control xsi:type=\"ButtonControl\" "
         "Id=\"In\" /></Page><!-- tab --></Control><Control xsi:type=\"EditControl\" Id=\"E\" />",
         {ControlType::Placeholder, ControlType::Edit},
         u"Height=\"13\" />\r\n"
         u"\t\t\t\t<Page><Control xsi:type=\"ButtonControl\" Id=\"In\" /></Page>\r\n"
         u"\t\t\t\t<!-- tab -->\r\n\t\t\t</Control>\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString xml =
            QStringLiteral("<?xml version=\"1.0\"?><Interfaces xmlns:xsi=\"x\"><Window Id=\"W\">"
                           "<Controls>") +
            QString::fromUtf8(c.controls) + QStringLiteral("</Controls></Window></Interfaces>");
        const ReadWindow read = readWindowText(xml, u"", 1.5f);
        std::vector<ControlType> types;
        for (const ReadControl &control : read.controls)
            types.push_back(control.type);
        EXPECT_EQ(types, c.read);
        const QString written = reopenAndWrite(xml, 1.5f);
        EXPECT_TRUE(written.contains(QStringView(c.written))) << written.toStdString();
        // Reopening the written text gives the same text again, so the first save is stable.
        EXPECT_EQ(reopenAndWrite(written, 1.5f).toStdString(), written.toStdString());
    }
}

TEST(RoundTrip, PrefixedContentStaysBoundInAFileOfItsOwn)
{
    // The file declares its prefix on Interfaces; written as a file of its own (Save As, the
    // code view) the window's Interfaces declares it too, so the text reads with namespaces.
    const InterfaceFileText file =
        readInterfaceFileText(interfaceData("edits/prefixed_content.xml"));
    ASSERT_FALSE(file.error);
    // The prefixed file is reopened and written as a file of its own.
    const QString written = reopenAndWrite(file.text, 1.5f);
    // The declaration of the ext prefix is added to Interfaces after its Name attribute.
    EXPECT_TRUE(written.contains(u"Name=\"Demo Script Windows\" "
                                 u"xmlns:ext=\"urn:example:extension\">\r\n"))
        << written.toStdString();
    // With namespace processing on, an unbound prefix makes the reader fail, and the loop collects
    // the start elements in the extension namespace.
    QXmlStreamReader reader(written);
    reader.setNamespaceProcessing(true);
    QStringList prefixed;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.namespaceUri() == u"urn:example:extension")
            prefixed << reader.name().toString();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(prefixed, (QStringList{QStringLiteral("Hint"), QStringLiteral("Shortcut")}));
    // A second save changes nothing once the prefix is declared.
    EXPECT_EQ(reopenAndWrite(written, 1.5f), written);

    // A file whose prefixes the writer declares itself gives Interfaces nothing more.
    const QString plain = reopenAndWrite(
        QStringLiteral("<?xml version=\"1.0\"?><Interfaces xmlns=\"urn:tattlewick:interface\" "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Window Id=\"W\">"
                       "</Window></Interfaces>"),
        1.5f);
    // Interfaces ends right after Name, with no added declaration.
    EXPECT_TRUE(plain.contains(u"Name=\"Demo Script Windows\">\r\n"));
}
