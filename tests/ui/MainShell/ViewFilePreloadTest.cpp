// Reading the main window's files ahead: the reading runs on the engine's loader thread (the caller
// is not held up), ends for good and bad files alike, and what was read serves the window's own
// load.
#include "ui/StartUp/ViewFilePreload.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

namespace mervane::test {
namespace {

const QUrl kViewer(QStringLiteral("qrc:/qt/qml/Mervane/Ui/ImageViewing/ImageViewer.qml"));
const QUrl kMissing(QStringLiteral("qrc:/qt/qml/Mervane/Ui/NoSuchView.qml"));

bool waitUntilFinished(const ui::ViewFilePreload& preload)
{
    const QDeadlineTimer deadline(30000);
    while (!preload.finished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return preload.finished();
}

TEST(ViewFilePreload, ReadsInTheBackgroundAndServesTheLaterLoad)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const ui::ViewFilePreload preload(engine, { kViewer, kMissing });
    // Nothing has been waited for: the results arrive through the event loop.
    EXPECT_FALSE(preload.finished());
    ASSERT_TRUE(waitUntilFinished(preload));

    QQmlComponent viewer(&engine, kViewer);
    EXPECT_TRUE(viewer.isReady()) << viewer.errorString().toStdString();
    QQmlComponent missing(&engine, kMissing);
    EXPECT_TRUE(missing.isError());
}

TEST(ViewFilePreload, DroppedWhileReadingLeavesTheEngineUsable)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    {
        const ui::ViewFilePreload preload(engine, { kViewer });
    }
    QQmlComponent viewer(&engine, kViewer);
    EXPECT_TRUE(viewer.isReady()) << viewer.errorString().toStdString();
}

} // namespace
} // namespace mervane::test
