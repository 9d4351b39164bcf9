// The wizard window on the real main window: its pages and buttons as the user clicks through
// them, the template list and its preview, Browse, the exit question, the progress tree, and
// "Finish >" making an unsaved design window from the chosen template.
#include "designer/design_window.h"
#include "interface_file/reader.h"
#include "main_window_fixture.h"
#include "properties/open_file_dialog.h"
#include "screenshot.h"
#include "test_files.h"
#include "tree_lines.h"
#include "wizard/wizard_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace panecraft;
using namespace Qt::StringLiterals;

namespace {

// Tests that read the shipped templates take their expected counts from that folder itself, so
// adding a template does not break them.
const QString kShippedTemplates = QStringLiteral(PANECRAFT_TEMPLATES_SOURCE);
// Messages the wizard asks through the prompter carry this title, which is not the same as the
// window title "Wizard".
const QString kWizardTitle = QStringLiteral("Quilloria Panecraft - Wizard");

using test::screenshot;

class WizardWindowTest : public test::AnsweredMainWindowFixture
{
protected:
    // The wizard is a Qt child of the main window but is also held by the unique_ptr. It must be
    // destroyed here, before the main window fixture tears down its parent, or it would be deleted
    // twice.
    void TearDown() override
    {
        // unload closes without the exit question, so teardown adds no message to the prompter.
        if (wizard)
            wizard->unload();
        wizard.reset();
        AnsweredMainWindowFixture::TearDown();
    }

    // The wizard over `root`, shown without its modal loop so the test can click it.
    void open(const QString &root = kShippedTemplates)
    {
        // The wizard shares the main window's log, prompter and file commands, and takes the main
        // window as its parent.
        wizard = std::make_unique<frmWizard>(context->log, prompter, gui->cc(), gui->fileCommands(),
                                             root, gui.get());
        // show rather than exec keeps the test's own control flow. processEvents lets the window
        // lay itself out before the first click.
        wizard->show();
        QApplication::processEvents();
    }
    template <typename T> T *part(const char *name) const
    {
        return test::namedChild<T>(*wizard, name);
    }
    // QAbstractButton::click fires the button without moving the focus. The focus test below uses
    // a real mouse click instead, because that case needs the focus to move.
    void next() const { part<QPushButton>("cmdNext")->click(); }
    void previous() const { part<QPushButton>("cmdPrevious")->click(); }
    // Page 3 for the type whose option button is `option`.
    void toLayoutPage(const char *option = "optOptions") const
    {
        // Goes from page 1 to the type page, picks the type's option and moves on to the template
        // list on page 3.
        next();
        part<QRadioButton>(option)->click();
        next();
    }
    void clickTemplate(int row, Qt::MouseButton button = Qt::LeftButton) const
    {
        auto *list = part<QTreeWidget>("lvFiles");
        // Mouse events on a tree widget go to its viewport, so the click lands at the centre of
        // the row's rectangle there.
        const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
        QTest::mouseClick(list->viewport(), button, {}, at);
    }
    int visiblePage() const
    {
        // The result is the page number when exactly one step picture is visible, 0 when none is,
        // and -1 when two or more are. For example, if pictures 2 and 3 both show, the value goes
        // 2, then -1, and stays -1.
        int shown = 0;
        for (int i = 1; i <= 4; ++i) {
            if (part<QWidget>(QStringLiteral("picStep%1").arg(i).toLatin1().constData())
                    ->isVisible())
                shown = shown ? -1 : i;
        }
        return shown;
    }
    // The image index of every node of the progress tree, root first: "1 2 3 3 3 3".
    QString progressImages() const
    {
        const QTreeWidgetItem *root = part<QTreeWidget>("tvProgress")->topLevelItem(0);
        // The image index is read from the UserRole data rather than from the icon. The loop only
        // checks that each child has some icon.
        QStringList images{root->data(0, Qt::UserRole).toString()};
        for (int i = 0; i < root->childCount(); ++i) {
            EXPECT_FALSE(root->child(i)->icon(0).isNull());
            images << root->child(i)->data(0, Qt::UserRole).toString();
        }
        return images.join(u' ');
    }

