// mervane-bench zoom FILE [FRAMES]: zooms into and pans the picture in the real image viewer, one
// step per rendered frame, and reports what each frame cost: the GUI thread's work for a step, the
// scene-graph sync (the GUI thread waits for it) and the render, and how often the picture had to be
// prepared again while it moved. Run it on a platform with a window (QT_QPA_PLATFORM=xcb).
#include "BenchCommand.h"

#include "core/Config/SettingsManager.h"
#include "core/Imaging/GetImageModel.h"
#include "ui/ImageViewing/ImageDisplayService.h"
#include "ui/ImageViewing/ImageViewer.h"
#include "ui/ImageViewing/WindowResizing.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/ScreenHelper.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

// Links the statically built QML module into the program. The macro declares an external symbol,
// so it must stay outside the namespaces.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

namespace {

using namespace mervane;

struct Stats
{
    double median = 0;
    double max = 0;
};

// The values are taken by copy, so sorting leaves the caller's samples in the order they were
// measured. No samples give zeros.
Stats statsOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    // For an even count this is the upper of the two middle values: four samples give the third
    // smallest.
    return { values[values.size() / 2], values.back() };
}

QJsonObject toJson(const Stats& stats)
{
    return QJsonObject { { QStringLiteral("median"), stats.median }, { QStringLiteral("max"), stats.max } };
}

// Render-thread timings, written on the render thread and read after the run.
struct FrameClock
{
    // Guards recording and the sample vectors, which the GUI thread and the rendering thread both
    // use.
    std::mutex mutex;
    QElapsedTimer clock;
    // The two start times are in nanoseconds of clock. They need no lock, as only the directly
    // connected frame handlers touch them.
    qint64 syncStart = 0;
    qint64 renderStart = 0;
    std::vector<double> sync;
    std::vector<double> render;
    std::vector<double> swaps;
    // Stays -1 until the first swap, which has no earlier one to measure an interval from.
    qint64 lastSwap = -1;
    bool recording = false;
};

// Checks the condition about every 5 ms and runs an event loop in between, so the GUI thread keeps
// handling the events that can make it true. A condition that already holds returns at once.
bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

