// The property grid on a real right pane, driven with mouse and key events.
#include "grid_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>

namespace panecraft::test {
namespace {

using GridTest = GridFixture;

// Chooses an item of a row's combo as the user does: open the list with the drop button,
// click the item.
void chooseInCombo(CustomCombo *combo, int index)
{
    QTest::mouseClick(combo->dropButton(), Qt::LeftButton);
    QAbstractItemView *view = combo->combo()->view();
    ASSERT_TRUE(view->isVisible());
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
}

void focusRow(QLineEdit *text)
{
    QTest::mouseClick(text, Qt::LeftButton);
    ASSERT_TRUE(text->hasFocus());
}

TEST_F(GridTest, StartsEmptyWithTextBoxesOverTheValueColumn)
{
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(visibleTextBoxes(), kPropertyEditorCount);
    QRect cell;
    for (int row = 0; row < kPropertyEditorCount; ++row) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(grid->getSubItemRect(row, cell));
        EXPECT_EQ(grid->txtData(row)->parentWidget(), lvProperties->viewport());
        EXPECT_EQ(grid->txtData(row)->geometry(),
                  QRect(cell.left() + 3, cell.top() + 1, cell.width() - 4, cell.height() - 1));
        EXPECT_TRUE(grid->txtData(row)->text().isEmpty());
    }
    EXPECT_EQ(context.logTexts().first(), "Function Called:  loadPropertyControls");
}

TEST_F(GridTest, EachSchemaShowsItsRows)
{
    const struct
    {
        ControlType type;
        int rows;
        const char *last;
    } cases[] = {
        {ControlType::Button, 13, "Width"},   {ControlType::CheckBox, 11, "Width"},
        {ControlType::ListView, 19, "Width"}, {ControlType::Static, 17, "WrapText"},
        {ControlType::Edit, 21, "WrapText"},  {ControlType::ListBox, 7, "Width"},
        {ControlType::Radio, 8, "Width"},     {ControlType::DateTime, 7, "Width"},
        {ControlType::Link, 8, "Width"},      {ControlType::Progress, 7, "Width"},
        {ControlType::Image, 7, "Width"},
    };
    for (const auto &c : cases) {
        const QString tag = addControl(c.type);
        SCOPED_TRACE(tag.toStdString());
        load(tag, QStringLiteral("MouseDown"));
        EXPECT_EQ(grid->curProperty(), tag);
        EXPECT_EQ(host.txtLog, tag);
        ASSERT_EQ(grid->rowCount(), c.rows);
        EXPECT_EQ(grid->rowName(0), "ID");
        EXPECT_EQ(grid->rowName(c.rows - 1), QLatin1StringView(c.last));
        EXPECT_EQ(visibleTextBoxes(), c.rows);
        EXPECT_EQ(grid->txtData(0)->text(), record(tag).sId);
        // Every text box lies over the value cell of its own row.
        QRect cell;
        ASSERT_TRUE(grid->getSubItemRect(c.rows - 1, cell));
        EXPECT_EQ(grid->txtData(c.rows - 1)->geometry().topLeft(),
                  QPoint(cell.left() + 3, cell.top() + 1));
    }
    const QString window = addWindow();
    load(window, QString());
    EXPECT_EQ(grid->rowCount(), 7);
    EXPECT_EQ(grid->rowName(6), "Width");
}

TEST_F(GridTest, RowKindsTagsAndPreselectedChoices)
{
    const QString label = addControl(ControlType::Static);
    load(label, QString());
    EXPECT_EQ(grid->textTag(rowNamed("Transparency")), "Number|255|-1");
    EXPECT_EQ(grid->textTag(rowNamed("Height")), "Number|-1|-1");
    EXPECT_EQ(grid->textTag(rowNamed("Caption")), "Text");
    EXPECT_EQ(grid->textTag(rowNamed("Color")), "Colour");
    EXPECT_EQ(grid->dlgTag(rowNamed("Font")), "Font");
    EXPECT_EQ(grid->comboTag(rowNamed("Trimming")), "1");
    EXPECT_EQ(grid->customCombo(rowNamed("Align"))->Text(), "Left");
    EXPECT_EQ(grid->customCombo(rowNamed("Trimming"))->Text(), "EllipsisChar");
    // The rows show the record, not the preselected choice; a new static's Align agrees with
    // its choice (and with how the static is drawn).
    EXPECT_EQ(text("Align")->text(), "Left");
    EXPECT_EQ(text("Trimming")->text(), "0");

    const QString button = addControl(ControlType::Button);
    load(button, QString());
    EXPECT_EQ(grid->customCombo(rowNamed("Align"))->Text(), "Center");
    EXPECT_EQ(grid->customCombo(rowNamed("Align"))->ListIndex(), "1");
    EXPECT_EQ(grid->customCombo(rowNamed("IsDefault"))->Text(), "False");
    EXPECT_EQ(text("IsDefault")->text(), "False");
    EXPECT_EQ(text("Enabled")->text(), "True");
    EXPECT_EQ(text("Font")->text(), "(Default)");
    // Combos and dialog buttons wait hidden until their row is entered.
    EXPECT_FALSE(grid->customCombo(rowNamed("Align"))->isVisible());
    EXPECT_FALSE(grid->picDlg(rowNamed("Font"))->isVisible());
    // The swatch of the first button's colour row: black, at the left of the cell.
    const int colourRow = rowNamed("TextColor");
    QWidget *swatch = grid->picColourPreview(colourRow);
    EXPECT_TRUE(swatch->isVisible());
    EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(Qt::black));
    QRect cell;
    ASSERT_TRUE(grid->getSubItemRect(colourRow, cell));
    EXPECT_EQ(swatch->geometry(), QRect(cell.left() + 3, cell.top() + 3, 10, 10));
    EXPECT_EQ(text("TextColor")->text(), "     0,0,0");
    // Untouched editors are back on the pane and untagged.
    EXPECT_EQ(grid->customCombo(20)->parentWidget(), picRight.get());
    EXPECT_TRUE(grid->comboTag(14).isEmpty());
}

