// Which files of a template folder are templates, their preview pictures, counting a folder's
// files, and where the template folders are found.
#include "test_files.h"
#include "wizard/template_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

// The cases cover a second dot, a doubled extension, letter case, text after the extension, a name
// with no dot, a bare trailing dot and names that start with a dot. Each of the last kind is
// expected to fail even when it ends in ".xml".
TEST(TemplateFiles, TheExtensionIsTheTextAfterTheLastDotAndExactlyXml)
{
    const struct
    {
        const char *name;
        bool isTemplate;
    } cases[] = {
        {"options.xml", true},    {"my.options.xml", true}, // two dots: the last one counts
        {"a.xml.xml", true},      {"options.XML", false},   // letter case counts
        {"options.Xml", false},   {"options.xml.bak", false},
        {"options.xmll", false},  {"optionsxml", false},
        {"options.", false},      {".xml", false}, // hidden names are not templates
        {".#options.xml", false},
    };
    for (const auto &c : cases) {
        // One loop checks every case, so the trace puts the failing name into the message.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isTemplateFileName(QString::fromLatin1(c.name)), c.isTemplate);
    }
}

// Only the last ".xml" turns into ".gif". In "xml.xml.tmpl.xml", for example, the earlier "xml"
// parts stay as they are and the result is "xml.xml.tmpl.gif".
TEST(TemplateFiles, ThePreviewReplacesOnlyTheFinalExtension)
{
    EXPECT_EQ(previewFileName(QStringLiteral("about.xml")), QStringLiteral("about.gif"));
    EXPECT_EQ(previewFileName(QStringLiteral("my.about.xml")), QStringLiteral("my.about.gif"));
    EXPECT_EQ(previewFileName(QStringLiteral("a.xml.xml")), QStringLiteral("a.xml.gif"));
    EXPECT_EQ(previewFileName(QStringLiteral("xml.xml.tmpl.xml")),
              QStringLiteral("xml.xml.tmpl.gif"));
}

TEST(TemplateFiles, AFolderListsItsTemplatesAndCountsEveryOrdinaryFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Of these six names, only "a.xml" and "B.two.xml" count as templates. "c.XML" fails on letter
    // case and ".hidden" is hidden, but all six are ordinary files.
    for (const char *name : {"a.xml", "a.gif", "readme.txt", "B.two.xml", "c.XML", ".hidden"})
        ASSERT_TRUE(test::writeBytes(dir.filePath(QString::fromLatin1(name)), "x"));
    // A folder is neither a template nor a file, whatever its name.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.xml")));

    EXPECT_EQ(listTemplateFiles(dir.path()),
              (QStringList{QStringLiteral("a.xml"), QStringLiteral("B.two.xml")}));
    // Six is every written file, including the hidden one and the non-templates. The "folder.xml"
    // subfolder is not counted.
    EXPECT_EQ(countFiles(dir.path()), 6);
}

TEST(TemplateFiles, TheIssueFolderListsOneTemplateOfThreeFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *name : {"a.xml", "a.gif", "readme.txt"})
        ASSERT_TRUE(test::writeBytes(dir.filePath(QString::fromLatin1(name)), "x"));
    EXPECT_EQ(listTemplateFiles(dir.path()), QStringList{QStringLiteral("a.xml")});
    EXPECT_EQ(countFiles(dir.path()), 3);
}

TEST(TemplateFiles, AMissingOrEmptyFolderHasNoTemplatesAndNoFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The empty existing folder and the path that was never made must give the same answer.
    for (const QString &folder : {dir.path(), dir.filePath(QStringLiteral("missing"))}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_TRUE(listTemplateFiles(folder).isEmpty());
        EXPECT_EQ(countFiles(folder), 0);
    }
}

TEST(TemplateFiles, TheFolderBesideTheProgramComesBeforeTheInstalledOne)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    const QString installed = QStringLiteral("/usr/share/panecraft/Templates");
    // There is no "Templates" folder beside the program yet, so the installed root is returned as
    // given.
    EXPECT_EQ(templatesRoot(program.path(), installed), installed);

    ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("Templates")));
    EXPECT_EQ(templatesRoot(program.path(), installed),
              program.filePath(QStringLiteral("Templates")));
}

} // namespace
