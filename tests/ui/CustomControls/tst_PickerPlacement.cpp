// The calendar and the clock of a date and time picker in a window the size of the image-information
// window, with the picker near its top, middle, bottom and right edge: each opens without a layout
// loop, wholly inside the window with its accept button, above the picker when there is room for it
// there and below it when there is room only there; Escape closes it and goes no further.
#include "tests/support/TestTimeouts.h"
#include "tests/ui/CustomControls/QuickScene.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

QtMessageHandler previousHandler = nullptr;

// A layout loop never ends by itself (the window stops answering): the test ends at its first sign.
void failOnLayoutLoop(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("polish() loop")) || message.contains(QLatin1String("inside updatePolish()")))
        qFatal("a layout loop while the flyout opened: %s", qPrintable(message));
    if (previousHandler)
        previousHandler(type, context, message);
}

QRectF sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

class TestPickerPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { previousHandler = qInstallMessageHandler(failOnLayoutLoop); }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    void flyoutsOpenInsideTheWindow_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QByteArray>("content");
        for (const auto& [button, content] :
            { std::pair { "CalendarButton", "CalendarPopUp" }, std::pair { "TimePickerButton", "Clock" } }) {
            QTest::addRow("%s near the top", button) << QPointF(100, 40) << QByteArray(button) << QByteArray(content);
            QTest::addRow("%s in the middle", button) << QPointF(100, 230) << QByteArray(button) << QByteArray(content);
            QTest::addRow("%s near the bottom", button)
                << QPointF(100, 450) << QByteArray(button) << QByteArray(content);
            QTest::addRow("%s at the right edge, near the top", button)
                << QPointF(245, 40) << QByteArray(button) << QByteArray(content);
        }
    }
    void flyoutsOpenInsideTheWindow()
    {
        QFETCH(QPointF, at);
        QFETCH(QByteArray, button);
        QFETCH(QByteArray, content);
        const QSize window(850, 495);
        const QByteArray qml = QByteArray("import QtQuick\nimport Mervane.Ui\nItem {\n"
                                          "    property int escapes: 0\n"
                                          "    focus: true\n"
                                          "    Keys.onEscapePressed: escapes++\n"
                                          "    DateTimePickerButtons {\n"
                                          "        x: ")
            + QByteArray::number(at.x()) + "; y: " + QByteArray::number(at.y())
            + "; width: 600\n        selectedDateTime: \"2024-05-15T10:30:00\"\n    }\n}\n";
        test::QuickScene scene(qml, window);
        QVERIFY2(scene.ready(), qPrintable(scene.errors()));
        scene.window().requestActivate();
        QVERIFY(mervane::test::waitForWindowActive(&scene.window()));
        scene.root()->forceActiveFocus();
        QQuickItem* opener = scene.find(QString::fromLatin1(button));
        QVERIFY(opener);
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, test::QuickScene::centreOf(opener));
        QQuickItem* flyout = scene.find(QString::fromLatin1(content));
        QVERIFY(flyout);
        QTRY_VERIFY(flyout->isVisible() && flyout->height() > 0);
        QTest::qWait(100);
        const QRectF placed = sceneRect(flyout);
        QVERIFY2(QRectF(QPointF(0, 0), QSizeF(window)).contains(placed),
            qPrintable(QStringLiteral("%1,%2 %3x%4")
                           .arg(placed.x())
                           .arg(placed.y())
                           .arg(placed.width())
                           .arg(placed.height())));
        auto* accept = flyout->findChild<QQuickItem*>(QStringLiteral("AcceptButton"));
        QVERIFY(accept);
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(window)).contains(sceneRect(accept)));

        // Above the picker with room there; else below it with room there.
        const QRectF openerRect = sceneRect(opener);
        if (openerRect.top() >= placed.height())
            QVERIFY(placed.bottom() <= openerRect.top());
        else if (window.height() - openerRect.bottom() >= placed.height())
            QVERIFY(placed.top() >= openerRect.bottom());

        // It stays where it was put.
        QTest::qWait(200);
        QCOMPARE(sceneRect(flyout), placed);

        // Escape closes it, and only it.
        QObject* popUp = scene.root()->findChild<QObject*>(
            button == "CalendarButton" ? QStringLiteral("CalendarFlyout") : QStringLiteral("ClockFlyout"));
        QVERIFY(popUp);
        QTest::keyClick(&scene.window(), Qt::Key_Escape);
        QTRY_VERIFY(!popUp->property("visible").toBool());
        QCOMPARE(scene.root()->property("escapes").toInt(), 0);
    }
};

QTEST_MAIN(TestPickerPlacement)
#include "tst_PickerPlacement.moc"