TEST_F(GridTest, TextBoxesFollowWindowEditButton)
{
    load(addWindow(), QString());
    EXPECT_EQ(visibleTextBoxes(), 7);
    for (int row = 0; row < 7; ++row)
        EXPECT_TRUE(grid->textTag(row).isEmpty()) << row;
    EXPECT_FALSE(grid->txtData(7)->isVisible());

    load(addControl(ControlType::Edit), QString());
    EXPECT_EQ(visibleTextBoxes(), 21);

    load(addControl(ControlType::Button), QString());
    for (int row = 0; row < kPropertyEditorCount; ++row)
        EXPECT_EQ(grid->txtData(row)->isVisible(), row < 13) << row;
}

TEST_F(GridTest, EditorsScrollWithTheirRows)
{
    load(addControl(ControlType::Edit), QString());
    QScrollBar *bar = lvProperties->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0); // 21 rows do not fit the pane
    bar->setValue(bar->maximum());
    for (int row : {0, 10, 20}) {
        SCOPED_TRACE(row);
        QRect cell;
        ASSERT_TRUE(grid->getSubItemRect(row, cell));
        EXPECT_EQ(grid->txtData(row)->geometry().topLeft(),
                  QPoint(cell.left() + 3, cell.top() + 1));
    }
    // The next object starts at the top again, its editors with it.
    load(addControl(ControlType::Button), QString());
    QApplication::processEvents(); // the list view lays itself out again
    QRect cell;
    ASSERT_TRUE(grid->getSubItemRect(0, cell));
    EXPECT_EQ(grid->txtData(0)->geometry().topLeft(), QPoint(cell.left() + 3, cell.top() + 1));
}

TEST_F(GridTest, AKindAfterAnotherShowsItsOwnRowsAndValues)
{
    const QString button = addControl(ControlType::Button);
    load(button, QString());
    const QString list = addControl(ControlType::ListBox, 12, 34, 56, 78);
    load(list, QString());
    EXPECT_EQ(grid->curProperty(), list);
    // None of the button's rows or their values stay behind.
    QStringList shown;
    for (int row = 0; row < grid->rowCount(); ++row)
        shown << grid->rowName(row) + u'=' + grid->txtData(row)->text();
    EXPECT_EQ(shown, QStringList({"ID=ListBox1", "Enabled=True", "Height=78", "Left=12", "Top=34",
                                  "Visible=True", "Width=56"}));
    EXPECT_EQ(visibleTextBoxes(), 7);
    EXPECT_EQ(record(button).sCaption, "Button 1");
}