    std::unique_ptr<frmWizard> wizard;
};

TEST_F(WizardWindowTest, TheWizardShowsPageOneWithItsTreeAndButtons)
{
    open();
    // The window title is "Wizard", while its messages use the longer kWizardTitle.
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Wizard"));
    EXPECT_EQ(wizard->size(), QSize(597, 385));
    EXPECT_EQ(wizard->windowIcon().cacheKey(), gui->windowIcon().cacheKey());
    EXPECT_EQ(visiblePage(), 1);
    EXPECT_FALSE(part<QPushButton>("cmdPrevious")->isEnabled());
    EXPECT_TRUE(part<QPushButton>("cmdNext")->isDefault());
    EXPECT_EQ(part<QPushButton>("cmdNext")->text(), QStringLiteral("Next >"));

    const QTreeWidgetItem *root = part<QTreeWidget>("tvProgress")->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Wizard"));
    EXPECT_TRUE(root->isExpanded());
    // The four pages plus "Finish" give five nodes under the root.
    ASSERT_EQ(root->childCount(), 5);
    EXPECT_EQ(root->child(4)->text(0), QStringLiteral("Finish"));
    EXPECT_FALSE(root->icon(0).isNull());
    // The root has image 1, the node of the current page has 2, and every other node has 3. Page 1
    // therefore marks the first child, the second node overall.
    EXPECT_EQ(progressImages(), QStringLiteral("1 2 3 3 3 3"));
    screenshot(wizard.get(), QStringLiteral("wizard_page1"));

    // Enter presses "Next >", not the first button in the tab order.
    QTest::keyClick(wizard.get(), Qt::Key_Return);
    EXPECT_EQ(visiblePage(), 2);
}

TEST_F(WizardWindowTest, ThePagesFollowNextAndPrevWithTheirButtonStates)
{
    open();
    next();
    EXPECT_EQ(visiblePage(), 2);
    EXPECT_EQ(progressImages(), QStringLiteral("1 3 2 3 3 3"));
    EXPECT_TRUE(part<QPushButton>("cmdPrevious")->isEnabled());
    // Options is the type already chosen when page 2 first shows.
    EXPECT_TRUE(part<QRadioButton>("optOptions")->isChecked());
    screenshot(wizard.get(), QStringLiteral("wizard_page2"));

    next();
    EXPECT_EQ(visiblePage(), 3);
    // On page 3, "Next >" stays off until a template is clicked.
    EXPECT_FALSE(part<QPushButton>("cmdNext")->isEnabled());
    EXPECT_EQ(part<QLabel>("lblSelType")->text(), QStringLiteral("Options"));
    clickTemplate(0);
    EXPECT_TRUE(part<QPushButton>("cmdNext")->isEnabled());
    screenshot(wizard.get(), QStringLiteral("wizard_page3"));

    next();
    EXPECT_EQ(visiblePage(), 4);
    EXPECT_EQ(part<QPushButton>("cmdNext")->text(), QStringLiteral("Finish >"));
    EXPECT_EQ(part<QLabel>("lblSelFile")->text(),
              part<QTreeWidget>("lvFiles")->topLevelItem(0)->text(0));
    // The caption is typed before going back, to show that going back still clears the template
    // choice.
    part<QLineEdit>("tctCaption")->setText(QStringLiteral("My Options"));
    screenshot(wizard.get(), QStringLiteral("wizard_page4"));

    previous();
    EXPECT_EQ(visiblePage(), 3);
    // Going back to page 3 drops the choice, so "Next >" turns off again and the preview empties.
    EXPECT_EQ(progressImages(), QStringLiteral("1 3 3 2 3 3"));
    EXPECT_FALSE(part<QPushButton>("cmdNext")->isEnabled());
    EXPECT_EQ(part<QPushButton>("cmdNext")->text(), QStringLiteral("Next >"));
    EXPECT_TRUE(part<QLabel>("imgPreview")->pixmap().isNull());

    previous();
    EXPECT_EQ(visiblePage(), 2);
    // Page 2 always lets the user go on, because a type is always chosen there.
    EXPECT_TRUE(part<QPushButton>("cmdNext")->isEnabled());
    previous();
    EXPECT_EQ(visiblePage(), 1);
    EXPECT_FALSE(part<QPushButton>("cmdPrevious")->isEnabled());
}

TEST_F(WizardWindowTest, TheKeyboardAloneLeadsToANewWindow)
{
    open();
    wizard->activateWindow();
    QApplication::processEvents();
    auto *nextButton = part<QPushButton>("cmdNext");
    // Each key goes where the user's would, to the widget with the focus, which is never Cancel.
    const auto press = [this](Qt::Key key) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->window(), wizard.get());
        EXPECT_NE(focus, part<QPushButton>("cmdCancel")) << "the focus fell to Cancel";
        QTest::keyClick(focus, key);
    };

    press(Qt::Key_Return);
    EXPECT_EQ(visiblePage(), 2);
    // Down inside the radio group moves the choice from Options to About.
    press(Qt::Key_Down);
    EXPECT_TRUE(part<QRadioButton>("optAbout")->isChecked()) << "the arrows choose the type";
    press(Qt::Key_Return);
    EXPECT_EQ(visiblePage(), 3);
    EXPECT_FALSE(nextButton->isEnabled());
    // Down in the empty selection picks the first row. That counts as choosing it, so "Next >"
    // turns on.
    press(Qt::Key_Down);
    EXPECT_TRUE(nextButton->isEnabled());
    EXPECT_TRUE(nextButton->isDefault());
    const QList<QTreeWidgetItem *> chosen = part<QTreeWidget>("lvFiles")->selectedItems();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(wizard->flow().chosenTemplate(), chosen.front()->text(0));
    press(Qt::Key_Return);
    EXPECT_EQ(visiblePage(), 4);
    EXPECT_EQ(nextButton->text(), QStringLiteral("Finish >"));
    EXPECT_TRUE(nextButton->isDefault()) << "the default button follows the page";
    // Typing into the focus widget must reach the caption box, which shows that page 4 puts the
    // focus there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Keyed In"));
    EXPECT_EQ(part<QLineEdit>("tctCaption")->text(), QStringLiteral("Keyed In"));
    // Return on page 4 presses "Finish >", which accepts the wizard without the exit question.
    press(Qt::Key_Return);

    EXPECT_TRUE(prompter.messages().empty()) << "no exit question";
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    const QList<frmChild *> windows = documents().designWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.front()->windowTitle(), QStringLiteral("Keyed In"));
}

