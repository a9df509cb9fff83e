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
#include "tests/ui/Theme/ControlProbe.h"
#include "tests/ui/Theme/PopUpWalk.h"
#include "tests/ui/Theme/WindowScenes.h"
#include "ui/FileOperations/OpenDialogController.h"
#include "ui/FileOperations/SaveDialogController.h"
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
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

class tst_MainWindowContrast : public QObject
{
    Q_OBJECT

    using Scene = test::MainWindowScene;

    QStringList m_failures;
    int m_measured = 0;

    // How well a button's face stands out: its fill, or else its frame alone (the fill made clear),
    // which shows a face whose fill lies only a shade off what is behind it. NaN for a face scrolled
    // out of sight.
    static double faceContrast(QQuickWindow* window, QQuickItem* face, const QString& name)
    {
        const auto ratioOf = [&] {
            const std::vector<test::ControlContrast> measured = test::ControlProbe::measure(window, { { face, name } });
            return measured.empty() ? std::nan("") : measured.front().ratio;
        };
        const double asDrawn = ratioOf();
        if (std::isnan(asDrawn))
            return asDrawn;
        auto* surface = face->findChild<QQuickItem*>(QStringLiteral("face"));
        if (asDrawn >= test::ControlProbe::drawn || !surface)
            return asDrawn;
        const QVariant fill = surface->property("color");
        surface->setProperty("color", QColor(Qt::transparent));
        const double frameAlone = ratioOf();
        surface->setProperty("color", fill);
        return std::max(asDrawn, frameAlone);
    }

    // The three looks, each as a test names it.
    static std::vector<std::pair<QString, int>> looks()
    {
        return { { QStringLiteral("dark"), ui::ThemeManager::DarkTheme },
            { QStringLiteral("light"), ui::ThemeManager::LightTheme },
            { QStringLiteral("glass"), ui::ThemeManager::GlassTheme } };
    }

