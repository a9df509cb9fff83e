#include "core/ImageEditing/ImageStitchService.h"

#include "core/ImageEditing/ImageStitchColor.h"
#include "core/ImageEditing/ImageStitchGeometry.h"
#include "core/Imaging/JpegDecoderBuffers.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace mervane::core {

namespace {

[[noreturn]] void failWith(const QString& message)
{
    throw ImageStitchError(message.toStdString());
}

// Runs work(i) for every i below count on up to `threads` threads; the first failure stops the
// rest from starting and is thrown again here.
void runInParallel(int count, int threads, std::stop_token stop, const std::function<void(int)>& work)
{
    std::atomic<int> next { 0 };
    std::atomic<bool> failed { false };
    std::mutex errorMutex;
    std::optional<QString> firstError;
    const auto worker = [&] {
        for (;;) {
            const int index = next.fetch_add(1);
            if (index >= count || failed.load())
                return;
            try {
                if (stop.stop_requested())
                    failWith(ImageStitchService::CancelledMessage);
                work(index);
            } catch (const std::exception& error) {
                const std::lock_guard lock(errorMutex);
                if (!firstError)
                    firstError = QString::fromUtf8(error.what());
                failed.store(true);
                return;
            } catch (...) {
                const std::lock_guard lock(errorMutex);
                if (!firstError)
                    firstError = QStringLiteral("The stitch failed.");
                failed.store(true);
                return;
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (int i = 1; i < std::min(threads, count); ++i)
            helpers.emplace_back(worker);
        worker();
    }
    if (firstError)
        failWith(*firstError);
}

// Copies (or, for pictures with transparency, draws over) a picture into its place in the canvas.
void compose(uchar* canvasBits, qsizetype bytesPerLine, QImage::Format canvasFormat, const QImage& picture, QPoint at)
{
    uchar* origin = canvasBits + qsizetype(at.y()) * bytesPerLine + qsizetype(at.x()) * 4;
    if (picture.format() == QImage::Format_RGB32) {
        const auto rowBytes = std::size_t(picture.width()) * 4;
        for (int y = 0; y < picture.height(); ++y)
            std::memcpy(origin + qsizetype(y) * bytesPerLine, picture.constScanLine(y), rowBytes);
        return;
    }
    // Painted through an image that shares the canvas's memory for this picture's rectangle, so
    // that every worker has a paint device of its own.
    QImage region(origin, picture.width(), picture.height(), bytesPerLine, canvasFormat);
    QPainter painter(&region);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, picture);
}

} // namespace

QString ImageStitchService::colorMessage(const QString& text)
{
    return QStringLiteral("The background color \"%1\" is not a color.").arg(text);
}

QImage ImageStitchService::create(
    const QStringList& sourcePaths, const ImageStitchOptions& options, std::stop_token stop)
{
    if (sourcePaths.size() < 2)
        failWith(TooFewImagesMessage);
    QStringList paths;
    paths.reserve(sourcePaths.size());
    for (const QString& path : sourcePaths) {
        const QFileInfo file(QDir::current(), path);
        if (path.isEmpty() || !file.isFile())
            failWith(MissingImageMessage);
        paths.append(file.absoluteFilePath());
    }
    const std::optional<QColor> background = ImageStitchColor::parse(options.BackgroundColor);
    if (!background)
        failWith(colorMessage(options.BackgroundColor));

    // Headers first: a result over the limits is refused before anything is decoded.
    std::vector<StitchSource> sources;
    sources.reserve(std::size_t(paths.size()));
    std::vector<QSize> sizes;
    for (const QString& path : std::as_const(paths)) {
        if (stop.stop_requested())
            failWith(CancelledMessage);
        sources.push_back(StitchSource::probe(path));
        sizes.push_back(sources.back().uprightSize());
    }
    const StitchSize predicted = ImageStitchGeometry::outputSize(sizes, options.Direction, options.Spacing);
    if (!ImageStitchGeometry::fitsOutputLimits(predicted.Width, predicted.Height))
        failWith(TooLargeMessage);

    const int count = int(sources.size());
    const int threads = std::max(1, QThread::idealThreadCount());
    std::vector<QImage> pictures(sources.size());
    runInParallel(
        count, threads, stop, [&](int i) { pictures[std::size_t(i)] = sources[std::size_t(i)].decodeUpright(); });

    // A file may have changed since its header was read: the decoded sizes decide.
    for (int i = 0; i < count; ++i)
        sizes[std::size_t(i)] = pictures[std::size_t(i)].size();
    const StitchSize total = ImageStitchGeometry::outputSize(sizes, options.Direction, options.Spacing);
    if (!ImageStitchGeometry::fitsOutputLimits(total.Width, total.Height))
        failWith(TooLargeMessage);
    const std::vector<QPoint> places = ImageStitchGeometry::placements(sizes, options.Direction, options.Spacing);

    const QImage::Format format
        = background->alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    // An opaque canvas lives in a decoder buffer: aligned and backed by huge pages where the system
    // has them, so that filling it does not fault on every 4 KiB page.
    QImage canvas = format == QImage::Format_RGB32
        ? JpegDecoderBuffers::allocate(int(total.Width), int(total.Height), format)
        : QImage(int(total.Width), int(total.Height), format);
    if (canvas.isNull())
        failWith(QStringLiteral("There is not enough memory for the stitched image."));
    canvas.fill(*background);
    uchar* bits = canvas.bits();
    const qsizetype bytesPerLine = canvas.bytesPerLine();
    runInParallel(count, threads, stop, [&](int i) {
        compose(bits, bytesPerLine, format, pictures[std::size_t(i)], places[std::size_t(i)]);
        pictures[std::size_t(i)] = QImage();
    });
    return canvas;
}

} // namespace mervane::core
