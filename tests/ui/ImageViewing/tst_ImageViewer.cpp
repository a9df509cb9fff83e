// The image viewer on the software scene graph: a fitted image, rotation, mirroring, zoom by
// command and by the pointer, the zoom value kept true, and the zoom previewer's panel.
#include "core/Config/SettingsManager.h"
#include "tests/ui/ImageViewing/TestPictures.h"
#include "ui/ImageViewing/ImageDisplayService.h"
#include "ui/ImageViewing/ImageViewer.h"
#include "ui/ImageViewing/RotationNavigation.h"
#include "ui/ImageViewing/WindowResizing.h"
#include "ui/ImageViewing/ZoomPreviewer.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/ScreenHelper.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

using namespace mervane::test;

class tst_ImageViewer : public QObject
{
    Q_OBJECT

    // A 400 x 300 window whose image viewer shows an 800 x 400 picture without auto-fit: the
    // picture is fitted to 400 x 200 and centred (rows 50 to 250).
    struct Scene
    {
        ui::MainViewModel vm { nullptr, nullptr };
        ui::ImageDisplayService service { &vm };
        QQmlEngine engine;
        QQuickWindow window;
        std::unique_ptr<QObject> root;
        ui::ImageViewer* viewer = nullptr;

        Scene()
        {
            vm.setImageDisplayService(&service);
            window.resize(400, 300);
            window.setColor(Qt::white);
            // Qt 6.4 does not look for modules in the resources by itself.
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            QQmlComponent component(&engine);
            component.setData("import Mervane.Ui\nImageViewer {}", QUrl());
            if (!component.isReady())
                qWarning() << component.errorString();
            root.reset(component.createWithInitialProperties({ { QStringLiteral("vm"), QVariant::fromValue(&vm) } }));
            viewer = qobject_cast<ui::ImageViewer*>(root.get());
            if (viewer) {
                viewer->setParentItem(window.contentItem());
                viewer->setSize(QSizeF(400, 300));
            }
            window.show();
        }

        ~Scene() { root.reset(); }

        void show(const QImage& image)
        {
            ui::OrvixerModel* orvixer = vm.Orvixer();
            orvixer->setPixelWidth(image.width());
            orvixer->setPixelHeight(image.height());
            orvixer->setImageSource(image);
            orvixer->setImageType(core::ImageType::Bitmap);
            ui::WindowResizing::SetSize(&vm);
        }

        QRgb at(int x, int y) { return window.grabWindow().pixel(x, y); }
    };

private Q_SLOTS:
    void init()
    {
        core::SettingsManager::SetDefaults();
        ui::settings::window().AutoFit = false;
        ui::settings::ui().PreviewMode = false;
        ui::ScreenSize screen = ui::ScreenSize::fallback();
        screen.Scaling = 1;
        ui::ScreenHelper::setScreenSize(screen);
    }

    void fittedImageCentrePixel()
    {
        Scene scene;
        QVERIFY(scene.viewer);
        QCOMPARE(scene.vm.ImageViewer(), scene.viewer);
        QCOMPARE(scene.service.containerSize(), QSizeF(400, 300));
        scene.show(quadrants(800, 400));
        QCOMPARE(scene.vm.Orvixer()->ImageWidth(), 400.0);
        QCOMPARE(scene.vm.Orvixer()->ImageHeight(), 200.0);
        QTRY_COMPARE(scene.at(200, 150), kMagenta);
        QCOMPARE(scene.at(10, 60), kRed);
        QCOMPARE(scene.at(390, 240), kYellow);
        QCOMPARE(scene.at(200, 20), kWhite);
    }

