// The main window rendered offscreen on the software scene graph in the dark, light and glass looks:
// the start screen, the picture with the title bar (its menu bar open), the bottom bar and the hover
// bar, every pop-up (the bars' menus, the title bar's menus, the context menus...) and every overlay
// the main view declares (the quick pop-ups, the file search, the close and delete questions, crop,
// the start screen...), each activated in turn, and the annotation editor open on a picture. Each text must stand out
// at least 3 to 1 from what is drawn behind it (ContrastProbe.h says how both colours are read). Overlays and pop-ups
// are found by type, so views added to the main view later are checked without a change here. After each look the
// window switches live to the next one (dark to light, light to glass, glass to light) and is read
// again.
#include "core/Config/Rules/InterfaceState.h"
#include "core/Config/SettingsManager.h"
#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "tests/ui/Theme/ContrastProbe.h"
#include "tests/ui/Theme/PopUpWalk.h"
#include "ui/Gallery/GalleryService.h"
#include "ui/ImageViewing/ImageViewer.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/OrvixTheme/ThemeManager.h"
#include "ui/ViewModels/AnnotationEditorViewModel.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/HoverbarViewModel.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"
#include "ui/ViewModels/TopTitlebarViewModel.h"
#include "ui/Views/Main/Window/MainWindowController.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

class tst_MainWindowContrast : public QObject
{
    Q_OBJECT

    struct Scene
    {
        struct Fresh
        {
            Fresh()
            {
                core::SettingsManager::configFile().ResolvedPath.reset();
                core::SettingsManager::SetDefaults();
                ui::settings::ui().PreviewMode = false;
            }
        };

        test::TempFolder folder;
        test::ConfigRootGuard configRoot { folder.path() };
        Fresh fresh;
        ui::MainViewModel vm { nullptr, nullptr };
        ui::MainWindowController shell { &vm };
        ui::GalleryService gallery { &vm };
        QQmlEngine engine;
        std::unique_ptr<QQuickWindow> window;
        QString errors;

        Scene()
        {
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            vm.setCommandTable(&ui::FunctionsMapper::instance());
            // As the composition root wires them: the title bar's model and the gallery.
            auto* titlebar = new ui::TopTitlebarViewModel(&vm);
            titlebar->setRoot(&vm);
            vm.MainWindow()->setTopTitlebarViewModel(titlebar);
            test::awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(
                QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages/en.json")));
            vm.Translation()->UpdateLanguage();
            // The interface as shown at start: both bars, the picture's title.
            ui::MainWindowViewModel* main = vm.MainWindow();
            main->setTitlebarHeight(core::kTitlebarHeight);
            main->setBottombarHeight(core::kBottombarHeight);
            main->setIsTopToolbarShown(true);
            main->setIsBottomToolbarShown(true);
            main->setIsUIShown(true);
            vm.HoverbarViewModel()->setIsHoverbarVisible(true);
            QImage picture(640, 400, QImage::Format_RGB32);
            picture.fill(QColor(40, 120, 200));
            const QString path = folder.filePath(QStringLiteral("picture.png"));
            picture.save(path);
            vm.Orvixer()->setFileInfo(QFileInfo(path));
            vm.Orvixer()->setPixelWidth(640);
            vm.Orvixer()->setPixelHeight(400);
            vm.Orvixer()->setTitle(QStringLiteral("picture.png 1/1"));
            vm.Orvixer()->setImageSource(QVariant::fromValue(picture));
            ui::ImageViewer::create(engine, &vm);

            // The program's own main window markup, from the source folder (tests never link the
            // executable that compiles it in).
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
            if (!QTest::qWaitForWindowExposed(window.get()))
                window.reset();
        }
        ~Scene()
        {
            window.reset();
            ui::ThemeManager::SetTheme(ui::ThemeManager::DarkTheme);
            core::TranslationManager::InstallEmptyTranslation();
            core::SettingsManager::SetDefaults();
            core::SettingsManager::configFile().ResolvedPath.reset();
        }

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
    };

