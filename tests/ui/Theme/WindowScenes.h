// The real windows on the offscreen platform, for the tests that read all of them (contrast, names,
// keyboard focus): the main window's markup with both bars, the hover bar and a picture on show, and
// every tool window the launcher knows. Each starts from default settings and key bindings in a
// private configuration folder, with the English texts (and the state labels the program writes at
// start-up). Overlays and the annotation editor's tools are walked by type, so views added later are
// walked too.
#pragma once

#include "core/Config/Rules/InterfaceState.h"
#include "core/Config/SettingsManager.h"
#include "core/Keybindings/FunctionsKeyHelper.h"
#include "core/Keybindings/KeybindingFunctions.h"
#include "core/Keybindings/KeybindingManager.h"
#include "core/Localization/LanguageSettingsBridge.h"
#include "core/Localization/LanguageUpdater.h"
#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"
#include "core/ViewModels/BatchResizeViewModel.h"
#include "tests/support/AnimationClock.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/ViewModels/ViewModelFakes.h"
#include "ui/Gallery/GalleryService.h"
#include "ui/ImageViewing/ImageViewer.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/OrvixTheme/ThemeManager.h"
#include "ui/ToolWindows/QuickToolWindow.h"
#include "ui/ToolWindows/ToolWindowKinds.h"
#include "ui/ToolWindows/WindowInitializer.h"
#include "ui/ViewModels/AnnotationEditorViewModel.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/HoverbarViewModel.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"
#include "ui/ViewModels/TopTitlebarViewModel.h"
#include "ui/ViewModels/WindowViewModel.h"
#include "ui/Views/Main/Window/MainWindowController.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <functional>
#include <memory>

namespace mervane::test {

// Default settings and key bindings, the English texts and a picture of `size` on show.
struct WindowSceneBase
{
    struct Fresh
    {
        Fresh()
        {
            core::SettingsManager::configFile().ResolvedPath.reset();
            core::SettingsManager::SetDefaults();
            core::KeybindingFunctions::forgetResolvedPath();
            core::KeybindingManager::SetDefaultKeybindings();
            core::FunctionsKeyHelper::resetRowsBuilt();
            ui::settings::ui().PreviewMode = false;
        }
    };

    TempFolder folder;
    ConfigRootGuard configRoot { folder.path() };
    Fresh fresh;
    CallLog log;
    FakeWindowService windowService { log };
    FakeTheme theme { log };
    ui::MainViewModel vm { nullptr, &windowService };
    QQmlEngine engine;

    explicit WindowSceneBase(QSize size)
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        vm.setThemeService(&theme);
        vm.setCommandTable(&ui::FunctionsMapper::instance());
        awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(
            QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages/en.json")));
        vm.Translation()->UpdateLanguage();
        // The labels that tell a setting's state, as the program writes them at start-up.
        core::LanguageUpdater::applyStateLabels(
            *vm.Translation(), core::LanguageSettingsBridge::stateValuesFrom(core::SettingsManager::Settings(), 1));
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(40, 120, 200));
        const QString path = folder.filePath(QStringLiteral("picture.png"));
        picture.save(path);
        vm.Orvixer()->setFileInfo(QFileInfo(path));
        vm.Orvixer()->setPixelWidth(size.width());
        vm.Orvixer()->setPixelHeight(size.height());
        vm.Orvixer()->setImageSource(QVariant::fromValue(picture));
    }
    ~WindowSceneBase()
    {
        ui::ThemeManager::SetTheme(ui::ThemeManager::DarkTheme);
        core::TranslationManager::InstallEmptyTranslation();
        core::KeybindingManager::resetState();
        core::KeybindingFunctions::forgetResolvedPath();
        core::SettingsManager::SetDefaults();
        core::SettingsManager::configFile().ResolvedPath.reset();
    }

    QString picturePath() const { return vm.Orvixer()->FileInfo().absoluteFilePath(); }

    // An item of the visual tree below `root` by its object name.
    static QQuickItem* itemNamed(QQuickItem* root, const QString& name)
    {
        if (root->objectName() == name)
            return root;
        for (QQuickItem* child : root->childItems()) {
            if (QQuickItem* found = itemNamed(child, name))
                return found;
        }
        return nullptr;
    }
};

// The tool-window launcher with every kind the program registers.
struct ToolWindowScene : WindowSceneBase
{
    ui::WindowInitializer launcher { &vm, ui::QuickToolWindow::factory(engine, [] { return nullptr; }) };

    explicit ToolWindowScene(QSize picture = QSize(300, 200))
        : WindowSceneBase(picture)
    {
        ui::ToolWindowKinds::registerAll(launcher);
        vm.Window()->setLauncher(&launcher);
    }
    ~ToolWindowScene() { closeAll(); }