    void rotatedImageTurnsTheLayout()
    {
        Scene scene;
        scene.show(quadrants(800, 400));
        QTRY_COMPARE(scene.at(200, 150), kMagenta);
        QCoro::waitFor(ui::RotationNavigation::RotateRight(&scene.vm));
        QCOMPARE(scene.vm.Orvixer()->RotationAngle(), 90.0);
        QCOMPARE(scene.viewer->layoutRotation(), 90.0);
        // Turned, the picture is sized by its height: 300 x 150 before the turn, 150 x 300 on screen.
        QCOMPARE(scene.vm.Orvixer()->ImageWidth(), 300.0);
        QCOMPARE(scene.vm.Orvixer()->ImageHeight(), 150.0);
        // Clockwise: the left half of the picture is now on top, its top-left quadrant at the top right.
        QTRY_COMPARE(scene.at(265, 20), kRed);
        QCOMPARE(scene.at(135, 20), kBlue);
        QCOMPARE(scene.at(265, 280), kGreen);
        QCOMPARE(scene.at(135, 280), kYellow);
        QCOMPARE(scene.at(100, 150), kWhite);

        QCoro::waitFor(ui::RotationNavigation::RotateLeft(&scene.vm));
        QCOMPARE(scene.vm.Orvixer()->RotationAngle(), 0.0);
        QTRY_COMPARE(scene.at(10, 60), kRed);
    }

    void mirroredImage()
    {
        Scene scene;
        scene.show(quadrants(800, 400));
        QTRY_COMPARE(scene.at(10, 60), kRed);
        ui::RotationNavigation::Flip(&scene.vm);
        QCOMPARE(scene.vm.Orvixer()->ScaleX(), -1);
        QCOMPARE(scene.vm.Translation()->IsFlipped(), scene.vm.Translation()->Unflip());
        QTRY_COMPARE(scene.at(10, 60), kGreen);
        QTRY_COMPARE(scene.at(390, 60), kRed);
        ui::RotationNavigation::Flip(&scene.vm);
        QCOMPARE(scene.vm.Orvixer()->ScaleX(), 1);
        QTRY_COMPARE(scene.at(10, 60), kRed);
    }

    void flipWithoutAnImageChangesNothing()
    {
        Scene scene;
        ui::RotationNavigation::Flip(&scene.vm);
        QCOMPARE(scene.vm.Orvixer()->ScaleX(), 1);
        QCoro::waitFor(ui::RotationNavigation::RotateRight(&scene.vm));
        QCOMPARE(scene.vm.Orvixer()->RotationAngle(), 0.0);
    }

    void upAndDownRotateOrScroll()
    {
        Scene scene;
        scene.show(quadrants(800, 400));
        QTRY_COMPARE(scene.at(200, 150), kMagenta);

        // While the full gallery is open, no command turns the image.
        scene.vm.Gallery()->setIsFullGalleryOpen(true);
        QCoro::waitFor(ui::RotationNavigation::RotateRight(&scene.vm));
        QCoro::waitFor(ui::RotationNavigation::RotateLeft(&scene.vm));
        QCoro::waitFor(ui::RotationNavigation::NavigateUp(&scene.vm));
        QCOMPARE(scene.vm.Orvixer()->RotationAngle(), 0.0);
        QCOMPARE(scene.viewer->layoutRotation(), 0.0);
        scene.vm.Gallery()->setIsFullGalleryOpen(false);

        // Up and down turn the image when scrolling is off.
        QCoro::waitFor(ui::RotationNavigation::NavigateUp(&scene.vm));
        QCOMPARE(scene.vm.Orvixer()->RotationAngle(), 90.0);
        QCoro::waitFor(ui::RotationNavigation::NavigateDown(&scene.vm));
        QCOMPARE(scene.vm.Orvixer()->RotationAngle(), 0.0);

        // With scrolling on they scroll a tall picture by a line and never turn it.
        ui::settings::zoom().ScrollEnabled = true;
        scene.vm.GlobalSettings()->setIsScrollingEnabled(true);
        scene.show(quadrants(200, 1000));
        QVERIFY(scene.vm.Orvixer()->ImageHeight() > 300);
        QQuickItem* scroller = scene.viewer->imageScrollViewer();
        QTRY_VERIFY(scroller->property("contentHeight").toDouble() > scroller->height());
        QCOMPARE(scroller->property("contentY").toDouble(), 0.0);
        QCoro::waitFor(ui::RotationNavigation::NavigateDown(&scene.vm));
        QCOMPARE(scene.vm.Orvixer()->RotationAngle(), 0.0);
        QVERIFY(scroller->property("contentY").toDouble() > 0);
        QCoro::waitFor(ui::RotationNavigation::NavigateUp(&scene.vm));
        QCOMPARE(scene.vm.Orvixer()->RotationAngle(), 0.0);
        QCOMPARE(scroller->property("contentY").toDouble(), 0.0);
    }

