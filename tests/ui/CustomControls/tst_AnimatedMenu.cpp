// The drop-up menus: hidden when new, and a quick open and close plays both fades and ends hidden.
#include "tests/ui/CustomControls/QuickScene.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

const QByteArray menuScene = R"(
import QtQuick
import Mervane.Ui
Item {
    AnimatedMenu {
        objectName: "menu"
        width: 150; height: 100
        Rectangle { anchors.fill: parent; color: "green" }
    }
}
)";

} // namespace

class TestAnimatedMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newMenuIsHidden()
    {
        test::QuickScene scene(menuScene);
        QVERIFY2(scene.ready(), qPrintable(scene.errors()));
        QQuickItem* menu = scene.find(QStringLiteral("menu"));
        QVERIFY(!menu->isVisible());
        // Its first value runs one closing fade, unseen.
        QTRY_COMPARE_WITH_TIMEOUT(menu->opacity(), 0.0, 5000);
        QVERIFY(!menu->isVisible());
    }

    void quickOpenAndCloseFadesInFullyThenEndsHidden()
    {
        test::QuickScene scene(menuScene);
        QVERIFY2(scene.ready(), qPrintable(scene.errors()));
        QQuickItem* menu = scene.find(QStringLiteral("menu"));
        // Let the new menu's own closing fade end first.
        QTRY_COMPARE_WITH_TIMEOUT(menu->opacity(), 0.0, 5000);

        qreal highest = 0;
        bool shownWhileOpaque = false;
        connect(menu, &QQuickItem::opacityChanged, this, [&] {
            highest = std::max(highest, menu->opacity());
            if (menu->opacity() == 1.0)
                shownWhileOpaque = menu->isVisible();
        });
        menu->setProperty("isOpen", true);
        QVERIFY(menu->isVisible());
        menu->setProperty("isOpen", false);
        // Still shown: the closing waits for the whole fade-in.
        QVERIFY(menu->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(highest, 1.0, 5000);
        QVERIFY(shownWhileOpaque);
        QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), 5000);
        QCOMPARE(menu->opacity(), 0.0);
    }

    void openStaysOpen()
    {
        test::QuickScene scene(menuScene);
        QVERIFY2(scene.ready(), qPrintable(scene.errors()));
        QQuickItem* menu = scene.find(QStringLiteral("menu"));
        menu->setProperty("isOpen", true);
        // The opening waits for the new menu's closing fade, then shows and fades in.
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible() && menu->opacity() == 1.0, 5000);
        QTest::qWait(100);
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->opacity(), 1.0);
    }
};

QTEST_MAIN(TestAnimatedMenu)
#include "tst_AnimatedMenu.moc"