TEST_F(WizardWindowTest, TheFocusStaysOffCancelWhileNextIsDisabledAndEnabledAgain)
{
    open();
    wizard->activateWindow();
    QApplication::processEvents();
    auto *cancel = part<QPushButton>("cmdCancel");
    auto *nextButton = part<QPushButton>("cmdNext");
    auto *list = part<QTreeWidget>("lvFiles");
    // The mouse on the buttons leaves the focus on each button it presses.
    const auto clickOn = [](QPushButton *button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    };
    // Two clicks reach page 3, where "Next >" is disabled while it holds the focus. The focus must
    // then move to the template list, not on to Cancel.
    clickOn(nextButton);
    clickOn(nextButton);
    EXPECT_FALSE(nextButton->isEnabled());
    EXPECT_TRUE(list->hasFocus()) << "the list the choice is made in";
    clickTemplate(0);
    clickOn(nextButton);
    // Going forward to page 4 and back to page 3 disables "Next >" a second time while it has the
    // focus.
    clickOn(part<QPushButton>("cmdPrevious"));
    EXPECT_EQ(visiblePage(), 3);
    EXPECT_FALSE(nextButton->isEnabled());
    EXPECT_FALSE(cancel->hasFocus());
    EXPECT_TRUE(nextButton->isDefault());
    // The progress tree passes any focus it gets to another widget, and that widget must not be
    // Cancel.
    part<QTreeWidget>("tvProgress")->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(cancel->hasFocus()) << "the progress tree passes its focus on, not to Cancel";
    clickTemplate(0);
    EXPECT_TRUE(nextButton->isEnabled());
    EXPECT_FALSE(cancel->hasFocus());
    EXPECT_TRUE(nextButton->isDefault());
}

