// The effects window as QML on the offscreen platform: opened by its command without a markup
// warning; a slider move adjusts the main picture after the wait for quiet and on the display copy;
// the menus' entries with and without the wallpaper entry; preset names that follow the language;
// Save as writing the adjusted picture at full size through the save-target service; closing turns
// the indicator off and ends the view's runs.
#include "core/Config/SettingsManager.h"
#include "core/Effects/EffectControls.h"
#include "core/Effects/EffectedImageWriter.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FrameDifference.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/ItemSearch.h"
#include "tests/ui/ViewModels/ViewModelFakes.h"
#include "ui/Effects/EffectSliderGradients.h"
#include "ui/Effects/EffectsViewController.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/ToolWindows/QuickToolWindow.h"
#include "ui/ToolWindows/ToolWindowKinds.h"
#include "ui/ToolWindows/WindowInitializer.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/ISaveTargetService.h"
#include "ui/Views/UC/Menus/CommandMenuModel.h"
#include "ui/Views/UC/Menus/MenuEntryItem.h"
#include "ui/Views/UC/Menus/MenuTables.h"

#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <algorithm>
#include <functional>

// The markup module is linked in as a static plugin. This reference keeps the linker from dropping
// it, and without it the engine would not find the module's types.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;
using mervane::test::findItem;

namespace {

// A Qt message handler is a plain function without user data, so the list and the previous handler
// have to be reached through globals. The list belongs to the guard below, and the pointer is null
// while no guard is alive.
QStringList* g_effectsWarnings = nullptr;
QtMessageHandler g_effectsPrevious = nullptr;

// Collects messages that look as if they come from markup, by their qrc: or file: prefix or the
// word QML in them. Every message is passed on to the earlier handler as well, so the test log
// stays complete.
void collectEffectsWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool fromMarkup = message.startsWith(QLatin1String("qrc:")) || message.startsWith(QLatin1String("file:"))
        || message.contains(QLatin1String("QML"));
    // Debug and info output does not count, even when it comes from markup; warnings and anything
    // more severe do.
    if (g_effectsWarnings && type != QtDebugMsg && type != QtInfoMsg && fromMarkup)
        g_effectsWarnings->append(message);
    if (g_effectsPrevious)
        g_effectsPrevious(type, context, message);
}

// One guard may be alive at a time, because the list and the previous handler are single globals.
// Declared after the scene, it is destroyed first and so leaves out messages from the scene's
// teardown.
struct EffectsMarkupWarnings
{
    QStringList warnings;
    EffectsMarkupWarnings()
    {
        // The list is in place before the handler that writes to it is installed. The destructor
        // goes the other way round, so the handler is gone before the pointer is cleared.
        g_effectsWarnings = &warnings;
        g_effectsPrevious = qInstallMessageHandler(collectEffectsWarnings);
    }
    ~EffectsMarkupWarnings()
    {
        qInstallMessageHandler(g_effectsPrevious);
        g_effectsWarnings = nullptr;
    }
};

// Answers the save dialog with a chosen path and the replace question with yes, and records both.
class EffectsSaveTarget : public ui::ISaveTargetService
{
public:
    // Left empty, it makes the save dialog answer as if the user had cancelled.
    QString chosen;
    // The questions in the order they came, each with its kind and path, so a test can also see
    // that a question was not asked.
    QStringList asked;
    QObject* lastContext = nullptr;

    // The body awaits nothing, so the answer is ready as soon as the call returns and no dialog
    // has to be driven.
    QCoro::Task<std::optional<QString>> ChooseSaveTarget(ui::SaveTargetRequest request) override
    {
        asked << QStringLiteral("choose ") + request.suggestedPath;
        lastContext = request.context;
        co_return chosen.isEmpty() ? std::nullopt : std::optional(chosen);
    }
    QCoro::Task<bool> ConfirmReplace(QString path, QString, QPointer<QObject> context) override
    {
        asked << QStringLiteral("replace ") + path;
        // Kept for comparing identity with the item that started the save; it does not keep that
        // object alive.
        lastContext = context;
        co_return true;
    }
};

} // namespace

