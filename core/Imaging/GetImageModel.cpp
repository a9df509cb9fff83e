#include "core/Imaging/GetImageModel.h"

#include "core/Animation/GifDecoder.h"
#include "core/Animation/WebpInstance.h"
#include "core/Exif/ExifOrientationHelper.h"
#include "core/Imaging/DisplayCopy.h"
#include "core/Imaging/GetImage.h"
#include "core/Imaging/GifFrameCounter.h"
#include "core/Imaging/HeifImageDecoder.h"
#include "core/Imaging/ImageFileBytes.h"
#include "core/Imaging/JpegDecoder.h"
#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/MagickTemporaryFolder.h"
#include "core/Imaging/ReductionGate.h"
#include "core/Imaging/SvgLoader.h"
#include "core/Imaging/SvgRenderer.h"
#include "core/Imaging/TiffErrorRouting.h"
#include "core/Imaging/WebpFrameCounter.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/InputLimits.h"
#include "core/Infrastructure/StartUpTrace.h"

#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>

#include <Magick++.h>

#include <cmath>
#include <limits>

namespace mervane::core {

Q_LOGGING_CATEGORY(lcDecode, "mervane.decode", QtWarningMsg)

namespace {

constexpr double StandardDpi = 96.0;

// The frames of a GIF or WebP file by the header walk; 0 for other formats. A walk that fails
// counts no frames, so the picture stays a still. An animation whose canvas is too large to play
// within the memory limit of one animation is refused.
int animationFrames(const QString& format, const QString& path)
{
    const bool gif = MagickFormats::isGif(format);
    if (!gif && !MagickFormats::isWebp(format))
        return 0;
    AnimationInfo info;
    try {
        info = gif ? GifFrameCounter::inspect(path) : WebpFrameCounter::inspect(path);
    } catch (const std::exception& error) {
        qCDebug(lcDecode) << "frame walk failed, shown as a still" << path << error.what();
        return 0;
    }
    const bool playable = gif ? GifDecoder::fitsMemoryLimit(info.Canvas) : WebpInstance::fitsMemoryLimit(info.Canvas);
    if (info.FrameCount > 1 && !playable)
        throw std::runtime_error("The animation is too large to play.");
    return info.FrameCount;
}

// Bytes of a decoded picture of this size, at the 32 bits per pixel of colour pictures.
qint64 fullBytesOf(QSize size)
{
    return qint64(size.width()) * size.height() * 4;
}

bool keepsFullResolution(const ViewerDecode& viewer, qint64 bytes)
{
    return !viewer.KeepFullResolution || viewer.KeepFullResolution(bytes);
}

// True when a still picture of this size will be kept as its display copy alone.
bool reducedOnly(QSize size, const ViewerDecode& viewer)
{
    return DisplayCopy::sizeFor(size, viewer.Screen) && !keepsFullResolution(viewer, fullBytesOf(size));
}

// The stored size from the header, for the formats Qt reads; none when it cannot be read.
std::optional<QSize> qtHeaderSize(const QString& path, const QString& format)
{
    QFile file(path);
    try {
        ImageFileBytes::openForReading(file);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const TiffErrorRouting::ForeignReaderScope foreignReader;
    QImageReader reader(&file, MagickFormats::qtFormatFor(format));
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    return size.isEmpty() ? std::nullopt : std::optional<QSize>(size);
}

// The display copy of a decoded still bitmap larger than the screen, and the full picture dropped
// when the viewer does not keep it.
void attachDisplayCopy(ImageModel& model, const ViewerDecode& viewer)
{
    if (model.Type != ImageType::Bitmap || model.Image.isNull() || !model.DisplayCopy.isNull())
        return;
    const std::optional<QSize> size = DisplayCopy::sizeFor(model.Image.size(), viewer.Screen);
    if (!size)
        return;
    StartUpTrace::mark("pictureDecoded");
    model.DisplayCopy = DisplayCopy::make(model.Image, *size);
    StartUpTrace::mark("displayCopyMade");
    if (!model.DisplayCopy.isNull() && !keepsFullResolution(viewer, model.Image.sizeInBytes()))
        model.Image = QImage();
}

// A JPEG larger than the screen whose full picture the viewer does not keep: decoded reduced in the
// DCT straight to its display copy (a fraction of the work and memory of a full decode). False when
// this does not apply (another format, no copy needed, the full picture kept, CMYK).
bool decodeJpegToCopy(const QString& path, const QString& format, const ViewerDecode& viewer, ImageModel& model)
{
    if (MagickFormats::qtFormatFor(format) != "jpeg" || viewer.Screen.isEmpty())
        return false;
    const std::optional<QSize> stored = JpegDecoder::readSize(path);
    if (!stored)
        return false;
    const std::optional<QSize> copySize = DisplayCopy::sizeFor(*stored, viewer.Screen);
    if (!copySize || keepsFullResolution(viewer, fullBytesOf(*stored)))
        return false;
    const QImage reduced = JpegDecoder::decodeReduced(
        path, DisplayCopy::reductionEighths(*stored, *copySize), JpegDecoder::Colours::ForDisplay);
    if (reduced.isNull())
        return false;
    // A reduction close to the copy's size serves as the copy as it is; a larger one (the steps are
    // coarse for the largest pictures) is scaled down to it, to keep the cache small.
    const bool closeEnough = reduced.width() * 5 <= copySize->width() * 6;
    model.DisplayCopy = DisplayCopy::make(reduced, closeEnough ? reduced.size() : *copySize);
    if (model.DisplayCopy.isNull())
        return false;
    model.PixelWidth = stored->width();
    model.PixelHeight = stored->height();
    model.Type = ImageType::Bitmap;
    model.DpiX = GetImageModel::toStoredDpi(reduced.dotsPerMeterX() * 0.0254);
    model.DpiY = GetImageModel::toStoredDpi(reduced.dotsPerMeterY() * 0.0254);
    model.Format = format;
    return true;
}

} // namespace

std::uint16_t GetImageModel::toStoredDpi(double dpi)
{
    std::int32_t whole = 0;
    if (std::isnan(dpi))
        whole = 0;
    else if (dpi >= 2147483648.0)
        whole = std::numeric_limits<std::int32_t>::max();
    else if (dpi <= -2147483649.0)
        whole = std::numeric_limits<std::int32_t>::min();
    else
        whole = static_cast<std::int32_t>(std::trunc(dpi));
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(whole) & 0xFFFFu);
}

void GetImageModel::SetBitmapProperties(const QImage& bitmap, ImageModel& model, const QString& format, ImageType type)
{
    model.Image = bitmap;
    if (bitmap.isNull()) {
        model.PixelWidth = 0;
        model.PixelHeight = 0;
        model.Type = ImageType::Invalid;
        model.DpiX = 0;
        model.DpiY = 0;
        return;
    }
    model.PixelWidth = bitmap.width();
    model.PixelHeight = bitmap.height();
    model.Type = type;
    model.DpiX = toStoredDpi(bitmap.dotsPerMeterX() * 0.0254);
    model.DpiY = toStoredDpi(bitmap.dotsPerMeterY() * 0.0254);
    model.Format = format;
}

ImageModelPtr GetImageModel::CreateErrorImageModel(const std::optional<QFileInfo>& file)
{
    auto model = std::make_shared<ImageModel>();
    model->FileInfo = file;
    model->Type = ImageType::Invalid;
    model->ExifOrientation = ExifOrientation::Undefined;
    return model;
}

void GetImageModel::ProcessSkBitmap(const QFileInfo& file, const QString& format, ImageModel& model)
{
    SetBitmapProperties(GetImage::GetSkBitmap(file, format), model, format, ImageType::Bitmap);
}

void GetImageModel::ProcessNonStandardImage(
    const QFileInfo& file, ImageModel& model, ImageProbe& probe, ImageTrust trust)
{
    Magick::Image* image = probe.Magick ? &*probe.Magick : nullptr;
    const QImage bitmap = GetImage::GetNonStandardBitmap(file, probe.Format, image, trust, probe.Orientation);
    // The format that the full read reports.
    const QString format
        = image != nullptr ? MagickFormats::identifierFor(QString::fromStdString(image->magick())) : probe.Format;
    SetBitmapProperties(bitmap, model, format, ImageType::Bitmap);
}

void GetImageModel::ProcessRawImage(const QFileInfo& file, ImageModel& model)
{
    SetBitmapProperties(
        GetImage::GetRawBitmap(file), model, MagickFormats::fromExtension(file.suffix()), ImageType::Bitmap);
}

void GetImageModel::ProcessJxlImage(const QFileInfo& file, ImageModel& model)
{
    SetBitmapProperties(GetImage::GetJxlBitmap(file), model, MagickFormats::Jxl, ImageType::Bitmap);
}

void GetImageModel::ProcessHeifImage(const QByteArray& bytes, const QString& format, ImageModel& model)
{
    SetBitmapProperties(GetImage::GetHeifBitmap(bytes), model, format, ImageType::Bitmap);
}

void GetImageModel::ProcessSvg(const QFileInfo& file, ImageModel& model, const ImageProbe& probe)
{
    // Without its renderer installed an SVG cannot be shown: the failure is told now, not as a blank
    // view.
    SvgRenderer::requireModule();
    const SvgLoader::LoadedSvg loaded = SvgLoader::LoadSvgFile(file.absoluteFilePath());
    // The renderer draws only documents read to their end within the limits.
    if (loaded.Scan.outcome != SvgDocumentScan::Outcome::WellFormed)
        throw std::runtime_error("The SVG document is not well-formed.");
    QSize size = probe.Size;
    double dpiX = probe.DpiX;
    double dpiY = probe.DpiY;
    if (size.isEmpty()) {
        // From the root element alone: the document is never built just for its size.
        const std::optional<QSize> intrinsic = SvgDocumentScan::intrinsicSize(loaded.Text);
        if (!intrinsic || intrinsic->width() > SvgRenderer::MaxSide || intrinsic->height() > SvgRenderer::MaxSide) {
            // Read, but with no size to show it at: no picture, as a bitmap route that yields
            // none (the model stays Invalid and keeps its Format).
            SetBitmapProperties(QImage(), model, model.Format.value_or(QString()), ImageType::Invalid);
            return;
        }
        size = *intrinsic;
        dpiX = dpiY = StandardDpi;
    }
    model.PixelWidth = size.width();
    model.PixelHeight = size.height();
    model.Type = ImageType::Svg;
    model.SvgDocument = loaded.Text;
    model.SvgTextColor = loaded.CurrentColor;
    model.DpiX = toStoredDpi(dpiX);
    model.DpiY = toStoredDpi(dpiY);
}

void GetImageModel::ProcessBase64(const QFileInfo& file, const QString& format, ImageModel& model)
{
    SetBitmapProperties(GetImage::GetBase64Image(file), model, format, ImageType::Bitmap);
}

ImageModelPtr GetImageModel::getImageModel(
    const std::optional<QFileInfo>& file, const std::optional<Magick::Image>& probeImage, ImageTrust trust)
{
    return getImageModel(file, probeImage, trust, ViewerDecode {});
}

ImageModelPtr GetImageModel::getImageModel(const std::optional<QFileInfo>& file,
    const std::optional<Magick::Image>& probeImage, ImageTrust trust, const ViewerDecode& viewer)
{
    if (!file)
        return CreateErrorImageModel(std::nullopt);
    auto model = std::make_shared<ImageModel>();
    model->FileInfo = file;
    try {
        const QString path = file->absoluteFilePath();
        // Before the first byte is read: a write while the picture is decoded shows as a mismatch.
        model->ReadSnapshot = FileSnapshot::TryCreate(path);
        // Only regular files are read: a FIFO would block the worker, a device can be endless.
        ImageFileBytes::requireRegularFile(path);
        // A base64 text file has no format ImageMagick could probe; it goes straight to its route.
        if (GetImage::isBase64File(*file)) {
            model->Format = MagickFormats::Data;
            ProcessBase64(*file, MagickFormats::Data, *model);
            return model;
        }
        ImageProbe probe = probeImage ? ImageProbe::fromMagick(*probeImage) : ImageProbe::probeFile(*file, trust);
        // As in a probe of our own: EXIF data that ImageMagick does not expose is read with Exiv2.
        if (probeImage && probe.Orientation == ExifOrientation::Undefined)
            probe.Orientation = ExifOrientationHelper::GetImageOrientation(path);
        const QString& format = probe.Format;
        model->Format = format;
        const bool qtReadable
            = MagickFormats::isCommonRaster(format) || MagickFormats::isGif(format) || MagickFormats::isWebp(format);
        // A still picture decoded whole only to be reduced goes through the gate that bounds how
        // many of those are decoded at once.
        std::optional<ReductionGate::Pass> reducing;
        const auto reduceThroughGate = [&](const std::optional<QSize>& size) {
            if (size && reducedOnly(*size, viewer))
                reducing.emplace(fullBytesOf(*size));
        };
        if (qtReadable) {
            // Counted before the picture is decoded, so that an animation too large to play is
            // refused before anything of its size is allocated.
            const int frames = animationFrames(format, path);
            // A JPEG the viewer keeps only a copy of is decoded reduced, never at full size.
            if (frames <= 1 && probe.isUpright() && decodeJpegToCopy(path, format, viewer, *model))
                return model;
            if (frames <= 1 && !viewer.Screen.isEmpty())
                reduceThroughGate(probe.Size.isEmpty() ? qtHeaderSize(path, format) : probe.Size);
            if (probe.isUpright())
                ProcessSkBitmap(*file, format, *model);
            else
                ProcessNonStandardImage(*file, *model, probe, trust);
            if (frames > 1 && model->Type == ImageType::Bitmap)
                model->Type = MagickFormats::isGif(format) ? ImageType::AnimatedGif : ImageType::AnimatedWebp;
        } else if (MagickFormats::isCameraRaw(format)) {
            ProcessRawImage(*file, *model);
        } else if (format == MagickFormats::Jxl) {
            ProcessJxlImage(*file, *model);
        } else if (MagickFormats::isHeif(format)) {
            const QByteArray bytes = ImageFileBytes::readAll(path, InputLimits::ImageFileMaxBytes);
            if (!viewer.Screen.isEmpty())
                reduceThroughGate(probe.Size.isEmpty() ? HeifImageDecoder::probeSize(bytes) : probe.Size);
            ProcessHeifImage(bytes, format, *model);
        } else if (MagickFormats::isSvg(format)) {
            ProcessSvg(*file, *model, probe);
        } else {
            if (!viewer.Screen.isEmpty() && !probe.Size.isEmpty())
                reduceThroughGate(probe.Size);
            ProcessNonStandardImage(*file, *model, probe, trust);
        }
        // A route that yielded no picture has made the model Invalid and kept its Format.
        attachDisplayCopy(*model, viewer);
        return model;
    } catch (const std::exception& error) {
        qCDebug(lcDecode) << "decode failed" << file->absoluteFilePath() << error.what();
        if (MagickTemporaryFolder::isShortage(error)) {
            ImageModelPtr failed = CreateErrorImageModel(file);
            failed->FailureReason = MagickTemporaryFolder::shortageMessage();
            return failed;
        }
    } catch (...) {
        qCDebug(lcDecode) << "decode failed" << file->absoluteFilePath();
    }
    return CreateErrorImageModel(file);
}

QCoro::Task<ImageModelPtr> GetImageModel::GetImageModelAsync(
    std::optional<QFileInfo> file, std::optional<Magick::Image> probe, ImageTrust trust)
{
    // A plain function, not a coroutine: GCC 12 mishandles temporaries passed by value to coroutines.
    return runOnPool(std::stop_token {},
        [file = std::move(file), probe = std::move(probe), trust] { return getImageModel(file, probe, trust); });
}

} // namespace mervane::core