    void scrollViewerWithoutAHeightStillShowsThePicture()
    {
        // Scroll mode sized before the view had its room: no height for the scroll viewer yet. The
        // picture and the scroll bar show in the whole view meanwhile.
        ui::settings::window().AutoFit = true;
        ui::settings::zoom().ScrollEnabled = true;
        Scene scene;
        scene.vm.MainWindow()->setToggleScrollBarVisibility(ui::MainWindowViewModel::ScrollBarVisibility::Visible);
        scene.show(quadrants(200, 1000));
        QTest::qWait(50);
        scene.vm.Orvixer()->setScrollViewerWidth(222);
        scene.vm.Orvixer()->setScrollViewerHeight(-60);
        QQuickItem* scroller = scene.viewer->imageScrollViewer();
        QTRY_COMPARE(scroller->height(), 300.0);
        QCOMPARE(scroller->width(), 222.0);
        QQuickItem* bar = scroller->findChild<QQuickItem*>(QStringLiteral("verticalScrollBar"));
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
        QVERIFY(bar->height() > 0);
        // The picture's top-left quadrant is red, below the view's top edge.
        QTRY_COMPARE(scene.at(int(scroller->x()) + 100, 20), kRed);
    }

    void zoomCommandsAndPointer()
    {
        Scene scene;
        scene.show(quadrants(800, 400));
        QTRY_COMPARE(scene.at(200, 150), kMagenta);
        ui::ZoomPanControl* zoomPan = scene.viewer->zoomPanControl();
        scene.viewer->ZoomIn();
        QCOMPARE(zoomPan->zoomScale(), 1.2);
        QCOMPARE(scene.vm.Orvixer()->ZoomValue(), 120.0);
        // Zoomed around the centre: the centre stays magenta.
        QTRY_COMPARE(scene.at(200, 150), kMagenta);
        scene.viewer->ZoomIn();
        scene.viewer->ZoomIn();
        QVERIFY(zoomPan->zoomScale() > 1.7);

        // A drag pans (above the previewer's panel in the bottom-right corner).
        const QPointF before(zoomPan->translateX(), zoomPan->translateY());
        QTest::mousePress(&scene.window, Qt::LeftButton, {}, QPoint(100, 60));
        QTest::mouseMove(&scene.window, QPoint(130, 60));
        QTest::mouseMove(&scene.window, QPoint(160, 70));
        QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, QPoint(160, 70));
        QCOMPARE(zoomPan->translateX(), before.x() + 60);
        QCOMPARE(zoomPan->translateY(), before.y() + 10);