    // `visit` once per look, each with a window of its own that shows the picture.
    static void eachLook(const std::function<void(const QString& look, Scene& scene)>& visit)
    {
        for (const auto& [look, theme] : looks()) {
            ui::ThemeManager::SetTheme(theme);
            Scene scene;
            QVERIFY2(scene.window, qPrintable(scene.errors));
            scene.vm.MainWindow()->setCurrentView(ui::MainWindowViewModel::ViewKind::ImageViewer);
            visit(look, scene);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Each part that stands out less than ControlProbe::drawn from what is behind it, or is not drawn
    // at all, is a failure of the look.
    static void checkDrawn(
        const QString& look, QQuickWindow* window, const test::ControlProbe::Parts& parts, QStringList& failures)
    {
        const std::vector<test::ControlContrast> measured = test::ControlProbe::measure(window, parts);
        if (measured.size() != parts.size())
            failures << look + QStringLiteral(": %1 of %2 parts drawn").arg(measured.size()).arg(parts.size());
        for (const test::ControlContrast& c : measured) {
            if (c.ratio < test::ControlProbe::drawn)
                failures << look + QStringLiteral(": ") + test::ControlProbe::describe(c);
        }
    }

    // The shown, enabled buttons below `item` whose frame class is MainBtn alone (no BorderStyle),
    // each with its face.
    static void collectWideButtons(QQuickItem* item, test::ControlProbe::Parts& faces)
    {
        if (!item->isVisible() || !item->isEnabled())
            return;
        if (item->inherits("QQuickButton")) {
            QQmlContext* context = qmlContext(item);
            const int frame
                = context ? QQmlProperty(item, QStringLiteral("StyleClass.frame"), context).read().toInt() : 0;
            auto* face = item->property("background").value<QQuickItem*>();
            if ((frame & 0x4) && !(frame & 0x2) && face)
                faces.emplace_back(face, item->objectName());
        }
        for (QQuickItem* child : item->childItems())
            collectWideButtons(child, faces);
    }

    void check(const QString& where, QQuickWindow* window, QQuickItem* root = nullptr)
    {
        for (const test::TextContrast& c : test::ContrastProbe::measure(window, root)) {
            ++m_measured;
            if (c.ratio < test::ContrastProbe::minimum)
                m_failures << where + QStringLiteral(": ") + test::ContrastProbe::describe(c);
        }
    }

    // Each overlay the main view declares, made in turn: read with its pop-ups, then taken away again.
    // Overlays already read as a view of their own (the start screen, shown only without a picture)
    // are left out.
    void checkOverlays(const QString& look, Scene& scene, const QList<QQuickItem*>& shownAlone, QStringList& overlays)
    {
        const QStringList unloaded = scene.eachOverlay(shownAlone, [&](const QString& name, QQuickItem* overlay) {
            overlays << name;
            const QString where = look + QStringLiteral(" overlay ") + name;
            check(where, scene.window.get(), overlay);
            test::PopUpWalk(scene.window.get(), overlay).eachPopUp([&](const QString& popUp, QQuickItem* root) {
                check(where + u' ' + popUp, scene.window.get(), root);
            });
        });
        for (const QString& source : unloaded)
            m_failures << look + QStringLiteral(": an overlay of the main view did not load: ") + source;
    }

    // The annotation editor over the picture with its file read: the text tool's groups (shape and
    // text), then the mosaic group, each with its pop-ups.
    void checkAnnotationEditor(const QString& look, Scene& scene, QStringList& overlays)
    {
        scene.eachAnnotationTool({ int(core::AnnotationTool::Text), int(core::AnnotationTool::Mosaic) },
            [&](const QString& tool, QQuickItem* view) {
                overlays << view->objectName();
                const QString where = look + QStringLiteral(" overlay AnnotationEditor ") + tool;
                check(where, scene.window.get(), view);
                test::PopUpWalk(scene.window.get(), view).eachPopUp([&](const QString& popUp, QQuickItem* root) {
                    check(where + u' ' + popUp, scene.window.get(), root);
                });
            });
    }

private Q_SLOTS:
    // The stitcher's spacing and background boxes show their framed box on its card in the three
    // looks.
    void theStitchersInputBoxesShowInEveryLook()
    {
        QStringList failures;
        eachLook([&](const QString& look, Scene& scene) {
            scene.vm.MainWindow()->setIsImageStitchOpen(true);
            test::ControlProbe::Parts boxes;
            for (const auto& [name, part] :
                { std::pair { "SpacingBox", "contentItem" }, { "BackgroundBox", "background" } }) {
                QQuickItem* box = nullptr;
                QTRY_VERIFY2(
                    (box = scene.itemNamed(scene.window->contentItem(), QString::fromLatin1(name))) && box->isVisible(),
                    name);
                boxes.emplace_back(box->property(part).value<QQuickItem*>(), QString::fromLatin1(name));
            }
            // The card has slid into place.
            QTest::qWait(400);
            checkDrawn(look, scene.window.get(), boxes, failures);
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }

    // The annotation editor's boxes (its text box, line width and font size with the colour boxes, and
    // the mosaic's colour box) show their framed box on the card in the three looks.
    void theAnnotationEditorsBoxesShowInEveryLook()
    {
        QStringList failures;
        eachLook([&](const QString& look, Scene& scene) {
            scene.eachAnnotationTool({ int(core::AnnotationTool::Text), int(core::AnnotationTool::Mosaic) },
                [&](const QString&, QQuickItem* view) {
                    test::ControlProbe::Parts boxes;
                    for (const auto& [name, part] :
                        { std::pair { "AnnotationTextBox", "background" }, { "LineWidthBox", "contentItem" },
                            { "FontSizeBox", "contentItem" }, { "StrokeColorBox", "background" },
                            { "TextBackgroundBox", "background" }, { "MosaicColorHexBox", "background" } }) {
                        QQuickItem* box = scene.itemNamed(view, QString::fromLatin1(name));
                        if (!box || !box->isVisible())
                            continue;
                        boxes.emplace_back(box->property(part).value<QQuickItem*>(), QString::fromLatin1(name));
                    }
                    // The text tool shows the shape and text groups, the mosaic brush its own.
                    QVERIFY(boxes.size() == 5 || boxes.size() == 1);
                    checkDrawn(look, scene.window.get(), boxes, failures);
                });
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }

    // The questions' buttons show their frame on the question in the three looks: Replace, Save as
    // and Cancel before a file is replaced, Keep editing and Discard before annotations are thrown
    // away.
    void theQuestionsButtonsShowInEveryLook()
    {
        QStringList failures;
        const auto measure = [&failures](const QString& look, QQuickWindow* window, const QList<QQuickItem*>& buttons) {
            test::ControlProbe::Parts faces;
            for (QQuickItem* button : buttons)
                faces.emplace_back(button->property("background").value<QQuickItem*>(), button->objectName());
            checkDrawn(look, window, faces, failures);
        };
        eachLook([&](const QString& look, Scene& scene) {
            ui::SaveDialogController* save = ui::SaveDialogController::hostFor(scene.window.get());
            QVERIFY(save);
            auto asking = save->confirm(scene.picturePath(), QString(), {}, true);
            QList<QQuickItem*> buttons;
            for (const char* name :
                { "SaveQuestionCancelButton", "SaveQuestionSaveAsButton", "SaveQuestionReplaceButton" }) {
                QQuickItem* button = nullptr;
                QTRY_VERIFY2((button = scene.itemNamed(scene.window->contentItem(), QString::fromLatin1(name)))
                        && button->isVisible(),
                    name);
                buttons << button;
            }
            QTest::qWait(400);
            measure(look, scene.window.get(), buttons);
            save->answer(false);
            test::awaitTask(std::move(asking));

            scene.eachAnnotationTool({ int(core::AnnotationTool::Rectangle) }, [&](const QString&, QQuickItem* view) {
                ui::AnnotationEditorViewModel* editor = scene.vm.AnnotationEditor();
                editor->press(20, 20, true);
                editor->move(120, 90);
                editor->release();
                editor->Close();
                QTRY_VERIFY(editor->IsDiscardQuestionShown());
                QList<QQuickItem*> answers;
                for (const char* name : { "KeepEditingButton", "DiscardButton" }) {
                    QQuickItem* button = nullptr;
                    QTRY_VERIFY2((button = scene.itemNamed(scene.window->contentItem(), QString::fromLatin1(name)))
                            && button->isVisible(),
                        name);
                    answers << button;
                }
                QTest::qWait(400);
                measure(look, scene.window.get(), answers);
                Q_UNUSED(view);
                editor->keepEditing();
                editor->ClearAnnotations();
            });
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }

    // The wide action buttons (StyleClass MainBtn) of every overlay the main view declares (the
    // dialogs, the questions, the stitcher) and of the annotation editor show their face on what lies
    // behind them, in the three looks: their fill, else their frame.
    void everyWideButtonShowsItsFaceInEveryLook()
    {
        QStringList failures;
        eachLook([&](const QString& look, Scene& scene) {
            int read = 0;
            const auto measure = [&](const QString& where, QQuickItem* root) {
                test::ControlProbe::Parts faces;
                collectWideButtons(root, faces);
                read += int(faces.size());
                for (const auto& [face, name] : faces) {
                    const double seen = faceContrast(scene.window.get(), face, name);
                    if (!std::isnan(seen) && seen < test::ControlProbe::drawn)
                        failures << QStringLiteral("%1 %2: %3 %4: %5")
                                        .arg(look, where, test::ContrastProbe::pathOf(face), name)
                                        .arg(seen, 0, 'f', 2);
                }
            };
            scene.eachAnnotationTool({ int(core::AnnotationTool::Mosaic) },
                [&](const QString& tool, QQuickItem* view) { measure(QStringLiteral("annotation ") + tool, view); });
            const QStringList unloaded
                = scene.eachOverlay({}, [&](const QString& name, QQuickItem* overlay) { measure(name, overlay); });
            QVERIFY2(unloaded.isEmpty(), qPrintable(unloaded.join(u' ')));
            // The save and open dialogs, opened as a request opens them.
            ui::SaveDialogController* save = ui::SaveDialogController::hostFor(scene.window.get());
            QVERIFY(save);
            save->open(scene.picturePath(), QString(), {});
            QQuickItem* cancel = nullptr;
            QTRY_VERIFY(
                (cancel = scene.itemNamed(scene.window->contentItem(), QStringLiteral("SaveDialogCancelButton")))
                && cancel->isVisible());
            QTest::qWait(400);
            measure(QStringLiteral("save dialog"), cancel->parentItem());
            save->cancel();
            ui::OpenDialogController* picker = ui::OpenDialogController::hostFor(scene.window.get());
            QVERIFY(picker);
            picker->open(ui::OpenDialogController::OneFile, QStringLiteral("Open"), { QStringLiteral("*.png") },
                QFileInfo(scene.picturePath()).absolutePath());
            QTRY_VERIFY(
                (cancel = scene.itemNamed(scene.window->contentItem(), QStringLiteral("OpenDialogCancelButton")))
                && cancel->isVisible());
            QTest::qWait(400);
            measure(QStringLiteral("open dialog"), cancel->parentItem());
            picker->cancel();
            QVERIFY2(read >= 10, qPrintable(QString::number(read)));
        });
        for (const QString& failure : failures)
            qWarning().noquote() << "not seen:" << failure;
        QVERIFY2(
            failures.isEmpty(), qPrintable(QString::number(failures.size()) + QStringLiteral(" buttons not seen")));
    }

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
            QVERIFY(scene.makeMenuCards());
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
        for (const char* name :
            { "NavigationDialog", "FileSearchDialog", "CloseDialog", "HoverBar", "AnnotationEditor" })
            QVERIFY2(std::any_of(overlays.cbegin(), overlays.cend(),
                         [name](const QString& o) { return o.contains(QLatin1String(name)); }),
                qPrintable(QLatin1String(name) + QStringLiteral(" was not read; read: ") + overlays.join(u' ')));
        QVERIFY(m_measured > 0);
        test::ContrastProbe::report(m_failures);
    }
};

QTEST_MAIN(tst_MainWindowContrast)
#include "tst_MainWindowContrast.moc"