TEST_F(WizardWindowTest, TheAboutTypeListsTheAboutTemplatesWithTheirPreview)
{
    open();
    toLayoutPage("optAbout");
    EXPECT_EQ(part<QLabel>("lblSelType")->text(), QStringLiteral("About"));
    // The expected row and file counts are read from the shipped About folder. The list has one
    // row per ".xml" file, while the label counts every file.
    const QDir about(QDir(kShippedTemplates).filePath(QStringLiteral("About")));
    const QStringList templates = about.entryList({QStringLiteral("*.xml")}, QDir::Files);
    auto *list = part<QTreeWidget>("lvFiles");
    ASSERT_EQ(list->topLevelItemCount(), templates.size());
    EXPECT_EQ(part<QLabel>("lblNumFiles")->text(),
              QStringLiteral("%1 files in folder.").arg(about.entryList(QDir::Files).size()));
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Files"));
    EXPECT_FALSE(list->topLevelItem(0)->icon(0).isNull());

    clickTemplate(0);
    // The first About template is expected to have a readable picture beside it.
    EXPECT_FALSE(part<QLabel>("imgPreview")->pixmap().isNull());
}

TEST_F(WizardWindowTest, ARightClickOnATemplateChangesNothing)
{
    open();
    toLayoutPage();
    auto *list = part<QTreeWidget>("lvFiles");
    ASSERT_GE(list->topLevelItemCount(), 2);
    // A right click before any choice selects nothing, shows no preview and leaves "Next >" off.
    clickTemplate(1, Qt::RightButton);
    EXPECT_FALSE(part<QPushButton>("cmdNext")->isEnabled());
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_TRUE(part<QLabel>("imgPreview")->pixmap().isNull());

    clickTemplate(0);
    // The pixmap's cache key stands for the exact picture shown, so an equal key after the right
    // click means the preview was not replaced.
    const qint64 preview = part<QLabel>("imgPreview")->pixmap().cacheKey();
    clickTemplate(1, Qt::RightButton);
    EXPECT_EQ(list->selectedItems(), QList<QTreeWidgetItem *>{list->topLevelItem(0)});
    EXPECT_EQ(part<QLabel>("imgPreview")->pixmap().cacheKey(), preview);
    EXPECT_EQ(wizard->flow().chosenTemplate(), list->topLevelItem(0)->text(0));
}

TEST_F(WizardWindowTest, AMissingPreviewShowsNoPreviewInsteadOfTheLastPicture)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir options(root.filePath(QStringLiteral("Options")));
    ASSERT_TRUE(QDir().mkpath(options.path()));
    const QString shipped = QDir(kShippedTemplates).filePath(QStringLiteral("Options"));
    // Only a.xml gets a real picture, copied from a shipped preview. b.xml has no picture, and
    // c.gif is not an image at all.
    ASSERT_TRUE(QFile::copy(QDir(shipped).filePath(QStringLiteral("Simple Options.gif")),
                            options.filePath(QStringLiteral("a.gif"))));
    ASSERT_TRUE(test::writeBytes(options.filePath(QStringLiteral("a.xml")), "x"));
    ASSERT_TRUE(test::writeBytes(options.filePath(QStringLiteral("b.xml")), "x"));
    ASSERT_TRUE(test::writeBytes(options.filePath(QStringLiteral("c.xml")), "x"));
    ASSERT_TRUE(test::writeBytes(options.filePath(QStringLiteral("c.gif")), "not a picture"));
    open(root.path());
    toLayoutPage();
    auto *preview = part<QLabel>("imgPreview");

    for (int row : {1, 2}) {
        clickTemplate(0);
        // Row 0 must be a.xml, the only template with a loadable picture, so the loop covers the
        // other two templates: one missing its picture and one with an unreadable picture.
        ASSERT_FALSE(preview->pixmap().isNull());
        clickTemplate(row);
        SCOPED_TRACE(row);
        EXPECT_TRUE(preview->pixmap().isNull());
        EXPECT_EQ(preview->text(), QStringLiteral("No preview"));
        // A template without a preview is still a valid choice, so "Next >" stays on.
        EXPECT_TRUE(part<QPushButton>("cmdNext")->isEnabled());
    }
}