TEST_F(GridTest, SameTagTwiceKeepsWhatWasTyped)
{
    const QString button = addControl(ControlType::Button);
    load(button, QStringLiteral("GotFocus"));
    focusRow(text("ID"));
    text("ID")->end(false);
    QTest::keyClicks(text("ID"), "X");
    load(button, QStringLiteral("MouseUp"));
    EXPECT_EQ(text("ID")->text(), "Button1X");
    EXPECT_EQ(record(button).sId, "Button1"); // the ID row stores nothing
}

TEST_F(GridTest, LogLines)
{
    const QString button = addControl(ControlType::Button);
    load(button, QStringLiteral("AttachControl"));
    load(QString(), QString());
    const QStringList log = context.logTexts();
    EXPECT_TRUE(log.contains("Function Called:  loadProperties:  ButtonControl{|}1   Called By: "
                             "AttachControl"));
    EXPECT_TRUE(log.contains("Function Called:  setPropertiesButtonControl"));
    EXPECT_TRUE(log.contains("Function Called:  addPropertyItems:  Pos= 0  Name= ID  Which= Text"));
    EXPECT_TRUE(log.contains(
        "Function Called:  addPropertyCombo:  Pos= 1  Items= Left|Center|Right  Sel= 1"));
    EXPECT_TRUE(log.contains("Function Called:  addPropertyButton:  Pos= 4  Type= Font"));
    EXPECT_TRUE(log.contains("Function Called:  addPropertyItems:  Pos= 5  Name= Height  Which= "
                             "Number"));
    EXPECT_EQ(log.last(), "Function Called:  loadProperties:  ");
    // The schema line comes before its rows, fixPropertyTexts after them.
    const qsizetype schemaAt = log.indexOf("Function Called:  setPropertiesButtonControl");
    EXPECT_LT(schemaAt, log.indexOf("Function Called:  addPropertyItems:  Pos= 0  Name= ID  "
                                    "Which= Text"));
    EXPECT_EQ(log.at(log.size() - 2), "Function Called:  fixPropertyTexts");

    const qsizetype before = context.logTexts().size();
    load(addControl(ControlType::Edit), QString());
    load(addWindow(), QString());
    const QStringList later = context.logTexts().mid(before);
    for (const QString &line : later)
        EXPECT_FALSE(line.startsWith("Function Called:  setProperties")) << line.toStdString();
    EXPECT_TRUE(later.contains("Function Called:  removePropertyTexts"));
    EXPECT_TRUE(later.contains("Function Called:  addPropertyTexts"));
}

TEST_F(GridTest, WindowRows)
{
    const QString window = addWindow();
    host.sizedWindow = window;
    host.outerSize = QSize(300, 301);
    load(window, QStringLiteral("GotFocus"));
    const QStringList expected{"Window1", "Window 1", "200.6667", "", "", "", "200"};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(grid->txtData(row)->text(), expected.at(row)) << row;

    // Without a design window the window's rows store nothing.
    focusRow(grid->txtData(1));
    grid->txtData(1)->end(false);
    QTest::keyClicks(grid->txtData(1), "Zz");
    QTest::keyClicks(grid->txtData(kWindowHeightRow), "a");
    EXPECT_EQ(grid->txtData(1)->text(), "Window 1Zz");
    EXPECT_EQ(grid->txtData(kWindowHeightRow)->text(), "200.6667") << "a size takes digits only";
    EXPECT_EQ(state().WindowProperties[1].sCaption, "Window 1");

    // A resize shows the whole units it stored while the window is shown, not the fraction.
    host.outerSize = QSize(451, 151);
    grid->windowSizeChanged(refOf(window), 300, 100);
    EXPECT_EQ(grid->txtData(kWindowWidthRow)->text(), "300");
    EXPECT_EQ(grid->txtData(kWindowHeightRow)->text(), "100");
}

TEST_F(GridTest, WindowResizeLeavesAControlsRowsAlone)
{
    const QString window = addWindow();
    const QString edit = addControl(ControlType::Edit);
    load(edit, QString());
    grid->windowSizeChanged(refOf(window), 321, 123);
    EXPECT_EQ(grid->txtData(kWindowHeightRow)->text(), "Center");
    EXPECT_EQ(grid->txtData(kWindowWidthRow)->text(), "(Default)");
}