        // Shift alone neither pans nor resets.
        const QPointF panned(zoomPan->translateX(), zoomPan->translateY());
        QTest::mousePress(&scene.window, Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 60));
        QTest::mouseMove(&scene.window, QPoint(60, 40));
        QTest::mouseRelease(&scene.window, Qt::LeftButton, Qt::ShiftModifier, QPoint(60, 40));
        QCOMPARE(QPointF(zoomPan->translateX(), zoomPan->translateY()), panned);

        // A double click resets.
        QTest::mouseDClick(&scene.window, Qt::LeftButton, {}, QPoint(100, 60));
        QCOMPARE(zoomPan->zoomScale(), 1.0);
        QCOMPARE(scene.vm.Orvixer()->ZoomValue(), 100.0);

        // Zooming out from 100 with AvoidZoomingOut resets.
        scene.viewer->ZoomOut();
        QCOMPARE(zoomPan->zoomScale(), 1.0);
    }

    void zoomValueStaysTrueWhenZoomIsKept()
    {
        Scene scene;
        scene.show(quadrants(800, 400));
        scene.viewer->ZoomIn();
        // A new image with the zoom kept: the loader writes 100, the real zoom is reported again.
        scene.vm.Orvixer()->setZoomValue(100);
        QCOMPARE(scene.vm.Orvixer()->ZoomValue(), 120.0);
        scene.viewer->zoomPanControl()->ResetZoomSlim();
        QCOMPARE(scene.vm.Orvixer()->ZoomValue(), 100.0);
    }

    void previewerShowsWhileZoomedIn()
    {
        Scene scene;
        scene.show(quadrants(800, 400));
        auto* previewer = scene.viewer->zoomPanControl()->previewer();
        QVERIFY(previewer);
        QCOMPARE(previewer->opacity(), 0.0);
        scene.viewer->ZoomIn();
        scene.viewer->ZoomIn();
        QCOMPARE(previewer->opacity(), 1.0);
        QVERIFY(previewer->isEnabled());
        // 800 x 400: a miniature 300 wide and 150 high.
        QCOMPARE(previewer->miniatureWidth(), 300.0);
        QCOMPARE(previewer->miniatureHeight(), 150.0);
        const QRectF rect = previewer->viewportRect();
        QVERIFY2(rect.width() > 0 && rect.width() < 300, qPrintable(QString::number(rect.width())));
        QVERIFY(previewer->isHideTimerActive());

        // Resting the pointer on it holds the fade; leaving starts the wait again.
        QSignalSpy fades(previewer, &ui::ZoomPreviewer::fadeOutRequested);
        previewer->setHovered(true);
        QTRY_VERIFY_WITH_TIMEOUT(!previewer->isHideTimerActive(), 10000);
        QCOMPARE(fades.count(), 0);
        QCOMPARE(previewer->opacity(), 1.0);
        previewer->setHovered(false);
        QVERIFY(previewer->isHideTimerActive());
        QTRY_VERIFY_WITH_TIMEOUT(fades.count() == 1, 10000);
        QTRY_COMPARE(previewer->opacity(), 0.0);
        QVERIFY(!previewer->isEnabled());

        // Dragging the rectangle centres the view on the pointer.
        scene.viewer->ZoomIn();
        QCOMPARE(previewer->opacity(), 1.0);
        const QRectF shown = previewer->viewportRect();
        auto* canvas = previewer->canvas();
        const QPointF grab = canvas->mapToScene(shown.center());
        const QPointF corner = canvas->mapToScene(QPointF(5, 5));
        const QPointF beforeDrag(scene.viewer->zoomPanControl()->translateX(), 0);
        QTest::mousePress(&scene.window, Qt::LeftButton, {}, grab.toPoint());
        QVERIFY(previewer->dragging());
        QTest::mouseMove(&scene.window, corner.toPoint());
        QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, corner.toPoint());
        QVERIFY(!previewer->dragging());
        // Towards the top-left corner: the translation grows to its limit 0.
        QVERIFY(scene.viewer->zoomPanControl()->translateX() > beforeDrag.x());
        // A press far outside the rectangle is not a drag.
        QTest::mousePress(&scene.window, Qt::LeftButton, {}, canvas->mapToScene(QPointF(295, 145)).toPoint());
        QVERIFY(!previewer->dragging());
        QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, canvas->mapToScene(QPointF(295, 145)).toPoint());

        scene.viewer->zoomPanControl()->ResetZoom(false);
        QCOMPARE(previewer->opacity(), 0.0);
        QVERIFY(!previewer->isEnabled());
    }
};

QTEST_MAIN(tst_ImageViewer)
#include "tst_ImageViewer.moc"
