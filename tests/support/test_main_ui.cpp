// Test main for widget programs: offscreen platform, one QApplication, the dialog font loaded.
#include "base/dialog_font.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    panecraft::ensureDialogFont();
    return RUN_ALL_TESTS();
}