class tst_EffectsWindow : public QObject
{
    Q_OBJECT

    struct Scene
    {
        // A member with no data, whose constructor does its work in the middle of the scene's
        // member initialisation: after configRoot has pointed the settings at the temporary folder
        // and before the view model is built on them.
        struct Fresh
        {
            Fresh()
            {
                // The resolved path is kept in static state, so it is forgotten first; otherwise
                // the settings file could still be one found by an earlier scene.
                core::SettingsManager::configFile().ResolvedPath.reset();
                core::SettingsManager::SetDefaults();
                core::TranslationManager::InstallEmptyTranslation();
                ui::settings::ui().PreviewMode = false;
            }
        };

        // The order of these members matters. The folder comes first because the configuration
        // root lies in it and has to go before it does, the log precedes the fakes that write to
        // it, and the launcher follows the view model and engine it refers to.
        test::TempFolder folder;
        test::ConfigRootGuard configRoot { folder.path() };
        Fresh fresh;
        test::CallLog log;
        test::FakeWindowService windowService { log };
        test::FakeTheme theme { log };
        EffectsSaveTarget saveTarget;
        ui::MainViewModel vm { nullptr, &windowService };
        QQmlEngine engine;
        ui::WindowInitializer launcher { &vm, ui::QuickToolWindow::factory(engine, [] { return nullptr; }) };
        QString path;
        QImage full;