TEST_F(WizardWindowTest, AMissingFolderGivesAnEmptyListAndNoWayOn)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    open(root.path());
    toLayoutPage("optUpdate");
    EXPECT_EQ(part<QTreeWidget>("lvFiles")->topLevelItemCount(), 0);
    EXPECT_EQ(part<QLabel>("lblNumFiles")->text(), QStringLiteral("0 files in folder."));
    // With no position given, the click lands at the viewport's centre, where there is no row, so
    // nothing can be chosen.
    QTest::mouseClick(part<QTreeWidget>("lvFiles")->viewport(), Qt::LeftButton);
    EXPECT_FALSE(part<QPushButton>("cmdNext")->isEnabled());
}

TEST_F(WizardWindowTest, FinishMakesAnUnsavedWindowWithTheCaptionAndTheTemplatesControls)
{
    open();
    toLayoutPage("optUpdate");
    clickTemplate(0);
    const QString templatePath = wizard->flow().chosenTemplatePath();
    // The template bytes are kept so the end of the test can show that saving the new window did
    // not write into the template.
    const QByteArray templateBytes = test::fileBytes(templatePath);
    next();
    part<QLineEdit>("tctCaption")->setText(QStringLiteral("Updating My Script"));
    next();

    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    // After Finish, the sixth node, "Finish", carries the current mark.
    EXPECT_EQ(progressImages(), QStringLiteral("1 3 3 3 3 2"));
    const QList<frmChild *> windows = documents().designWindows();
    ASSERT_EQ(windows.size(), 1);
    frmChild *window = windows.front();
    EXPECT_EQ(documents().activeDesignWindow(), window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Updating My Script"));
    const WindowRecord *record = context->state.windowRecord(window->windowRef());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->sCaption, QStringLiteral("Updating My Script"));
    // The Id comes from the template, while the caption comes from the text box.
    EXPECT_EQ(record->sId, QStringLiteral("UpdateWindow"));
    EXPECT_FALSE(window->bSaved);
    // The new window sits under the "<unsaved>" root, titled with the caption.
    EXPECT_EQ(test::treeLines(child<QTreeWidget>("tvWindows")),
              (QStringList{QStringLiteral("K-unsaved|<unsaved>|1"),
                           QStringLiteral("  Win-Updating My Script|Updating My Script|3")}));

    // The template is read again on its own, so the window's controls can be compared with it in
    // order, by type and by Id. Each placed control's recordIndex points into ControlProperties.
    const ReadWindow read = readWindowFile(templatePath, QString(), 1.5f).window;
    ASSERT_EQ(window->model().controls.size(), read.controls.size());
    for (std::size_t i = 0; i < read.controls.size(); ++i) {
        SCOPED_TRACE(read.controls[i].id.toStdString());
        const PlacedControl &placed = window->model().controls[i];
        EXPECT_EQ(placed.type, read.controls[i].type);
        EXPECT_EQ(context->state.ControlProperties[std::size_t(placed.recordIndex)].sId,
                  read.controls[i].id);
    }

    // Save asks for a name: the template stays as it was.
    QTemporaryDir saved;
    ASSERT_TRUE(saved.isValid());
    const QString target = saved.filePath(QStringLiteral("updating.xml"));
    // The window has never been saved, so Save must ask for a file name. The answer is queued here
    // before the menu is triggered.
    prompter.answerFile(target);
    trigger("mnufilesave");
    EXPECT_EQ(prompter.fileRequests().size(), 1u);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(test::fileBytes(templatePath), templateBytes);
}

TEST_F(WizardWindowTest, AnEmptyCaptionKeepsTheTemplatesLook)
{
    open();
    toLayoutPage("optAbout");
    clickTemplate(0);
    next();
    next();
    const QList<frmChild *> windows = documents().designWindows();
    ASSERT_EQ(windows.size(), 1);
    // With the caption left empty, the title falls back to the window's Id and the recorded
    // caption stays empty.
    EXPECT_EQ(windows.front()->windowTitle(), QStringLiteral("AboutWindow"));
    EXPECT_TRUE(context->state.windowRecord(windows.front()->windowRef())->sCaption.isEmpty());
}

