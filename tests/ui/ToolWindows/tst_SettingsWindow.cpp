// The tool-window frame and the settings window as QML on the offscreen platform: the frame's size,
// Escape and placement record; the settings window opened by its command, every page built without a
// warning, controls that change the settings and the running view models, the gallery page and the
// file-associations tab, the language switched live, and the window's record kept across two windows.
#include "core/Config/SettingsManager.h"
#include "core/FileAssociations/FileTypeGroup.h"
#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "core/Localization/LanguageSettingsBridge.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/ItemSearch.h"
#include "tests/ui/ViewModels/ViewModelFakes.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/OrvixTheme/Theme.h"
#include "ui/ToolWindows/QuickToolWindow.h"
#include "ui/ToolWindows/ToolWindowKinds.h"
#include "ui/ToolWindows/WindowInitializer.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/FileAssociationsViewModel.h"
#include "ui/ViewModels/GalleryItemViewModel.h"
#include "ui/ViewModels/GalleryViewModel.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/Views/Main/SettingsViewController.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <cmath>
#include <memory>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

// QML warnings of the code under test, collected while a guard lives.
QStringList* g_warnings = nullptr;
QtMessageHandler g_previousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The markup's own complaints (binding errors, missing types) name their file.
    const bool fromMarkup = message.startsWith(QLatin1String("qrc:")) || message.startsWith(QLatin1String("file:"))
        || message.contains(QLatin1String("QML"));
    if (g_warnings && type != QtDebugMsg && type != QtInfoMsg && fromMarkup)
        g_warnings->append(message);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

struct WarningGuard
{
    QStringList warnings;
    WarningGuard()
    {
        g_warnings = &warnings;
        g_previousHandler = qInstallMessageHandler(collectWarnings);
    }
    ~WarningGuard()
    {
        qInstallMessageHandler(g_previousHandler);
        g_warnings = nullptr;
    }
};

} // namespace

class tst_SettingsWindow : public QObject
{
    Q_OBJECT

    struct Scene
    {
        // Fresh settings and no language file (every text is its key) before the view models read them.
        struct Fresh
        {
            Fresh()
            {
                core::SettingsManager::configFile().ResolvedPath.reset();
                core::SettingsManager::SetDefaults();
                core::TranslationManager::InstallEmptyTranslation();
            }
        };

        test::TempFolder folder;
        test::ConfigRootGuard configRoot { folder.path() };
        Fresh fresh;
        test::CallLog log;
        test::FakeWindowService windowService { log };
        test::FakeTheme theme { log };
        ui::MainViewModel vm { nullptr, &windowService };
        QQmlEngine engine;
        ui::WindowInitializer launcher { &vm, ui::QuickToolWindow::factory(engine, [] { return nullptr; }) };

        Scene()
        {
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            vm.setThemeService(&theme);
            vm.setCommandTable(&ui::FunctionsMapper::instance());
            ui::ToolWindowKinds::registerAll(launcher);
            vm.Window()->setLauncher(&launcher);
            // As in the program: a loaded language is stored in the settings, which say what to load.
            core::LanguageSettingsBridge::connectToSettings();
        }
        ~Scene()
        {
            core::TranslationManager::setLanguagesDirectory(QString());
            core::SettingsManager::SetDefaults();
            core::SettingsManager::configFile().ResolvedPath.reset();
        }

        QQuickWindow* openSettings()
        {
            // Spies, not lambdas on locals: the signals come again after these functions return.
            QSignalSpy shown(&launcher, &ui::WindowInitializer::windowShown);
            (void)ui::FunctionsMapper::run(QStringLiteral("SettingsWindow"));
            if (!mervane::test::waitFor([&] { return !shown.isEmpty(); }))
                return nullptr;
            auto* host = qobject_cast<ui::QuickToolWindow*>(launcher.openWindow(QStringLiteral("Settings")));
            return host ? host->window() : nullptr;
        }
        bool closeSettings()
        {
            QSignalSpy closed(&launcher, &ui::WindowInitializer::windowClosed);
            launcher.closeWindow(QStringLiteral("Settings"));
            return mervane::test::waitFor([&] { return !closed.isEmpty(); });
        }
    };

