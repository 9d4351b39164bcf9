// Test main for widget programs: offscreen platform, the program's event loop, one QApplication,
// the dialog font loaded.
#include "base/dialog_font.h"
#include "base/process_setup.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    panecraft::prepareProcess();
    QApplication app(argc, argv);
    panecraft::ensureDialogFont();
    return RUN_ALL_TESTS();
}
