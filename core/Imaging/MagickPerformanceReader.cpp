#include "core/Imaging/MagickPerformanceReader.h"

#include "core/Imaging/ImageFileBytes.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Infrastructure/InputLimits.h"

#include <Magick++.h>

#include <memory>
#include <stdexcept>

namespace mervane::core {

namespace {

struct ExceptionInfoDeleter
{
    void operator()(MagickCore::ExceptionInfo* info) const { MagickCore::DestroyExceptionInfo(info); }
};
using ExceptionInfoPtr = std::unique_ptr<MagickCore::ExceptionInfo, ExceptionInfoDeleter>;

struct ImageInfoDeleter
{
    void operator()(MagickCore::ImageInfo* info) const { MagickCore::DestroyImageInfo(info); }
};
using ImageInfoPtr = std::unique_ptr<MagickCore::ImageInfo, ImageInfoDeleter>;

// Throws what ImageMagick reported as Magick++ does (warnings only when not quiet). Magick++
// destroys the record when it throws; otherwise it is destroyed here.
void throwReported(ExceptionInfoPtr exception, bool quiet)
{
    MagickCore::ExceptionInfo* info = exception.release();
    Magick::throwException(info, quiet);
    MagickCore::DestroyExceptionInfo(info);
}

// The file's bytes: read into memory, or mapped when the file is large; never more than the largest
// image file the program reads.
std::unique_ptr<ImageFileBytes> fileBytes(const QFileInfo& file, bool map)
{
    return std::make_unique<ImageFileBytes>(file.absoluteFilePath(), InputLimits::ImageFileMaxBytes,
        map ? ImageFileBytes::Access::Map : ImageFileBytes::Access::Read);
}

// Checks that the coder may read this input and names it in the read settings, so that
// ImageMagick never chooses one by the content. The name is all the "file name" it gets.
void nameCoder(MagickCore::ImageInfo* info, const QString& format, ImageTrust trust)
{
    MagickSafety::requireReadable(format, trust);
    ensureMagickInitialized();
    const QByteArray coder = format.toLatin1();
    MagickCore::FormatLocaleString(info->filename, MaxTextExtent, "%.1024s:", coder.constData());
    ExceptionInfoPtr exception(MagickCore::AcquireExceptionInfo());
    MagickCore::SetImageInfo(info, 1, exception.get());
}

// Decodes (or pings) the bytes into image without copying them; only the first frame is kept.
void decodeInto(Magick::Image& image, const void* data, qint64 size, const QString& format, ImageTrust trust, bool ping)
{
    if (size <= 0)
        throw std::runtime_error("Image file is empty.");
    ensureMagickInitialized();
    image.magick(format.toStdString());
    nameCoder(image.imageInfo(), format, trust);
    ExceptionInfoPtr exception(MagickCore::AcquireExceptionInfo());
    MagickCore::Image* decoded = ping
        ? MagickCore::PingBlob(image.imageInfo(), data, static_cast<size_t>(size), exception.get())
        : MagickCore::BlobToImage(image.imageInfo(), data, static_cast<size_t>(size), exception.get());
    if (decoded != nullptr && decoded->next != nullptr) {
        MagickCore::Image* rest = decoded->next;
        decoded->next = nullptr;
        rest->previous = nullptr;
        MagickCore::DestroyImageList(rest);
    }
    if (decoded != nullptr)
        image.replaceImage(decoded);
    throwReported(std::move(exception), image.quiet());
    if (decoded == nullptr)
        throw std::runtime_error("No image was loaded.");
}

} // namespace

void MagickPerformanceReader::readFromBytes(
    const QByteArray& bytes, Magick::Image& image, const QString& format, ImageTrust trust)
{
    // Only the first frame is kept: the coder need not decode the other pages and layers.
    image.subRange(1);
    decodeInto(image, bytes.constData(), bytes.size(), format, trust, false);
}

void MagickPerformanceReader::pingFromBytes(
    const QByteArray& bytes, Magick::Image& image, const QString& format, ImageTrust trust)
{
    decodeInto(image, bytes.constData(), bytes.size(), format, trust, true);
}

void MagickPerformanceReader::ReadMagickImageWithSpan(
    const QFileInfo& file, Magick::Image& image, const QString& format, ImageTrust trust)
{
    MagickSafety::requireReadable(format, trust);
    if (file.size() >= StreamThreshold) {
        ReadMagickWithFileStream(file, image, format, trust);
        return;
    }
    const auto bytes = fileBytes(file, false);
    image.subRange(1);
    decodeInto(image, bytes->data(), bytes->size(), format, trust, false);
}

void MagickPerformanceReader::ReadMagickWithFileStream(
    const QFileInfo& file, Magick::Image& image, const QString& format, ImageTrust trust)
{
    MagickSafety::requireReadable(format, trust);
    const auto bytes = fileBytes(file, true);
    image.subRange(1);
    decodeInto(image, bytes->data(), bytes->size(), format, trust, false);
}

void MagickPerformanceReader::pingFile(
    const QFileInfo& file, Magick::Image& image, const QString& format, ImageTrust trust)
{
    MagickSafety::requireReadable(format, trust);
    // A ping reads the headers only: mapping spares reading the rest.
    const auto bytes = fileBytes(file, true);
    decodeInto(image, bytes->data(), bytes->size(), format, trust, true);
}

std::vector<Magick::Image> MagickPerformanceReader::readFrames(
    const QFileInfo& file, const QString& format, ImageTrust trust, bool pingOnly)
{
    MagickSafety::requireReadable(format, trust);
    const auto bytes = fileBytes(file, pingOnly || file.size() >= StreamThreshold);
    ensureMagickInitialized();
    ImageInfoPtr info(MagickCore::AcquireImageInfo());
    info->ping = pingOnly ? MagickCore::MagickTrue : MagickCore::MagickFalse;
    nameCoder(info.get(), format, trust);
    ExceptionInfoPtr exception(MagickCore::AcquireExceptionInfo());
    MagickCore::Image* images
        = MagickCore::BlobToImage(info.get(), bytes->data(), static_cast<size_t>(bytes->size()), exception.get());
    std::vector<Magick::Image> frames;
    Magick::insertImages(&frames, images);
    throwReported(std::move(exception), true);
    return frames;
}

} // namespace mervane::core