int runZoom(const QStringList& args)
{
    const QString command = QStringLiteral("zoom");
    if (args.isEmpty())
        return bench::failWith(command, QStringLiteral("usage: zoom FILE [FRAMES]"));
    const QFileInfo file(args.at(0));
    // At least 20 frames leave 10 for zooming and 10 for panning, so neither division by a phase's
    // length meets a zero.
    const int frames = args.size() > 1 ? std::max(20, args.at(1).toInt()) : 240;
    const core::ImageModelPtr model = core::GetImageModel::getImageModel(file);
    if (model->Type != core::ImageType::Bitmap)
        return bench::failWith(command, QStringLiteral("not a still picture"));

    core::SettingsManager::SetDefaults();
    ui::settings::window().AutoFit = false;
    ui::settings::ui().PreviewMode = false;
    ui::MainViewModel vm(nullptr, nullptr);
    ui::ImageDisplayService service(&vm);
    vm.setImageDisplayService(&service);
    QQuickWindow window;
    window.resize(1600, 1000);
    ui::ScreenHelper::UpdateScreenSize(&window);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    ui::ImageViewer* viewer = ui::ImageViewer::create(engine, &vm);
    if (!viewer)
        return bench::failWith(command, QStringLiteral("no image viewer"));
    // An item is drawn only when it belongs to the window's item tree.
    viewer->setParentItem(window.contentItem());
    viewer->setSize(QSizeF(1600, 1000));
    window.show();

    ui::OrvixerModel* orvixer = vm.Orvixer();
    orvixer->setPixelWidth(model->PixelWidth);
    orvixer->setPixelHeight(model->PixelHeight);
    orvixer->setImageSource(model->Image);
    orvixer->setImageType(model->Type);
    ui::WindowResizing::SetSize(&vm);
    ui::PicBox* picture = viewer->mainImage();
    ui::ZoomPanControl* zoom = viewer->zoomPanControl();
    // Both parts are needed: a plan must exist and no preparation may be running, or the first
    // steps would be timed against unfinished work.
    if (!waitFor([&] { return picture->plan(0).has_value() && !picture->isPreparing(); }, 10000))
        return bench::failWith(command, QStringLiteral("the picture was not prepared"));
    QElapsedTimer firstShown;
    firstShown.start();

    FrameClock clock;
    clock.clock.start();
    // The direct connection runs the handler in the emitting thread at the moment of the signal. A
    // queued one would measure the delay of the GUI thread's event loop instead.
    QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &window,
        [&clock] { clock.syncStart = clock.clock.nsecsElapsed(); }, Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::afterSynchronizing, &window,
        [&clock] {
            std::scoped_lock lock(clock.mutex);
            if (clock.recording)
                clock.sync.push_back((clock.clock.nsecsElapsed() - clock.syncStart) / 1e6);
        },
        Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::beforeRendering, &window, [&clock] { clock.renderStart = clock.clock.nsecsElapsed(); },
        Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [&clock] {
            // The time is read before the lock is taken, so waiting for the mutex does not count
            // as rendering.
            const qint64 now = clock.clock.nsecsElapsed();
            std::scoped_lock lock(clock.mutex);
            if (clock.recording) {
                clock.render.push_back((now - clock.renderStart) / 1e6);
                if (clock.lastSwap >= 0)
                    clock.swaps.push_back((now - clock.lastSwap) / 1e6);
            }
            // Updated even while not recording, so the first recorded frame can already have an
            // interval.
            clock.lastSwap = now;
        },
        Qt::DirectConnection);

    int plans = 0;
    std::vector<double> steps;
    int step = 0;
    int firstPlanStep = -1;
    QObject::connect(picture, &ui::PicBox::planChanged, &window, [&] {
        // Remembers the step at which the first new plan came. If none comes while moving, the one
        // after the rest records the full step count.
        if (plans++ == 0)
            firstPlanStep = step;
    });
    const QPointF focus(1100, 400);
    const int zoomFrames = frames / 2;
    QEventLoop loop;
    // One step per frame: zoom in from 1 to 8 around a point, then pan across.
    auto doStep = [&] {
        // The swap after the last step ends the loop, so steps holds exactly one entry per frame
        // asked for.
        if (step >= frames) {
            loop.quit();
            return;
        }
        QElapsedTimer work;
        work.start();
        if (step < zoomFrames) {
            // Grows by the same factor each step. With 240 frames, 120 of them zoom: step 0 gives
            // about 1.02, step 59 gives 2.83 and step 119 gives 8.
            const double scale = std::pow(8.0, double(step + 1) / zoomFrames);
            zoom->ZoomBy(scale, false, focus);
        } else {
            // Runs from 0 to just below 1. Content 8 times the control's width overhangs it by 7
            // widths, so the pan crosses nearly all of that, and half of the overhang in height.
            const double t = double(step - zoomFrames) / (frames - zoomFrames);
            zoom->SetConstrainedTranslation(-t * zoom->width() * 7, -t * zoom->height() * 3.5);
        }
        steps.push_back(work.nsecsElapsed() / 1e6);
        ++step;
        // Asks for the next frame even if the step changed nothing visible; without a swap no
        // further step would run.
        window.update();
    };
    {
        std::scoped_lock lock(clock.mutex);
        clock.recording = true;
    }
    // Queued to loop's thread, because a step changes GUI objects and swaps may come from the
    // render thread. Swaps after the run still arrive here, and the check on step turns them away.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, doStep, Qt::QueuedConnection);
    // Makes the first step without waiting for a swap; each later one follows a frame.
    QTimer::singleShot(0, &loop, doStep);
    loop.exec();
    {
        std::scoped_lock lock(clock.mutex);
        clock.recording = false;
    }
    const int plansWhileMoving = plans;
    // Once the zoom rests the picture itself replaces the reduced copy.
    const bool settled = waitFor([&] { return plans > plansWhileMoving && !picture->isPreparing(); }, 5000);

    // The window is still alive and may render, so the samples are read under the lock.
    std::scoped_lock lock(clock.mutex);
    bench::printJsonLine(
        QJsonObject { { QStringLiteral("command"), command }, { QStringLiteral("file"), file.absoluteFilePath() },
            { QStringLiteral("width"), model->PixelWidth }, { QStringLiteral("height"), model->PixelHeight },
            { QStringLiteral("frames"), frames }, { QStringLiteral("guiStepMs"), toJson(statsOf(steps)) },
            { QStringLiteral("syncMs"), toJson(statsOf(clock.sync)) },
            { QStringLiteral("renderMs"), toJson(statsOf(clock.render)) },
            { QStringLiteral("frameIntervalMs"), toJson(statsOf(clock.swaps)) },
            { QStringLiteral("preparedWhileMoving"), plansWhileMoving },
            { QStringLiteral("firstPreparedAtStep"), firstPlanStep }, { QStringLiteral("preparedAfterRest"), settled },
            { QStringLiteral("graphicsApi"), int(window.rendererInterface()->graphicsApi()) } });
    return 0;
}

const bench::BenchCommandRegistrar zoomCommandRegistrar { QStringLiteral("zoom"), QStringLiteral("FILE [FRAMES]"),
    QStringLiteral("zooms into and pans FILE in the image viewer, one step per frame; frame costs"), &runZoom };

} // namespace
