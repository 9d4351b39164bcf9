// The templates the program ships: at least two per type, each a window the reader reads with
// its controls, each with a preview picture of the same name; and each as a design window, to
// look at (PANECRAFT_SHOTS).
#include "designer/design_window.h"
#include "interface_file/file_text.h"
#include "interface_file/reader.h"
#include "main_window_fixture.h"
#include "screenshot.h"
#include "wizard/template_files.h"
#include "wizard/wizard_flow.h"
#include "wizard/wizard_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace panecraft;

namespace {

const QString kTemplatesSource = QStringLiteral(PANECRAFT_TEMPLATES_SOURCE);

using ShippedTemplates = test::MainWindowFixture;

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
            const ReadWindow read = readWindowFile(path, QString(), 1.5f).window;
            EXPECT_TRUE(read.found);
            EXPECT_FALSE(read.parseFailure.has_value());
            EXPECT_EQ(read.skippedControls, 0);
            EXPECT_GE(read.controls.size(), 3u);
            std::set<QString> ids;
            for (const ReadControl &control : read.controls)
                EXPECT_TRUE(ids.insert(control.id).second) << control.id.toStdString();

            QImageReader picture(QDir(folder).filePath(previewFileName(name)));
            EXPECT_EQ(picture.format(), QByteArray("gif"));
            EXPECT_FALSE(picture.read().isNull()) << picture.errorString().toStdString();

            const FileCommands::TemplateWindow made =
                gui->fileCommands().newWindowFromTemplate(path, QString());
            ASSERT_NE(made.window, nullptr) << made.error.toStdString();
            EXPECT_EQ(made.window->model().controls.size(), read.controls.size());
            QApplication::processEvents();
            test::screenshot(made.window, QStringLiteral("template_%1_%2")
                                              .arg(QString::fromLatin1(type.name),
                                                   QFileInfo(name).completeBaseName()));
            made.window->closeWithoutAsking();
        }
    }
}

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

    const QString root = templatesRoot(bin, installedTemplatesFolder(bin));
    EXPECT_EQ(listTemplateFiles(QDir(root).filePath(QStringLiteral("About"))),
              QStringList{QStringLiteral("Simple About.xml")});
}

} // namespace
