// mervane-bench optimize FILE [--stop-after MS]: Optimize image on a copy of FILE in a temporary
// folder, as the command does on the shown file. Reports the time, the peak resident memory above
// the process before the optimisation, the sizes before and after and the outcome; with
// --stop-after, the optimisation is stopped (as closing the program stops it) after MS milliseconds,
// and the time is how long it took to end, counted from the stop.
#include "BenchCommand.h"
#include "ProcessMemory.h"

#include "core/Imaging/MagickSafety.h"
#include "core/Saving/Optimizers/FileOptimizer.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <optional>
#include <stop_token>

namespace {

using namespace mervane;

// Failed leaves the switch and shares the last return, so a value that matches no case reads as
// "failed" too. With no default label, a compiler that checks enum switches can point out an
// enumerator added later.
QString outcomeName(core::FileOptimizeOutcome outcome)
{
    switch (outcome) {
    case core::FileOptimizeOutcome::Optimised:
        return QStringLiteral("optimised");
    case core::FileOptimizeOutcome::NotSmaller:
        return QStringLiteral("not smaller");
    case core::FileOptimizeOutcome::NotSupported:
        return QStringLiteral("not supported");
    case core::FileOptimizeOutcome::LeftAlone:
        return QStringLiteral("left alone");
    case core::FileOptimizeOutcome::Damaged:
        return QStringLiteral("damaged");
    case core::FileOptimizeOutcome::TooLarge:
        return QStringLiteral("too large");
    case core::FileOptimizeOutcome::Stopped:
        return QStringLiteral("stopped");
    case core::FileOptimizeOutcome::Failed:
        break;
    }
    return QStringLiteral("failed");
}

int runOptimize(const QStringList& args)
{
    const QString command = QStringLiteral("optimize");
    if (args.isEmpty() || !QFileInfo(args.at(0)).isFile())
        return bench::failWith(command, QStringLiteral("usage: optimize FILE [--stop-after MS]"));
    std::optional<int> stopAfter;
    if (args.size() >= 3 && args.at(1) == u"--stop-after")
        stopAfter = args.at(2).toInt();
    // The folder and the copy in it are removed when this object goes out of scope. The copy keeps
    // the file's name, and so its extension.
    QTemporaryDir folder;
    const QString copy = folder.filePath(QFileInfo(args.at(0)).fileName());
    if (!folder.isValid() || !QFile::copy(args.at(0), copy))
        return bench::failWith(command, QStringLiteral("the file could not be copied"));
    core::configureImageMagickLimits();

    // The order matters: the peak is reset first, then the baseline is read, and only then does
    // the work start. Without the reset, VmHWM could still hold a higher peak from before the run.
    bench::resetPeakMemory();
    const qint64 baseline = bench::statusKilobytes("VmRSS");
    std::stop_source stop;
    const auto start = std::chrono::steady_clock::now();
    // The async policy forces a separate thread. A deferred task would make wait_for answer
    // "deferred" instead of "timeout", and the stop would not be requested. The lambda refers to
    // copy, which outlives the task because get() waits for it below.
    std::future<core::FileOptimizeResult> running = std::async(
        std::launch::async, [&copy, token = stop.get_token()] { return core::FileOptimizer::optimize(copy, token); });
    // This is both the start of the reported time and the mark of a stop: it differs from start
    // only once a stop was requested.
    auto counted = start;
    // With --stop-after 200, a run of 150 ms is ready in time and reports 150 ms, not stopped. A
    // run that ends at 230 ms is stopped at 200 and reports about 30 ms.
    if (stopAfter && running.wait_for(std::chrono::milliseconds(*stopAfter)) == std::future_status::timeout) {
        stop.request_stop();
        counted = std::chrono::steady_clock::now();
    }
    const core::FileOptimizeResult result = running.get();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - counted;
    // Read before the two files are loaded for the comparison below, since holding them in memory
    // could raise the peak.
    const qint64 peak = bench::statusKilobytes("VmHWM");
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const bool unchanged = bytesOf(args.at(0)) == bytesOf(copy);

    bench::printJsonLine(QJsonObject { { QStringLiteral("command"), command }, { QStringLiteral("file"), args.at(0) },
        { QStringLiteral("outcome"), outcomeName(result.Outcome) }, { QStringLiteral("message"), result.message() },
        { QStringLiteral("stopped"), counted != start }, { QStringLiteral("ms"), elapsed.count() },
        { QStringLiteral("baselineRssMB"), double(baseline) / 1024 },
        { QStringLiteral("peakRssMB"), double(peak) / 1024 },
        { QStringLiteral("addedMB"), double(peak - baseline) / 1024 },
        { QStringLiteral("bytesBefore"), double(result.SizeBefore) },
        { QStringLiteral("bytesAfter"), double(QFileInfo(copy).size()) }, { QStringLiteral("unchanged"), unchanged } });
    // Only Failed gives exit status 1. Outcomes such as "stopped" or "not smaller" are results to
    // report and give 0.
    return result.Outcome == core::FileOptimizeOutcome::Failed ? 1 : 0;
}

const bench::BenchCommandRegistrar optimizeCommandRegistrar { QStringLiteral("optimize"),
    QStringLiteral("FILE [--stop-after MS]"),
    QStringLiteral("optimizes a copy of FILE as Optimize image does; time, peak memory, sizes and outcome"),
    &runOptimize };

} // namespace