        Scene()
        {
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            vm.setThemeService(&theme);
            vm.setSaveTargetService(&saveTarget);
            vm.setCommandTable(&ui::FunctionsMapper::instance());
            // The launcher has to know the window kinds before a command asks for one by name, so
            // this comes before any call to open().
            ui::ToolWindowKinds::registerAll(launcher);
            vm.Window()->setLauncher(&launcher);

            // A 400 x 300 picture on show as its 200 x 150 display copy, as the viewer shows a large one.
            full = QImage(400, 300, QImage::Format_RGB32);
            // Red rises from left to right and green from top to bottom, so position can be told
            // from colour. At x = 200 red is 200 * 255 / 399 = 127, and the divisors 399 and 299
            // make the last column and row reach 255.
            for (int y = 0; y < 300; ++y) {
                for (int x = 0; x < 400; ++x)
                    full.setPixel(x, y, qRgb(x * 255 / 399, y * 255 / 299, 120));
            }
            // PNG loses nothing, so the file can later be compared pixel by pixel with the image
            // in memory.
            path = folder.filePath(QStringLiteral("photo.png"));
            full.save(path);
            vm.Orvixer()->setFileInfo(QFileInfo(path));
            // The sizes are those of the file and not of the copy set below. The gap between 400 x
            // 300 and 200 x 150 is what lets the tests tell a preview from a full-size result.
            vm.Orvixer()->setPixelWidth(400);
            vm.Orvixer()->setPixelHeight(300);
            vm.Orvixer()->setImageSource(full.scaled(200, 150, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        // Runs before the members are destroyed, so the settings are still tied to the temporary
        // folder while they are put back. Language and settings are static and would otherwise
        // reach the next test.
        ~Scene()
        {
            core::TranslationManager::InstallEmptyTranslation();
            core::SettingsManager::SetDefaults();
            core::SettingsManager::configFile().ResolvedPath.reset();
        }

        // Opens the window the way a user command does and waits for it. The result is null if the
        // window is not shown in time or the launcher has no such window, so callers check it
        // before going on.
        QQuickWindow* open()
        {
            // Connected before the command runs, so the signal is caught even if the window is
            // shown straight away.
            QSignalSpy shown(&launcher, &ui::WindowInitializer::windowShown);
            (void)ui::FunctionsMapper::run(QStringLiteral("EffectsWindow"));
            if (!mervane::test::waitFor([&] { return !shown.isEmpty(); }))
                return nullptr;
            // The command is called EffectsWindow, but the launcher files the window under the
            // name Effects.
            auto* host = qobject_cast<ui::QuickToolWindow*>(launcher.openWindow(QStringLiteral("Effects")));
            return host ? host->window() : nullptr;
        }
    };

    static QQuickItem* find(QQuickWindow* window, const char* name)
    {
        return findItem(window->contentItem(), QString::fromLatin1(name));
    }
    // The view exposes its controller as a property. A missing view and a property of another type
    // both end in null, which the tests check.
    static ui::EffectsViewController* controllerOf(QQuickWindow* window)
    {
        QQuickItem* view = find(window, "EffectsView");
        return view ? qobject_cast<ui::EffectsViewController*>(view->property("controller").value<QObject*>())
                    : nullptr;
    }
    // textAt belongs to the markup type, so it is invoked by name. The text stays empty if the
    // call fails, and the comparison in the test then fails too.
    static QString textAt(QQuickItem* combo, int index)
    {
        QString text;
        QMetaObject::invokeMethod(combo, "textAt", Q_RETURN_ARG(QString, text), Q_ARG(int, index));
        return text;
    }
    // The visible entries of a menu, by their text ("-" for a separator).
    static QStringList entriesOf(QObject* menu)
    {
        QStringList entries;
        const int count = menu->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem* quickItem = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, quickItem), Q_ARG(int, i));
            // isVisible gives the effective state, which is false for the items of a closed menu,
            // so a menu must be open before its entries are read.
            if (!quickItem || !quickItem->isVisible())
                continue;
            const QString text = quickItem->property("text").toString();
            // The separator's class is not part of Qt's public headers, so it is recognised by its
            // class name.
            entries << (quickItem->inherits("QQuickMenuSeparator") ? QStringLiteral("-") : text);
        }
        return entries;
    }

private Q_SLOTS:
    void opensByItsCommandAndAdjustsTheMainPictureOnItsCopy()
    {
        Scene scene;
        EffectsMarkupWarnings markup;
        QQuickWindow* window = scene.open();
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));
        QVERIFY(window->title().endsWith(QStringLiteral(" - Mervane")));
        QVERIFY(find(window, "EffectsMenuButton"));
        QVERIFY(find(window, "CancelButton"));
        ui::EffectsViewController* controller = controllerOf(window);
        QVERIFY(controller);
        QVERIFY(controller->HasPicture());

        QQuickItem* slider = find(window, "ContrastSlider");
        QVERIFY(slider);
        const qint64 before = scene.vm.Orvixer()->ImageSource().value<QImage>().cacheKey();
        // Setting the value from code does not emit moved, which a slider sends for user input.
        // The test therefore emits it itself to take the same path as a drag.
        slider->setProperty("value", 40.0);
        QMetaObject::invokeMethod(slider, "moved");
        QCOMPARE(controller->value(int(core::EffectControl::Contrast)), 40.0);
        // The control has its value at once, but the picture follows after the wait for quiet and
        // a real run, so the test polls for a new cache key.
        QTRY_VERIFY(scene.vm.Orvixer()->ImageSource().value<QImage>().cacheKey() != before);
        const QImage adjusted = scene.vm.Orvixer()->ImageSource().value<QImage>();
        // The preview was computed on the 200 x 150 display copy and not on the 400 x 300 file.
        QCOMPARE(adjusted.size(), QSize(200, 150));
        QVERIFY(scene.vm.Orvixer()->EffectConfig().isValid());
        QTRY_VERIFY(!scene.vm.MainWindow()->IsLoadingIndicatorShown());
        QVERIFY(find(window, "ResetButton"));
        // The number box follows the slider.
        QCOMPARE(find(window, "ContrastSliderBox")->property("value").toInt(), 40);
        // Checked at the end, so it covers loading the markup as well as the slider move and the
        // change of buttons.
        QVERIFY2(markup.warnings.isEmpty(), qPrintable(markup.warnings.join(QLatin1Char('\n'))));
    }

    // A colour or lighting slider draws its bar through the stops of its table; another slider has the
    // ordinary track.
    void slidersDrawTheirBars_data()
    {
        // Qt Test calls slidersDrawTheirBars once for each row. The same string finds the item in
        // the window and its stops in the table.
        QTest::addColumn<QString>("slider");
        for (const char* name : { "HueSlider", "BrightnessSlider", "TemperatureSlider", "SharpenSlider" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void slidersDrawTheirBars()
    {
        QFETCH(QString, slider);
        Scene scene;
        QQuickWindow* window = scene.open();
        QVERIFY(window);
        QQuickItem* item = findItem(window->contentItem(), slider);
        QVERIFY(item);
        const ui::EffectSliderGradients::Stops table = ui::EffectSliderGradients::stopsOf(slider);
        auto* gradient = item->property("barGradient").value<QObject*>();
        // An empty table means that no gradient may be set, and the row ends there.
        if (table.isEmpty()) {
            QVERIFY(!gradient);
            return;
        }
        QVERIFY(gradient);
        // The stops are a QML list property, which C++ reads through a list reference.
        QQmlListReference stops(gradient, "stops");
        QCOMPARE(stops.count(), 7);
        // Bars with fewer stops repeat their last one.
        for (qsizetype i = 0; i < stops.count(); ++i) {
            // With a table of 3 stops, the bar's stops 0 to 2 use their own entries and 3 to 6 all
            // use entry 2, because min(i, 2) stays at 2.
            const auto& [position, colour] = table.at(std::min(i, table.size() - 1));
            QCOMPARE(stops.at(i)->property("position").toDouble(), position);
            QCOMPARE(stops.at(i)->property("color").value<QColor>(), colour);
        }
    }

    // The Effects entry of every menu that has one (the title bar's menu, the context menu, the bottom
    // bar's tools menu, the hover bar's quick-editing pop-up) is shown, enabled, and opens the window.
    void everyMenusEffectsEntryOpensTheWindow()
    {
        Scene scene;
        QStringList tablesWithEntry;
        for (const QString& table : ui::MenuTables::names()) {
            ui::CommandMenuModel model;
            model.setRoot(&scene.vm);
            model.setTable(table);
            model.opened();
            // A std::function and not auto, because the lambda calls itself by name to go down
            // into submenus. It returns the first match, or null when neither the menu nor its
            // submenus have the entry.
            std::function<ui::MenuEntryItem*(const ui::CommandMenuModel&)> effectsEntry
                = [&](const ui::CommandMenuModel& menu) -> ui::MenuEntryItem* {
                for (QObject* object : menu.entries()) {
                    auto* item = qobject_cast<ui::MenuEntryItem*>(object);
                    if (item && item->submenu()) {
                        if (ui::MenuEntryItem* found = effectsEntry(*item->submenu()))
                            return found;
                    } else if (item && item->entry().command == QLatin1String("Window:Effects")) {
                        return item;
                    }
                }
                return nullptr;
            };
            ui::MenuEntryItem* entry = effectsEntry(model);
            if (!entry)
                continue;
            tablesWithEntry << table;
            QVERIFY2(entry->shown() && entry->enabled(), qPrintable(table));
            entry->trigger();
            QTRY_VERIFY2(scene.launcher.openWindow(QStringLiteral("Effects")), qPrintable(table));
            scene.launcher.closeWindow(QStringLiteral("Effects"));
            // The window must be gone before the next menu is tried, or the one still open would
            // pass for the window that menu should open.
            QTRY_VERIFY(!scene.launcher.openWindow(QStringLiteral("Effects")));
        }
        // Menus without the entry are skipped above, so without these two checks the test would
        // also pass if no menu had it.
        QVERIFY(tablesWithEntry.contains(QStringLiteral("ToolsMenu")));
        QVERIFY(tablesWithEntry.contains(QStringLiteral("QuickEditing")));
    }

    void menusShowTheWallpaperEntryOnlyWhenItIsWanted()
    {
        Scene scene;
        QQuickWindow* window = scene.open();
        QVERIFY(window);
        // A menu is an object but not an item in the scene, so it is looked up with findChild and
        // not with the item search used elsewhere.
        QObject* windowMenu = window->findChild<QObject*>(QStringLiteral("EffectsWindowMenu"));
        QObject* contextMenu = window->findChild<QObject*>(QStringLiteral("EffectsContextMenu"));
        QVERIFY(windowMenu && contextMenu);
        for (const bool wallpaper : { false, true }) {
            scene.vm.GlobalSettings()->setShowSetAsWallpaper(wallpaper);
            QMetaObject::invokeMethod(windowMenu, "open");
            QMetaObject::invokeMethod(contextMenu, "open");
            QTRY_VERIFY(windowMenu->property("opened").toBool());
            QTRY_VERIFY(contextMenu->property("opened").toBool());
            const int windowEntries = int(entriesOf(windowMenu).size());
            const int contextEntries = int(entriesOf(contextMenu).size());
            // The counts include separators, which entriesOf lists as "-". The setting adds two
            // visible entries to each menu: 5 becomes 7 here and 7 becomes 9 in the context menu.
            QCOMPARE(windowEntries, wallpaper ? 7 : 5);
            QCOMPARE(contextEntries, wallpaper ? 9 : 7);
            QMetaObject::invokeMethod(windowMenu, "close");
            QMetaObject::invokeMethod(contextMenu, "close");
        }
    }

    void presetNamesFollowTheLanguage()
    {
        Scene scene;
        QQuickWindow* window = scene.open();
        QVERIFY(window);
        QQuickItem* combo = find(window, "PresetCombo");
        QVERIFY(combo);
        // One key is enough, as the test reads only the name at index 1, the place of VividPop in
        // the preset list.
        const QString first = scene.folder.write(QStringLiteral("first.json"), R"({"VividPop":"Vivid"})");
        test::awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(first));
        // Loading changes the static translation; this hands it to the view model that the markup
        // is bound to.
        scene.vm.Translation()->updateFrom(core::TranslationManager::Translation());
        QTRY_COMPARE(textAt(combo, 1), QStringLiteral("Vivid"));
        const QString second = scene.folder.write(QStringLiteral("second.json"), R"({"VividPop":"Lebhaft"})");
        test::awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(second));
        scene.vm.Translation()->updateFrom(core::TranslationManager::Translation());
        // The second language arrives while the box already shows the first, which proves that
        // names are not just read once when the window is built.
        QTRY_COMPARE(textAt(combo, 1), QStringLiteral("Lebhaft"));
    }

    void saveAsWritesTheAdjustedPictureAtFullSize()
    {
        Scene scene;
        QQuickWindow* window = scene.open();
        QVERIFY(window);
        ui::EffectsViewController* controller = controllerOf(window);
        QVERIFY(controller);
        controller->setValue(int(core::EffectControl::NegativeColors), 1);
        controller->setValue(int(core::EffectControl::Temperature), 30);
        // Both waits matter: the configuration appears when a run is published, and the indicator
        // goes off when no run is left. After that the values to be saved are settled.
        QTRY_VERIFY(scene.vm.Orvixer()->EffectConfig().isValid());
        QTRY_VERIFY(!scene.vm.MainWindow()->IsLoadingIndicatorShown());

        scene.saveTarget.chosen = scene.folder.filePath(QStringLiteral("adjusted.png"));
        controller->saveAs(find(window, "EffectsView"));
        QTRY_VERIFY(QFile::exists(scene.saveTarget.chosen));
        // That the file exists does not show that writing is over, so the test also waits for the
        // indicator before reading it.
        QTRY_VERIFY(!scene.vm.MainWindow()->IsLoadingIndicatorShown());
        // One question and no "replace", because the chosen name did not exist yet. The dialog was
        // offered the source's own path.
        QCOMPARE(scene.saveTarget.asked, QStringList { QStringLiteral("choose ") + scene.path });
        QCOMPARE(scene.saveTarget.lastContext, find(window, "EffectsView"));
        const QImage written(scene.saveTarget.chosen);
        QCOMPARE(written.size(), QSize(400, 300));
        // The expected image is rendered from the file itself with the published configuration, so
        // a save that enlarged the 200 x 150 preview would differ from it.
        const QImage expected = core::EffectedImageWriter::render(
            scene.path, scene.vm.Orvixer()->EffectConfig().value<core::ImageEffectConfig>());
        QCOMPARE(test::frameDifference(written, expected), std::string("same"));
        // The source stays as it was.
        QCOMPARE(test::frameDifference(QImage(scene.path), scene.full), std::string("same"));
    }

    // With nothing adjusted the file on disk is what is shown: Save is disabled and writes nothing,
    // Save as stays offered; an adjustment enables Save.
    void saveWithNothingAdjustedWritesNothing()
    {
        Scene scene;
        QQuickWindow* window = scene.open();
        QVERIFY(window);
        ui::EffectsViewController* controller = controllerOf(window);
        QVERIFY(controller);
        QFile source(scene.path);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray before = source.readAll();
        source.close();
        // The time is compared as well as the bytes, since writing the same content again would
        // leave the bytes equal.
        const QDateTime modified = QFileInfo(scene.path).lastModified();

        QQuickItem* saveButton = find(window, "SaveButton");
        QVERIFY(saveButton);
        // The button has two parts: primaryEnabled governs Save alone, while the button as a whole
        // stays enabled so that Save as can be reached.
        QCOMPARE(saveButton->property("primaryEnabled").toBool(), false);
        QCOMPARE(saveButton->isEnabled(), true);
        controller->save(find(window, "EffectsView"));
        // There is no signal for something that does not happen, so the test gives a wrongly
        // started save a fixed time to show itself.
        QTest::qWait(100);
        QVERIFY(scene.saveTarget.asked.isEmpty());
        QVERIFY(source.open(QIODevice::ReadOnly));
        QCOMPARE(source.readAll(), before);
        source.close();
        QCOMPARE(QFileInfo(scene.path).lastModified(), modified);

        controller->setValue(int(core::EffectControl::Contrast), 20);
        QTRY_VERIFY(controller->IsAdjusted());
        QCOMPARE(saveButton->property("primaryEnabled").toBool(), true);
        controller->removeEffects();
        // No polling here, as the removal takes effect before the call returns.
        QCOMPARE(saveButton->property("primaryEnabled").toBool(), false);
    }

    void closingEndsTheViewsRunsAndTurnsTheIndicatorOff()
    {
        Scene scene;
        QQuickWindow* window = scene.open();
        QVERIFY(window);
        ui::EffectsViewController* controller = controllerOf(window);
        QVERIFY(controller);
        // Nothing waits after this change, so the window is closed with the preview still pending
        // or at work.
        controller->setValue(int(core::EffectControl::Blur), 8);
        QSignalSpy closed(&scene.launcher, &ui::WindowInitializer::windowClosed);
        window->close();
        QTRY_COMPARE(closed.count(), 1);
        QVERIFY(!scene.vm.MainWindow()->IsLoadingIndicatorShown());
        // More than twice the 60 ms wait for quiet, so a request that had survived the closing
        // would have had time to start a run and publish its configuration.
        QTest::qWait(150);
        QVERIFY(!scene.vm.Orvixer()->EffectConfig().isValid());
        QVERIFY(!scene.launcher.openWindow(QStringLiteral("Effects")));
    }
};

// The test class is declared in this .cpp file, so the output of moc has to be included after it;
// the test slots are found through that output.
QTEST_MAIN(tst_EffectsWindow)
#include "tst_EffectsWindow.moc"
