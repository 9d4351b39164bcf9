// The wizard's page flow without widgets: pages, the progress marks, the state of "< Prev" and
// "Next >", the type chosen and the templates listed on the layout page.
#include "test_files.h"
#include "wizard/wizard_flow.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

// A templates root with two Options templates and one About template, each with its picture.
class WizardFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        plant(QStringLiteral("Options"), {"Simple.xml", "Simple.gif", "Tabs.xml", "Tabs.gif"});
        plant(QStringLiteral("About"), {"Credits.xml", "Credits.gif", "notes.txt"});
    }
    void plant(const QString &folder, std::initializer_list<const char *> names)
    {
        ASSERT_TRUE(QDir(root.path()).mkpath(folder));
        for (const char *name : names)
            ASSERT_TRUE(test::writeBytes(
                QDir(root.filePath(folder)).filePath(QString::fromLatin1(name)), "x"));
    }
    // What the wizard shows of the flow, in one line to compare.
    static std::string state(const WizardFlow &flow)
    {
        return QStringLiteral("page %1, node %2, prev %3, next %4 \"%5\"")
            .arg(flow.currentStep())
            .arg(flow.markedNode())
            .arg(flow.previousEnabled() ? "on" : "off")
            .arg(flow.nextEnabled() ? "on" : "off")
            .arg(flow.nextCaption())
            .toStdString();
    }

    QTemporaryDir root;
};

TEST_F(WizardFlowTest, PagesAndButtonsThroughTheWholeWayAndBack)
{
    WizardFlow flow(root.path());
    EXPECT_EQ(state(flow), "page 1, node 2, prev off, next on \"Next >\"");
    EXPECT_EQ(flow.templateKind(), TemplateKind::None);

    EXPECT_EQ(flow.next(), WizardFlow::NextResult::Moved);
    EXPECT_EQ(state(flow), "page 2, node 3, prev on, next on \"Next >\"");
    EXPECT_EQ(flow.templateKind(), TemplateKind::None);

    flow.next();
    EXPECT_EQ(state(flow), "page 3, node 4, prev on, next off \"Next >\"");
    EXPECT_EQ(flow.templateKind(), TemplateKind::Options);

    EXPECT_TRUE(flow.clickTemplate(1, true));
    EXPECT_EQ(state(flow), "page 3, node 4, prev on, next on \"Next >\"");
    EXPECT_EQ(flow.chosenTemplate(), QStringLiteral("Tabs.xml"));

    flow.next();
    EXPECT_EQ(state(flow), "page 4, node 5, prev on, next on \"Finish >\"");

    // Back from 4 to 3 lists the folder again and waits for a template to be clicked.
    EXPECT_TRUE(flow.previous());
    EXPECT_EQ(state(flow), "page 3, node 4, prev on, next off \"Next >\"");
    EXPECT_TRUE(flow.chosenTemplate().isEmpty());
    EXPECT_EQ(flow.templates().size(), 2);

    // Back on the type page "Next >" leads on again, though no template was clicked.
    EXPECT_TRUE(flow.previous());
    EXPECT_EQ(state(flow), "page 2, node 3, prev on, next on \"Next >\"");

    EXPECT_TRUE(flow.previous());
    EXPECT_EQ(state(flow), "page 1, node 2, prev off, next on \"Next >\"");
    EXPECT_FALSE(flow.previous());
    EXPECT_EQ(state(flow), "page 1, node 2, prev off, next on \"Next >\"");
}

TEST_F(WizardFlowTest, NextOnTheLastPageAsksToFinishAndMovesNothing)
{
    WizardFlow flow(root.path());
    flow.next();
    flow.next();
    flow.clickTemplate(0, true);
    flow.next();
    EXPECT_EQ(flow.next(), WizardFlow::NextResult::Finish);
    EXPECT_EQ(state(flow), "page 4, node 5, prev on, next on \"Finish >\"");
    EXPECT_EQ(
        flow.chosenTemplatePath(),
        QDir(root.filePath(QStringLiteral("Options"))).filePath(QStringLiteral("Simple.xml")));

    flow.markFinished();
    EXPECT_EQ(flow.markedNode(), kFinishNode);
    EXPECT_EQ(flow.nodeImage(1), ProgressImage::Root);
    EXPECT_EQ(flow.nodeImage(5), ProgressImage::Step);
    EXPECT_EQ(flow.nodeImage(6), ProgressImage::Current);
}

TEST_F(WizardFlowTest, TheAboutTypeListsTheAboutFolder)
{
    WizardFlow flow(root.path());
    flow.next();
    flow.chooseType(TemplateKind::About);
    flow.next();
    EXPECT_EQ(flow.templateKind(), TemplateKind::About);
    EXPECT_EQ(templateTypeName(flow.templateKind()), QStringLiteral("About"));
    EXPECT_EQ(flow.templateFolder(), root.filePath(QStringLiteral("About")));
    EXPECT_EQ(flow.templates(), QStringList{QStringLiteral("Credits.xml")});
    EXPECT_EQ(flow.fileCountText(), QStringLiteral("3 files in folder."));

    flow.clickTemplate(0, true);
    EXPECT_EQ(flow.previewPath(),
              QDir(root.filePath(QStringLiteral("About"))).filePath(QStringLiteral("Credits.gif")));
}

TEST_F(WizardFlowTest, OnlyALeftClickOnATemplateChoosesIt)
{
    WizardFlow flow(root.path());
    flow.next();
    flow.next();
    EXPECT_FALSE(flow.clickTemplate(0, false));
    EXPECT_FALSE(flow.nextEnabled());
    EXPECT_TRUE(flow.chosenTemplate().isEmpty());
    EXPECT_TRUE(flow.previewPath().isEmpty());

    // With a template chosen, a right click on another keeps the first.
    flow.clickTemplate(0, true);
    EXPECT_FALSE(flow.clickTemplate(1, false));
    EXPECT_TRUE(flow.nextEnabled());
    EXPECT_EQ(flow.chosenTemplate(), QStringLiteral("Simple.xml"));

    // A click beside the templates (no row) chooses nothing either.
    EXPECT_FALSE(flow.clickTemplate(-1, true));
    EXPECT_EQ(flow.chosenTemplate(), QStringLiteral("Simple.xml"));
}

TEST_F(WizardFlowTest, AMissingFolderListsNothingAndKeepsNextDisabled)
{
    WizardFlow flow(root.path());
    flow.next();
    flow.chooseType(TemplateKind::Update);
    flow.next();
    EXPECT_TRUE(flow.templates().isEmpty());
    EXPECT_EQ(flow.fileCountText(), QStringLiteral("0 files in folder."));
    EXPECT_FALSE(flow.nextEnabled());
    EXPECT_FALSE(flow.clickTemplate(0, true));
    EXPECT_FALSE(flow.nextEnabled());
}

} // namespace
