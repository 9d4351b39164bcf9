// The reader: window choice, values of each control, numbers, fonts, and Ids at placement.
#include "interface_fixture.h"

#include "interface_file/reader.h"
#include "interface_file/writer.h"

using namespace panecraft;
using namespace panecraft::test;

namespace {

// Wraps the windows in an Interfaces root that declares the default namespace and the xsi prefix,
// after a declaration ending in CR LF, the way the writer's files begin.
QString interfacesWith(const QString &windows)
{
    return QStringLiteral(
               "<?xml version=\"1.0\"?>\r\n<Interfaces xmlns=\"urn:tattlewick:interface\" "
               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">") +
           windows + QStringLiteral("</Interfaces>");
}

// One window W of 10 by 10 units, with the given controls placed directly under it, without a
// Controls element.
QString windowWith(const QString &controls)
{
    return interfacesWith(
        QStringLiteral("<Window Id=\"W\"><Position Width=\"10\" Height=\"10\" />") + controls +
        QStringLiteral("</Window>"));
}

} // namespace

// The fixture file is read at 1.5 pixels per unit, and the first window is read because the wanted
// Id is empty.
TEST(Reader, WorkedExample)
{
    const ReadWindowFile file = readWindowFile(interfaceData("worked_example.xml"), u"", 1.5f);
    ASSERT_FALSE(file.fileError.has_value());
    const ReadWindow &w = file.window;
    EXPECT_TRUE(w.found);
    EXPECT_EQ(w.id, QStringLiteral("Window1"));
    EXPECT_EQ(w.widthUnits, 180);
    EXPECT_EQ(w.heightUnits, 120);
    EXPECT_EQ(w.widthPixels, 270); // 180 by 120 units at 1.5 is 270 by 180 pixels
    EXPECT_EQ(w.heightPixels, 180);
    ASSERT_EQ(w.controls.size(), 2u);
    EXPECT_EQ(w.controls[0].type, ControlType::Button);
    EXPECT_EQ(w.controls[0].id, QStringLiteral("Button1"));
    EXPECT_EQ(w.controls[0].caption, QStringLiteral("Button 1"));
    EXPECT_EQ(w.controls[1].type, ControlType::Static);
    // A Static without a Caption element reads with hasCaption false and an empty caption, so a
    // later save can leave the caption out.
    EXPECT_FALSE(w.controls[1].hasCaption);
    EXPECT_TRUE(w.controls[1].caption.isEmpty());
}

// A control's units become pixels by rounding up where needed, so that the writer's floor(pixels /
// factor) gives the same units back.
TEST(Reader, ControlRectangleIsTheExactInverseOfTheWriter)
{
    const ReadWindow w = readWindowText(
        windowWith(QStringLiteral("<Control xsi:type=\"EditControl\">"
                                  "<Position Left=\"10\" Top=\"15\" Width=\"50\" Height=\"14\" />"
                                  "</Control>")),
        u"", 1.5f);
    ASSERT_EQ(w.controls.size(), 1u);
    const ReadControl &c = w.controls[0];
    EXPECT_EQ(c.leftUnits, 10);
    EXPECT_EQ(c.topUnits, 15);
    // 15 units at 1.5 is 22.5 pixels; 23 is the smallest pixel value the writer turns back into
    // 15 (22 would be written as 14).
    EXPECT_EQ(c.left, 15);
    EXPECT_EQ(c.top, 23);
    // At 1.5, both 50 and 14 units come out as whole pixels, 75 and 21, so no rounding happens
    // here.
    EXPECT_EQ(c.width, 75);
    EXPECT_EQ(c.height, 21);
    // This closes the loop: 23 / 1.5 is 15.33, which floors to 15 again.
    EXPECT_EQ(pixelsToDlgUnits(c.top, 1.5f), 15);
}

