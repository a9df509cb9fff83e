// The zoom, rotation, flip and scroll commands and the wheel on a real image viewer: each command
// reaches the view through the main view model, and the wheel over the view reaches the wheel rules.
#include "core/Config/SettingsManager.h"
#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "tests/core/Config/ConfigTestFolders.h"
#include "ui/ImageViewing/ImageDisplayService.h"
#include "ui/ImageViewing/ImageViewer.h"
#include "ui/ImageViewing/WindowResizing.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/Input/MainWindowInput.h"
#include "ui/Input/MouseShortcuts.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/ScreenHelper.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

// The QML module is linked in as a static plugin. Without this import its types would not be
// registered and ImageViewer.qml could not be loaded from the resources.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

// Each test but the last builds its own Scene as a local, so the view model, window and viewer are
// gone before cleanup() runs. What outlives a scene is static state in the settings, the mouse
// shortcuts and the keyboard host, which init() and cleanup() set and clear.
class tst_ViewCommands : public QObject
{
    Q_OBJECT

    // A 400 x 300 window whose image viewer shows an 800 x 400 picture.
    struct Scene
    {
        ui::MainViewModel vm { nullptr, nullptr };
        ui::ImageDisplayService service { &vm };
        QQmlEngine engine;
        QQuickWindow window;
        // Owns the viewer. The window's content item becomes its visual parent only, not its
        // object parent, so the window does not delete it a second time.
        std::unique_ptr<QObject> root;
        // The same object as root under its real type, not owned. It is null when the component
        // failed to load or made something else.
        ui::ImageViewer* viewer = nullptr;

        Scene()
        {
            vm.setImageDisplayService(&service);
            ui::FunctionsMapper::instance().bindRoot(&vm);
            vm.MainWindow()->setCurrentView(ui::MainWindowViewModel::ViewKind::ImageViewer);
            window.resize(400, 300);
            // Qt 6.4 does not look for modules in the resources by itself (the control style among them).
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            QQmlComponent component(&engine);
            component.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/Mervane/Ui/ImageViewing/ImageViewer.qml")));
            // The view model is handed over as an initial property, so the bindings in the QML
            // find it set when they are first evaluated. The caller owns the object that is
            // returned.
            root.reset(component.createWithInitialProperties({ { QStringLiteral("vm"), QVariant::fromValue(&vm) } }));
            viewer = qobject_cast<ui::ImageViewer*>(root.get());
            if (viewer) {
                viewer->setParentItem(window.contentItem());
                viewer->setSize(QSizeF(400, 300));
            }
            window.show();
            QImage image(800, 400, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            ui::OrvixerModel* orvixer = vm.Orvixer();
            orvixer->setPixelWidth(image.width());
            orvixer->setPixelHeight(image.height());
            orvixer->setImageSource(image);
            orvixer->setImageType(core::ImageType::Bitmap);
            ui::WindowResizing::SetSize(&vm);
        }
        // The view goes first, while the window, the engine and the view model it is bound to
        // still exist.
        ~Scene() { root.reset(); }

        // Needs a viewer that was created; there is no null check here.
        double zoom() const { return viewer->zoomPanControl()->zoomScale(); }
        // Runs an event loop until the command's task has finished, so a test can check the result
        // on the next line.
        void run(const char* command) { QCoro::waitFor(ui::FunctionsMapper::run(QString::fromLatin1(command))); }
        // The event goes to the window and not to the viewer, so it takes the same way as a real
        // wheel turn: through what is attached to the window and the delivery by position. A delta
        // of 120 is one notch away from the user, -120 one notch back.
        void wheel(QPointF position, int delta, Qt::KeyboardModifiers modifiers)
        {
            QWheelEvent event(position, window.mapToGlobal(position), QPoint(), QPoint(0, delta), Qt::NoButton,
                modifiers, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&window, &event);
        }
    };

private Q_SLOTS:
    // Runs before each test. The settings are shared by the whole process, so they start from the
    // defaults each time, and AutoFit and PreviewMode are set by hand to hold whatever the
    // defaults say.
    void init()
    {
        m_folders = std::make_unique<test::ConfigTestFolders>();
        core::SettingsManager::SetDefaults();
        ui::settings::window().AutoFit = false;
        ui::settings::ui().PreviewMode = false;
        // A made-up screen with a scaling of 1 takes the place of the machine's own, so sizes do
        // not depend on the monitor the tests run on.
        ui::ScreenSize screen = ui::ScreenSize::fallback();
        screen.Scaling = 1;
        ui::ScreenHelper::setScreenSize(screen);
    }

    // Runs after each test, a failed one too. The mouse shortcuts still refer to the viewer of a
    // scene that is already destroyed, so that state must be dropped before the next test.
    void cleanup()
    {
        ui::MouseShortcuts::resetState();
        core::MainKeyboardShortcuts::setHost(nullptr);
        m_folders.reset();
    }