    static QQuickItem* findItem(QQuickItem* item, const QString& name) { return test::findItem(item, name); }
    template <typename T = QQuickItem> static T* find(QQuickWindow* window, const char* name)
    {
        if (T* found = window->findChild<T*>(QString::fromLatin1(name)))
            return found;
        return qobject_cast<T*>(findItem(window->contentItem(), QString::fromLatin1(name)));
    }
    static ui::SettingsViewController* controllerOf(QQuickWindow* window)
    {
        return window->findChild<ui::SettingsViewController*>();
    }
    static void showTab(QQuickWindow* window, int index)
    {
        ui::SettingsViewController* controller = controllerOf(window);
        QVERIFY(controller);
        controller->selectTab(index);
        QCOMPARE(controller->currentIndex(), index);
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void frameTakesItsViewsSizeAndClosesOnEscape()
    {
        Scene scene;
        const QString path = scene.folder.write(QStringLiteral("TestWindow.qml"), R"(
import QtQuick
import Mervane.Ui
ToolWindow {
    titleText: "Test"
    Rectangle { objectName: "hosted"; implicitWidth: 400; implicitHeight: 100; anchors.fill: parent }
})");
        core::SettingsWindowProperties record;
        QString error;
        std::unique_ptr<ui::QuickToolWindow> host = ui::QuickToolWindow::create(
            scene.engine, QUrl::fromLocalFile(path), &scene.vm, nullptr, &record, false, &error);
        QVERIFY2(host, qPrintable(error));
        QQuickWindow* window = host->window();
        // The border (1 on each side), the title bar (28) and its separator (1) around the view.
        QCOMPARE(window->width(), 402);
        QCOMPARE(window->height(), 131);
        QCOMPARE(window->minimumHeight(), window->maximumHeight());

        host->place(record);
        host->show();
        QVERIFY(mervane::test::waitForWindowExposed(window));
        window->setPosition(140, 90);
        QTRY_COMPARE(record.Left.value_or(-1), 140);
        QCOMPARE(record.Top.value_or(-1), 90);

        QSignalSpy closing(host.get(), &ui::ToolWindowHost::closing);
        core::MainKeyboardShortcuts::setIsEscapeCloseEnabled(true);
        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(closing.count(), 1);
        QVERIFY(!core::MainKeyboardShortcuts::IsEscapeCloseEnabled());
    }

    void settingsWindowOpensWithEveryPageAndNoWarning()
    {
        Scene scene;
        WarningGuard guard;
        QQuickWindow* window = scene.openSettings();
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));
        QCOMPARE(window->title(), QStringLiteral("Settings - Mervane"));
        QVERIFY(scene.vm.SettingsViewModel());
        for (int tab = 0; tab < 13; ++tab)
            showTab(window, tab);
        for (const char* name : { "ApplicationStartupBox", "ImageAliasingBox", "MarginSlider", "SlideshowSlider",
                 "NavSpeedSlider", "ZoomSpeedSlider", "DoubleClickBox", "ScrollDirectionBox", "LanguageBox",
                 "InterfaceButton", "GoBackButton", "GoForwardButton", "ThemeBox", "RestartButton", "accent12",
                 "background10", "ConstrainBackgroundSwitch", "ToggleBottomGalleryButton",
                 "BottomGalleryInHiddenUiSwitch", "ExpandedGallerySlider", "BottomGallerySlider", "FullGalleryComboBox",
                 "BottomGalleryComboBox", "FilterBox", "FileTypesContainer" })
            QVERIFY2(find(window, name), name);
        QVERIFY2(guard.warnings.isEmpty(), qPrintable(guard.warnings.join(QLatin1Char('\n'))));
        // A second request brings the open window back; it builds no other.
        QCOMPARE(scene.openSettings(), window);
    }

    // A right press anywhere on the view opens its menu, over a page as over the tab strip. The menu
    // button sits at the right of the title bar, beside the window buttons.
    void aRightPressOverAPageOpensTheViewsMenu()
    {
        Scene scene;
        QQuickWindow* window = scene.openSettings();
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));
        QObject* menu = find<QObject>(window, "SettingsContextMenu");
        QVERIFY(menu);
        QQuickItem* strip = find(window, "tabStrip");
        QVERIFY(strip);
        const QPointF onPage(strip->mapToScene(QPointF(strip->width(), 0)).x() + 150, window->height() - 60);
        QTest::mouseClick(window, Qt::RightButton, {}, onPage.toPoint());
        QTRY_VERIFY(menu->property("opened").toBool());
        QMetaObject::invokeMethod(menu, "close");
        QTRY_VERIFY(!menu->property("visible").toBool());
        QTest::mouseClick(window, Qt::RightButton, {}, strip->mapToScene(QPointF(40, strip->height() - 20)).toPoint());
        QTRY_VERIFY(menu->property("opened").toBool());
        QMetaObject::invokeMethod(menu, "close");
        QTRY_VERIFY(!menu->property("visible").toBool());

        QQuickItem* button = find(window, "SettingsMenuButton");
        QQuickItem* minimise = find(window, "minimizeButton");
        QVERIFY(button && minimise);
        QCOMPARE(button->mapToScene(QPointF(button->width(), 0)).x(), minimise->mapToScene(QPointF(0, 0)).x());
    }

    void controlsChangeTheSettingsAndTheRunningViewModels()
    {
        Scene scene;
        QQuickWindow* window = scene.openSettings();
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));

        // A switch bound to the settings view model, clicked.
        showTab(window, 0);
        auto* confirmation = find(window, "PermanentDeletionSwitch");
        QVERIFY(confirmation);
        const bool before = ui::settings::ui().ShowPermanentDeletionConfirmation;
        QTest::mouseClick(window, Qt::LeftButton, {},
            confirmation->mapToScene(QPointF(confirmation->width() / 2, confirmation->height() / 2)).toPoint());
        QTRY_COMPARE(ui::settings::ui().ShowPermanentDeletionConfirmation, !before);

        // A list handled by its page: the choice is stored.
        QObject* startUp = find<QObject>(window, "ApplicationStartupBox");
        QVERIFY(QMetaObject::invokeMethod(startUp, "activated", Q_ARG(int, 1)));
        QVERIFY(ui::settings::record().StartUp->OpenLastFile);
        QCOMPARE(startUp->property("currentIndex").toInt(), 1);

        // A slider moved with the keyboard: the interval is stored and shown.
        showTab(window, 6);
        auto* slider = find(window, "SlideshowSlider");
        slider->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_Right);
        QCOMPARE(ui::settings::ui().SlideShowTimer, 6.0);
        QCOMPARE(scene.vm.SettingsViewModel()->GetSlideshowSpeed(), 6.0);

        // The zoom page's previewer switch shows the previewer at once.
        showTab(window, 8);
        auto* previewer = find(window, "IsShowingZoomPreviewerToggleButton");
        const bool visible = scene.vm.MainWindow()->IsZoomPreviewerVisible();
        QTest::mouseClick(window, Qt::LeftButton, {},
            previewer->mapToScene(QPointF(previewer->width() / 2, previewer->height() / 2)).toPoint());
        QTRY_COMPARE(scene.vm.MainWindow()->IsZoomPreviewerVisible(), !visible);
        QCOMPARE(ui::settings::zoom().IsShowingZoomPreviewer, !visible);
    }

    void appearancePageAppliesThemeAccentAndBackground()
    {
        Scene scene;
        ui::settings::theme().Dark = true;
        ui::settings::theme().GlassTheme = false;
        ui::settings::theme().ColorTheme = 0;
        QQuickWindow* window = scene.openSettings();
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));
        showTab(window, 1);

        // Opening the page shows the current choices and changes nothing.
        QObject* themes = find<QObject>(window, "ThemeBox");
        QVERIFY(themes);
        QCOMPARE(themes->property("currentIndex").toInt(), 0);
        QVERIFY(find<QObject>(window, "accent0")->property("current").toBool());
        QVERIFY(!find<QObject>(window, "accent10")->property("current").toBool());
        QVERIFY(ui::settings::theme().Dark);

        // The light theme, chosen in the list, is applied to the running program.
        QVERIFY(QMetaObject::invokeMethod(themes, "activated", Q_ARG(int, 1)));
        QVERIFY(!ui::settings::theme().Dark);
        QVERIFY(!ui::Theme::instance()->isDark());
        // On the light page the tab icons' white parts take the text colour; the selected tab's stay
        // white on its accent fill.
        const auto tabIconSecondary = [&](const char* tab) {
            QQuickItem* tabItem = find(window, tab);
            QQuickItem* icon = tabItem ? findItem(tabItem, QStringLiteral("tabIcon")) : nullptr;
            return icon ? icon->property("secondaryColor").value<QColor>() : QColor();
        };
        const QColor secondaryText = ui::Theme::instance()->color(QStringLiteral("SecondaryTextColor"));
        // Every tab shows its drawn icon (a key of the other kind or a misspelt one would show none).
        for (int i = 0; i < 13; ++i) {
            QQuickItem* tabItem = find(window, qPrintable(QStringLiteral("tab%1").arg(i)));
            QQuickItem* icon = tabItem ? findItem(tabItem, QStringLiteral("tabIcon")) : nullptr;
            QVERIFY2(icon && icon->property("valid").toBool() && icon->property("drawn").toBool(),
                qPrintable(QString::number(i)));
        }
        QCOMPARE(tabIconSecondary("tab0"), ui::Theme::instance()->color(QStringLiteral("MainTextColor")));
        QCOMPARE(tabIconSecondary("tab1"), secondaryText);
        QVERIFY(QMetaObject::invokeMethod(themes, "activated", Q_ARG(int, 0)));
        QVERIFY(ui::settings::theme().Dark);
        QVERIFY(ui::Theme::instance()->isDark());
        QCOMPARE(tabIconSecondary("tab0"), secondaryText);

        // An accent button, clicked: its index is stored and the ring moves to it.
        auto* teal = find(window, "accent6");
        QTest::mouseClick(
            window, Qt::LeftButton, {}, teal->mapToScene(QPointF(teal->width() / 2, teal->height() / 2)).toPoint());
        QTRY_COMPARE(ui::settings::theme().ColorTheme, 6);
        QVERIFY(teal->property("current").toBool());
        QVERIFY(!find<QObject>(window, "accent0")->property("current").toBool());

        // A background button sets the image area's background; the change-background command moves the
        // ring as well.
        auto* white = find(window, "background4");
        QTest::mouseClick(
            window, Qt::LeftButton, {}, white->mapToScene(QPointF(white->width() / 2, white->height() / 2)).toPoint());
        QTRY_COMPARE(scene.vm.MainWindow()->BackgroundChoice(), 4);
        QCOMPARE(ui::settings::ui().BgColorChoice, 4);
        QVERIFY(white->property("current").toBool());
        (void)ui::FunctionsMapper::run(QStringLiteral("ChangeBackground"));
        QTRY_COMPARE(ui::settings::ui().BgColorChoice, 5);
        QTRY_VERIFY(find<QObject>(window, "background5")->property("current").toBool());
        QVERIFY(!white->property("current").toBool());
    }

    void languageSwitchesTheOpenWindowLive()
    {
        Scene scene;
        core::TranslationManager::setLanguagesDirectory(
            QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages"));
        ui::settings::ui().UserLanguage = QStringLiteral("en");
        QQuickWindow* window = scene.openSettings();
        QVERIFY(window);
        showTab(window, 10);
        QObject* list = find<QObject>(window, "LanguageBox");
        QVERIFY(list);
        const QStringList names = list->property("model").toStringList();
        const qsizetype chinese = names.indexOf(QStringLiteral("Chinese (China)"));
        QVERIFY(chinese >= 0);
        list->setProperty("currentIndex", int(chinese));
        auto* popup = list->property("popup").value<QObject*>();
        QVERIFY(QMetaObject::invokeMethod(popup, "closed"));
        QTRY_COMPARE(ui::settings::ui().UserLanguage, QStringLiteral("zh-CN"));
        QTRY_COMPARE(find<QObject>(window, "titleText")->property("text").toString(), QStringLiteral("设置"));
        // Everything the window shows follows: its title, the lists of the mouse and language pages,
        // the file-type groups.
        QTRY_COMPARE(window->title(), QStringLiteral("设置 - Mervane"));
        QTRY_VERIFY(list->property("model").toStringList().contains(QStringLiteral("简体中文（中国）")));
        showTab(window, 9);
        QTRY_VERIFY(find<QObject>(window, "DoubleClickBox"));
        QTRY_COMPARE(find<QObject>(window, "DoubleClickBox")->property("model").toStringList(),
            QStringList({ "无", "重置缩放", "切换全屏" }));
        QVERIFY(!list->property("model").toStringList().contains(QStringLiteral("Chinese (China)")));
        auto* associations = qobject_cast<ui::FileAssociationsViewModel*>(scene.vm.AssociationsViewModel());
        QVERIFY(associations);
        QStringList groups;
        for (const core::FileTypeGroup* group : associations->FileTypeGroups())
            groups << group->Name();
        QCOMPARE(groups, QStringList({ "标准", "图形", "相机 RAW 格式", "其他格式", "压缩包" }));
    }

    void galleryPageSlidersAndListsReachTheGallery()
    {
        Scene scene;
        ui::settings::gallery().IsBottomGalleryShown = true;
        scene.vm.Gallery()->GalleryItem()->setBottomGalleryItemHeight(50);
        scene.vm.Gallery()->GalleryItem()->setExpandedGalleryItemHeight(100);
        QQuickWindow* window = scene.openSettings();
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));
        QVERIFY(find(window, "tab5")->isEnabled());
        showTab(window, 5);

        // The bottom slider runs from 25 to 125 in whole steps; a key press moves it, its readout
        // follows, and the bottom gallery on screen takes the height.
        auto* slider = find(window, "BottomGallerySlider");
        QVERIFY(slider);
        QCOMPARE(slider->property("from").toDouble(), 25.0);
        QCOMPARE(slider->property("to").toDouble(), 125.0);
        QCOMPARE(find(window, "ExpandedGallerySlider")->property("to").toDouble(), 350.0);
        ui::GalleryItemViewModel* item = scene.vm.Gallery()->GalleryItem();
        const double before = 50;
        slider->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_Right);
        QCOMPARE(ui::settings::gallery().BottomGalleryItemSize, before + 1);
        QCOMPARE(item->BottomGalleryItemHeight(), before + 1);
        QCOMPARE(item->ItemHeight(), before + 1);
        QCOMPARE(find(window, "BottomGallerySize")->property("text").toString(), QString::number(before + 1));

        // A wheel notch moves the expanded slider one step and stores it; the closed expanded gallery
        // keeps the tiles' height.
        auto* expanded = find(window, "ExpandedGallerySlider");
        const QPointF centre = expanded->mapToScene(QPointF(expanded->width() / 2, expanded->height() / 2));
        QWheelEvent notch(centre, window->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &notch);
        QCOMPARE(std::abs(ui::settings::gallery().ExpandedGalleryItemSize - 100), 1.0);
        QCOMPARE(item->ExpandedGalleryItemHeight(), ui::settings::gallery().ExpandedGalleryItemSize);
        QCOMPARE(item->ItemHeight(), before + 1);

        // The default stretch shows as the first entry; a pick is stored for its gallery kind.
        QObject* bottomList = find<QObject>(window, "BottomGalleryComboBox");
        QCOMPARE(bottomList->property("currentIndex").toInt(), 0);
        QCOMPARE(bottomList->property("count").toInt(), 6);
        QVERIFY(QMetaObject::invokeMethod(bottomList, "activated", Q_ARG(int, 4)));
        QCOMPARE(ui::settings::gallery().BottomGalleryStretchMode, QStringLiteral("Square"));
        QCOMPARE(bottomList->property("currentIndex").toInt(), 4);

        // Closing the window writes the changes.
        QVERIFY(scene.closeSettings());
        const QByteArray saved = scene.folder.read(QStringLiteral("UserSettings.json"));
        QVERIFY2(saved.contains("\"BottomGalleryStretchMode\": \"Square\""), saved.constData());
    }

    // The shortcuts page: a framed button with the shortcuts icon and its text, which opens the
    // key-bindings window.
    void theShortcutsPageIsAFramedButtonThatOpensTheKeyBindings()
    {
        Scene scene;
        QQuickWindow* window = scene.openSettings();
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));
        showTab(window, 11);
        QQuickItem* button = find(window, "ShortcutsButton");
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible());
        QVERIFY(button->isEnabled());
        QCOMPARE(button->property("borderWidth").toReal(), 1.0);
        QQuickItem* icon = test::findItem(button, QStringLiteral("icon"));
        QVERIFY(icon && icon->isVisible());
        QCOMPARE(icon->size(), QSizeF(17, 17));
        // The icon and the whole text inside the frame, 7 to spare on the right.
        QQuickItem* content = button->property("contentItem").value<QQuickItem*>();
        QVERIFY(content);
        QVERIFY(button->width() >= content->implicitWidth() + 7);

        QSignalSpy shown(&scene.launcher, &ui::WindowInitializer::windowShown);
        QTest::mouseClick(window, Qt::LeftButton, {}, button->mapToScene(QPointF(20, button->height() / 2)).toPoint());
        QTRY_VERIFY(scene.launcher.openWindow(QStringLiteral("Keybindings")));
    }

    void fileAssociationsTabShowsItsGroupsAndTakesCtrlFOnlyWhenShown()
    {
        Scene scene;
        QQuickWindow* window = scene.openSettings();
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));
        auto* associations = qobject_cast<ui::FileAssociationsViewModel*>(scene.vm.AssociationsViewModel());
        QVERIFY(associations);
        QVERIFY(!associations->FileTypeGroups().isEmpty());
        QVERIFY(find(window, "tab12")->isEnabled());

        // Another tab shown: Ctrl+F leaves the filter alone.
        showTab(window, 0);
        auto* filter = find(window, "FilterBox");
        QVERIFY(filter);
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!filter->hasActiveFocus());

        showTab(window, 12);
        auto* container = find(window, "FileTypesContainer");
        QVERIFY(container);
        QVERIFY(container->isVisible());
        // One box group per file-type group, besides the repeater.
        QTRY_COMPARE(container->childItems().size() - 1, associations->FileTypeGroups().size());
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(filter->hasActiveFocus());
    }

    void windowRecordIsSavedAndRestoredAcrossTwoWindows()
    {
        Scene scene;
        QQuickWindow* first = scene.openSettings();
        QVERIFY(first);
        QVERIFY(mervane::test::waitForWindowExposed(first));
        showTab(first, 7);
        // A place where the whole window lies inside the screen's working area (elsewhere it is
        // centred when it opens again).
        first->setPosition(101, 37);
        QVERIFY(first->screen()->availableGeometry().contains(first->geometry()));
        const auto& record = scene.vm.Window()->SettingsWindowConfig()->WindowProperties;
        QTRY_COMPARE(record->Left.value_or(-1), 101);
        QCOMPARE(record->Top.value_or(-1), 37);
        QVERIFY(scene.closeSettings());
        QVERIFY(!scene.vm.SettingsViewModel());
        const QByteArray saved = scene.folder.read(QStringLiteral("SettingsWindow.json"));
        QVERIFY2(saved.contains("\"Left\": 101"), saved.constData());
        QVERIFY(saved.contains("\"LastTab\": 7"));
        QVERIFY(QFile::exists(scene.folder.filePath(QStringLiteral("UserSettings.json"))));

        // As in the next run: the record is read from the file again.
        scene.vm.Window()->setSettingsWindowConfig(nullptr);
        QQuickWindow* second = scene.openSettings();
        QVERIFY(second);
        QVERIFY(mervane::test::waitForWindowExposed(second));
        QCOMPARE(second->position(), QPoint(101, 37));
        QCOMPARE(controllerOf(second)->currentIndex(), 7);
    }
};

QTEST_MAIN(tst_SettingsWindow)
#include "tst_SettingsWindow.moc"
