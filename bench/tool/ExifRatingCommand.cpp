// mervane-bench exif-rating FILE [RUNS]: writing a changed star rating into a copy of FILE, best of
// RUNS, beside exiftool writing the same tag into another copy when exiftool is installed.
#include "BenchCommand.h"

#include "core/Exif/ExifFileReader.h"
#include "core/Exif/ExifFileUpdate.h"
#include "core/Exif/ExifTags.h"
#include "core/Exif/ExifWriter.h"
#include "core/Exif/ImageDataSignature.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>

namespace {

using namespace mervane;

int runExifRating(const QStringList& args)
{
    const QString command = QStringLiteral("exif-rating");
    if (args.isEmpty())
        return bench::failWith(command, QStringLiteral("usage: exif-rating FILE [RUNS]"));
    const QFileInfo file(args.at(0));
    if (!file.isFile())
        return bench::failWith(command, QStringLiteral("no such file"));
    // toInt() gives 0 for text that is no number, so "abc", "0" and "-3" all become one run; nine
    // runs apply only when RUNS is missing.
    const int runs = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 9;
    // Removed with both copies when the function returns.
    QTemporaryDir folder;
    const QString ours = folder.filePath(QStringLiteral("ours.") + file.suffix());
    const QString theirs = folder.filePath(QStringLiteral("theirs.") + file.suffix());
    if (!QFile::copy(file.absoluteFilePath(), ours) || !QFile::copy(file.absoluteFilePath(), theirs))
        return bench::failWith(command, QStringLiteral("cannot copy the file"));
    // QFile::copy carries the permissions over, so copies of a read-only file would refuse the
    // writes without this.
    QFile::setPermissions(ours, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(theirs, QFile::ReadOwner | QFile::WriteOwner);

    // Each run writes another rating than the file holds, so that every run writes.
    double best = std::numeric_limits<double>::infinity();
    bool allWritten = true;
    for (int i = 0; i < runs; ++i) {
        // Cycles through 1 to 5, so neighbouring runs never write the same value: nine runs write
        // 1, 2, 3, 4, 5, 1, 2, 3, 4.
        const auto rating = static_cast<std::uint16_t>(1 + i % 5);
        core::ExifWriteResult result;
        // One timed pass per rating; the minimum is taken out here because a repeat inside
        // bestOfMilliseconds would write the same rating again.
        best = std::min(best, bench::bestOfMilliseconds(1, [&] {
            result = core::ExifFileUpdate::apply(ours, core::ExifWriter::ratingEdit(rating));
        }));
        allWritten = allWritten && result.wasWritten();
    }
    // The runs wrote to the copy, so the original still holds the bytes from before; a file that
    // cannot be opened gives an empty array.
    const QByteArray before = [&] {
        QFile f(file.absoluteFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QByteArray after = [&] {
        QFile f(ours);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const bool pictureKept = core::ImageDataSignature::of(core::ImageDataSignature::Kind::Jpeg, before)
        == core::ImageDataSignature::of(core::ImageDataSignature::Kind::Jpeg, after);

    QJsonObject line { { QStringLiteral("command"), command }, { QStringLiteral("file"), file.absoluteFilePath() },
        { QStringLiteral("bytes"), file.size() }, { QStringLiteral("runs"), runs }, { QStringLiteral("bestMs"), best },
        { QStringLiteral("allWritten"), allWritten }, { QStringLiteral("pictureBytesKept"), pictureKept } };

    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (!exiftool.isEmpty()) {
        double theirBest = std::numeric_limits<double>::infinity();
        for (int i = 0; i < runs; ++i) {
            // -q keeps exiftool's informational messages out of this command's output, as
            // execute() forwards them, and -overwrite_original stops it from leaving a backup
            // beside the copy.
            const QStringList arguments { QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                QStringLiteral("-EXIF:Rating=%1").arg(1 + i % 5), theirs };
            // execute() blocks until exiftool ends, so its start-up counts in every run.
            theirBest
                = std::min(theirBest, bench::bestOfMilliseconds(1, [&] { QProcess::execute(exiftool, arguments); }));
        }
        line.insert(QStringLiteral("exiftoolBestMs"), theirBest);
    }
    bench::printJsonLine(line);
    // A failed write by the program's own writer gives exit code 1; the JSON line is printed
    // either way.
    return allWritten ? 0 : 1;
}

const bench::BenchCommandRegistrar exifRatingCommandRegistrar { QStringLiteral("exif-rating"),
    QStringLiteral("FILE [RUNS]"),
    QStringLiteral("writes a changed star rating into a copy of FILE (best of RUNS, default 9), and exiftool the same"),
    &runExifRating };

} // namespace