TEST_F(GridTest, TypingACaptionStoresEveryKey)
{
    const QString button = addControl(ControlType::Button);
    load(button, QString());
    QLineEdit *caption = text("Caption");
    focusRow(caption);
    caption->selectAll();
    QTest::keyClicks(caption, "O");
    EXPECT_EQ(record(button).sCaption, "O");
    QTest::keyClicks(caption, "K");
    EXPECT_EQ(record(button).sCaption, "OK");
    QTest::keyClick(caption, Qt::Key_Backspace);
    EXPECT_EQ(record(button).sCaption, "O");
}

TEST_F(GridTest, RowEditsNameTheWindowTheGridShows)
{
    const QString first = addWindow();
    const QString second = addWindow();
    const QString button = addControl(ControlType::Button);
    const QString other = addControl(ControlType::Button);
    const auto typeCaption = [&] {
        QLineEdit *caption = text(QStringLiteral("Caption"));
        focusRow(caption);
        caption->end(false);
        QTest::keyClicks(caption, "x");
        ASSERT_FALSE(host.edits.empty());
    };

    // A control, shown at its design window's asking: the edit goes to that window.
    load(button, QStringLiteral("MouseDown"), refOf(second));
    typeCaption();
    EXPECT_EQ(host.edits.back().window, refOf(second));
    EXPECT_EQ(host.edits.back().object, refOf(button));

    // A window is its own, whoever asks for it.
    load(first, QStringLiteral("GotFocus"), refOf(second));
    typeCaption();
    EXPECT_EQ(host.edits.back().window, refOf(first));
    EXPECT_EQ(host.edits.back().object, refOf(first));

    // A load held back while a file is read keeps the window that asked.
    grid->deferLoads(true);
    load(other, QStringLiteral("AttachControl"), refOf(first));
    grid->deferLoads(false);
    typeCaption();
    EXPECT_EQ(host.edits.back().window, refOf(first));
    EXPECT_EQ(host.edits.back().object, refOf(other));
}

TEST_F(GridTest, NumberRowsTakeDigitsOnlyAndKeepWhatIsTypedUntilApplied)
{
    const QString label = addControl(ControlType::Static, 10, 20, 75, 23);
    load(label, QString());
    QLineEdit *height = text("Height");
    focusRow(height);
    height->end(false);
    QTest::keyClicks(height, "a");
    EXPECT_EQ(height->text(), "23");
    QTest::keyClicks(height, "7");
    EXPECT_EQ(height->text(), "237");
    QTest::keyClick(height, Qt::Key_Backspace);
    EXPECT_EQ(height->text(), "23");

    // No key applies a number, nor changes what is typed, even past every range.
    QTest::keyClicks(height, "99999");
    EXPECT_EQ(height->text(), "2399999");
    EXPECT_EQ(record(label).iPosHeight, 23);
    EXPECT_TRUE(host.edits.empty());
    height->selectAll();
    QTest::keyClicks(height, "30");
    QTest::keyClick(height, Qt::Key_Return);
    EXPECT_EQ(record(label).iPosHeight, 30) << "Enter applies it";
    ASSERT_EQ(host.edits.size(), 1u);

    QLineEdit *alpha = text("Transparency");
    focusRow(alpha);
    alpha->selectAll();
    QTest::keyClicks(alpha, "300");
    EXPECT_EQ(alpha->text(), "300");

    // Choice, colour and font rows take no typing.
    QLineEdit *font = text("Font");
    focusRow(font);
    QTest::keyClicks(font, "x");
    QTest::keyClick(font, Qt::Key_Backspace);
    EXPECT_EQ(font->text(), "(Default)");
}

TEST_F(GridTest, IdStoresWhenLeftOtherRowsAtEveryKeyInOneSession)
{
    const QString edit = addControl(ControlType::Edit);
    load(edit, QString());
    focusRow(text("ID"));
    QTest::keyClicks(text("ID"), "Q");
    EXPECT_EQ(record(edit).sId, "Edit1") << "an Id half typed is not stored yet";
    focusRow(text("Default Text"));
    EXPECT_EQ(record(edit).sId, "Edit1Q");
    QTest::keyClicks(text("Default Text"), "hello");
    EXPECT_EQ(text("Default Text")->text(), "hello");
    EXPECT_EQ(record(edit).sDefaultText, "hello");
    // One edit for the Id, five for the keys: the five share a session, the Id has its own.
    ASSERT_EQ(host.edits.size(), 6u);
    for (std::size_t i = 2; i < host.edits.size(); ++i)
        EXPECT_EQ(host.edits[i].session, host.edits[1].session);
    EXPECT_NE(host.edits[0].session, host.edits[1].session);
}

