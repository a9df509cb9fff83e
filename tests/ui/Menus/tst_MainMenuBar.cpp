// The title bar's menu bar with real pointer and key events: it opens its first menu with that title
// highlighted, the pointer switches menus once one is open, Left and Right open the neighbours, a press
// on another title switches and a press on the open title closes, Escape closes the menu and is seen
// by nothing else (the next one is), a press outside or a chosen entry closes the bar.
#include "core/Config/SettingsManager.h"
#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "tests/ui/Menus/RecordingCommandTable.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"
#include "ui/ViewModels/TopTitlebarViewModel.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

const QByteArray menuBarScene = R"(
import QtQuick
import Mervane.Ui
Item {
    id: host
    required property MainViewModel vm
    property int escapes: 0
    focus: true
    Keys.onEscapePressed: host.escapes++
    MainMenuBar {
        objectName: "bar"
        height: 30
        vm: host.vm
        visible: host.vm.MainWindow.TopTitlebarViewModel.IsMainMenuVisible
    }
}
)";

} // namespace

class TestMainMenuBar : public QObject
{
    Q_OBJECT

private:
    QQuickItem* title(int index)
    {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(m_bar, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
        return item;
    }
    QObject* menu(int index) { return title(index)->property("dropDown").value<QObject*>(); }
    // The titles that are highlighted and the menus that are open, as "h2 o2".
    QString state()
    {
        QStringList parts;
        const int count = m_bar->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            if (title(i)->property("highlighted").toBool())
                parts << QStringLiteral("h%1").arg(i);
        }
        for (int i = 0; i < count; ++i) {
            if (menu(i)->property("visible").toBool())
                parts << QStringLiteral("o%1").arg(i);
        }
        return parts.join(u' ');
    }
    bool barOpen() const { return m_titlebar->IsMainMenuVisible(); }
    void openBar()
    {
        m_titlebar->OpenMenu();
        QTRY_COMPARE(state(), QStringLiteral("h0 o0"));
    }
    QPoint centreOfTitle(int index) { return test::QuickScene::centreOf(title(index)); }

    test::TempFolder m_folder;
    test::RecordingCommandTable m_commands;
    std::unique_ptr<ui::MainViewModel> m_vm;
    ui::TopTitlebarViewModel* m_titlebar = nullptr;
    std::unique_ptr<test::QuickScene> m_scene;
    QObject* m_bar = nullptr;

private Q_SLOTS:
    void init()
    {
        core::SettingsManager::SetDefaults();
        ui::settings::ui().PreviewMode = false;
        core::TranslationManager::InstallEmptyTranslation();
        const QString language = m_folder.write(QStringLiteral("en.json"),
            R"({"File":"File","Edit":"Edit","View":"View","Image":"Image","Navigate":"Navigate",
                "SortFilesBy":"Sort files by","Settings":"Settings","Help":"Help","Open":"Open"})");
        test::awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(language));
        m_commands.ran.clear();
        m_vm = std::make_unique<ui::MainViewModel>(nullptr, nullptr);
        m_vm->setCommandTable(&m_commands);
        m_vm->Translation()->UpdateLanguage();
        m_titlebar = new ui::TopTitlebarViewModel(m_vm.get());
        m_titlebar->setRoot(m_vm.get());
        m_vm->MainWindow()->setTopTitlebarViewModel(m_titlebar);
        m_scene = std::make_unique<test::QuickScene>(
            menuBarScene, QSize(900, 500), QVariantMap { { "vm", QVariant::fromValue(m_vm.get()) } });
        QVERIFY2(m_scene->ready(), qPrintable(m_scene->errors()));
        m_scene->window().requestActivate();
        QVERIFY(mervane::test::waitForWindowActive(&m_scene->window()));
        m_scene->root()->forceActiveFocus();
        m_bar = m_scene->root()->findChild<QObject*>(QStringLiteral("bar"));
        QVERIFY(m_bar);
        QCOMPARE(m_bar->property("count").toInt(), 8);
    }
    void cleanup()
    {
        m_scene.reset();
        m_vm.reset();
    }

    void thePointerAndTheKeysMoveBetweenMenus()
    {
        openBar();
        // Moving onto another title opens its menu.
        QTest::mouseMove(&m_scene->window(), centreOfTitle(2));
        QTRY_COMPARE(state(), QStringLiteral("h2 o2"));
        QTest::keyClick(&m_scene->window(), Qt::Key_Right);
        QTRY_COMPARE(state(), QStringLiteral("h3 o3"));
        QTest::keyClick(&m_scene->window(), Qt::Key_Left);
        QTest::keyClick(&m_scene->window(), Qt::Key_Left);
        QTRY_COMPARE(state(), QStringLiteral("h1 o1"));
        // Round the start, over the Help title (its only entry is a window this scene does not have).
        QVERIFY(!title(7)->isVisible());
        QTest::keyClick(&m_scene->window(), Qt::Key_Left);
        QTest::keyClick(&m_scene->window(), Qt::Key_Left);
        QTRY_COMPARE(state(), QStringLiteral("h6 o6"));
        QVERIFY(barOpen());
    }

    void aPressOnAnotherTitleSwitchesAndOnTheOpenTitleCloses()
    {
        openBar();
        for (int index : { 3, 5, 1, 4 }) {
            QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, centreOfTitle(index));
            QTRY_COMPARE(state(), QStringLiteral("h%1 o%1").arg(index));
            QTest::qWait(50);
            QCOMPARE(state(), QStringLiteral("h%1 o%1").arg(index));
            QVERIFY(barOpen());
        }
        // The title the pointer came to: the press that follows keeps its menu.
        QTest::mouseMove(&m_scene->window(), centreOfTitle(2));
        QTRY_COMPARE(state(), QStringLiteral("h2 o2"));
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, centreOfTitle(2));
        QTest::qWait(50);
        QCOMPARE(state(), QStringLiteral("h2 o2"));
        // A second press on it closes the bar.
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, centreOfTitle(2));
        QTRY_VERIFY(!barOpen());
        QTRY_COMPARE(state(), QString());
        QVERIFY(m_commands.ran.isEmpty());
    }

    void escapeClosesTheMenuAndOnlyTheMenu()
    {
        openBar();
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        QTRY_VERIFY(!barOpen());
        QCOMPARE(state(), QString());
        QCOMPARE(m_scene->root()->property("escapes").toInt(), 0);
        // With no menu open the next Escape goes on to the window.
        m_scene->root()->forceActiveFocus();
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        QCOMPARE(m_scene->root()->property("escapes").toInt(), 1);
    }

    void aPressOutsideOrAChosenEntryClosesTheBar()
    {
        openBar();
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, QPoint(850, 450));
        QTRY_VERIFY(!barOpen());
        QCOMPARE(state(), QString());

        openBar();
        QTest::qWait(300);
        QObject* file = menu(0);
        QQuickItem* open = nullptr;
        QMetaObject::invokeMethod(file, "itemAt", Q_RETURN_ARG(QQuickItem*, open), Q_ARG(int, 0));
        QVERIFY(open);
        QCOMPARE(open->property("text").toString(), QStringLiteral("Open"));
        QTest::mouseMove(&m_scene->window(), test::QuickScene::centreOf(open));
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(open));
        QTRY_COMPARE(m_commands.ran, QStringList { QStringLiteral("Open") });
        QTRY_VERIFY(!barOpen());
    }
};

QTEST_MAIN(TestMainMenuBar)
#include "tst_MainMenuBar.moc"