    QStringList m_failures;
    int m_measured = 0;

    void check(const QString& where, QQuickWindow* window, QQuickItem* root = nullptr)
    {
        for (const test::TextContrast& c : test::ContrastProbe::measure(window, root)) {
            ++m_measured;
            if (c.ratio < test::ContrastProbe::minimum)
                m_failures << where + QStringLiteral(": ") + test::ContrastProbe::describe(c);
        }
    }

    // Waits for an overlay's fade or slide to end: its place, size and opacity and those of its
    // direct children keep still for a moment.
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
            const QList<qreal> before = pose();
            QTest::qWait(40);
            if (pose() == before)
                return;
        }
    }

    // Each overlay the main view declares (a Loader, made when its state asks for it), made in
    // turn: read with its pop-ups, then taken away again.
    // Overlays already read as a view of their own (the start screen, shown only without a picture)
    // are left out.
    void checkOverlays(const QString& look, Scene& scene, const QList<QQuickItem*>& shownAlone, QStringList& overlays)
    {
        QQuickItem* view = scene.mainView();
        QVERIFY(view);
        for (QQuickItem* child : view->childItems()) {
            if (!child->inherits("QQuickLoader") || child->property("active").toBool() || shownAlone.contains(child))
                continue;
            child->setProperty("active", true);
            auto item = [child] { return child->property("item").value<QQuickItem*>(); };
            if (!QTest::qWaitFor([&] { return item() != nullptr; }, 3000)) {
                m_failures << look + QStringLiteral(": an overlay of the main view did not load: ")
                        + child->property("source").toString();
                child->setProperty("active", false);
                continue;
            }
            QQuickItem* overlay = item();
            QString name = overlay->objectName();
            if (name.isEmpty())
                name
                    = QString::fromLatin1(overlay->metaObject()->className()).section(QStringLiteral("_QMLTYPE"), 0, 0);
            overlays << name;
            // Overlays that fade in when asked (the hover bar) are asked; dialogs slide into place.
            if (overlay->metaObject()->indexOfMethod("show()") >= 0)
                QMetaObject::invokeMethod(overlay, "show");
            settle(overlay);
            const QString where = look + QStringLiteral(" overlay ") + name;
            check(where, scene.window.get(), overlay);
            test::PopUpWalk(scene.window.get(), overlay).eachPopUp([&](const QString& popUp, QQuickItem* root) {
                check(where + u' ' + popUp, scene.window.get(), root);
            });
            child->setProperty("active", false);
            QTest::qWait(30);
        }
    }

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

    // The annotation editor over the picture with its file read: the text tool's groups (shape and
    // text), then the mosaic group, each with its pop-ups; then closed again.
    void checkAnnotationEditor(const QString& look, Scene& scene, QStringList& overlays)
    {
        auto* editor = ui::AnnotationEditorViewModel::Open(&scene.vm, core::AnnotationTool::Text);
        QVERIFY(editor);
        QVERIFY2(QTest::qWaitFor([editor] { return editor->IsLoaded(); }, 10000), qPrintable(editor->StatusText()));
        QQuickItem* view = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] {
                view = itemNamed(scene.window->contentItem(), QStringLiteral("AnnotationEditor"));
                return view && view->isVisible();
            },
            3000));
        // The style column is made after the first frame.
        QVERIFY(
            QTest::qWaitFor([view] { return itemNamed(view, QStringLiteral("StyleScrollViewer")) != nullptr; }, 5000));
        overlays << view->objectName();
        for (const int tool : { int(core::AnnotationTool::Text), int(core::AnnotationTool::Mosaic) }) {
            editor->selectTool(tool);
            QTest::qWait(50);
            const QString where = look + QStringLiteral(" overlay AnnotationEditor ") + editor->ToolNames().value(tool);
            check(where, scene.window.get(), view);
            test::PopUpWalk(scene.window.get(), view).eachPopUp([&](const QString& popUp, QQuickItem* root) {
                check(where + u' ' + popUp, scene.window.get(), root);
            });
        }
        editor->Close();
        QVERIFY(QTest::qWaitFor([&] { return scene.vm.AnnotationEditor() == nullptr; }, 3000));
        QTest::qWait(30);
    }

