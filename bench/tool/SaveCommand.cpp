// mervane-bench save SOURCE DESTINATION [--crop X,Y,W,H] [--quality Q]: one save of SOURCE into
// DESTINATION (its extension names the format) by the program's safe writer, as Save as or the crop's
// save makes it. Reports the time, the peak resident memory above the process before the save, and
// the most the temporary folder (and the imaging library's, MAGICK_TEMPORARY_PATH) held meanwhile.
#include "BenchCommand.h"
#include "ProcessMemory.h"

#include "core/Imaging/MagickSafety.h"
#include "core/Saving/CroppedImageWriter.h"
#include "core/Saving/LargePictureSave.h"
#include "core/Saving/SaveImageFileHelper.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRect>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

using namespace mervane;

// Adds up the file sizes in the folder and its subfolders. An empty name counts as 0, which covers
// an environment variable that is not set.
qint64 saveFolderBytes(const QString& folder)
{
    if (folder.isEmpty())
        return 0;
    qint64 bytes = 0;
    // Hidden files are included because temporary files may have names that begin with a dot.
    // Symbolic links are left out, so a link's target is not counted through it.
    QDirIterator files(
        folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        bytes += files.fileInfo().size();
    }
    return bytes;
}

// "10,20,300,200" gives a rectangle at x 10, y 20, 300 wide and 200 high. Another number of parts,
// or a part that is no whole number, gives no value. Whether the rectangle fits the picture is not
// checked here.
std::optional<QRect> saveParseCrop(const QString& text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    int values[4] {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

int runSave(const QStringList& args)
{
    const QString command = QStringLiteral("save");
    if (args.size() < 2)
        return bench::failWith(
            command, QStringLiteral("usage: save SOURCE DESTINATION [--crop X,Y,W,H] [--quality Q]"));
    const QString source = QFileInfo(args.at(0)).absoluteFilePath();
    const QString destination = QFileInfo(args.at(1)).absoluteFilePath();
    if (!QFileInfo(source).isFile())
        return bench::failWith(command, QStringLiteral("no such file"));
    std::optional<QRect> crop;
    std::optional<std::uint32_t> quality;
    // Options are read as pairs of name and value from the third argument on. The bound i + 1
    // keeps the value's index inside the list.
    for (qsizetype i = 2; i + 1 < args.size(); i += 2) {
        if (args.at(i) == u"--crop")
            crop = saveParseCrop(args.at(i + 1));
        else if (args.at(i) == u"--quality")
            quality = args.at(i + 1).toUInt();
    }
    core::configureImageMagickLimits();
    // Asked before the memory baseline and the folder count are taken, so what it needs is not put
    // down to the save. With no size, width and height are reported as 0.
    const std::optional<QSize> size = core::LargePictureSave::sizeOf(source);

    // The temporary folders as they were, watched while the save runs.
    const QStringList watched { QDir::tempPath(), qEnvironmentVariable("MAGICK_TEMPORARY_PATH") };
    const auto temporaryBytes = [&watched] {
        qint64 bytes = 0;
        for (const QString& folder : watched)
            bytes += saveFolderBytes(folder);
        return bytes;
    };
    // What the folders already hold is subtracted from each later count: with 40 MB before and 100
    // MB during the save, 60 MB is reported.
    const qint64 temporaryBefore = temporaryBytes();
    // Both values are shared between the two threads, hence atomic: this thread clears saving, and
    // the watcher alone writes the peak.
    std::atomic<bool> saving { true };
    std::atomic<qint64> temporaryPeak { 0 };
    std::thread watcher([&] {
        while (saving) {
            // The type is spelled out because one argument is an atomic and the other a plain
            // number, from which std::max could not deduce a common type. Starting from 0, the
            // peak stays at 0 if the folders shrink.
            temporaryPeak = std::max<qint64>(temporaryPeak, temporaryBytes() - temporaryBefore);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    bench::resetPeakMemory();
    const qint64 baseline = bench::statusKilobytes("VmRSS");
    core::SaveImageResult result;
    const auto start = std::chrono::steady_clock::now();
    // The crop's writer answers only whether it saved, so Refusal keeps its initial value on this
    // route. The other route fills the whole result.
    if (crop) {
        result.Saved = core::CroppedImageWriter::write(destination, source, std::nullopt, *crop);
    } else {
        core::SaveImageRequest request;
        request.SourcePath = source;
        request.DestinationPath = destination;
        // suffix() is the part after the last dot, without the dot, so "a.b.webp" gives ".webp".
        request.Extension = u'.' + QFileInfo(destination).suffix();
        request.Quality = quality;
        result = core::SaveImageFileHelper::SaveImageChecked(request);
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    // Time and peak are taken before the watcher is joined, so waiting for its last scan and pause
    // adds nothing to them.
    const qint64 peak = bench::statusKilobytes("VmHWM");
    saving = false;
    // The join has to come before the report and before the function ends: the watcher uses local
    // variables by reference, and destroying a thread that is still joinable ends the program.
    watcher.join();

    bench::printJsonLine(QJsonObject { { QStringLiteral("command"), command }, { QStringLiteral("source"), source },
        { QStringLiteral("destination"), destination }, { QStringLiteral("width"), size ? size->width() : 0 },
        { QStringLiteral("height"), size ? size->height() : 0 }, { QStringLiteral("crop"), crop.has_value() },
        { QStringLiteral("saved"), result.Saved }, { QStringLiteral("refusal"), result.Refusal },
        { QStringLiteral("ms"), elapsed.count() }, { QStringLiteral("baselineRssMB"), double(baseline) / 1024 },
        { QStringLiteral("peakRssMB"), double(peak) / 1024 },
        { QStringLiteral("addedMB"), double(peak - baseline) / 1024 },
        { QStringLiteral("temporaryPeakMB"), double(temporaryPeak) / (1024 * 1024) },
        { QStringLiteral("outputBytes"), QFileInfo(destination).size() } });
    // A refusal with a reason counts as an answer and gives 0, like a save that worked. Only a
    // save that failed without a reason gives 1.
    return result.Saved || !result.Refusal.isEmpty() ? 0 : 1;
}

const bench::BenchCommandRegistrar saveCommandRegistrar { QStringLiteral("save"),
    QStringLiteral("SOURCE DESTINATION [--crop X,Y,W,H] [--quality Q]"),
    QStringLiteral("saves SOURCE as DESTINATION by the safe writer; peak memory and temporary-folder use"), &runSave };

} // namespace
