// The shared animations end where they are asked to and stay there; the progress bar's defaults.
#include "tests/ui/CustomControls/QuickScene.h"

#include <QtQml/qqmlextensionplugin.h>

// Runs the shared animations in a real QML scene and checks where they stop, then drags the
// progress bar with synthetic mouse events. Two of the tests build their own scene from the same
// QML text, so one test's end state never reaches the other. The test of a bad duration needs no
// window and creates a lone animation from its own engine instead.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

// The box and its Translate start at each animation's "from" value. allDone is true whenever none
// of the three runs, so it is also true before startAll().
const QByteArray animations = R"(
import QtQuick
import Mervane.Ui
Item {
    property bool allDone: !fade.running && !grow.running && !slide.running
    Rectangle {
        id: box
        objectName: "box"
        width: 50; height: 200; opacity: 0
        transform: Translate { id: shift; x: 50; y: 100 }
    }
    OpacityAnimation { id: fade; objectName: "fade"; target: box; from: 0; to: 1; duration: 300 }
    HeightAnimation { id: grow; objectName: "grow"; target: box; from: 200; to: 0; seconds: 0.3 }
    CenteringAnimation { id: slide; objectName: "slide"; target: shift; fromX: 50; fromY: 100; toX: 0; toY: 0; duration: 300 }
    DraggableProgressBar { objectName: "progress"; y: 220; width: 300 }
    function startAll() { fade.start(); grow.start(); slide.start() }
    property var shiftItem: shift
}
)";

} // namespace

class TestAnimations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void animationsHoldTheirEndValues()
    {
        test::QuickScene scene(animations);
        QVERIFY2(scene.ready(), qPrintable(scene.errors()));
        // The scene sets seconds to 0.3, which has to arrive as 0.3 * 1000 = 300 ms.
        QCOMPARE(scene.find<QObject>(QStringLiteral("grow"))->property("duration").toInt(), 300);
        QVERIFY(QMetaObject::invokeMethod(scene.root(), "startAll"));
        // startAll() has already returned here, so all three are running and allDone can only turn
        // true again by their finishing.
        QTRY_VERIFY_WITH_TIMEOUT(scene.root()->property("allDone").toBool(), 5000);
        QQuickItem* box = scene.find(QStringLiteral("box"));
        QCOMPARE(box->opacity(), 1.0);
        QCOMPARE(box->height(), 0.0);
        auto* shift = scene.root()->property("shiftItem").value<QObject*>();
        QCOMPARE(shift->property("x").toDouble(), 0.0);
        QCOMPARE(shift->property("y").toDouble(), 0.0);
        // Values that jump back once an animation has stopped would show up only after the event
        // loop has run a little longer.
        QTest::qWait(50);
        QCOMPARE(box->opacity(), 1.0);
        QCOMPARE(box->height(), 0.0);
    }

    void heightAnimationRefusesADurationThatIsNoNumber()
    {
        QQmlEngine engine;
        // This test bypasses QuickScene, so it must tell the engine itself where the module's QML
        // lies.
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Mervane.Ui\nHeightAnimation { seconds: NaN }", QUrl());
        // Must be registered before create(), which evaluates the binding and warns. The test also
        // fails if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("RangeError"));
        std::unique_ptr<QObject> animation(component.create());
        QVERIFY(animation);
        QCOMPARE(animation->property("duration").toInt(), 250); // the animation's own default stays
    }

    void progressBarDefaultsAndDrag()
    {
        test::QuickScene scene(animations);
        QVERIFY2(scene.ready(), qPrintable(scene.errors()));
        QQuickItem* bar = scene.find(QStringLiteral("progress"));
        QCOMPARE(bar->property("maximum").toInt(), 100);
        QCOMPARE(bar->property("currentIndex").toInt(), 0);
        QCOMPARE(bar->property("dragSensitivity").toDouble(), 1.0);
        QCOMPARE(bar->property("thumbFill").value<QColor>().alpha(), 0);

        // Dragging across the whole track reaches the maximum.
        const QPointF left = bar->mapToScene(QPointF(12, bar->height() / 2));
        // With a width of 300 the drag goes from x = 12 to x = 298, both inside the bar.
        const QPointF right = bar->mapToScene(QPointF(bar->width() - 2, bar->height() / 2));
        QTest::mousePress(&scene.window(), Qt::LeftButton, {}, left.toPoint());
        QTest::mouseMove(&scene.window(), ((left + right) / 2).toPoint());
        QTest::mouseMove(&scene.window(), right.toPoint());
        QTest::mouseRelease(&scene.window(), Qt::LeftButton, {}, right.toPoint());
        QCOMPARE(bar->property("currentIndex").toInt(), 100);
    }
};

QTEST_MAIN(TestAnimations)
#include "tst_Animations.moc"