TEST_F(WizardWindowTest, OneTemplateTwiceGivesTwoIdsUnderOneRoot)
{
    // A script opens a window by its Id: the second window from the same template under
    // "<unsaved>" takes the next free one, and its node and title show it.
    QStringList ids;
    for (int run = 0; run < 3; ++run) {
        // Each run builds a new wizard, and the assignment destroys the one hidden by the previous
        // Finish.
        open();
        toLayoutPage();
        clickTemplate(0);
        next();
        next();
        ASSERT_FALSE(wizard->isVisible());
        const frmChild *window = documents().activeDesignWindow();
        ASSERT_NE(window, nullptr);
        ids << context->state.windowRecord(window->windowRef())->sId;
        EXPECT_EQ(window->windowTitle(), ids.back());
    }
    // The first window keeps the template's Id. Later windows made from the same template get the
    // next free number appended, 2 and then 3.
    EXPECT_EQ(ids, (QStringList{u"OptionsWindow"_s, u"OptionsWindow2"_s, u"OptionsWindow3"_s}));
    EXPECT_EQ(test::treeLines(child<QTreeWidget>("tvWindows")),
              (QStringList{u"K-unsaved|<unsaved>|1"_s, u"  Win-OptionsWindow|OptionsWindow|3"_s,
                           u"  Win-OptionsWindow (2)|OptionsWindow2|3"_s,
                           u"  Win-OptionsWindow (3)|OptionsWindow3|3"_s}));
}

TEST_F(WizardWindowTest, AnUnreadableTemplateIsNamedAndTheWizardStaysOnPageFour)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir options(root.filePath(QStringLiteral("Options")));
    ASSERT_TRUE(QDir().mkpath(options.path()));
    const QString broken = options.filePath(QStringLiteral("broken.xml"));
    // The XML stops in the middle of an element, so reading fails on its first line.
    ASSERT_TRUE(test::writeBytes(broken, "<?xml version=\"1.0\"?><Interfaces><Window"));
    open(root.path());
    toLayoutPage();
    clickTemplate(0);
    next();
    // The prompter answers the error box with the queued Ok, so the modal message does not block
    // the test.
    prompter.answerMessage(QMessageBox::Ok);
    next();

    ASSERT_EQ(prompter.messages().size(), 1u);
    const test::AskedMessage &asked = prompter.messages().front();
    EXPECT_EQ(asked.title, kWizardTitle);
    // The message names the file with native separators and gives the line where reading failed.
    EXPECT_TRUE(asked.text.contains(QDir::toNativeSeparators(broken))) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.contains(QStringLiteral("Line 1"))) << asked.text.toStdString();
    EXPECT_EQ(asked.icon, QMessageBox::Critical);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(visiblePage(), 4);
    EXPECT_TRUE(documents().designWindows().isEmpty());

    // A template that went away meanwhile is named with the reason too.
    ASSERT_TRUE(QFile::remove(broken));
    prompter.answerMessage(QMessageBox::Ok);
    next();
    ASSERT_EQ(prompter.messages().size(), 2u);
    EXPECT_TRUE(prompter.messages().back().text.contains(QDir::toNativeSeparators(broken)));
    EXPECT_TRUE(wizard->isVisible());
}

TEST_F(WizardWindowTest, CancelAndTheCloseBoxAskBeforeLeaving)
{
    open();
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        const auto leave = [&] {
            if (closeBox)
                wizard->close();
            else
                part<QPushButton>("cmdCancel")->click();
        };
        // No keeps the wizard open, and Yes then hides it with the Rejected result. Both Cancel
        // and the close box ask the same question.
        prompter.answerMessage(QMessageBox::No);
        leave();
        EXPECT_TRUE(wizard->isVisible());
        const test::AskedMessage asked = prompter.messages().back();
        EXPECT_EQ(asked.text, QStringLiteral("Are you sure you want to exit the wizard?"));
        EXPECT_EQ(asked.title, kWizardTitle);
        EXPECT_EQ(asked.icon, QMessageBox::Question);
        EXPECT_EQ(asked.buttons, QMessageBox::Yes | QMessageBox::No);

        prompter.answerMessage(QMessageBox::Yes);
        leave();
        EXPECT_FALSE(wizard->isVisible());
        EXPECT_EQ(wizard->result(), QDialog::Rejected);
        // The window is shown again so the next way of leaving starts from an open wizard.
        wizard->show();
    }
    // Unloading from code asks nothing.
    wizard->unload();
    EXPECT_FALSE(wizard->isVisible());
    // Two questions for each of the two ways of leaving make four in total, and unload adds none.
    EXPECT_EQ(prompter.messages().size(), 4u);
}

