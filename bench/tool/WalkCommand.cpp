// mervane-bench walk DIR [--step-ms N] [--steps K] [--settle-ms S] [--held SECONDS]: walks DIR forward
// with the real navigation stack and no window, as a user pressing "next": one press every N ms
// (default 500; 0 presses again as soon as the image is on show), or a key held down for SECONDS
// (auto-repeat every 33 ms, paced by NavSpeed as the viewer paces it). Reports the time from each
// press to its image on show (median, worst), images shown per second, and every image put on show
// that was not the current navigation's (stale), and the process's peak resident memory (VmHWM).
#include "BenchCommand.h"
#include "HeadlessNavigation.h"

#include "core/FileHandling/FileListRetriever.h"
#include "ui/Navigation/NavigationEnvironment.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/Navigation/QuickLoad.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>

namespace {

using namespace mervane;

int optionValue(const QStringList& args, const QString& name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return fallback;
    bool ok = false;
    const int value = args.at(at + 1).toInt(&ok);
    return ok && value >= 0 ? value : fallback;
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at
        = static_cast<std::size_t>(std::clamp(share * double(values.size() - 1), 0.0, double(values.size() - 1)));
    return values.at(at);
}

double rounded(double value)
{
    return std::round(value * 100) / 100;
}

// The peak resident memory of this process so far, in KiB (0 when the system does not tell).
qint64 peakResidentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A file of the proc file system tells no size: read it to its end.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

int runWalk(const QStringList& args)
{
    const QString command = QStringLiteral("walk");
    if (args.isEmpty() || !QFileInfo(args.at(0)).isDir())
        return bench::failWith(
            command, QStringLiteral("usage: walk DIR [--step-ms N] [--steps K] [--settle-ms S] [--held SECONDS]"));
    const int stepMs = optionValue(args, QStringLiteral("--step-ms"), 500);
    const int settleMs = optionValue(args, QStringLiteral("--settle-ms"), 1500);
    const int heldSeconds = optionValue(args, QStringLiteral("--held"), 0);

    bench::HeadlessNavigation stack;
    // The first image of the folder in the viewer's order, opened as the first load does.
    platform::LinuxPlatformService platform;
    const QList<QFileInfo> list = platform.GetFiles(QFileInfo(args.at(0)), {});
    if (list.size() < 2)
        return bench::failWith(command, QStringLiteral("the folder holds fewer than two images"));
    const int steps
        = std::min(optionValue(args, QStringLiteral("--steps"), int(list.size()) - 1), int(list.size()) - 1);
    stack.startClock();
    bench::HeadlessNavigation::run(ui::QuickLoad::QuickLoadAsync(stack.vm(), list.first().absoluteFilePath(), false));
    bench::HeadlessNavigation::waitUntil([] { return false; }, settleMs);
    stack.clearShown();

    QJsonObject result { { QStringLiteral("command"), command },
        { QStringLiteral("folder"), QDir(args.at(0)).absolutePath() }, { QStringLiteral("files"), int(list.size()) } };
    ui::MainViewModel* vm = stack.vm();
    if (heldSeconds > 0) {
        // A held key: auto-repeated presses that do not wait for the images.
        ui::NavigationEnvironment::current().isKeyHeldDown = [] { return true; };
        QElapsedTimer held;
        held.start();
        int presses = 0;
        while (held.elapsed() < heldSeconds * 1000) {
            auto step = ui::NavigationManager::Navigate(true, vm);
            ++presses;
            bench::HeadlessNavigation::waitUntil([] { return false; }, 33);
            Q_UNUSED(step);
        }
        ui::NavigationEnvironment::current().isKeyHeldDown = nullptr;
        bench::HeadlessNavigation::waitUntil([] { return false; }, 500);
        int stale = 0;
        for (const auto& shown : stack.shown())
            stale += shown.current ? 0 : 1;
        result.insert(QStringLiteral("mode"), QStringLiteral("held"));
        result.insert(QStringLiteral("presses"), presses);
        result.insert(QStringLiteral("shown"), int(stack.shown().size()));
        result.insert(QStringLiteral("imagesPerSecond"), rounded(double(stack.shown().size()) / heldSeconds));
        result.insert(QStringLiteral("stale"), stale);
        result.insert(QStringLiteral("peakRssMiB"), rounded(double(peakResidentKib()) / 1024));
        bench::printJsonLine(result);
        return 0;
    }

    std::vector<double> latencies;
    QJsonArray perStep;
    int stale = 0;
    int missed = 0;
    QElapsedTimer walk;
    walk.start();
    for (int i = 1; i <= steps; ++i) {
        if (stepMs > 0)
            bench::HeadlessNavigation::waitUntil(
                [&] { return walk.elapsed() >= qint64(i) * stepMs; }, stepMs * 2 + 1000);
        const QString expected = list.at(i).fileName();
        const std::size_t before = stack.shown().size();
        const qint64 pressed = stack.elapsedNanoseconds();
        auto step = ui::NavigationManager::Navigate(true, vm);
        const bool arrived = bench::HeadlessNavigation::waitUntil(
            [&] {
                for (std::size_t k = before; k < stack.shown().size(); ++k) {
                    if (stack.shown().at(k).name == expected)
                        return true;
                }
                return false;
            },
            60000);
        double ms = -1;
        for (std::size_t k = before; k < stack.shown().size(); ++k) {
            const auto& shown = stack.shown().at(k);
            if (!shown.current || (shown.name != expected && ms < 0))
                ++stale;
            if (shown.name == expected && ms < 0)
                ms = double(shown.nanoseconds - pressed) / 1e6;
        }
        if (!arrived)
            ++missed;
        else
            latencies.push_back(ms);
        perStep.append(QJsonObject { { QStringLiteral("file"), expected }, { QStringLiteral("ms"), rounded(ms) } });
        Q_UNUSED(step);
    }
    const double seconds = double(walk.elapsed()) / 1000;
    result.insert(QStringLiteral("mode"), QStringLiteral("steps"));
    result.insert(QStringLiteral("stepMs"), stepMs);
    result.insert(QStringLiteral("steps"), steps);
    result.insert(QStringLiteral("medianMs"), rounded(percentile(latencies, 0.5)));
    result.insert(QStringLiteral("p90Ms"), rounded(percentile(latencies, 0.9)));
    result.insert(QStringLiteral("worstMs"), rounded(percentile(latencies, 1.0)));
    result.insert(QStringLiteral("imagesPerSecond"), rounded(seconds > 0 ? double(latencies.size()) / seconds : 0));
    result.insert(QStringLiteral("stale"), stale);
    result.insert(QStringLiteral("missed"), missed);
    result.insert(QStringLiteral("peakRssMiB"), rounded(double(peakResidentKib()) / 1024));
    result.insert(QStringLiteral("perStep"), perStep);
    bench::printJsonLine(result);
    return 0;
}

const bench::BenchCommandRegistrar walkCommandRegistrar { QStringLiteral("walk"),
    QStringLiteral("DIR [--step-ms N] [--steps K] [--settle-ms S] [--held SECONDS]"),
    QStringLiteral("walks DIR forward with the navigation stack (no window): press-to-shown ms per step, "
                   "images per second, stale images"),
    &runWalk };

} // namespace