    // Closing saves records on workers: waits for every window's Closed step to end.
    void closeAll()
    {
        QSignalSpy closed(&launcher, &ui::WindowInitializer::windowClosed);
        int closing = 0;
        for (const QString& kind : launcher.kindNames()) {
            if (launcher.openWindow(kind)) {
                launcher.closeWindow(kind);
                ++closing;
            }
        }
        (void)waitFor([&] { return closed.count() >= closing; }, 10000);
    }

    QQuickWindow* open(const QString& kind)
    {
        vm.Window()->showToolWindow(kind);
        if (!waitFor([&] { return launcher.openWindow(kind) != nullptr; }))
            return nullptr;
        auto* host = qobject_cast<ui::QuickToolWindow*>(launcher.openWindow(kind));
        QQuickWindow* window = host ? host->window() : nullptr;
        if (!window || !mervane::test::waitForWindowExposed(window, 5000))
            return nullptr;
        // The batch window lists the picture, so that its list and count show.
        if (auto* batch = qobject_cast<core::BatchResizeViewModel*>(vm.BatchResizeViewModel());
            batch && batch->SelectedFiles().isEmpty())
            batch->fill({ picturePath() }, folder.filePath(QStringLiteral("out")), vm.Orvixer()->PixelWidth(),
                vm.Orvixer()->PixelHeight());
        return window;
    }
};

// The program's own main window markup (from the source folder: tests never link the executable that
// compiles it in), 1100 x 760, with both bars, the hover bar and the title bar's model, as the
// composition root wires them.
struct MainWindowScene : WindowSceneBase
{
    ui::MainWindowController shell { &vm };
    ui::GalleryService gallery { &vm };
    std::unique_ptr<QQuickWindow> window;
    QString errors;

    MainWindowScene()
        : WindowSceneBase(QSize(640, 400))
    {
        auto* titlebar = new ui::TopTitlebarViewModel(&vm);
        titlebar->setRoot(&vm);
        vm.MainWindow()->setTopTitlebarViewModel(titlebar);
        ui::MainWindowViewModel* main = vm.MainWindow();
        main->setTitlebarHeight(core::kTitlebarHeight);
        main->setBottombarHeight(core::kBottombarHeight);
        main->setIsTopToolbarShown(true);
        main->setIsBottomToolbarShown(true);
        main->setIsUIShown(true);
        vm.HoverbarViewModel()->setIsHoverbarVisible(true);
        vm.Orvixer()->setTitle(QStringLiteral("picture.png 1/1"));
        ui::ImageViewer::create(engine, &vm);
        QQmlComponent component(
            &engine, QUrl::fromLocalFile(QStringLiteral(MERVANE_TEST_DATA_DIR "/../../app/Views/MainWindow.qml")));
        errors = component.errorString();
        if (component.isError())
            return;
        window.reset(qobject_cast<QQuickWindow*>(
            component.createWithInitialProperties({ { QStringLiteral("vm"), QVariant::fromValue(&vm) },
                { QStringLiteral("shell"), QVariant::fromValue(&shell) } })));
        if (!window)
            return;
        window->resize(1100, 760);
        window->show();
        if (!mervane::test::waitForWindowExposed(window.get(), 5000))
            window.reset();
    }
    ~MainWindowScene() { window.reset(); }

    QQuickItem* mainView() const
    {
        for (QQuickItem* item : window->contentItem()->childItems()) {
            for (const QMetaObject* type = item->metaObject(); type; type = type->superClass()) {
                if (QString::fromLatin1(type->className()).startsWith(QLatin1String("MainView_QML")))
                    return item;
            }
        }
        return nullptr;
    }

