// Entry point of every GoogleTest executable: a QGuiApplication on the offscreen platform,
// so that tests can use QImage, image plug-ins, timers, QCoro tasks and queued calls. Where the
// widgets are linked (the views', through printing) it is a QApplication, as the program's own: Qt
// Test's key and mouse helpers then take the application for one.
#ifdef QT_WIDGETS_LIB
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