TEST_F(GridTest, ARefusedIdIsToldAndTheStoredOneShownAgain)
{
    const QString button = addControl(ControlType::Button);
    load(button, QString());
    host.refusal = QStringLiteral("The Id \"Other\" is already used in this window.");
    prompter.answerMessage(QMessageBox::Ok);
    focusRow(text("ID"));
    text("ID")->setText(QStringLiteral("Other"));
    focusRow(text("Caption"));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, *host.refusal);
    EXPECT_EQ(text("ID")->text(), "Button1");
    EXPECT_EQ(record(button).sId, "Button1");
}

// Characters no interface file can hold, pasted into every text row of every kind and of the
// window: each is refused with a message naming the row and the character, the row shows its
// value again, and no edit reaches the record.
TEST_F(GridTest, TextRowsRefuseCharactersNoFileCanHold)
{
    struct Character
    {
        QChar unit;
        const char *named;
    };
    const Character characters[] = {
        {QChar(0x000B), "U+000B"},
        {QChar(0x0001), "U+0001"},
        {QChar(0xFFFE), "U+FFFE"},
        {QChar(0xD800), "a lone surrogate (U+D800)"},
        {QChar(0xDC00), "a lone surrogate (U+DC00)"},
    };
    // Every text row: the control kinds' rows of that kind, and the window's own rows.
    std::vector<QString> tags;
    for (const ControlTypeInfo &info : controlCatalogue()) {
        if (info.toolName && controlSchemaForType(QString::fromLatin1(info.typeName)))
            tags.push_back(addControl(info.type));
    }
    tags.push_back(addWindow());
    int rowsTried = 0;
    for (const QString &tag : tags) {
        load(tag, QString());
        const bool isWindow = getTagType(tag) == QLatin1StringView(kWindowTypeName);
        const ControlSchema *schema = controlSchemaForType(getTagType(tag));
        for (int row = 0; row < grid->rowCount(); ++row) {
            const bool textRow =
                isWindow ? windowSchema()[std::size_t(row)].value == WindowValue::Id ||
                               windowSchema()[std::size_t(row)].value == WindowValue::Caption
                         : schema->rows[std::size_t(row)].kind == PropertyKind::Text;
            if (!textRow)
                continue;
            ++rowsTried;
            QLineEdit *box = grid->txtData(row);
            const QString before = box->text();
            const std::optional<ControlRecord> recordBefore =
                isWindow ? std::nullopt : std::optional(record(tag));
            for (const Character &c : characters) {
                SCOPED_TRACE(QStringLiteral("%1, row %2, %3")
                                 .arg(tag, grid->rowName(row), QLatin1StringView(c.named))
                                 .toStdString());
                const QString pasted =
                    QStringLiteral("First line") + c.unit + QStringLiteral("Second line");
                QGuiApplication::clipboard()->setText(pasted);
                prompter.answerMessage(QMessageBox::Ok);
                const std::size_t messages = prompter.messages().size();
                const std::size_t edits = host.edits.size();
                focusRow(box);
                box->selectAll();
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); // paste
                QTest::keyClick(box, Qt::Key_Return);                 // the Id row stores on Enter
                ASSERT_EQ(prompter.messages().size(), messages + 1);
                EXPECT_EQ(prompter.messages().back().text,
                          QStringLiteral("%1 holds %2, a character an interface file cannot "
                                         "store.")
                              .arg(grid->rowName(row), QLatin1StringView(c.named)));
                EXPECT_EQ(box->text(), before);
                EXPECT_EQ(host.edits.size(), edits) << "nothing reached the host";
                if (recordBefore) {
                    EXPECT_EQ(record(tag), *recordBefore);
                }
            }
        }
    }
    EXPECT_GT(rowsTried, int(tags.size())) << "every object has its ID row, some a Caption";
    EXPECT_TRUE(prompter.allAnswersUsed());
}

