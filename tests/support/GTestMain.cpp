// Entry point of every GoogleTest executable: a QGuiApplication on the offscreen platform,
// so that tests can use QImage, image plug-ins, timers, QCoro tasks and queued calls.
#include <QGuiApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