// Which window is read when a file holds several, and what is reported when none can be read.
TEST(Reader, WindowChoice)
{
    const QString twoWindows = interfacesWith(
        QStringLiteral("<Window Id=\"About\"><Position Width=\"1\" Height=\"1\"/></Window>"
                       "<Window Id=\"Main\"><Position Width=\"2\" Height=\"2\"/></Window>"));
    const QString sameIds = interfacesWith(
        QStringLiteral("<Window Id=\"X\"><Position Width=\"1\" Height=\"1\"/></Window>"
                       "<Window Id=\"X\"><Position Width=\"2\" Height=\"2\"/></Window>"));
    struct Row
    {
        const char *name;
        QString text;
        QString wanted;
        bool found;
        QString id;
        int width;
    };
    // An empty wanted Id takes the first window, and an exact match wins. A match is
    // case-sensitive, and with no match the last window is read. With two equal Ids the first is
    // read. No Window, or a root other than Interfaces, gives found false. A bare Window is found,
    // with an empty Id and a width of 0.
    const Row rows[] = {
        {"empty Id reads the first", twoWindows, QString(), true, QStringLiteral("About"), 1},
        {"exact match", twoWindows, QStringLiteral("Main"), true, QStringLiteral("Main"), 2},
        {"case counts: no match takes the last", twoWindows, QStringLiteral("about"), true,
         QStringLiteral("Main"), 2},
        {"two windows with one Id: the first", sameIds, QStringLiteral("X"), true,
         QStringLiteral("X"), 1},
        {"no Window", interfacesWith(QString()), QString(), false, QString(), 0},
        {"no Interfaces",
         QStringLiteral("<?xml version=\"1.0\"?><Other><Window Id=\"A\"/></Other>"), QString(),
         false, QString(), 0},
        {"Window without Id or Position", interfacesWith(QStringLiteral("<Window/>")), QString(),
         true, QString(), 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const ReadWindow w = readWindowText(row.text, row.wanted, 1.5f);
        EXPECT_EQ(w.found, row.found);
        // No row is a parse failure: a missing window or root is reported through found alone.
        EXPECT_FALSE(w.parseFailure.has_value());
        EXPECT_EQ(w.id, row.id);
        EXPECT_EQ(w.widthUnits, row.width);
    }
}

// The fixture has two windows, and the empty wanted Id still gives Main, so Main is the first
// window in that file.
TEST(Reader, HandWrittenFileWithSeveralWindows)
{
    const ReadWindowFile file = readWindowFile(interfaceData("several_windows.xml"), u"", 1.5f);
    const ReadWindow &w = file.window;
    ASSERT_TRUE(w.found);
    EXPECT_EQ(w.id, QStringLiteral("Main"));
    EXPECT_EQ(w.widthUnits, 180); // Height written before Width reads the same
    EXPECT_EQ(w.heightUnits, 120);
    ASSERT_EQ(w.controls.size(), 3u); // one outside Controls, two inside, in document order
    const ReadControl &heading = w.controls[0];
    EXPECT_EQ(heading.type, ControlType::Static);
    EXPECT_EQ(heading.id, QStringLiteral("Heading"));
    // The fixture's text decodes to an é and an ampersand; the reader returns the decoded
    // characters, not the markup.
    EXPECT_EQ(heading.caption, QStringLiteral("Caf\u00e9 & more"));
    EXPECT_EQ(heading.leftUnits, 4);
    EXPECT_EQ(heading.topUnits, 8);
    EXPECT_EQ(heading.widthUnits, 30);
    EXPECT_EQ(heading.heightUnits, 10);
    ASSERT_TRUE(heading.font.has_value());
    EXPECT_EQ(heading.font->size, 8);
    EXPECT_TRUE(heading.font->bold);
    EXPECT_EQ(w.controls[1].caption, QStringLiteral("OK"));
    EXPECT_EQ(w.controls[2].type, ControlType::Image);
    EXPECT_EQ(w.controls[2].typeName, QStringLiteral("ImageControl"));

    // Asking for About reads the other window of the same file, which is 100 units wide.
    EXPECT_EQ(
        readWindowFile(interfaceData("several_windows.xml"), u"About", 1.5f).window.widthUnits,
        100);
}

// The values of one control must not carry over into the next, and every Control element gives one
// ReadControl, whatever its type.
TEST(Reader, EachControlStartsFromEmptyValues)
{
    const ReadWindow w = readWindowText(
        windowWith(QStringLiteral(
            "<Control xsi:type=\"ButtonControl\" Id=\"OK\"><Position Left=\"5\" Top=\"6\" "
            "Width=\"7\" Height=\"8\"/><Caption>OK</Caption></Control>"
            "<Control xsi:type=\"StaticControl\"/>"
            "<Control Id=\"NoType\"><Caption>lost</Caption></Control>"
            "<Control xsi:type=\"ComboControl\" Id=\"Combo\"/>"
            "<Control xsi:type=\"buttoncontrol\" Id=\"WrongCase\"/>"
            "<Control xsi:type=\"RadioControl\"><Position Left=\"1\"/></Control>")),
        u"", 1.5f);
    // Kinds the designer cannot edit are read too, as placeholders.
    ASSERT_EQ(w.controls.size(), 6u);
    // Three placeholders: one without a type, one of a kind never placed (ComboControl), and one
    // whose type differs only in case. Type names are matched case-sensitively.
    EXPECT_EQ(w.skippedControls, 3);
    for (const std::size_t i : {2u, 3u, 4u})
        EXPECT_EQ(w.controls[i].type, ControlType::Placeholder) << i;
    // A control without xsi:type keeps an empty typeName, while the other placeholders keep their
    // type as written.
    EXPECT_TRUE(w.controls[2].typeName.isEmpty());
    EXPECT_EQ(w.controls[3].typeName, u"ComboControl");
    EXPECT_EQ(w.controls[4].typeName, u"buttoncontrol");
    EXPECT_EQ(w.controls[4].id, u"WrongCase");
    const ReadControl &plain = w.controls[1];
    EXPECT_EQ(plain.type, ControlType::Static);
    EXPECT_TRUE(plain.id.isEmpty());
    EXPECT_TRUE(plain.caption.isEmpty()); // not "OK" from the button before it
    EXPECT_EQ(plain.leftUnits, 0);
    EXPECT_EQ(plain.heightUnits, 0);
    // Only the attributes present are set: a Position with Left alone leaves Top at 0.
    const ReadControl &radio = w.controls[5];
    EXPECT_EQ(radio.leftUnits, 1);
    EXPECT_EQ(radio.topUnits, 0);
}

// A Font element gives a font even when Size or Bold is missing; only a control without Font has
// none.
TEST(Reader, Fonts)
{
    struct Row
    {
        const char *name;
        QString font; // the Font element, or empty for none
        bool present;
        int size;
        bool bold;
    };
    // Bold is true for "TRUE" or " True " but not for "yes", so the text is trimmed and compared
    // without regard to case. A Size that is not a number reads as 0, and 9.5 rounds to 10.
    const Row rows[] = {
        {"size and bold", QStringLiteral("<Font><Size>8</Size><Bold>TRUE</Bold></Font>"), true, 8,
         true},
        {"size 0", QStringLiteral("<Font><Size>0</Size></Font>"), true, 0, false},
        {"no Bold", QStringLiteral("<Font><Size>12</Size></Font>"), true, 12, false},
        {"Bold false", QStringLiteral("<Font><Bold>false</Bold></Font>"), true, 0, false},
        {"Bold with spaces", QStringLiteral("<Font><Bold> True </Bold></Font>"), true, 0, true},
        {"Bold yes is not true", QStringLiteral("<Font><Bold>yes</Bold></Font>"), true, 0, false},
        {"size not a number", QStringLiteral("<Font><Size>big</Size></Font>"), true, 0, false},
        {"size fractional", QStringLiteral("<Font><Size>9.5</Size></Font>"), true, 10, false},
        {"no Font", QString(), false, 0, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const ReadWindow w = readWindowText(
            windowWith(
                QStringLiteral("<Control xsi:type=\"StaticControl\">%1</Control>").arg(row.font)),
            u"", 1.5f);
        ASSERT_EQ(w.controls.size(), 1u);
        // ASSERT here returns from the whole test, so a mismatch in one row skips the rows after
        // it.
        ASSERT_EQ(w.controls[0].font.has_value(), row.present);
        if (row.present) {
            EXPECT_EQ(w.controls[0].font->size, row.size);
            EXPECT_EQ(w.controls[0].font->bold, row.bold);
        }
    }
}

// The rule itself is the model's (readFileNumber); the reader keeps what it had when a number
// does not convert.
TEST(Reader, NumbersThatDoNotConvert)
{
    // A value that does not convert leaves the window's size at 0.
    const ReadWindow w =
        readWindowText(interfacesWith(QStringLiteral(
                           "<Window><Position Width=\"40000\" Height=\"abc\"/></Window>")),
                       u"", 1.5f);
    // Width 40000 and Height abc both fail to convert, so the window keeps its starting 0 units,
    // and its pixels stay 0 too.
    EXPECT_EQ(w.widthUnits, 0);
    EXPECT_EQ(w.heightUnits, 0);
    EXPECT_EQ(w.widthPixels, 0);
}

// chooseReadControlId is given the file's Id, the kind, the counter already raised for this
// control and the Ids used so far; it returns the Id, the new counter and whether the file's Id
// was kept.
TEST(Reader, IdsAtPlacement)
{
    const QSet<QString> used = {QStringLiteral("Button1"), QStringLiteral("Button2"),
                                QStringLiteral("OK")};
    struct Row
    {
        const char *name;
        QString fileId;
        ControlType type;
        int raised;
        QString id;
        int counter;
        bool kept;
    };
    // A file Id is kept when it is not in used; case counts, so "ok" is free beside "OK". A taken
    // or missing Id gets the kind's name and the counter, and the counter is raised past used
    // names: with Button1 and Button2 taken, 1 becomes 3. A counter of 32768 is kept as it is,
    // past 16 bits.
    const Row rows[] = {
        {"file Id kept", QStringLiteral("Cancel"), ControlType::Button, 3, QStringLiteral("Cancel"),
         3, true},
        {"file Id taken", QStringLiteral("OK"), ControlType::Button, 3, QStringLiteral("Button3"),
         3, false},
        {"no file Id", QString(), ControlType::Edit, 1, QStringLiteral("Edit1"), 1, false},
        {"made Id raised past used ones", QString(), ControlType::Button, 1,
         QStringLiteral("Button3"), 3, false},
        {"case counts", QStringLiteral("ok"), ControlType::Button, 1, QStringLiteral("ok"), 1,
         true},
        {"file Id that looks made", QStringLiteral("Button2"), ControlType::Button, 4,
         QStringLiteral("Button4"), 4, false},
        {"past 16 bits", QString(), ControlType::Button, 32768, QStringLiteral("Button32768"),
         32768, false},
        // Ids the grid refuses, kept as the file has them: scripts name controls by them.
        {"file Id only spaces", QStringLiteral("   "), ControlType::Edit, 2, QStringLiteral("   "),
         2, true},
        {"file Id with a tab", QStringLiteral("a\tb"), ControlType::Edit, 2, QStringLiteral("a\tb"),
         2, true},
        {"file Id with what XML reserves", QStringLiteral("Save&Exit"), ControlType::Button, 3,
         QStringLiteral("Save&Exit"), 3, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const ControlIdChoice choice = chooseReadControlId(row.fileId, row.type, row.raised, used);
        EXPECT_EQ(choice.id, row.id);
        EXPECT_EQ(choice.counter, row.counter);
        EXPECT_EQ(choice.keptFileId, row.kept);
    }
}

TEST(ControlsFragment, WrittenByTheWriterReadsBackAsTheControls)
{
    AppState state;
    state.pixelsPerDlgUnit = 1.5f;
    WindowModel model;
    for (const ControlType type : {ControlType::Button, ControlType::Static}) {
        // The counter is raised before the tag is made, as the designer does, so the first Button
        // is Button1, and its model entry records that number.
        const int k = ++state.counters.of(type);
        const QString tag =
            makeTag(QString::fromLatin1(controlInfo(type).typeName), state.nextControlIndex());
        // Both controls get the rectangle 30, 45, 60, 15 in pixels and a caption with characters
        // that XML must escape.
        addControlRecord(state, 30, 45, 60, 15, tag, QStringLiteral("A < B & C"));
        model.controls.push_back({type, k, int(state.ControlProperties.size()) - 1, true});
    }
    // The fragment opens a Controls element in the format's own namespace, so it can be read on
    // its own.
    const QString fragment = buildControlsFragment(state, model);
    EXPECT_TRUE(fragment.startsWith(u"<Controls xmlns=\"urn:tattlewick:interface\""));
    // The Control elements are the very lines a saved window holds.
    EXPECT_TRUE(buildWindowXml(state, model).contains(fragment.section(u'\n', 1, -2) + u'\n'));

    // At 1.5 each value is a whole number of units (30 is 20, 45 is 30, 60 is 40, 15 is 10), so
    // the rectangle comes back unchanged.
    const std::optional<ReadWindow> read = readControlsText(fragment, 1.5f);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->controls.size(), 2u);
    EXPECT_EQ(read->controls[0].typeName, u"ButtonControl");
    EXPECT_EQ(read->controls[0].id, u"Button1");
    // The caption written with escapes reads back as the plain characters.
    EXPECT_EQ(read->controls[0].caption, u"A < B & C");
    EXPECT_EQ(QRect(read->controls[1].left, read->controls[1].top, read->controls[1].width,
                    read->controls[1].height),
              QRect(30, 45, 60, 15));
}

// readControlsText gives nothing only for markup that does not parse. Any other text, plain prose
// included, gives a window holding the Control elements found, which may be none.
TEST(ControlsFragment, ForeignTextPastesWhatHoldsControls)
{
    struct Case
    {
        const char *name;
        QString text;
        std::optional<std::size_t> controls; // nothing: not XML at all
    };
    // A placeholder keeps the controls nested inside it, so the GaugeControl counts once and its
    // inner Button is not read on its own.
    const Case cases[] = {
        {"bare elements side by side",
         QStringLiteral("<Control xsi:type=\"ButtonControl\" Id=\"Go\"><Caption>Go</Caption>"
                        "</Control>\n<Control xsi:type=\"EditControl\" Id=\"Name\"/>"),
         2},
        {"a whole interface file",
         windowWith(QStringLiteral("<Controls><Control xsi:type=\"StaticControl\" Id=\"S\"/>"
                                   "</Controls>")),
         1},
        {"XML without controls", QStringLiteral("<Shopping><Item>milk</Item></Shopping>"), 0},
        {"unknown types come as placeholders, what they hold with them",
         QStringLiteral("<Control xsi:type=\"GaugeControl\" Id=\"G\"><Control "
                        "xsi:type=\"ButtonControl\"/></Control>"),
         1},
        {"plain text: no controls in it", QStringLiteral("Dear diary, today I"), 0},
        {"broken markup", QStringLiteral("<Control xsi:type=\"ButtonControl\""), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ReadWindow> read = readControlsText(c.text, 1.5f);
        // Whether a result exists is asserted first, since the count is compared only when there
        // is one.
        ASSERT_EQ(read.has_value(), c.controls.has_value());
        if (read) {
            EXPECT_EQ(read->controls.size(), *c.controls);
        }
    }
}