TEST_F(GridTest, EnabledChoiceIsStoredAndShownAgain)
{
    const QString check = addControl(ControlType::CheckBox);
    load(check, QString());
    QLineEdit *enabled = text("Enabled");
    focusRow(enabled);
    CustomCombo *combo = grid->customCombo(rowNamed("Enabled"));
    ASSERT_TRUE(combo->isVisible());
    chooseInCombo(combo, 1);
    EXPECT_EQ(enabled->text(), "False");
    EXPECT_EQ(record(check).bEnabled, kFalse);

    load(addControl(ControlType::Button), QString());
    load(check, QString());
    EXPECT_EQ(text("Enabled")->text(), "False");

    // Every choice row is stored; a value unlike a new control's is bold until reset.
    const QString button = addControl(ControlType::Button);
    load(button, QString());
    const int align = rowNamed("Align");
    EXPECT_FALSE(grid->isRowBold(align));
    focusRow(text("Align"));
    chooseInCombo(grid->customCombo(align), 2);
    EXPECT_EQ(text("Align")->text(), "Right");
    EXPECT_EQ(record(button).iAlign, 2);
    EXPECT_TRUE(grid->isRowBold(align));
    EXPECT_FALSE(grid->isRowBold(rowNamed("Caption"))) << "a caption has no default";
    grid->resetRow(align);
    EXPECT_EQ(record(button).iAlign, 1);
    EXPECT_EQ(text("Align")->text(), "Center");
    EXPECT_FALSE(grid->isRowBold(align));
}

TEST_F(GridTest, LeavingAComboWithoutAChoiceKeepsTheRowsValue)
{
    const QString check = addControl(ControlType::CheckBox);
    record(check).bEnabled = kFalse;
    load(check, QString());
    focusRow(text("Enabled"));
    CustomCombo *combo = grid->customCombo(rowNamed("Enabled"));
    EXPECT_EQ(combo->Text(), "False"); // not the preselected "True"
    // Open the list, close it unchosen, and leave for another row: the loss of the focus is
    // taken as a choice of what the combo shows.
    QTest::mouseClick(combo->dropButton(), Qt::LeftButton);
    ASSERT_TRUE(combo->combo()->view()->isVisible());
    QTest::keyClick(combo->combo()->view(), Qt::Key_Escape);
    focusRow(text("Caption"));
    EXPECT_EQ(text("Enabled")->text(), "False");
    EXPECT_EQ(record(check).bEnabled, kFalse);
}

TEST_F(GridTest, FocusedComboDoesNotChooseForTheNextObject)
{
    const QString first = addControl(ControlType::Button);
    const QString second = addControl(ControlType::Button);
    load(first, QString());
    focusRow(text("Enabled"));
    chooseInCombo(grid->customCombo(rowNamed("Enabled")), 1);
    ASSERT_EQ(record(first).bEnabled, kFalse);
    // The combo still holds the focus when the next object is loaded and hides it.
    load(second, QString());
    EXPECT_EQ(record(second).bEnabled, kTrue);
    EXPECT_EQ(text("Enabled")->text(), "True");
}

TEST_F(GridTest, ComboShownOnlyWhileItsRowHasTheFocus)
{
    load(addControl(ControlType::Edit), QString());
    CustomCombo *align = grid->customCombo(rowNamed("Align"));
    focusRow(text("Align"));
    EXPECT_TRUE(align->isVisible());
    EXPECT_EQ(lblDescName->text(), "Align");
    EXPECT_EQ(lblDesc->text(), "Text alignment.");

    focusRow(text("Border Color"));
    EXPECT_FALSE(align->isVisible());
    EXPECT_TRUE(grid->picDlg(rowNamed("Border Color"))->isVisible());

    focusRow(text("Read Only"));
    EXPECT_FALSE(grid->picDlg(rowNamed("Border Color"))->isVisible());
    CustomCombo *readOnly = grid->customCombo(rowNamed("Read Only"));
    EXPECT_TRUE(readOnly->isVisible());
    // The keyboard opens the list too.
    QTest::keyClick(text("Read Only"), Qt::Key_F4);
    EXPECT_TRUE(readOnly->combo()->view()->isVisible());
    QTest::keyClick(readOnly->combo()->view(), Qt::Key_Escape);
    EXPECT_FALSE(readOnly->combo()->view()->isVisible());
    focusRow(text("Read Only"));

    // A press on the grid's name column hides every editor and describes the row under it.
    QRect nameCell = lvProperties->visualItemRect(lvProperties->topLevelItem(rowNamed("Height")));
    QTest::mouseClick(lvProperties->viewport(), Qt::LeftButton, {},
                      QPoint(20, nameCell.center().y()));
    EXPECT_FALSE(grid->customCombo(rowNamed("Read Only"))->isVisible());
    EXPECT_EQ(lblDescName->text(), "Height");
    EXPECT_EQ(lblDesc->text(), "Height of control.");
}