TEST_F(WizardWindowTest, BrowsePutsThePickedPictureInTheBox)
{
    open();
    toLayoutPage();
    clickTemplate(0);
    next();
    // The file answer is queued before Browse is pressed. The dialog is asked for existing ".gif"
    // files only.
    prompter.answerFile(QStringLiteral("/pictures/banner.gif"));
    part<QPushButton>("cmdBrowse")->click();
    ASSERT_EQ(prompter.fileRequests().size(), 1u);
    EXPECT_EQ(prompter.fileRequests().front().title, QStringLiteral("Choose File"));
    EXPECT_EQ(prompter.fileRequests().front().filter, QStringLiteral("Images (*.gif)"));
    EXPECT_TRUE(prompter.fileRequests().front().fileMustExist);
    EXPECT_EQ(part<QLineEdit>("txtPicture")->text(), QStringLiteral("/pictures/banner.gif"));
    EXPECT_FALSE(part<QLineEdit>("txtPicture")->toolTip().isEmpty());

    // Cancelling the dialog keeps what the box held.
    prompter.answerFile(std::nullopt);
    part<QPushButton>("cmdBrowse")->click();
    EXPECT_EQ(part<QLineEdit>("txtPicture")->text(), QStringLiteral("/pictures/banner.gif"));
}

TEST_F(WizardWindowTest, TheProgressTreePassesItsFocusOnAndReportsTheSelectedNode)
{
    open();
    wizard->activateWindow();
    auto *tree = part<QTreeWidget>("tvProgress");
    tree->setFocus();
    QApplication::processEvents();
    // Focus given to the progress tree moves on to "Next >".
    EXPECT_TRUE(part<QPushButton>("cmdNext")->hasFocus());
    // Tab from "Next >" goes round to the other buttons, not into the tree and back.
    QTest::keyClick(part<QPushButton>("cmdNext"), Qt::Key_Tab);
    EXPECT_FALSE(part<QPushButton>("cmdNext")->hasFocus());

    tree->setCurrentItem(tree->topLevelItem(0)->child(2));
    prompter.answerMessage(QMessageBox::Ok);
    // The right click reports the node's number. The root counts as node 1, so child 2 is node 4.
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {},
                      tree->visualItemRect(tree->topLevelItem(0)->child(2)).center());
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages().front().text, QStringLiteral("4"));
    EXPECT_EQ(prompter.messages().front().buttons, QMessageBox::Ok);
}

TEST_F(WizardWindowTest, FileNewUsingWizardOpensItModalOverTheMainWindow)
{
    bool reached = false;
    // The zero-delay timer fires inside the wizard's modal loop. It checks that the wizard is
    // centred over the main window to within two pixels, then unloads it so the loop ends.
    QTimer::singleShot(0, [&] {
        auto *shown = qobject_cast<frmWizard *>(QApplication::activeModalWidget());
        if (!shown)
            return;
        reached = true;
        EXPECT_LE(
            (shown->frameGeometry().center() - gui->frameGeometry().center()).manhattanLength(), 2);
        shown->unload();
    });
    // A wizard that never showed is closed here, so the test cannot hang in its loop.
    QTimer::singleShot(2000, [] {
        if (auto *shown = qobject_cast<frmWizard *>(QApplication::activeModalWidget()))
            shown->unload();
    });
    // The menu action runs the wizard modally, so trigger returns only after one of the timers has
    // unloaded it.
    trigger("mnufilenewwiz");
    EXPECT_TRUE(reached);
}

} // namespace
