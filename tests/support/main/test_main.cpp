// Test entry: a Qt application on the offscreen platform, then GoogleTest.
#include <gtest/gtest.h>
#ifdef QUARZ_TEST_WIDGETS
#include <QApplication>
using TestApp = QApplication;
#else
#include <QGuiApplication>
using TestApp = QGuiApplication;
#endif
#include "support/testenv.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApp app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new quarztest::ScriptedDialogsEnvironment);
    return RUN_ALL_TESTS();
}
