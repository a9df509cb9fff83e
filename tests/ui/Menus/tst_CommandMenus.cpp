// The menus as a user meets them: a menu built from its table makes its rows when it first opens,
// opens inside the window wherever it is asked to open, a click on an entry runs its command with the file shown when
// the menu opened, and an entry that stays open keeps the menu.
#include "core/Config/SettingsManager.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "tests/ui/Menus/MenuFakes.h"
#include "ui/ViewModels/CurrentSettings.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

QByteArray menuScene(const char* table)
{
    return QByteArray("import QtQuick\nimport Mervane.Ui\n"
                      "Item {\n"
                      "    id: host\n"
                      "    required property QtObject fakeRoot\n"
                      "    function openAt(x, y) { menu.popup(x, y) }\n"
                      "    CommandMenu {\n"
                      "        id: menu\n"
                      "        objectName: \"menu\"\n"
                      "        menuModel: CommandMenuModel { viewModel: host.fakeRoot; table: \"")
        + table + "\" }\n    }\n}\n";
}

} // namespace

class TestCommandMenus : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::QuickScene> open(const char* table)
    {
        auto scene = std::make_unique<test::QuickScene>(
            menuScene(table), QSize(500, 400), QVariantMap { { "fakeRoot", QVariant::fromValue(&m_fake->root) } });
        return scene;
    }
    static void openAt(test::QuickScene& scene, QPointF at)
    {
        QMetaObject::invokeMethod(scene.root(), "openAt", Q_ARG(QVariant, at.x()), Q_ARG(QVariant, at.y()));
    }
    static void click(test::QuickScene& scene, QQuickItem* item)
    {
        // The style's menu takes clicks once its opening has played out.
        QTest::qWait(500);
        const QPoint at = test::QuickScene::centreOf(item);
        QTest::mouseMove(&scene.window(), at);
        QTest::mousePress(&scene.window(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(&scene.window(), Qt::LeftButton, {}, at, 20);
    }
    // The menu's item whose text is `text`, hidden ones included.
    static QQuickItem* itemOf(QObject* menu, const QString& text)
    {
        const int count = menu->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
            if (item && item->property("text").toString() == text)
                return item;
        }
        return nullptr;
    }
    QObject* menuOf(test::QuickScene& scene) { return scene.root()->findChild<QObject*>(QStringLiteral("menu")); }

    std::unique_ptr<test::FakeRoot> m_owner;
    test::FakeRoot* m_fake = nullptr;

private Q_SLOTS:
    void init()
    {
        core::SettingsManager::SetDefaults();
        ui::settings::ui().PreviewMode = false;
        m_owner = std::make_unique<test::FakeRoot>();
        m_fake = m_owner.get();
        m_fake->showFile(QStringLiteral("/pictures/a.jpg"));
    }

    void rowsAreMadeWhenTheMenuFirstOpens()
    {
        // The window holds many menus: none of them builds its rows before it is opened.
        m_fake->addCommand(m_fake->tools, "PrintCommand", "Print");
        const auto scene = open("MainFile");
        QVERIFY2(scene->ready(), qPrintable(scene->errors()));
        QObject* menu = menuOf(*scene);
        QVERIFY(menu);
        QCOMPARE(menu->property("count").toInt(), 0);
        openAt(*scene, QPointF(10, 10));
        QTRY_VERIFY(menu->property("opened").toBool());
        const int rows = menu->property("count").toInt();
        QVERIFY(rows > 0);
        QVERIFY(itemOf(menu, QStringLiteral("T:Print")));
        // Opening again neither repeats nor loses a row.
        QMetaObject::invokeMethod(menu, "dismiss");
        QTRY_VERIFY(!menu->property("visible").toBool());
        openAt(*scene, QPointF(10, 10));
        QTRY_VERIFY(menu->property("opened").toBool());
        QCOMPARE(menu->property("count").toInt(), rows);
    }

    void opensInsideTheWindowAtEachCorner_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::newRow("top left") << QPointF(0, 0);
        QTest::newRow("top right") << QPointF(499, 0);
        QTest::newRow("bottom left") << QPointF(0, 399);
        QTest::newRow("bottom right") << QPointF(499, 399);
    }
    void opensInsideTheWindowAtEachCorner()
    {
        QFETCH(QPointF, at);
        m_fake->addCommand(m_fake->tools, "OpenFileCommand", "Open");
        m_fake->addCommand(m_fake->tools, "SaveFileCommand", "Save");
        m_fake->addCommand(m_fake->tools, "PrintCommand", "Print");
        const auto scene = open("MainFile");
        QVERIFY2(scene->ready(), qPrintable(scene->errors()));
        QObject* menu = menuOf(*scene);
        QVERIFY(menu);
        openAt(*scene, at);
        QTRY_VERIFY(menu->property("opened").toBool());
        const QRectF box(menu->property("x").toReal(), menu->property("y").toReal(), menu->property("width").toReal(),
            menu->property("height").toReal());
        QVERIFY(box.width() > 0 && box.height() > 0);
        QVERIFY2(QRectF(0, 0, 500, 400).contains(box),
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    }

    void aClickRunsTheEntrysCommandOnTheFileShownAtOpening()
    {
        m_fake->addCommand(m_fake->tools, "PrintCommand", "Print");
        const auto scene = open("MainFile");
        QVERIFY2(scene->ready(), qPrintable(scene->errors()));
        QObject* menu = menuOf(*scene);
        openAt(*scene, QPointF(10, 10));
        QTRY_VERIFY(menu->property("opened").toBool());
        m_fake->showFile(QStringLiteral("/pictures/b.jpg"));
        auto* print = itemOf(menu, QStringLiteral("T:Print"));
        QVERIFY(print);
        QVERIFY(print->isVisible());
        click(*scene, print);
        QTRY_COMPARE(m_fake->ran, QStringList { QStringLiteral("Print:/pictures/a.jpg") });
        QTRY_VERIFY(!menu->property("visible").toBool());
    }

    void anEntryThatStaysOpenKeepsTheMenu()
    {
        m_fake->addCommand(m_fake->navigation, "NextCommand", "Next");
        const auto scene = open("MainNavigate");
        QVERIFY2(scene->ready(), qPrintable(scene->errors()));
        QObject* menu = menuOf(*scene);
        openAt(*scene, QPointF(10, 10));
        QTRY_VERIFY(menu->property("opened").toBool());
        auto* next = itemOf(menu, QStringLiteral("T:NextImage"));
        QVERIFY(next);
        click(*scene, next);
        QTRY_COMPARE(m_fake->ran.size(), 1);
        QTest::qWait(50);
        QVERIFY(menu->property("visible").toBool());
        click(*scene, next);
        QTRY_COMPARE(m_fake->ran.size(), 2);
    }

    void aMissingCommandLeavesNoEntryBehind()
    {
        const auto scene = open("MainFile");
        QVERIFY2(scene->ready(), qPrintable(scene->errors()));
        QObject* menu = menuOf(*scene);
        openAt(*scene, QPointF(10, 10));
        QTRY_VERIFY(menu->property("opened").toBool());
        auto* save = itemOf(menu, QStringLiteral("T:Save"));
        QVERIFY(save);
        QVERIFY(!save->isVisible());
        QCOMPARE(save->height(), 0.0);
    }
};

QTEST_MAIN(TestCommandMenus)
#include "tst_CommandMenus.moc"
