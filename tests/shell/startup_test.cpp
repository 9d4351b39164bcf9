// The start-up sequence as the log records it.
#include "scripted_prompter.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "test_context.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace panecraft;

TEST(Startup, LogSequenceWithoutWelcome)
{
    // The zero passed here is not explained by this test, so nothing below depends on what it
    // means.
    test::TestContext context(0.0f);
    context.enableLog();
    // The setting is written before Main runs, so start-up reads it; the check that
    // AppSettings.ShowSplash is 0 near the end depends on that read.
    context->settings.writeSetting(QStringLiteral("Settings"), QStringLiteral("ShowSplash"),
                                   QStringLiteral("0"));
    test::ScriptedPrompter prompter;
    Application application(context.context(), prompter);
    application.Main();

    const QStringList lines = context.logTexts();
    // The factor is read after Main, so the expected "Dialog Units" line is built from whatever
    // value start-up computed and printed with QString::number.
    const float factor = context->state.pixelsPerDlgUnit;
    EXPECT_GT(factor, 0.0f);
    const QStringList expected{
        QString(),
        QStringLiteral("******************** Panecraft Load ******************"),
        QString(),
        QStringLiteral("Form Load:  frmLoading"),
        QStringLiteral("Function Called:  loadAllSettings"),
        QStringLiteral("Function Called:  CalcPixelsPerDlgUnit"),
        QStringLiteral("Dialog Units:  ") + QString::number(double(factor)),
        QStringLiteral("Form Load:  frmGUI"),
        QStringLiteral("Function Called:  loadPropertyControls"),
        QStringLiteral("Function Called:  addPropertyTexts"),
        QStringLiteral("Form unload:  frmLoading"),
    };
    // The expected prefix is compared first so that a mismatch shows the differing lines. The
    // separate size check then catches any extra line that was logged after the banner unloaded.
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    EXPECT_EQ(lines.size(), expected.size()) << "nothing more until the user acts";

    ASSERT_NE(application.mainWindow(), nullptr);
    EXPECT_TRUE(application.mainWindow()->isVisible());
    EXPECT_EQ(application.mainWindow()->windowTitle(), u"Panecraft");
    EXPECT_EQ(context->state.ControlProperties.size(), 1u);
    EXPECT_EQ(context->state.WindowProperties.size(), 1u);
    EXPECT_EQ(context->state.AppSettings.ShowSplash, 0);
    // The log says frmLoading was unloaded; this loop checks that no top-level widget with that
    // name is left behind.
    const auto banners = QApplication::topLevelWidgets();
    for (const QWidget *widget : banners)
        EXPECT_NE(widget->objectName(), u"frmLoading") << "the banner is gone";
}