TEST_F(GridTest, MoveRefreshesOnlyTheLeftRow)
{
    const QString button = addControl(ControlType::Button, 10, 20, 75, 23);
    load(button, QStringLiteral("AttachControl"));
    // The move's command stores the bounds; the grid shows them and writes nothing itself.
    ControlRecord &stored = record(button);
    stored.iPosLeft = 20;
    stored.iPosTop = 30;
    stored.iPosWidth = 80;
    stored.iPosHeight = 25;
    grid->updateControlBounds(refOf(button), nullptr, 20, 30, 80, 25);
    grid->updateControlBounds(refOf(button), nullptr, 40, 50, 80, 25);
    grid->updateControlBounds(refOf(button), nullptr, 20, 30, 80, 25);
    const ControlRecord &r = record(button);
    EXPECT_EQ(r.iPosLeft, 20);
    EXPECT_EQ(r.iPosTop, 30);
    EXPECT_EQ(r.iPosWidth, 80);
    EXPECT_EQ(r.iPosHeight, 25);
    EXPECT_EQ(text("Left")->text(), "20");
    EXPECT_EQ(text("Top")->text(), "20");
    EXPECT_EQ(text("Width")->text(), "75");
    EXPECT_EQ(text("Height")->text(), "23");
    EXPECT_EQ(host.lblTopPos, "20 , 30");
    EXPECT_EQ(host.lblTopSize, "80 , 25");

    // Values past the 16-bit range are kept at its ends; suppressed Left writes no row.
    grid->updateControlProperty(PropertyCode::Left, 70000, true);
    EXPECT_EQ(record(button).iPosLeft, 32767);
    EXPECT_EQ(text("Left")->text(), "20");
    grid->updateControlProperty(PropertyCode(9), 5, false); // unknown code: nothing
    EXPECT_EQ(record(button).iPosLeft, 32767);
}

TEST_F(GridTest, BoundsOfAnotherControlLeaveTheShownOneAlone)
{
    const QString shown = addControl(ControlType::Button, 10, 20, 75, 23);
    const QString moved = addControl(ControlType::CheckBox, 40, 50, 60, 17);
    load(shown, QStringLiteral("MouseDown"));
    grid->updateControlBounds(refOf(moved), nullptr, 41, 52, 63, 24);
    // Only the move's command writes a record.
    EXPECT_EQ(record(moved).iPosLeft, 40);
    EXPECT_EQ(record(moved).iPosTop, 50);
    EXPECT_EQ(record(moved).iPosWidth, 60);
    EXPECT_EQ(record(moved).iPosHeight, 17);
    // The shown control keeps its record and its rows.
    EXPECT_EQ(record(shown).iPosLeft, 10);
    EXPECT_EQ(record(shown).iPosWidth, 75);
    EXPECT_EQ(grid->curProperty(), shown);
    EXPECT_EQ(text("Left")->text(), "10");
    EXPECT_EQ(host.lblTopPos, "41 , 52");
}

TEST_F(GridTest, EditsNeverReachAControlThroughAWindowTag)
{
    addControl(ControlType::Button, 10, 20, 75, 23); // record 1
    const QString window = addWindow();              // also index 1
    load(window, QString());
    grid->updateControlProperty(PropertyCode::Caption, QStringLiteral("oops"), true);
    grid->updateControlBounds(refOf(window), nullptr, 1, 2, 3, 4);
    EXPECT_EQ(state().ControlProperties[1].sCaption, "Button 1");
    EXPECT_EQ(state().ControlProperties[1].iPosLeft, 10);
}

