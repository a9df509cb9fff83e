// mervane-bench exif-info FILE [RUNS]: the image-information window's view for FILE: the worker's read
// of every value (best of RUNS), and, for a view built in a window of 850 x 495, the time from its
// first frame on screen to the first frame that shows every section filled.
#include "BenchCommand.h"

#include "core/Config/SettingsManager.h"
#include "core/Exif/ExifValuesReader.h"
#include "core/Imaging/ImageProbe.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Localization/TranslationManager.h"
#include "core/ViewModels/ExifViewModel.h"
#include "core/ViewModels/ImageInfoWindowViewModel.h"
#include "ui/OrvixTheme/ControlStyle.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

// The module's plugin is imported once, by the zoom command.

namespace {

using namespace mervane;

// Milliseconds from the view's first frame to the first frame after its values were filled; a
// negative value when that did not happen within ten seconds.
double openOnce(QQmlEngine& engine, const core::ImageProbe& probe, const QFileInfo& file)
{
    ui::MainViewModel vm(nullptr, nullptr);
    vm.setExif(new core::ExifViewModel(&vm));
    vm.setInfoWindow(new core::ImageInfoWindowViewModel(&vm));
    vm.Orvixer()->setPixelWidth(probe.Size.width());
    vm.Orvixer()->setPixelHeight(probe.Size.height());
    vm.Orvixer()->setFormat(probe.Format);
    vm.Orvixer()->setExifOrientation(probe.Orientation);
    vm.Orvixer()->setFileInfo(file);

    QQuickWindow window;
    window.resize(850, 495);
    QQmlComponent component(&engine);
    component.setData("import Mervane.Ui\nImageInfoView {}\n", QUrl());
    // Qt 6.4 crashes creating a component that did not compile.
    if (component.isError()) {
        qWarning().noquote() << component.errorString();
        return -1;
    }
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(
        component.createWithInitialProperties(QVariantMap { { QStringLiteral("vm"), QVariant::fromValue(&vm) } })));
    if (!view)
        return -1;
    view->setParentItem(window.contentItem());
    view->setSize(QSizeF(850, 495));
    QObject* controller = view->property("controller").value<QObject*>();

    QElapsedTimer clock;
    qint64 appeared = -1;
    qint64 filled = -1;
    qint64 shown = -1;
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (appeared < 0) {
            appeared = now;
        } else if (filled >= 0 && shown < 0) {
            shown = now;
            loop.quit();
        }
    });
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (filled < 0 && appeared >= 0 && controller && !controller->property("refreshing").toBool()) {
            filled = clock.nsecsElapsed();
            window.update();
        }
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    clock.start();
    window.show();
    poll.start();
    loop.exec();
    view.reset();
    return shown < 0 ? -1 : double(shown - appeared) / 1e6;
}

int runExifInfo(const QStringList& args)
{
    const QString command = QStringLiteral("exif-info");
    if (args.isEmpty())
        return bench::failWith(command, QStringLiteral("usage: exif-info FILE [RUNS]"));
    const QFileInfo file(args.at(0));
    if (!file.isFile())
        return bench::failWith(command, QStringLiteral("no such file"));
    const int runs = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 5;
    core::configureImageMagickLimits();
    core::SettingsManager::SetDefaults();
    core::TranslationManager::InstallEmptyTranslation();
    core::ImageProbe probe = core::ImageProbe::probeFile(file, core::ImageTrust::Trusted);
    // Formats that Qt decodes learn their size from their own header.
    if (!probe.Size.isValid())
        probe.Size = QImageReader(file.absoluteFilePath()).size();

    core::ImageModel model;
    model.FileInfo = file;
    model.PixelWidth = probe.Size.width();
    model.PixelHeight = probe.Size.height();
    model.DpiX = static_cast<std::uint16_t>(probe.DpiX);
    model.DpiY = static_cast<std::uint16_t>(probe.DpiY);
    model.ExifOrientation = probe.Orientation;
    (void)core::ExifValuesReader::read(model);
    const double readBest = bench::bestOfMilliseconds(runs, [&] { (void)core::ExifValuesReader::read(model); });

    // The view's controls are the program's, drawn by its style.
    ui::ControlStyle::select();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    std::vector<double> windows;
    for (int i = 0; i < runs; ++i)
        windows.push_back(openOnce(engine, probe, file));
    std::sort(windows.begin(), windows.end());
    const bool allShown = !windows.empty() && windows.front() >= 0;
    bench::printJsonLine(
        QJsonObject { { QStringLiteral("command"), command }, { QStringLiteral("file"), file.absoluteFilePath() },
            { QStringLiteral("width"), probe.Size.width() }, { QStringLiteral("height"), probe.Size.height() },
            { QStringLiteral("runs"), runs }, { QStringLiteral("readBestMs"), readBest },
            { QStringLiteral("appearedToFilledBestMs"), allShown ? windows.front() : -1 },
            { QStringLiteral("appearedToFilledMedianMs"), allShown ? windows[windows.size() / 2] : -1 },
            { QStringLiteral("appearedToFilledWorstMs"), allShown ? windows.back() : -1 } });
    return allShown ? 0 : 1;
}

const bench::BenchCommandRegistrar exifInfoCommandRegistrar { QStringLiteral("exif-info"),
    QStringLiteral("FILE [RUNS]"),
    QStringLiteral("reads FILE's image-information values and times the information view until every section shows"),
    &runExifInfo };

} // namespace
