// mervane-bench stitch OUT A B [MORE...] [--vertical] [--spacing N] [--background COLOUR]: the
// image stitcher's save, timed once: the pictures joined (headers read, decoded in parallel, copied
// into one buffer) and written to OUT by the safe writer in the format OUT's extension names.
#include "BenchCommand.h"

#include "core/ImageEditing/ImageStitchService.h"
#include "core/ImageEditing/StitchedImageWriter.h"
#include "core/Imaging/MagickSafety.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>

namespace {

using namespace mervane;

// Options may stand anywhere among the paths. The other arguments keep their order, so the first
// is OUT and the rest are joined as given.
int runStitch(const QStringList& args)
{
    const QString command = QStringLiteral("stitch");
    core::ImageStitchOptions options;
    QStringList paths;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--vertical")) {
            options.Direction = core::ImageStitchDirection::Vertical;
        } else if (arg == QLatin1String("--spacing") && i + 1 < args.size()) {
            // The increment consumes the value, so the loop does not take it for a path.
            options.Spacing = args.at(++i).toUInt();
        } else if (arg == QLatin1String("--background") && i + 1 < args.size()) {
            options.BackgroundColor = args.at(++i);
        } else if (arg.startsWith(QLatin1String("--"))) {
            // A --spacing or --background in last place also ends here, since their branches ask
            // for a value after them.
            return bench::failWith(command, QStringLiteral("unknown option ") + arg);
        } else {
            paths.append(arg);
        }
    }
    // Three paths are OUT and two pictures, the fewest that can be joined.
    if (paths.size() < 3)
        return bench::failWith(command, QStringLiteral("usage: stitch OUT A B [MORE...] [--vertical] [--spacing N]"));
    // Taking OUT off the list leaves only the source pictures in paths for the join and the
    // "sources" count.
    const QString out = QFileInfo(paths.takeFirst()).absoluteFilePath();
    // The limits must be set before the join below starts reading pictures.
    core::configureImageMagickLimits();

    QElapsedTimer timer;
    timer.start();
    QImage joined;
    try {
        joined = core::ImageStitchService::create(paths, options);
    } catch (const std::exception& error) {
        return bench::failWith(command, QString::fromUtf8(error.what()));
    }
    // The timer runs on through the write, so writeMs is a difference: 120 ms here and 200 ms in
    // total give 80 ms for the write.
    const double stitchMs = double(timer.nsecsElapsed()) / 1e6;
    const bool written = core::StitchedImageWriter::write(joined, out);
    const double totalMs = double(timer.nsecsElapsed()) / 1e6;
    bench::printJsonLine(QJsonObject { { QStringLiteral("command"), command }, { QStringLiteral("out"), out },
        { QStringLiteral("sources"), int(paths.size()) }, { QStringLiteral("width"), joined.width() },
        { QStringLiteral("height"), joined.height() }, { QStringLiteral("written"), written },
        { QStringLiteral("bytes"), double(QFileInfo(out).size()) }, { QStringLiteral("stitchMs"), stitchMs },
        { QStringLiteral("writeMs"), totalMs - stitchMs }, { QStringLiteral("totalMs"), totalMs } });
    // A failed write still prints its line, with "written" false, and shows in the exit code.
    return written ? 0 : 1;
}

const bench::BenchCommandRegistrar stitchCommandRegistrar { QStringLiteral("stitch"),
    QStringLiteral("OUT A B [MORE...] [--vertical] [--spacing N] [--background COLOUR]"),
    QStringLiteral("joins the pictures side by side (or top to bottom) and writes OUT through the safe writer"),
    &runStitch };

} // namespace
