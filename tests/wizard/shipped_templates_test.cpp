// The templates the program ships: at least two per type, each a window the reader reads with
// its controls, each with a preview picture of the same name; and each as a design window, to
// look at (PANECRAFT_SHOTS). Every shipped window, the sample's too, shows whole in the designer
// and the preview, checks clean and survives a save.
#include "designer/design_window.h"
#include "designer/drawn_controls.h"
#include "interface_file/file_check.h"
#include "interface_file/file_text.h"
#include "interface_file/reader.h"
#include "interface_file/window_chooser.h"
#include "main_window_fixture.h"
#include "preview/preview_frame.h"
#include "preview/preview_window.h"
#include "screenshot.h"
#include "test_files.h"
#include "wizard/template_files.h"
#include "wizard/wizard_flow.h"
#include "wizard/wizard_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace panecraft;

namespace {

// The templates folder in the source tree, fixed when the tests are built. Every test here reads
// the shipped files from it.
const QString kTemplatesSource = QStringLiteral(PANECRAFT_TEMPLATES_SOURCE);

using ShippedTemplates = test::MainWindowFixture;

// For each template type, checks that the folder holds at least two templates. Each must read as a
// whole window with unique control Ids, have a readable GIF preview of the matching name, and open
// as a design window with as many controls as the reader found.
TEST_F(ShippedTemplates, EveryTypeHasTemplatesThatReadIntoWindowsWithPictures)
{
    for (const TemplateType &type : kTemplateTypes) {
        const QString folder = QDir(kTemplatesSource).filePath(QString::fromLatin1(type.name));
        const QStringList templates = listTemplateFiles(folder);
        SCOPED_TRACE(folder.toStdString());
        EXPECT_GE(templates.size(), 2);
        for (const QString &name : templates) {
            SCOPED_TRACE(name.toStdString());
            const QString path = QDir(folder).filePath(name);
            EXPECT_TRUE(isInterfaceText(readInterfaceFileText(path).text));
            // Templates are read with an empty Id, as shippedWindows lists them. The value 1.5
            // matches the pixels per dialog unit the fixture's TestContext is made with.
            const ReadWindow read = readWindowFile(path, QString(), 1.5f).window;
            EXPECT_TRUE(read.found);
            EXPECT_FALSE(read.parseFailure.has_value());
            // The reader may drop no control, and at least three must come through.
            EXPECT_EQ(read.skippedControls, 0);
            EXPECT_GE(read.controls.size(), 3u);
            // insert fails on a repeated Id, and the failing Id is then printed.
            std::set<QString> ids;
            for (const ReadControl &control : read.controls)
                EXPECT_TRUE(ids.insert(control.id).second) << control.id.toStdString();

            // The preview picture is found through previewFileName and must decode as a GIF.
            QImageReader picture(QDir(folder).filePath(previewFileName(name)));
            EXPECT_EQ(picture.format(), QByteArray("gif"));
            EXPECT_FALSE(picture.read().isNull()) << picture.errorString().toStdString();

            // Returns the window or an error text; the text is printed when the window is null.
            const FileCommands::TemplateWindow made =
                gui->fileCommands().newWindowFromTemplate(path, QString());
            ASSERT_NE(made.window, nullptr) << made.error.toStdString();
            EXPECT_EQ(made.window->model().controls.size(), read.controls.size());
            QApplication::processEvents();
            test::screenshot(made.window, QStringLiteral("template_%1_%2")
                                              .arg(QString::fromLatin1(type.name),
                                                   QFileInfo(name).completeBaseName()));
            // Closed without questions, so the next template opens in the same main window.
            made.window->closeWithoutAsking();
        }
    }
}

// Every window the program ships, templates and sample: the file and the window's Id.
std::vector<std::pair<QString, QString>> shippedWindows()
{
    // Templates carry an empty Id. The sample file adds one entry per window Id it lists, so the
    // same path can appear several times.
    std::vector<std::pair<QString, QString>> windows;
    for (const TemplateType &type : kTemplateTypes) {
        const QDir folder(QDir(kTemplatesSource).filePath(QString::fromLatin1(type.name)));
        for (const QString &name : listTemplateFiles(folder.path()))
            windows.emplace_back(folder.filePath(name), QString());
    }
    const QString sample = QStringLiteral(PANECRAFT_SAMPLE_FILE);
    for (const QString &id : listWindowIds(readInterfaceFileText(sample).text))
        windows.emplace_back(sample, id);
    return windows;
}

// A control's rectangle on its design window's surface.
QRect onSurface(const frmChild &window, const QWidget *control)
{
    // Maps the control's origin into surface coordinates and keeps its size, so nested controls
    // are compared against the surface as well.
    return QRect(control->mapTo(window.surface(), QPoint()), control->size());
}

// For each shipped window: the file checks without diagnostics, every control lies on the design
// surface, and every shown preview control lies inside the preview's frame. A save, a reload and a
// second save must also give identical bytes, with Ids, sizes, captions and fonts unchanged.
TEST_F(ShippedTemplates, EveryShippedWindowShowsWholeAndSurvivesSaveAndCheck)
{
    QTemporaryDir saved;
    ASSERT_TRUE(saved.isValid());
    // The file check runs once per file, because the sample file appears once for each of its
    // windows.
    std::set<QString> checked;
    // Numbers the saved copies so that each window gets its own pair of files.
    int number = 0;
    for (const auto &[path, id] : shippedWindows()) {
        SCOPED_TRACE((QFileInfo(path).fileName() + u' ' + id).toStdString());
        if (checked.insert(path).second) {
            for (const CheckDiagnostic &diagnostic : checkInterfaceFile(path))
                ADD_FAILURE() << formatDiagnostic(path, diagnostic).toStdString();
        }
        frmChild *window = gui->fileCommands().loadWindow(path, id);
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        // The surface's rectangle in its own coordinates, which the results of onSurface are
        // compared with.
        const QRect surface = window->surface()->rect();
        for (const QPointer<DrawnControl> &control : window->controls()) {
            const ControlRecord *record = context->state.controlRecord(control->ref());
            EXPECT_TRUE(surface.contains(onSurface(*window, control)))
                << (record ? record->sId : QString()).toStdString() << " lies off the surface";
        }
        test::screenshot(window, QStringLiteral("shipped_%1_%2")
                                     .arg(QFileInfo(path).completeBaseName(), id)
                                     .replace(u' ', u'_'));

        // In the preview, the kinds it shows lie inside its frame, under the title bar.
        frmPreview preview(context->log);
        // The preview is filled from the open design window, not from the file.
        preview.loadFrom(*window);
        const PreviewFrameLayout &frame = preview.frameLayout();
        // The inner area runs from the frame's left and top to one pixel before the east and south
        // pieces begin.
        const QRect inside(QPoint(frame.frameLeft(), frame.frameTop()),
                           QPoint(frame.piece(PreviewPiece::E).left() - 1,
                                  frame.piece(PreviewPiece::S).top() - 1));
        // The layers draw their controls until each gets its widget: made here for all of them.
        QList<QWidget *> controls;
        for (int order = 0; order < preview.controlCount(); ++order)
            controls << preview.realizeControl(order);
        int shown = 0;
        for (QWidget *child : std::as_const(controls)) {
            // Hidden widgets are neither checked against the frame nor counted.
            if (child->isHidden())
                continue;
            ++shown;
            EXPECT_TRUE(inside.contains(child->geometry()))
                << child->objectName().toStdString() << " runs over the preview's frame";
        }
        // At least one control must be visible, so the containment check cannot pass with nothing
        // to check.
        EXPECT_GT(shown, 0);
        test::screenshot(&preview, QStringLiteral("shipped_%1_%2_preview")
                                       .arg(QFileInfo(path).completeBaseName(), id)
                                       .replace(u' ', u'_'));

        // Saved, read back and saved again: the same bytes, and every control as it was read,
        // its texts and fonts included.
        const QString first = saved.filePath(QStringLiteral("first%1.xml").arg(number));
        // The post-increment moves number on to the next pair only after both names are built.
        const QString second = saved.filePath(QStringLiteral("second%1.xml").arg(number++));
        ASSERT_TRUE(gui->fileCommands().saveWindowTo(*window, first));
        frmChild *again = gui->fileCommands().loadWindow(first, QString());
        ASSERT_NE(again, nullptr);
        ASSERT_TRUE(gui->fileCommands().saveWindowTo(*again, second));
        // The reloaded copy, saved again, must match the first save byte for byte, which shows the
        // save keeps everything it reads.
        EXPECT_EQ(test::fileBytes(first), test::fileBytes(second));
        // Both reads use the context's own scale, so their unit values compare directly.
        const ReadWindow read = readWindowFile(path, id, context->state.pixelsPerDlgUnit).window;
        const ReadWindow back =
            readWindowFile(first, QString(), context->state.pixelsPerDlgUnit).window;
        EXPECT_EQ(back.id, read.id);
        EXPECT_EQ(QSize(back.widthUnits, back.heightUnits),
                  QSize(read.widthUnits, read.heightUnits));
        // Controls are compared in pairs by position, so the save must keep their order.
        ASSERT_EQ(back.controls.size(), read.controls.size()) << "the sample's image too";
        for (std::size_t i = 0; i < read.controls.size(); ++i) {
            const ReadControl &was = read.controls[i];
            const ReadControl &is = back.controls[i];
            SCOPED_TRACE(was.id.toStdString());
            EXPECT_EQ(is.id, was.id);
            EXPECT_EQ(QRect(is.leftUnits, is.topUnits, is.widthUnits, is.heightUnits),
                      QRect(was.leftUnits, was.topUnits, was.widthUnits, was.heightUnits));
            EXPECT_EQ(is.hasCaption, was.hasCaption);
            EXPECT_EQ(is.caption, was.caption);
            // Both must have a font or both lack one before the font elements are compared.
            ASSERT_EQ(is.font.has_value(), was.font.has_value());
            if (was.font) {
                EXPECT_EQ(is.font->element(), was.font->element());
            }
        }
        // Both windows are closed without questions before the next shipped window is loaded.
        again->closeWithoutAsking();
        window->closeWithoutAsking();
    }
}

// Checks that the build copies every type's templates next to the program. templatesRoot must
// resolve there to a Templates folder holding the same file lists as the source.
TEST(ShippedTemplateFolders, TheBuildPutsThemBesideTheProgramWhereTheWizardLooks)
{
    const QString programFolder = QStringLiteral(PANECRAFT_PROGRAM_FOLDER);
    const QString root = templatesRoot(programFolder, installedTemplatesFolder(programFolder));
    EXPECT_EQ(root, QDir(programFolder).filePath(QStringLiteral("Templates")));
    for (const TemplateType &type : kTemplateTypes) {
        const QString name = QString::fromLatin1(type.name);
        SCOPED_TRACE(type.name);
        EXPECT_EQ(listTemplateFiles(QDir(root).filePath(name)),
                  listTemplateFiles(QDir(kTemplatesSource).filePath(name)));
    }
}

// Builds a small install tree in a temporary prefix: share/panecraft/Templates/About holding one
// template, plus an empty bin. It then checks that a program in bin finds that template through
// installedTemplatesFolder.
TEST(ShippedTemplateFolders, AnInstalledProgramFindsThemInItsShareFolder)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QDir installed(prefix.filePath(QStringLiteral("share/panecraft/Templates/About")));
    ASSERT_TRUE(QDir().mkpath(installed.path()));
    ASSERT_TRUE(
        QFile::copy(QDir(kTemplatesSource).filePath(QStringLiteral("About/Simple About.xml")),
                    installed.filePath(QStringLiteral("Simple About.xml"))));
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));

    // The About list must hold only the copied file, so the root found from bin is the share
    // folder made above, not the source tree.
    const QString root = templatesRoot(bin, installedTemplatesFolder(bin));
    EXPECT_EQ(listTemplateFiles(QDir(root).filePath(QStringLiteral("About"))),
              QStringList{QStringLiteral("Simple About.xml")});
}

} // namespace
