// mervane-bench gif FILE: parses FILE with the program's GIF decoder and composes every frame in
// order, as playback does; reports the frame count, the screen size and the time taken.
#include "BenchCommand.h"

#include "core/Animation/GifDecoder.h"

#include <QFile>

#include <chrono>
#include <exception>

using namespace mervane::bench;

namespace {

int runGif(const QStringList& args)
{
    const QString command = QStringLiteral("gif");
    if (args.size() != 1)
        return failWith(command, QStringLiteral("usage: gif FILE"));
    QFile file(args.first());
    if (!file.open(QIODevice::ReadOnly))
        return failWith(command, QStringLiteral("cannot open %1").arg(args.first()));

    // A std::exception thrown while parsing or rendering ends in failWith with its text, and the
    // timings are not reported then.
    try {
        const auto start = std::chrono::steady_clock::now();
        // Works on the pointer, so file is declared before it and outlives it; the clock already
        // runs, so this step counts in the total while opening the file does not.
        mervane::core::GifDecoder decoder(&file);
        const int frames = static_cast<int>(decoder.Frames().size());
        // One image serves all frames: a GIF frame may cover just part of the screen and leave the
        // rest from the frame before, so the order matters too.
        QImage target;
        for (int i = 0; i < frames; ++i)
            decoder.RenderFrame(i, target);
        const std::chrono::duration<double, std::milli> total = std::chrono::steady_clock::now() - start;
        // Without frames per_frame_ms is 0 instead of a division by zero; 120 ms over 48 frames
        // gives 2.5.
        printJsonLine(QJsonObject {
            { QStringLiteral("command"), command },
            { QStringLiteral("frames"), frames },
            { QStringLiteral("width"), decoder.Header().Dimensions.width() },
            { QStringLiteral("height"), decoder.Header().Dimensions.height() },
            { QStringLiteral("total_ms"), total.count() },
            { QStringLiteral("per_frame_ms"), frames > 0 ? total.count() / frames : 0.0 },
        });
        return 0;
    } catch (const std::exception& error) {
        return failWith(command, QString::fromUtf8(error.what()));
    }
}

const BenchCommandRegistrar gifCommandRegistrar { QStringLiteral("gif"), QStringLiteral("FILE"),
    QStringLiteral("decodes and composes every frame of a GIF"), &runGif };

} // namespace