private Q_SLOTS:
    void everyTextOfTheMainWindowStandsOut()
    {
        struct Step
        {
            const char* name;
            int theme;
            const char* switchedName;
            int switchedTo;
        };
        // Each look on a freshly built window; then the next look as a live switch leaves it (each
        // window opens its pop-ups once, see tst_ToolWindowContrast).
        const Step steps[] = {
            { "dark", ui::ThemeManager::DarkTheme, "light (switched from dark)", ui::ThemeManager::LightTheme },
            { "light", ui::ThemeManager::LightTheme, "glass (switched from light)", ui::ThemeManager::GlassTheme },
            { "glass", ui::ThemeManager::GlassTheme, "light (switched from glass)", ui::ThemeManager::LightTheme },
        };
        QStringList overlays;
        for (const Step& step : steps) {
            ui::ThemeManager::SetTheme(step.theme);
            Scene scene;
            QVERIFY2(scene.window, qPrintable(scene.errors));
            ui::MainWindowViewModel* main = scene.vm.MainWindow();
            const QString look = QLatin1String(step.name);

            main->setCurrentView(ui::MainWindowViewModel::ViewKind::StartUpMenu);
            QTest::qWait(100);
            check(look + QStringLiteral(" start screen"), scene.window.get());
            QList<QQuickItem*> shownAlone;
            for (QQuickItem* child : scene.mainView()->childItems()) {
                if (child->inherits("QQuickLoader") && child->property("active").toBool())
                    shownAlone << child;
            }

            main->setCurrentView(ui::MainWindowViewModel::ViewKind::ImageViewer);
            main->TopTitlebarViewModel()->setIsMainMenuVisible(true);
            QTest::qWait(100);
            check(look + QStringLiteral(" picture"), scene.window.get());
            QStringList popUps;
            test::PopUpWalk(scene.window.get()).eachPopUp([&](const QString& popUp, QQuickItem* root) {
                popUps << popUp;
                check(look + u' ' + popUp, scene.window.get(), root);
            });
            // The bottom bar's four menu cards are among them.
            for (const char* card : { "FileMenu", "ImageMenu", "ToolsMenu", "SettingsMenu" })
                QVERIFY2(std::any_of(popUps.cbegin(), popUps.cend(),
                             [card](const QString& p) { return p.endsWith(QLatin1String(card)); }),
                    qPrintable(look + QStringLiteral(": the card %1 was not read; read: ").arg(QLatin1String(card))
                        + popUps.join(QStringLiteral(", "))));
            overlays.clear();
            // Before the overlays are made one by one (that takes the editor's view from its opener).
            checkAnnotationEditor(look, scene, overlays);
            checkOverlays(look, scene, shownAlone, overlays);

            ui::ThemeManager::SetTheme(step.switchedTo);
            QTest::qWait(50);
            check(QLatin1String(step.switchedName) + QStringLiteral(" picture"), scene.window.get());
            main->setCurrentView(ui::MainWindowViewModel::ViewKind::StartUpMenu);
            QTest::qWait(100);
            check(QLatin1String(step.switchedName) + QStringLiteral(" start screen"), scene.window.get());
        }
        // The overlays the main view has today are among those read.
        for (const char* name : { "QuickPopUp", "FileSearchDialog", "CloseDialog", "HoverBar", "AnnotationEditor" })
            QVERIFY2(std::any_of(overlays.cbegin(), overlays.cend(),
                         [name](const QString& o) { return o.contains(QLatin1String(name)); }),
                qPrintable(QLatin1String(name) + QStringLiteral(" was not read; read: ") + overlays.join(u' ')));
        QVERIFY(m_measured > 0);
        test::ContrastProbe::report(m_failures);
    }
};

QTEST_MAIN(tst_MainWindowContrast)
#include "tst_MainWindowContrast.moc"
