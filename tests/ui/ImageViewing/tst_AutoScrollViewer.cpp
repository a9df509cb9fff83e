// Middle-button auto-scroll in the scroll viewer: start, scroll, stop, and the cases where it
// must not start; the bars beside the content settle in one pass.
#include "tests/support/TestTimeouts.h"
#include "ui/ImageViewing/AutoScrollController.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

class tst_AutoScrollViewer : public QObject
{
    Q_OBJECT

    struct Scene
    {
        QQmlEngine engine;
        QQuickWindow window;
        std::unique_ptr<QObject> root;
        ui::AutoScrollController* viewer = nullptr;

        // A 200 x 200 viewer over content of contentWidth x contentHeight that counts its presses.
        Scene(int contentWidth, int contentHeight, int verticalBar = 1, int horizontalBar = 1)
        {
            window.resize(200, 200);
            // Qt 6.4 does not look for modules in the resources by itself.
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            QQmlComponent component(&engine);
            component.setData(QStringLiteral(R"(
                import QtQuick
                import Mervane.Ui
                AutoScrollViewer {
                    width: 200; height: 200
                    property int presses: 0
                    contentWidth: %1; contentHeight: %2
                    verticalScrollBarVisibility: %3
                    horizontalScrollBarVisibility: %4
                    MouseArea {
                        width: %1; height: %2
                        acceptedButtons: Qt.AllButtons
                        onPressed: parent.parent.parent.presses++
                    }
                })")
                                  .arg(contentWidth)
                                  .arg(contentHeight)
                                  .arg(verticalBar)
                                  .arg(horizontalBar)
                                  .toUtf8(),
                QUrl());
            if (!component.isReady())
                qWarning() << component.errorString();
            root.reset(component.create());
            viewer = qobject_cast<ui::AutoScrollController*>(root.get());
            if (viewer)
                viewer->setParentItem(window.contentItem());
            window.show();
            window.requestActivate();
        }
        int presses() const { return root->property("presses").toInt(); }
        double contentY() const { return root->property("contentY").toDouble(); }
        double contentX() const { return root->property("contentX").toDouble(); }
    };

private Q_SLOTS:
    void middleClickScrollsUntilTheNextClick()
    {
        Scene scene(200, 1000);
        QVERIFY(scene.viewer);
        QTest::mousePress(&scene.window, Qt::MiddleButton, {}, QPoint(100, 50));
        QTest::mouseRelease(&scene.window, Qt::MiddleButton, {}, QPoint(100, 50));
        QVERIFY(scene.viewer->isAutoScrolling());
        QVERIFY(scene.viewer->signVisible());
        QCOMPARE(scene.viewer->signRotation(), 0.0);
        QCOMPARE(ui::AutoScrollController::AutoScrollOrigin(), QPointF(100, 50));
        // The content never sees the middle press.
        QCOMPARE(scene.presses(), 0);

        // 120 units below the press point: 10 units per step.
        QTest::mouseMove(&scene.window, QPoint(100, 170));
        QTRY_VERIFY(scene.contentY() >= 50);

        // A left click stops it and still reaches the content.
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(100, 170));
        QVERIFY(!scene.viewer->isAutoScrolling());
        QVERIFY(!scene.viewer->signVisible());
        QCOMPARE(scene.presses(), 1);
        const double stopped = scene.contentY();
        QTest::qWait(100);
        QCOMPARE(scene.contentY(), stopped);