    // An object below `root` by its object name: an item, or an object an item holds (a pop-up).
    // Items made by a Loader or a repeater have no object parent: the item tree is searched.
    static QObject* objectNamed(QQuickItem* root, const QString& name)
    {
        if (root->objectName() == name)
            return root;
        if (QObject* held = root->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
            return held;
        for (QQuickItem* child : root->childItems()) {
            if (QObject* found = objectNamed(child, name))
                return found;
        }
        return nullptr;
    }

    // The bottom bar's menu cards are made when they are first asked for: each is opened once and
    // closed again, so that walks of the window's pop-ups find all four. False if one did not open.
    bool makeMenuCards()
    {
        ui::MainWindowViewModel* main = vm.MainWindow();
        using Flag = void (ui::MainWindowViewModel::*)(const bool&);
        for (const auto& [name, flag] :
            { std::pair<const char*, Flag> { "FileMenu", &ui::MainWindowViewModel::setIsFileMenuVisible },
                std::pair<const char*, Flag> { "ImageMenu", &ui::MainWindowViewModel::setIsImageMenuVisible },
                std::pair<const char*, Flag> { "ToolsMenu", &ui::MainWindowViewModel::setIsToolsMenuVisible },
                std::pair<const char*, Flag> { "SettingsMenu", &ui::MainWindowViewModel::setIsSettingsMenuVisible } }) {
            (main->*flag)(true);
            QObject* card = nullptr;
            const bool opened = mervane::test::waitFor([&] {
                card = objectNamed(window->contentItem(), QLatin1String(name));
                return card && card->property("opened").toBool();
            });
            (main->*flag)(false);
            if (!opened || !mervane::test::waitFor([&] { return !card->property("visible").toBool(); })) {
                qWarning() << "the menu card" << name << (card ? "did not open or close" : "was not made");
                return false;
            }
        }
        return true;
    }

    // Waits for an overlay's fade or slide to end: its transitions end, and its place, size and
    // opacity and those of its direct children keep still for a moment.
    static void settle(QQuickItem* overlay)
    {
        const auto pose = [overlay] {
            QList<qreal> values;
            for (QQuickItem* item : QList<QQuickItem*> { overlay } + overlay->childItems())
                values << item->x() << item->y() << item->width() << item->height() << item->opacity();
            return values;
        };
        QTest::qWait(30);
        for (int i = 0; i < 60; ++i) {
            (void)waitForAnimationsToEnd(scaled(2000));
            const QList<qreal> before = pose();
            QTest::qWait(40);
            if (pose() == before)
                return;
        }
    }

    // Each overlay the main view declares (a Loader, made when its state asks for it) that is not
    // active yet and not in `skipped`, made in turn and handed to `visit` with its name once it has
    // settled, then taken away again. Returns the sources of the overlays that did not load.
    QStringList eachOverlay(
        const QList<QQuickItem*>& skipped, const std::function<void(const QString& name, QQuickItem* overlay)>& visit)
    {
        QStringList unloaded;
        QQuickItem* view = mainView();
        if (!view)
            return { QStringLiteral("the main view") };
        for (QQuickItem* child : view->childItems()) {
            if (!child->inherits("QQuickLoader") || child->property("active").toBool() || skipped.contains(child))
                continue;
            child->setProperty("active", true);
            auto item = [child] { return child->property("item").value<QQuickItem*>(); };
            if (!waitFor([&] { return item() != nullptr; }, 3000)) {
                unloaded << child->property("source").toString();
                child->setProperty("active", false);
                continue;
            }
            QQuickItem* overlay = item();
            QString name = overlay->objectName();
            if (name.isEmpty())
                name
                    = QString::fromLatin1(overlay->metaObject()->className()).section(QStringLiteral("_QMLTYPE"), 0, 0);
            // Overlays that fade in when asked (the hover bar) are asked; dialogs slide into place.
            if (overlay->metaObject()->indexOfMethod("show()") >= 0)
                QMetaObject::invokeMethod(overlay, "show");
            settle(overlay);
            visit(name, overlay);
            child->setProperty("active", false);
            QTest::qWait(30);
        }
        return unloaded;
    }

    // The annotation editor over the picture with its file read, each of `tools` (none: every tool it
    // has) chosen in turn and handed to `visit` with the editor's view; then closed again.
    void eachAnnotationTool(
        const QList<int>& tools, const std::function<void(const QString& tool, QQuickItem* view)>& visit)
    {
        auto* editor = ui::AnnotationEditorViewModel::Open(&vm, core::AnnotationTool::Text);
        QVERIFY(editor);
        QVERIFY2(waitFor([editor] { return editor->IsLoaded(); }, 10000), qPrintable(editor->StatusText()));
        QQuickItem* view = nullptr;
        QVERIFY(waitFor(
            [&] {
                view = itemNamed(window->contentItem(), QStringLiteral("AnnotationEditor"));
                return view && view->isVisible();
            },
            3000));
        // The style column is made after the first frame.
        QVERIFY(waitFor([view] { return itemNamed(view, QStringLiteral("StyleScrollViewer")) != nullptr; }, 5000));
        QList<int> chosen = tools;
        for (int tool = 0; chosen.isEmpty() && tool < editor->ToolNames().size(); ++tool)
            chosen << tool;
        for (const int tool : chosen) {
            editor->selectTool(tool);
            QTest::qWait(50);
            visit(editor->ToolNames().value(tool), view);
        }
        editor->Close();
        QVERIFY(waitFor([&] { return vm.AnnotationEditor() == nullptr; }, 3000));
        QTest::qWait(30);
    }
};

} // namespace mervane::test
