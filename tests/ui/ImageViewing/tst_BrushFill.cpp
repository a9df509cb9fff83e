// The image area's background fill on the software scene graph: a brush shows, and a switch to a
// brush that draws nothing (the transparent background, or the background moved to the image's own
// rectangle) takes the old fill off at the next frame, not only after a resize.
#include "tests/support/TestTimeouts.h"
#include "ui/ImageViewing/BrushFill.h"

#include <QQuickWindow>
#include <QtTest>

using namespace mervane;

class tst_BrushFill : public QObject
{
    Q_OBJECT

    struct Scene
    {
        QQuickWindow window;
        ui::BrushFill* fill = nullptr;

        Scene()
        {
            window.resize(120, 80);
            window.setColor(Qt::white);
            fill = new ui::BrushFill(window.contentItem());
            fill->setPosition(QPointF(10, 10));
            fill->setSize(QSizeF(100, 60));
            window.show();
        }
        QRgb centre() { return window.grabWindow().pixel(60, 40); }
    };

private Q_SLOTS:
    void aSwitchToNothingTakesTheOldFillOff_data()
    {
        QTest::addColumn<QBrush>("nothing");
        QTest::newRow("transparent colour") << QBrush(QColor::fromRgba(0x00FFFFFF));
        QTest::newRow("no brush") << QBrush(Qt::NoBrush);
    }
    void aSwitchToNothingTakesTheOldFillOff()
    {
        QFETCH(QBrush, nothing);
        Scene scene;
        QVERIFY(mervane::test::waitForWindowExposed(&scene.window));
        scene.fill->setBrush(QBrush(QColor(Qt::red)));
        QTRY_COMPARE(scene.centre(), QColor(Qt::red).rgb());

        const QSizeF size = scene.fill->size();
        scene.fill->setBrush(nothing);
        // The window shows through at once; the item keeps its size.
        QTRY_COMPARE(scene.centre(), QColor(Qt::white).rgb());
        QCOMPARE(scene.fill->size(), size);

        // A fill again after nothing.
        scene.fill->setBrush(QBrush(QColor(Qt::blue)));
        QTRY_COMPARE(scene.centre(), QColor(Qt::blue).rgb());
    }

    void aPatternReplacesAColour()
    {
        Scene scene;
        QVERIFY(mervane::test::waitForWindowExposed(&scene.window));
        scene.fill->setBrush(QBrush(QColor(Qt::red)));
        QTRY_COMPARE(scene.centre(), QColor(Qt::red).rgb());
        QImage tile(2, 2, QImage::Format_ARGB32);
        tile.fill(QColor(Qt::green));
        scene.fill->setBrush(QBrush(tile));
        QTRY_COMPARE(scene.centre(), QColor(Qt::green).rgb());
    }
};

QTEST_MAIN(tst_BrushFill)
#include "tst_BrushFill.moc"
