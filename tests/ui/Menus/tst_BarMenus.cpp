// The bottom bar's menus over their buttons: the first opening already places a menu above its button
// from its real size, and a press on the menu's own button closes it without reaching an entry or
// opening it again.
#include "core/Config/SettingsManager.h"
#include "core/Localization/TranslationManager.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "tests/ui/Menus/RecordingCommandTable.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

const QByteArray barMenuScene = R"(
import QtQuick
import QtQuick.Controls
import Mervane.Ui
Item {
    id: host
    required property MainViewModel vm
    required property string table
    property bool open: false
    Button {
        id: button
        objectName: "button"
        x: 200; y: 372; width: 38; height: 26
        onClicked: host.open = !host.open
    }
    BarMenu {
        objectName: "menu"
        vm: host.vm
        table: host.table
        button: button
        open: host.open
        onClosedByUser: host.open = false
    }
}
)";

} // namespace

class TestBarMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        core::SettingsManager::SetDefaults();
        core::TranslationManager::InstallEmptyTranslation();
        ui::settings::ui().PreviewMode = false;
    }

    void aMenuOpensAboveItsButtonAndItsButtonClosesIt_data()
    {
        QTest::addColumn<QString>("table");
        for (const char* table : { "FileMenu", "ImageMenu", "ToolsMenu", "SettingsMenu" })
            QTest::newRow(table) << QString::fromLatin1(table);
    }
    void aMenuOpensAboveItsButtonAndItsButtonClosesIt()
    {
        QFETCH(QString, table);
        test::RecordingCommandTable commands;
        ui::MainViewModel vm(nullptr, nullptr);
        vm.setCommandTable(&commands);
        test::QuickScene scene(
            barMenuScene, QSize(500, 400), QVariantMap { { "vm", QVariant::fromValue(&vm) }, { "table", table } });
        QVERIFY2(scene.ready(), qPrintable(scene.errors()));
        QQuickItem* button = scene.find(QStringLiteral("button"));
        QObject* menu = scene.root()->findChild<QObject*>(QStringLiteral("menu"));
        QVERIFY(button && menu);

        // The first opening.
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, test::QuickScene::centreOf(button));
        QTRY_VERIFY(menu->property("opened").toBool());
        QTest::qWait(100);
        const QRectF box(menu->property("x").toReal(), menu->property("y").toReal(), menu->property("width").toReal(),
            menu->property("height").toReal());
        const QRectF buttonBox = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        // The menu's coordinates are its button's.
        const QRectF menuBox = button->mapRectToScene(box);
        QVERIFY2(menuBox.bottom() <= buttonBox.top() + 0.5,
            qPrintable(QStringLiteral("menu %1..%2, button from %3")
                           .arg(menuBox.top())
                           .arg(menuBox.bottom())
                           .arg(buttonBox.top())));
        QVERIFY(menuBox.top() >= 0);

        // A press on its own button closes it, and nothing else happens.
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, test::QuickScene::centreOf(button));
        QTRY_VERIFY(!menu->property("visible").toBool());
        QTest::qWait(100);
        QVERIFY(!menu->property("visible").toBool());
        QVERIFY(!scene.root()->property("open").toBool());
        QCOMPARE(commands.ran, QStringList());

        // A press elsewhere closes it too.
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, test::QuickScene::centreOf(button));
        QTRY_VERIFY(menu->property("opened").toBool());
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, QPoint(450, 390));
        QTRY_VERIFY(!menu->property("visible").toBool());
        QVERIFY(!scene.root()->property("open").toBool());
        QCOMPARE(commands.ran, QStringList());
    }
};

QTEST_MAIN(TestBarMenus)
#include "tst_BarMenus.moc"
