// mervane-bench thumb FILE HEIGHT [RUNS]: one thumbnail of a file, best of several runs.
#include "BenchCommand.h"

#include "core/Imaging/GetThumbnails.h"
#include "core/Imaging/ImageType.h"
#include "core/Imaging/MagickSafety.h"

#include <QFileInfo>
#include <QJsonObject>

namespace {

using namespace mervane;

int runThumb(const QStringList& args)
{
    const QString command = QStringLiteral("thumb");
    if (args.size() < 2)
        return bench::failWith(command, QStringLiteral("usage: thumb FILE HEIGHT [RUNS]"));
    // isFile is false for a folder as well as for a missing path.
    const QFileInfo file(args.at(0));
    if (!file.isFile())
        return bench::failWith(command, QStringLiteral("no such file"));
    // Text such as "abc" or "-5" fails the conversion and leaves ok false; "0" converts, so it is
    // refused separately.
    bool ok = false;
    const uint height = args.at(1).toUInt(&ok);
    if (!ok || height == 0)
        return bench::failWith(command, QStringLiteral("HEIGHT must be a positive number"));
    // RUNS is raised to at least 1: "abc" converts to 0 and so gives one run.
    const int runs = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 7;
    core::configureImageMagickLimits();
    // This call is not timed, so first-use costs, such as bringing the file into the system's
    // cache, stay out of the runs below.
    QImage thumb = core::GetThumbnails::getThumb(file, height);
    // Each run replaces thumb, so the size reported below is that of the last run.
    const double best = bench::bestOfMilliseconds(runs, [&] { thumb = core::GetThumbnails::getThumb(file, height); });
    // A thumbnail is a still bitmap; none is Invalid.
    const auto type = thumb.isNull() ? core::ImageType::Invalid : core::ImageType::Bitmap;
    bench::printJsonLine(
        QJsonObject { { QStringLiteral("command"), command }, { QStringLiteral("file"), file.absoluteFilePath() },
            { QStringLiteral("imageType"), static_cast<int>(type) }, { QStringLiteral("width"), thumb.width() },
            { QStringLiteral("height"), thumb.height() }, { QStringLiteral("frames"), thumb.isNull() ? 0 : 1 },
            { QStringLiteral("runs"), runs }, { QStringLiteral("bestMs"), best } });
    // A null thumbnail still prints its line, with type Invalid and 0 frames, before the exit code
    // tells of the failure.
    return thumb.isNull() ? 1 : 0;
}

const bench::BenchCommandRegistrar thumbCommandRegistrar { QStringLiteral("thumb"),
    QStringLiteral("FILE HEIGHT [RUNS]"),
    QStringLiteral("makes a thumbnail of FILE, HEIGHT pixels high (best of RUNS, default 7)"), &runThumb };

} // namespace
