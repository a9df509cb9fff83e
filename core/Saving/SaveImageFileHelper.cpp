#include "core/Saving/SaveImageFileHelper.h"

#include "core/Exif/ExifOrientationHelper.h"
#include "core/FileHandling/RegularFile.h"
#include "core/FileHandling/TiffManager.h"
#include "core/Imaging/JxlImageDecoder.h"
#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/MagickOrientation.h"
#include "core/Imaging/MagickPerformanceReader.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Imaging/MagickTemporaryFolder.h"
#include "core/Infrastructure/InputLimits.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/LargePictureSave.h"
#include "core/Saving/MagickBlobReader.h"
#include "core/Saving/MagickImageConversion.h"
#include "core/Saving/Optimizers/LosslessOptimizer.h"
#include "core/Saving/PictureMetadata.h"
#include "core/Saving/Png/PngMetadata.h"
#include "core/Saving/SafeOverwrite.h"
#include "core/Saving/SaveLogging.h"
#include "core/Saving/SaveTargetDecision.h"
#include "core/Saving/SourceFrames.h"
#include "core/Saving/Tiff/TiffPictureWriter.h"
#include "core/Saving/TruncatedSource.h"
#include "core/Saving/Webp/WebpMetadata.h"

#include <Magick++.h>

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace mervane::core {

// The decoders' area limit and the image limits are one value until the decoders refer to it.
static_assert(MagickSafety::MaxAreaPixels == std::uint64_t(InputLimits::ImageMaxAreaPixels));

namespace {

bool readSourceBytes(const QString& path, QByteArray& data)
{
    // Only a regular file of at most the largest image size: a FIFO would block the save and an
    // endless device would fill memory.
    QString error;
    std::optional<QByteArray> bytes = RegularFile::readAll(path, InputLimits::ImageFileMaxBytes, &error);
    if (!bytes) {
        qCDebug(lcSave) << "not saving from" << path << ":" << error;
        return false;
    }
    data = std::move(*bytes);
    return true;
}

bool readSource(const QString& path, Magick::Image& image, const QByteArray& data)
{
    const QString extension = u'.' + QFileInfo(path).suffix();
    // The imaging library has no JPEG XL reader here.
    if (MagickFormats::isJxlSignature(data) || ImageFileEncoder::isJpegXlExtension(extension)) {
        QImage decoded;
        try {
            decoded = JxlImageDecoder::decode(data);
        } catch (const std::exception& error) {
            // A misnamed file of another format is still read below.
            qCDebug(lcSave) << "JPEG XL decoding of" << path << "failed:" << error.what();
        }
        if (!decoded.isNull()) {
            image = MagickImageConversion::toMagick(decoded);
            return true;
        }
    }
    return MagickBlobReader::read(image, data, extension);
}

// The output format that a requested extension names; none keeps the source's format.
std::optional<std::string> outputFormat(const QString& extension)
{
    const QString lower = extension.toLower();
    if (lower == u".png")
        return "PNG";
    if (lower == u".jpg" || lower == u".jpeg")
        return "JPEG";
    if (lower == u".webp")
        return "WEBP";
    if (lower == u".avif")
        return "AVIF";
    if (lower == u".heic" || lower == u".heif")
        return "HEIC"; // one coder writes both
    return std::nullopt; // ".jxl" is encoded by its extension; anything else keeps the source format
}

// What the imaging library holds at each step of a save of a picture stored at `stored` and written at
// `written`: the decoded picture, its upright copy, the resize's intermediate and result, and the
// copy a palette format's writer makes of what it writes.
MagickTemporaryFolder::Steps saveSteps(QSize stored, QSize written, bool turned, const QString& extension)
{
    constexpr std::uint64_t bytesPerPixel = MagickTemporaryFolder::PixelBytes;
    const auto area = [](QSize size) { return std::uint64_t(size.width()) * std::uint64_t(size.height()); };
    const std::uint64_t source = area(stored) * bytesPerPixel;
    const std::uint64_t result = area(written) * bytesPerPixel;
    const bool palette = ImageFileEncoder::magickFormatForExtension(extension) == std::optional<std::string>("GIF");
    MagickTemporaryFolder::Steps steps { { source }, { source, turned ? source : 0 } };
    if (written != stored)
        steps.push_back(
            { source, std::uint64_t(written.width()) * std::uint64_t(stored.height()) * bytesPerPixel, result });
    steps.push_back({ result, palette ? area(written) * MagickTemporaryFolder::PalettePixelBytes : 0 });
    return steps;
}

double roundHalfUp(double value)
{
    return std::floor(value + 0.5);
}

} // namespace

QString SaveImageFileHelper::destinationFor(const SaveImageRequest& request)
{
    QString destination = request.DestinationPath.value_or(request.SourcePath);
    if (request.Extension && !request.Extension->isEmpty())
        destination = replaceExtension(destination, *request.Extension);
    return destination;
}

QString SaveImageFileHelper::refusalFor(const SaveImageRequest& request)
{
    if (!request.SourcePicture) {
        if (QString cut = TruncatedSource::refusalFor(request.SourcePath); !cut.isEmpty())
            return cut;
    }
    const std::optional<QSize> stored = request.SourcePicture ? std::optional<QSize>(request.SourcePicture->size())
                                                              : LargePictureSave::sizeOf(request.SourcePath);
    if (!stored)
        return {};
    // The size written: resized, and turned by a quarter (larger canvases are not foreseen).
    QSize written = targetSize(*stored, request.Width, request.Height);
    if (request.RotationAngle && std::fmod(*request.RotationAngle, 180.0) != 0)
        written.transpose();
    const QString destination = destinationFor(request);
    const qsizetype dot = destination.lastIndexOf(u'.');
    const QString extension = dot > destination.lastIndexOf(u'/') ? destination.mid(dot) : QString();
    return LargePictureSave::refusal(*stored, written, extension);
}

std::uint32_t SaveImageFileHelper::limitQuality(std::uint32_t quality)
{
    return std::clamp<std::uint32_t>(quality, 1, 100);
}

QSize SaveImageFileHelper::targetSize(
    QSize source, std::optional<std::uint32_t> width, std::optional<std::uint32_t> height)
{
    const double w = width.value_or(0);
    const double h = height.value_or(0);
    if (source.isEmpty() || (w == 0 && h == 0))
        return source;
    double newWidth;
    double newHeight;
    if (w != 0 && h != 0) {
        const double scale = std::min(w / source.width(), h / source.height());
        newWidth = roundHalfUp(source.width() * scale);
        newHeight = roundHalfUp(source.height() * scale);
    } else if (w != 0) {
        newWidth = w;
        newHeight = roundHalfUp(source.height() * w / source.width());
    } else {
        newHeight = h;
        newWidth = roundHalfUp(source.width() * h / source.height());
    }
    // The imaging library's own limit on a side; nothing real comes near it.
    constexpr double limit = 1 << 30;
    return QSize(
        static_cast<int>(std::clamp(newWidth, 1.0, limit)), static_cast<int>(std::clamp(newHeight, 1.0, limit)));
}

QString SaveImageFileHelper::replaceExtension(const QString& path, const QString& extension)
{
    QString suffix = extension;
    if (!suffix.isEmpty() && !suffix.startsWith(u'.'))
        suffix.prepend(u'.');
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    const bool hasExtension = dot > slash;
    // A name that already has this extension, in any letter case, is written as it stands: "x.JPG"
    // is another file than "x.jpg" here, and the one the user chose and was asked about.
    if (hasExtension && QStringView(path).sliced(dot).compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    return (hasExtension ? path.left(dot) : path) + suffix.toLower();
}

namespace {

// The request's quality, mirroring, size and rotation applied to one picture (or frame). A frame
// drawn over others keeps its page (mirroring and quarter turns move its offsets with it).
void transform(Magick::Image& image, const SaveImageRequest& request, bool ownCanvas = true)
{
    if (request.Quality)
        image.quality(SaveImageFileHelper::limitQuality(*request.Quality));
    if (request.Mirror)
        image.flop();
    const QSize current(static_cast<int>(image.columns()), static_cast<int>(image.rows()));
    const QSize target = SaveImageFileHelper::targetSize(current, request.Width, request.Height);
    if (target != current) {
        Magick::Geometry geometry(static_cast<std::size_t>(target.width()), static_cast<std::size_t>(target.height()));
        geometry.aspect(true); // the size is already computed with the aspect ratio kept
        image.resize(geometry);
    }
    if (request.RotationAngle) {
        image.rotate(*request.RotationAngle);
        // The turned picture is its own canvas: no page offsets of the unturned one stay in the file.
        if (ownCanvas)
            image.repage();
    }
}

// Every frame of an animation or every page of a TIFF file; empty for a single picture. With
// `whole`, each frame of an animation is drawn whole on a clear canvas, so that a new size or a
// turn by another angle than quarter turns applies to the picture the viewer sees (mirroring and
// quarter turns move the frames' offsets exactly, and frames kept as they are need no new palette).
std::vector<Magick::Image> readAllFrames(const QString& path, const QByteArray& bytes, bool whole)
{
    const SourceFrames::Kind kind = SourceFrames::kindOf(bytes.left(16));
    if (kind == SourceFrames::Kind::Still || SourceFrames::count(path) < 2)
        return {};
    // The pages within the limits of the TIFF reader (too many, or too large together, fail the save:
    // nothing is dropped without a word), each turned upright by its own orientation, as the first is
    // and as the viewer shows them.
    if (kind == SourceFrames::Kind::Pages) {
        std::vector<Magick::Image> pages = TiffManager::LoadTiffPages(path);
        for (Magick::Image& page : pages)
            MagickOrientation::autoOrient(page);
        return pages;
    }
    const QString format = bytes.startsWith("GIF") ? QStringLiteral("GIF") : QStringLiteral("WEBP");
    std::vector<Magick::Image> frames
        = MagickPerformanceReader::readFrames(QFileInfo(path), format, ImageTrust::Trusted, false);
    if (frames.size() < 2)
        throw std::runtime_error("the frames of the file could not be read");
    if (!whole)
        return frames;
    // Every frame is drawn whole: bounded as the animation's decoded frames are.
    const Magick::Geometry canvas = frames.front().page();
    const qint64 area = std::max<qint64>(qint64(canvas.width()) * qint64(canvas.height()),
        qint64(frames.front().columns()) * qint64(frames.front().rows()));
    if (qint64(frames.size()) * area * 4 > InputLimits::AnimationMaxBytes)
        throw std::runtime_error("the animation is too large to keep its frames");
    std::vector<Magick::Image> drawn;
    Magick::coalesceImages(&drawn, frames.begin(), frames.end());
    for (Magick::Image& frame : drawn)
        frame.gifDisposeMethod(MagickCore::BackgroundDispose);
    return drawn;
}

} // namespace

namespace {

// A picture in memory: the request's quality, mirroring, size, rotation and format, without the
// source file's frames or metadata.
bool savePicture(const SaveImageRequest& request)
{
    const QImage& picture = *request.SourcePicture;
    const QString destination = SaveImageFileHelper::destinationFor(request);
    if (picture.isNull() || !request.DestinationPath || destination.trimmed().isEmpty())
        return false;
    if (LargePictureSave::needed(picture.size()))
        return LargePictureSave::savePixels(request, picture, {}, {}, destination);
    MagickTemporaryFolder::requireRoom(
        saveSteps(picture.size(), SaveImageFileHelper::targetSize(picture.size(), request.Width, request.Height), false,
            u'.' + QFileInfo(destination).suffix()));
    Magick::Image image = MagickImageConversion::toMagick(picture);
    transform(image, request);
    if (request.Extension && !request.Extension->isEmpty()) {
        if (const std::optional<std::string> format = outputFormat(*request.Extension))
            image.magick(*format);
    }
    return SafeOverwrite::write(destination, [&](const QString& extension) -> std::optional<QByteArray> {
        ImageEncodeSettings settings;
        settings.optimise = request.Optimize;
        std::optional<QByteArray> bytes = ImageFileEncoder::encode(image, extension, settings);
        if (bytes && request.Optimize && !ImageFileEncoder::optimisesItself(extension))
            LosslessOptimizer::optimize(*bytes, extension);
        return bytes;
    });
}

} // namespace

bool SaveImageFileHelper::SaveImage(const SaveImageRequest& request)
{
    if (request.SourcePicture) {
        ensureMagickInitialized();
        try {
            return savePicture(request);
        } catch (const std::exception& error) {
            qCDebug(lcSave) << "saving a picture to" << destinationFor(request) << "failed:" << error.what();
            MagickTemporaryFolder::note(error);
            return false;
        }
    }
    if (request.SourcePath.trimmed().isEmpty())
        return false;
    ensureMagickInitialized();
    try {
        QByteArray sourceBytes;
        if (!readSourceBytes(request.SourcePath, sourceBytes))
            return false;
        // The imaging library would fill a cut picture's missing rows and write it as a whole one.
        if (TruncatedSource::isCut(request.SourcePath)) {
            qCDebug(lcSave) << "not saving from" << request.SourcePath << ": its picture data ends early";
            return false;
        }
        // A single picture too large for the imaging library's memory (as it is stored, or at the
        // size asked for) goes by the program's own decoders and encoders instead of a pixel cache
        // on the disk.
        if (const std::optional<QSize> stored = LargePictureSave::sizeOf(request.SourcePath); stored
            && (LargePictureSave::needed(*stored)
                || LargePictureSave::needed(targetSize(*stored, request.Width, request.Height)))
            && SourceFrames::count(request.SourcePath) < 2) {
            const QString target = destinationFor(request);
            return !target.trimmed().isEmpty() && LargePictureSave::save(request, sourceBytes, target);
        } else if (stored) {
            // Refused before the library starts when its temporary folder has no room for the work.
            const ExifOrientation orientation = ExifOrientationHelper::GetImageOrientation(request.SourcePath);
            MagickTemporaryFolder::requireRoom(saveSteps(*stored, targetSize(*stored, request.Width, request.Height),
                orientation != ExifOrientation::Undefined && orientation != ExifOrientation::Horizontal,
                u'.' + QFileInfo(destinationFor(request)).suffix()));
        }
        Magick::Image image;
        if (!readSource(request.SourcePath, image, sourceBytes))
            return false;
        const std::string sourceFormat = image.magick();
        // A TIFF written of a TIFF takes its tags, page by page.
        const QByteArray sourceTiff
            = TiffPictureWriter::isTiffFormat(QString::fromStdString(sourceFormat)) ? sourceBytes : QByteArray();
        // The source's metadata; the imaging library reads neither PNG's standard EXIF and XMP chunks
        // nor WebP's EXIF chunk, which are taken from the file itself.
        PictureMetadata metadata = PictureMetadata::fromMagick(image);
        if (sourceFormat == "PNG")
            metadata.fillFrom(PngMetadata::read(sourceBytes));
        else if (sourceFormat == "WEBP")
            metadata.fillFrom(WebpMetadata::read(sourceBytes));
        else if (!sourceTiff.isEmpty())
            metadata.takeTiffTags(sourceTiff);
        // Every size and turn below is the upright picture's, as the viewer shows it: the pixels are
        // turned by the recorded orientation first and written with orientation 1.
        const std::optional<int> recorded = metadata.orientation();
        MagickOrientation::autoOrient(image,
            recorded && *recorded >= 1 && *recorded <= 8 ? static_cast<ExifOrientation>(*recorded)
                                                         : ExifOrientation::Undefined);
        const bool pixelsChange = request.Quality || request.Mirror || request.RotationAngle;

        QString destination = request.DestinationPath.value_or(request.SourcePath);
        if (destination.trimmed().isEmpty())
            return false;
        std::optional<std::string> format;
        if (request.Extension && !request.Extension->isEmpty()) {
            format = outputFormat(*request.Extension);
            destination = replaceExtension(destination, *request.Extension);
        }
        // A format that holds several frames or pages keeps all of them, each edited alike.
        const QSize before(static_cast<int>(image.columns()), static_cast<int>(image.rows()));
        const QSize target = targetSize(before, request.Width, request.Height);
        const bool resized = target != before;
        const bool quarterTurns = !request.RotationAngle || std::fmod(*request.RotationAngle, 90.0) == 0;
        const bool whole = resized || !quarterTurns;
        std::vector<Magick::Image> frames;
        const qsizetype dot = destination.lastIndexOf(u'.');
        if (dot > destination.lastIndexOf(u'/') && SourceFrames::canHoldFrames(destination.mid(dot)))
            frames = readAllFrames(request.SourcePath, sourceBytes, whole);
        const bool paged = SourceFrames::kindOf(sourceBytes.left(16)) == SourceFrames::Kind::Pages;

        transform(image, request);
        for (Magick::Image& frame : frames)
            transform(frame, request, whole || paged);
        if (resized && (int(image.columns()) != target.width() || int(image.rows()) != target.height())
            && !request.RotationAngle) {
            qCDebug(lcSave) << "the resize of" << request.SourcePath << "did not give the size asked for";
            return false;
        }
        metadata.markUpright(QSize(static_cast<int>(image.columns()), static_cast<int>(image.rows())));
        metadata.applyTo(image);
        if (format) {
            image.magick(*format);
            for (Magick::Image& frame : frames)
                frame.magick(*format);
        }

        const bool optimize = request.Optimize;
        const bool untouched = !pixelsChange && !resized;
        // Optimising a file onto itself that the optimiser cannot make smaller leaves it as it is:
        // the same file, the same modification time.
        std::optional<QByteArray> optimisedSource;
        const QString ownExtension = u'.' + QFileInfo(destination).suffix();
        if (optimize && untouched
            && QFileInfo(destination).absoluteFilePath() == QFileInfo(request.SourcePath).absoluteFilePath()
            && ImageFileEncoder::magickFormatForExtension(ownExtension) == sourceFormat) {
            optimisedSource = sourceBytes;
            // (A read-only file is still refused by the safe writer below, as every save onto it is.)
            if (!LosslessOptimizer::optimize(*optimisedSource, ownExtension)
                && !SaveTargetDecision::isReadOnly(destination)
                && !SaveTargetDecision::isReadOnly(QFileInfo(destination).absolutePath()))
                return true;
        }
        return SafeOverwrite::write(destination, [&](const QString& extension) -> std::optional<QByteArray> {
            // Optimising an untransformed file in its own format starts from its own bytes: the
            // lossless optimiser never follows a lossy re-encode, and a format without an optimiser
            // (an animated GIF, say) is left exactly as it was.
            const bool keepSourceBytes
                = optimize && untouched && ImageFileEncoder::magickFormatForExtension(extension) == sourceFormat;
            std::optional<QByteArray> bytes;
            bool optimised = false;
            if (optimisedSource) {
                return optimisedSource;
            } else if (keepSourceBytes) {
                bytes = sourceBytes;
            } else if (!frames.empty()) {
                bytes = ImageFileEncoder::encodeFrames(frames, extension, sourceTiff);
            } else {
                ImageEncodeSettings settings;
                settings.optimise = optimize;
                bytes = ImageFileEncoder::encode(image, extension, settings, sourceTiff);
                optimised = ImageFileEncoder::optimisesItself(extension);
            }
            if (bytes && optimize && !optimised)
                LosslessOptimizer::optimize(*bytes, extension);
            return bytes;
        });
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "saving" << request.SourcePath << "failed:" << error.what();
        MagickTemporaryFolder::note(error);
        return false;
    }
}

SaveImageResult SaveImageFileHelper::SaveImageChecked(const SaveImageRequest& request)
{
    if (QString refusal = refusalFor(request); !refusal.isEmpty())
        return { false, std::move(refusal) };
    // The imaging library's temporary folder filling up is told as such, not as a plain failure.
    MagickTemporaryFolder::takeShortage();
    const WriteFailure::Watch write;
    const bool saved = SaveImage(request);
    if (!saved && MagickTemporaryFolder::takeShortage())
        return { false, MagickTemporaryFolder::shortageMessage() };
    return { saved, QString(), saved ? WriteProblem::None : write.problem() };
}

QFuture<SaveImageResult> SaveImageFileHelper::SaveImageCheckedAsync(const SaveImageRequest& request)
{
    return QtConcurrent::run([request] { return SaveImageChecked(request); });
}

QFuture<bool> SaveImageFileHelper::SaveImageAsync(const SaveImageRequest& request)
{
    return QtConcurrent::run([request] { return SaveImage(request); });
}

bool SaveImageFileHelper::ResizeImage(
    const QFileInfo& file, std::uint32_t width, std::uint32_t height, std::optional<std::uint32_t> quality)
{
    const QString path = file.absoluteFilePath();
    if (file.filePath().isEmpty() || !QFileInfo::exists(path))
        return false;
    SaveImageRequest request;
    request.SourcePath = path;
    request.DestinationPath = path;
    request.Width = width;
    request.Height = height;
    request.Quality = quality;
    return SaveImage(request);
}

QFuture<bool> SaveImageFileHelper::ResizeImageAsync(
    const QFileInfo& file, std::uint32_t width, std::uint32_t height, std::optional<std::uint32_t> quality)
{
    // A path, not the QFileInfo: copies of one QFileInfo must not be used on two threads.
    return QtConcurrent::run([path = file.absoluteFilePath(), width, height, quality] {
        return ResizeImage(QFileInfo(path), width, height, quality);
    });
}

} // namespace mervane::core