    void zoomCommandsStepAndResetTheZoom()
    {
        Scene scene;
        QVERIFY(scene.viewer);
        scene.run("ZoomIn");
        QCOMPARE(scene.zoom(), 1.2);
        scene.run("ZoomIn");
        // A step multiplies the zoom by 1.2: 1.0, 1.2, 1.44, then back to 1.2. The products are
        // not exact in binary floating point, hence the tolerance; the reset gives 1.0 itself.
        QVERIFY(qAbs(scene.zoom() - 1.44) < 1e-9);
        scene.run("ZoomOut");
        QVERIFY(qAbs(scene.zoom() - 1.2) < 1e-9);
        scene.run("ResetZoom");
        QCOMPARE(scene.zoom(), 1.0);
    }

    void rotationAndUpDownTurnTheImage()
    {
        Scene scene;
        scene.run("RotateRight");
        QCOMPARE(scene.vm.Orvixer()->RotationAngle(), 90.0);
        scene.run("RotateLeft");
        // Turning back must give 0 and not 360. QCOMPARE's tolerance for doubles is relative, so
        // against 0.0 nothing but zero passes.
        QCOMPARE(scene.vm.Orvixer()->RotationAngle(), 0.0);
        // With scrolling off, Up turns clockwise and Down back.
        scene.run("Up");
        QCOMPARE(scene.vm.Orvixer()->RotationAngle(), 90.0);
        scene.run("Down");
        QCOMPARE(scene.vm.Orvixer()->RotationAngle(), 0.0);
    }

    // The mirroring is the sign of the horizontal scale, so the same command twice leads back to
    // 1.
    void flipMirrorsAndUnmirrors()
    {
        Scene scene;
        scene.run("Flip");
        QCOMPARE(scene.vm.Orvixer()->ScaleX(), -1.0);
        scene.run("Flip");
        QCOMPARE(scene.vm.Orvixer()->ScaleX(), 1.0);
    }

    void ctrlWheelOverTheViewZoomsAndTheWheelAloneDoesNot()
    {
        Scene scene;
        // Must come before the wheel events: attaching is what connects the window's input to the
        // mouse shortcuts and lets them find this scene's viewer.
        ui::MainWindowInput::attach(&scene.window, &scene.vm);
        QCOMPARE(ui::MouseShortcuts::ImageView(), scene.viewer);
        scene.wheel(QPointF(200, 150), 120, Qt::ControlModifier);
        QVERIFY(scene.zoom() > 1.0);
        // Kept as a reference because the size of a wheel step is not fixed here; the checks below
        // ask for no change and then for a smaller zoom.
        const double zoomed = scene.zoom();
        scene.wheel(QPointF(200, 150), 120, Qt::NoModifier);
        QCOMPARE(scene.zoom(), zoomed);
        scene.wheel(QPointF(200, 150), -120, Qt::ControlModifier);
        QVERIFY(scene.zoom() < zoomed);
    }

    void theScrollCommandsMoveTheScrollViewer()
    {
        Scene scene;
        ui::MainWindowInput::attach(&scene.window, &scene.vm);
        QVERIFY(ui::MouseShortcuts::ImageScrollViewer());
        // The interface has its own enum, and the viewer's value is cast to it by number. The two
        // enums therefore have to keep the same order of values.
        QCOMPARE(ui::MouseShortcuts::ImageScrollViewer()->VerticalScrollBarVisibility(),
            ui::IImageScrollViewer::ScrollBarVisibility(
                scene.viewer->imageScrollViewer()->verticalScrollBarVisibility()));
        // Counts the requests to scroll rather than real movement. Argument 1 is the vertical
        // distance, positive downwards.
        QSignalSpy steps(scene.viewer->imageScrollViewer(), &ui::AutoScrollController::scrollBy);
        scene.run("ScrollDown");
        scene.run("ScrollUp");
        scene.run("ScrollToBottom");
        scene.run("ScrollToTop");
        QCOMPARE(steps.size(), 4);
        QVERIFY(steps.at(0).at(1).toDouble() > 0);
        QVERIFY(steps.at(1).at(1).toDouble() < 0);
        // The jumps to the ends may ask for a distance of zero when there is nothing left to
        // scroll, so just their direction is checked; the single steps above must really move.
        QVERIFY(steps.at(2).at(1).toDouble() >= 0);
        QVERIFY(steps.at(3).at(1).toDouble() <= 0);
    }

    void commandsWithoutAViewModelDoNothing()
    {
        // No Scene is built here, and the view models of earlier tests must have withdrawn
        // themselves as the instance. The commands below pass when each task ends without touching
        // a view model.
        QVERIFY(!ui::MainViewModel::instance());
        for (const char* name : { "ZoomIn", "ZoomOut", "ResetZoom", "RotateRight", "Up", "Flip", "ScrollDown" })
            QCoro::waitFor(ui::FunctionsMapper::run(QString::fromLatin1(name)));
    }

private:
    std::unique_ptr<test::ConfigTestFolders> m_folders;
};

// Creates the application object and runs the private slots as tests. The moc output is included
// below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_ViewCommands)
#include "tst_ViewCommands.moc"