        // A second middle click also ends it.
        QTest::mouseClick(&scene.window, Qt::MiddleButton, {}, QPoint(100, 50));
        QVERIFY(scene.viewer->isAutoScrolling());
        QTest::mouseClick(&scene.window, Qt::MiddleButton, {}, QPoint(100, 50));
        QVERIFY(!scene.viewer->isAutoScrolling());
    }

    // The pointer is read from the scene once, whatever coordinates Qt Quick localised an event to:
    // the child it goes to (content scrolled far down), the viewer itself, or none at all (a hover,
    // a repeated move to the same spot). Read from the child a second time, a position not meant for
    // it throws the auto-scroll to the end of the content.
    void thePointerIsReadFromTheSceneOnce()
    {
        struct Probe : ui::AutoScrollController
        {
            using ui::AutoScrollController::childMouseEventFilter;
            using ui::AutoScrollController::hoverMoveEvent;
        };
        QQuickWindow window;
        window.resize(300, 300);
        Probe viewer;
        viewer.setParentItem(window.contentItem());
        viewer.setPosition(QPointF(30, 40));
        viewer.setSize(QSizeF(200, 200));
        viewer.setExtent(QSizeF(200, 4000));
        viewer.setViewport(QSizeF(200, 200));
        // The content, scrolled 3000 down.
        QQuickItem content(&viewer);
        content.setPosition(QPointF(0, -3000));
        content.setSize(QSizeF(200, 4000));

        const QPointF scene(130, 90); // (100, 50) in the viewer
        const QPointF inViewer(100, 50);
        viewer.StartAutoScroll(inViewer);
        QVERIFY(viewer.isAutoScrolling());
        struct Localised
        {
            const char* name;
            QPointF position;
        };
        const Localised cases[] = {
            { "to the content", content.mapFromScene(scene) },
            { "to the viewer", inViewer },
            { "not at all", scene },
        };
        for (const Localised& c : cases) {
            QMouseEvent move(QEvent::MouseMove, c.position, scene, scene, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            viewer.childMouseEventFilter(&content, &move);
            QCOMPARE(ui::AutoScrollController::AutoScrollPos(), inViewer);
        }
        QHoverEvent hover(QEvent::HoverMove, scene, scene, scene);
        viewer.childMouseEventFilter(&content, &hover);
        QCOMPARE(ui::AutoScrollController::AutoScrollPos(), inViewer);
        viewer.hoverMoveEvent(&hover);
        QCOMPARE(ui::AutoScrollController::AutoScrollPos(), inViewer);
        // Still at the press point: no step.
        QSignalSpy steps(&viewer, &ui::AutoScrollController::scrollBy);
        viewer.PerformAutoScroll();
        QCOMPARE(steps.count(), 0);

        // The stopping middle press, read the same way, stops it.
        QMouseEvent press(
            QEvent::MouseButtonPress, scene, scene, scene, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
        QVERIFY(viewer.childMouseEventFilter(&content, &press));
        QVERIFY(!viewer.isAutoScrolling());
    }

    void switchingToAnotherWindowStops()
    {
        Scene scene(200, 1000);
        QVERIFY(mervane::test::waitForWindowActive(&scene.window));
        QTest::mouseClick(&scene.window, Qt::MiddleButton, {}, QPoint(100, 50));
        QVERIFY(scene.viewer->isAutoScrolling());

        QWindow other;
        other.resize(100, 100);
        other.show();
        other.requestActivate();
        QVERIFY(mervane::test::waitForWindowActive(&other));
        QTRY_VERIFY(!scene.viewer->isAutoScrolling());
        QVERIFY(!scene.viewer->signVisible());
    }

    void nothingToScrollNothingStarts()
    {
        for (int bar : { 0, 2 }) {
            Scene scene(100, 1000, bar, bar);
            QTest::mouseClick(&scene.window, Qt::MiddleButton, {}, QPoint(50, 50));
            QVERIFY(!scene.viewer->isAutoScrolling());
            QCOMPARE(scene.presses(), 0);
        }
        Scene fits(100, 100);
        QTest::mouseClick(&fits.window, Qt::MiddleButton, {}, QPoint(50, 50));
        QVERIFY(!fits.viewer->isAutoScrolling());
    }

    // A shown bar narrows the content area, which changes the viewport; that must not feed back into
    // the bar's own visibility.
    void barsBesideTheContentSettleWithoutALoop_data()
    {
        QTest::addColumn<int>("visibility");
        QTest::newRow("auto") << 1;
        QTest::newRow("visible") << 3;
    }
    void barsBesideTheContentSettleWithoutALoop()
    {
        QFETCH(int, visibility);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop")));
        Scene scene(100, 1000, 0, 0);
        scene.root->setProperty("verticalScrollBarVisibility", visibility);
        auto* flick = scene.root->property("flickable").value<QQuickItem*>();
        auto* bar = scene.root->findChild<QQuickItem*>(QStringLiteral("verticalScrollBar"));
        QVERIFY(flick && bar);
        QVERIFY(bar->isVisible());
        QCOMPARE(flick->width(), 200 - bar->width());
    }

    void sidewaysOnlyTurnsTheSign()
    {
        Scene scene(1000, 100);
        QTest::mouseClick(&scene.window, Qt::MiddleButton, {}, QPoint(50, 50));
        QVERIFY(scene.viewer->isAutoScrolling());
        QCOMPARE(scene.viewer->signRotation(), 90.0);
        QTest::mouseMove(&scene.window, QPoint(180, 50));
        QTRY_VERIFY(scene.contentX() > 0);
        QCOMPARE(scene.contentY(), 0.0);
    }
};

QTEST_MAIN(tst_AutoScrollViewer)
#include "tst_AutoScrollViewer.moc"