TEST_F(GridTest, ColourDialogWritesRowAndSwatch)
{
    load(addControl(ControlType::Button), QString());
    const int row = rowNamed("TextColor");
    focusRow(grid->txtData(row));
    PictureButton *button = grid->picDlg(row);
    ASSERT_TRUE(button->isVisible());
    QRect cell;
    ASSERT_TRUE(grid->getSubItemRect(row, cell));
    EXPECT_EQ(button->geometry(), QRect(cell.left() + cell.width() - 15, cell.top() + 1, 14, 13));

    prompter.answerColour(QColor(255, 0, 0));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(grid->txtData(row)->text(), "     255,0,0");
    EXPECT_EQ(grid->picColourPreview(row)->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(prompter.lastColourInitial(), QColor(0, 0, 0));
    EXPECT_FALSE(grid->bDlgButtonDown());
    EXPECT_TRUE(button->isVisible());

    // Cancelled: row and swatch stay; the dialog opened on the row's colour.
    prompter.answerColour(std::nullopt);
    QTest::mouseDClick(grid->txtData(row), Qt::LeftButton);
    EXPECT_EQ(prompter.colourRequests(), 2);
    EXPECT_EQ(prompter.lastColourInitial(), QColor(255, 0, 0));
    EXPECT_EQ(grid->txtData(row)->text(), "     255,0,0");
    EXPECT_EQ(grid->picColourPreview(row)->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(GridTest, FontDialogGivesTheFaceNameOnly)
{
    load(addControl(ControlType::Edit), QString());
    const int row = rowNamed("Font");
    focusRow(grid->txtData(row));
    QFont chosen(QStringLiteral("Tahoma"));
    chosen.setPointSize(14);
    chosen.setBold(true);
    prompter.answerFont(chosen);
    QTest::mouseClick(grid->picDlg(row), Qt::LeftButton);
    EXPECT_EQ(grid->txtData(row)->text(), "Tahoma");
    prompter.answerFont(std::nullopt);
    QTest::mouseDClick(grid->txtData(row), Qt::LeftButton);
    EXPECT_EQ(grid->txtData(row)->text(), "Tahoma");
    EXPECT_EQ(prompter.fontRequests(), 2);
}

TEST_F(GridTest, DescriptionFollowsTheRowReachedByTheKeyboard)
{
    const auto described = [this] { return lblDescName->text() + u'|' + lblDesc->text(); };
    const auto rowText = [this](int row) {
        return grid->rowName(row) + u'|' + grid->rowDescription(row);
    };
    EXPECT_EQ(described(), u"|") << "nothing shown, nothing described";

    // Up and Down in a row's text box move to the row above or below, Tab and Shift+Tab to
    // the next and previous, and the box describes each row as it is reached.
    load(addWindow(), QString());
    focusRow(grid->txtData(0));
    EXPECT_EQ(described(), rowText(0));
    struct Step
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
    };
    const Step steps[] = {
        {Qt::Key_Down, {}, 1}, {Qt::Key_Down, {}, 2}, {Qt::Key_Up, {}, 1},
        {Qt::Key_Tab, {}, 2},  {Qt::Key_Tab, {}, 3},  {Qt::Key_Backtab, Qt::ShiftModifier, 2},
        {Qt::Key_Up, {}, 1},   {Qt::Key_Up, {}, 0},   {Qt::Key_Up, {}, 0}};
    for (const Step &step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
        SCOPED_TRACE(step.row);
        EXPECT_EQ(QApplication::focusWidget(), grid->txtData(step.row));
        EXPECT_EQ(described(), rowText(step.row));
    }
    // Down on the last row stays there.
    const int last = grid->rowCount() - 1;
    focusRow(grid->txtData(last));
    QTest::keyClick(grid->txtData(last), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), grid->txtData(last));

    // Down from a choice row of an Edit leaves its combo for the next row.
    load(addControl(ControlType::Edit), QString());
    focusRow(text("Align"));
    QTest::keyClick(text("Align"), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), grid->txtData(rowNamed("Align") + 1));
    EXPECT_FALSE(grid->customCombo(rowNamed("Align"))->isVisible());
    EXPECT_EQ(described(), rowText(rowNamed("Align") + 1));

    // The arrow keys on the list itself move its current row, and the description with it.
    lvProperties->setFocus();
    lvProperties->setCurrentItem(lvProperties->topLevelItem(2));
    QTest::keyClick(lvProperties, Qt::Key_Down);
    EXPECT_EQ(described(), rowText(3));

    // Another object: the row the user is on is described anew, under its new name...
    focusRow(grid->txtData(1));
    const QString before = described();
    load(addControl(ControlType::Button), QString());
    ASSERT_NE(rowText(1), before);
    EXPECT_EQ(described(), rowText(1));
    // ...and with the focus elsewhere no row of the object before stays described.
    QApplication::focusWidget()->clearFocus();
    load(addControl(ControlType::Edit), QString());
    EXPECT_EQ(described(), u"|");
}

} // namespace
} // namespace panecraft::test
