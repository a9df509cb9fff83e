// mervane-bench decode FILE [RUNS]: the decoder front on one file, best of several runs.
#include "BenchCommand.h"

#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/ImageAnalyzer.h"
#include "core/Imaging/JpegDecoderBuffers.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/WebpFrameCounter.h"

#include <QFileInfo>
#include <QJsonObject>

#include <algorithm>
#include <limits>

namespace {

using namespace mervane;

// Decodes FILE in three ways: once untimed, then with kept buffers, then with the buffers released
// before each run. The properties printed come from the last decode. An undecodable file still
// gets its full JSON line, but exit code 1.
int runDecode(const QStringList& args)
{
    const QString command = QStringLiteral("decode");
    if (args.isEmpty())
        return bench::failWith(command, QStringLiteral("usage: decode FILE [RUNS]"));
    const QFileInfo file(args.at(0));
    if (!file.isFile())
        return bench::failWith(command, QStringLiteral("no such file"));
    const int runs = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 7;
    core::configureImageMagickLimits();
    // One untimed run warms the file cache and the libraries' one-time set-up.
    core::ImageModelPtr model = core::GetImageModel::getImageModel(file);
    // The previous model is let go when the new one is assigned, so that is part of this time; in
    // the loop below it happens before the clock starts.
    const double best = bench::bestOfMilliseconds(runs, [&] { model = core::GetImageModel::getImageModel(file); });
    // The same with no buffer kept from an earlier picture, as for the first picture of a process.
    double fresh = std::numeric_limits<double>::infinity();
    // The model is dropped and the buffers released before every single decode, outside the timed
    // call. One call with all the runs would have only its first decode start without buffers.
    for (int i = 0; i < runs; ++i) {
        model.reset();
        core::JpegDecoderBuffers::releaseKeptBuffers();
        fresh
            = std::min(fresh, bench::bestOfMilliseconds(1, [&] { model = core::GetImageModel::getImageModel(file); }));
    }
    // A still picture counts as 1 frame and an invalid one as 0. Only the two animated types have
    // their frames counted from the file, after all timing is done.
    int frames = 1;
    if (model->Type == core::ImageType::Invalid)
        frames = 0;
    else if (model->Type == core::ImageType::AnimatedGif)
        frames = core::ImageAnalyzer::GetImageFrames(file.absoluteFilePath());
    else if (model->Type == core::ImageType::AnimatedWebp)
        frames = core::WebpFrameCounter::frameCount(file.absoluteFilePath());
    bench::printJsonLine(
        QJsonObject { { QStringLiteral("command"), command }, { QStringLiteral("file"), file.absoluteFilePath() },
            { QStringLiteral("imageType"), static_cast<int>(model->Type) },
            { QStringLiteral("format"), model->Format.value_or(QString()) },
            { QStringLiteral("width"), model->PixelWidth }, { QStringLiteral("height"), model->PixelHeight },
            { QStringLiteral("frames"), frames }, { QStringLiteral("runs"), runs }, { QStringLiteral("bestMs"), best },
            { QStringLiteral("freshBufferBestMs"), fresh } });
    return model->Type == core::ImageType::Invalid ? 1 : 0;
}

const bench::BenchCommandRegistrar decodeCommandRegistrar { QStringLiteral("decode"), QStringLiteral("FILE [RUNS]"),
    QStringLiteral("decodes FILE through the decoder front (best of RUNS, default 7)"), &runDecode };

} // namespace
