// mervane-bench batch DIR OUT [--width W] [--height H] [--percent P] [--quality Q] [--format EXT]
// [--jobs N]: the batch engine over every file of DIR into OUT, timed once.
#include "BenchCommand.h"

#include "core/Batch/BatchResizeEngine.h"
#include "core/Batch/BatchResizeRules.h"
#include "core/Imaging/MagickSafety.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QThread>

namespace {

using namespace mervane;

// Tries the target numbers 1 to 6 and returns the one whose extension matches, or 0 when none
// does. EXT is given without its dot and in either case: "PNG" is compared as ".png".
int conversionFor(const QString& extension)
{
    for (int target = 1; target <= 6; ++target) {
        if (core::BatchResizeRules::conversionExtension(target) == u'.' + extension.toLower())
            return target;
    }
    return 0;
}

// Collects the options and the file list first, then times a single call of the engine, with no
// warm-up run. The exit code is 0 when no file failed, 1 when some did and 2 when the arguments
// were refused.
int runBatch(const QStringList& args)
{
    const QString command = QStringLiteral("batch");
    if (args.size() < 2)
        return bench::failWith(command, QStringLiteral("usage: batch DIR OUT [--width W] [--quality Q] ..."));
    const QDir source(args.at(0));
    if (!source.exists())
        return bench::failWith(command, QStringLiteral("no such folder"));

    core::BatchResizeOptions options;
    options.OutputFolder = QFileInfo(args.at(1)).absoluteFilePath();
    options.SelectedCompressionMode = int(core::CompressionMode::None);
    options.MaxWorkers = QThread::idealThreadCount(); // the processors this process may run on
    // After DIR and OUT the arguments are read in pairs: args[2] is a name and args[3] its value.
    // A name given twice keeps its last value.
    for (qsizetype i = 2; i + 1 < args.size(); i += 2) {
        const QString& name = args.at(i);
        const QString& value = args.at(i + 1);
        if (name == QLatin1String("--width")) {
            // Each size has a switch beside its value, and both must be set together; --width
            // alone leaves the height switch as it was.
            options.IsWidthResizing = true;
            options.SingleWidthValue = value.toInt();
        } else if (name == QLatin1String("--height")) {
            options.IsHeightResizing = true;
            options.SingleHeightValue = value.toInt();
        } else if (name == QLatin1String("--percent")) {
            options.IsPercentageResizing = true;
            options.PercentageValue = value.toDouble();
        } else if (name == QLatin1String("--quality")) {
            options.IsQualityEnabled = true;
            options.QualityValue = value.toInt();
        } else if (name == QLatin1String("--format")) {
            options.SelectedConversionTarget = conversionFor(value);
        } else if (name == QLatin1String("--jobs")) {
            options.MaxWorkers = value.toInt();
        } else {
            return bench::failWith(command, QStringLiteral("unknown option ") + name);
        }
    }
    // Checked after the loop, so the place of --quality among the options does not matter. From
    // here on quality is enabled in every run, with 90 unless a value was given.
    if (!options.IsQualityEnabled) {
        options.IsQualityEnabled = true;
        options.QualityValue = 90;
    }
    // Takes the files of DIR itself, without its subfolders, sorted by name so that the engine is
    // handed the same order each time. No file is filtered out by type here.
    for (const QFileInfo& file : source.entryInfoList(QDir::Files, QDir::Name))
        options.Files.push_back(file.absoluteFilePath());

    // Limits and file list are ready before the timer starts, so the time covers the engine alone.
    core::configureImageMagickLimits();
    QElapsedTimer timer;
    timer.start();
    QString firstError;
    core::BatchResizeCallbacks callbacks;
    // A row whose NewSize is "--" is taken as a failure, and the first one logged gives its name
    // to the result. The callback holds firstError by reference, so that string must outlive the
    // call of run().
    callbacks.logged = [&firstError](const core::BatchLogEntry& row) {
        if (firstError.isEmpty() && row.NewSize == QStringLiteral("--"))
            firstError = row.FileName;
    };
    const core::BatchResizeResult result = core::BatchResizeEngine::run(options, {}, callbacks);
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    // The workers value is what workerCount() makes of the requested number, not the bare --jobs
    // value. msPerFile is wall time shared over the files: 100 files in 2000 ms give 20, however
    // many workers ran side by side. An empty folder gives 0, since JSON cannot hold the result of
    // a division by zero.
    bench::printJsonLine(QJsonObject { { QStringLiteral("command"), command },
        { QStringLiteral("files"), int(options.Files.size()) }, { QStringLiteral("written"), result.written },
        { QStringLiteral("failed"), result.failed }, { QStringLiteral("firstError"), firstError },
        { QStringLiteral("workers"),
            core::BatchResizeRules::workerCount(options.MaxWorkers, QThread::idealThreadCount()) },
        { QStringLiteral("quality"), options.QualityValue }, { QStringLiteral("totalMs"), milliseconds },
        { QStringLiteral("msPerFile"), options.Files.isEmpty() ? 0.0 : milliseconds / double(options.Files.size()) } });
    return result.failed == 0 ? 0 : 1;
}

const bench::BenchCommandRegistrar batchCommandRegistrar { QStringLiteral("batch"),
    QStringLiteral("DIR OUT [--width W|--height H|--percent P] [--quality Q] [--format EXT] [--jobs N]"),
    QStringLiteral("runs the batch engine over every file of DIR into OUT (JPEG quality 90 unless given; all cores)"),
    &runBatch };

} // namespace
