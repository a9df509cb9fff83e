#include "core/Batch/BatchMemoryBudget.h"

#include "core/Batch/BatchImageReader.h"
#include "core/Batch/BatchResizeRules.h"
#include "core/Imaging/JpegDecoder.h"
#include "core/Imaging/JxlImageDecoder.h"
#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Imaging/TiffErrorRouting.h"
#include "core/Saving/DirectImageEncoder.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/Png/PngFileEncoder.h"

#include <Magick++.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace mervane::core {
namespace {

// The imaging library's pixels: 16-bit RGBA.
constexpr std::uint64_t MagickPixelBytes = 8;
// Where the size of a picture cannot be told before it is decoded.
constexpr std::uint64_t UnknownPictureBytes = std::uint64_t(256) << 20;

std::uint64_t area(QSize size)
{
    return std::uint64_t(std::max(0, size.width())) * std::uint64_t(std::max(0, size.height()));
}

bool batchNamesPng(const QString& extension)
{
    return ImageFileEncoder::optimisesItself(extension);
}

// The extension of the format the output is written in.
QString batchOutputExtension(const QString& path, const BatchResizeOptions& options)
{
    if (const std::optional<QString> converted
        = BatchResizeRules::conversionExtension(options.SelectedConversionTarget))
        return *converted;
    return u'.' + QFileInfo(path).suffix();
}

// The encoder of a picture already outside the imaging library.
BatchCost directOutputCost(QSize target, const QString& extension)
{
    if (DirectImageEncoder::encodes(extension))
        return { std::uint64_t(DirectImageEncoder::workingBytes(target, extension)), 0 };
    // Handed to the imaging library, which copies it into a cache and again as it writes; its
    // encoders keep rows or a picture of their own.
    return { area(target) * 6, area(target) * MagickPixelBytes * 2 };
}

// The encoder of an imaging-library picture.
BatchCost magickOutputCost(QSize target, const QString& extension)
{
    const std::uint64_t pixels = area(target);
    if (batchNamesPng(extension)) // its pixels exported, up to 16 bits a sample
        return { pixels * 8 + std::uint64_t(PngFileEncoder::workingBytes(qint64(pixels), 8)), 0 };
    // The metadata set on a copy of the picture copies its pixels; JPEG XL, AVIF and HEIC encoders
    // get them as 8-bit RGBA, the imaging library's own a second copy as they write.
    const std::string format = ImageFileEncoder::magickFormatForExtension(extension).value_or(std::string());
    if (ImageFileEncoder::isJpegXlExtension(extension) || format == "AVIF" || format == "HEIC")
        return { pixels * 4 + std::uint64_t(DirectImageEncoder::workingBytes(target, extension)),
            pixels * MagickPixelBytes };
    return { pixels * 6, pixels * MagickPixelBytes * 2 };
}

} // namespace

BatchMemoryBudget::BatchMemoryBudget()
{
    ensureMagickInitialized();
    const auto limit = [](MagickCore::MagickSizeType value) {
        return value == 0 || value > (MagickCore::MagickSizeType(1) << 50) ? std::uint64_t(1) << 50 : value;
    };
    // Three quarters of the library's room: the viewer decodes beside the batch.
    m_capacity.magick = (limit(Magick::ResourceLimits::memory()) + limit(Magick::ResourceLimits::disk())) / 4 * 3;
    m_capacity.memory = physicalMemoryBytes() / 2;
}

BatchMemoryBudget::BatchMemoryBudget(std::uint64_t memory, std::uint64_t magick)
    : m_capacity { memory, magick }
{ }

BatchCost BatchMemoryBudget::costOf(const QString& path, const BatchResizeOptions& options)
{
    const QString extension = batchOutputExtension(path, options);
    // JPEGs decoded by libjpeg-turbo: the result at 4 bytes a pixel and, when they keep their size,
    // the decoded picture too (a resized one is resampled as it is decoded, a band of rows at a
    // time); a progressive JPEG's coefficients (2 bytes for each of up to 3 samples a pixel).
    if (const std::optional<JpegDecoder::Header> jpeg = BatchImageReader::directJpeg(path)) {
        const QSize upright = BatchImageReader::uprightSize(path, jpeg->size);
        const std::optional<QSize> wanted = BatchResizeRules::mainSize(upright, options);
        const QSize target = wanted.value_or(upright);
        const int eighths = BatchImageReader::reductionFor(upright, target);
        const std::uint64_t width = std::uint64_t((qint64(jpeg->size.width()) * eighths + 7) / 8);
        const std::uint64_t decoded = width * std::uint64_t((qint64(jpeg->size.height()) * eighths + 7) / 8);
        const bool streamed = BatchImageReader::resamplesWhileDecoding(upright, wanted);
        // A band of decoded rows and the ring of filtered ones: a few dozen rows of either size.
        const std::uint64_t rows = (width + std::uint64_t(target.width())) * 4 * 64;
        BatchCost cost = directOutputCost(target, extension);
        cost.memory
            += (streamed ? rows : decoded * 4) + area(target) * 4 + (jpeg->progressive ? area(jpeg->size) * 6 : 0);
        return cost;
    }
    const std::uint64_t fileBytes = std::uint64_t(std::max<qint64>(0, QFileInfo(path).size()));
    QByteArray head;
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        head = file.read(64);
    // JPEG XL: decoded by libjxl (its planes and the picture), resampled by our filter.
    if (MagickFormats::isJxlSignature(head)) {
        QFile file(path);
        const QSize stored = file.open(QIODevice::ReadOnly) ? JxlImageDecoder::probeSize(file.read(1 << 20)) : QSize();
        if (stored.isEmpty())
            return { UnknownPictureBytes + fileBytes, 0 };
        const QSize target = BatchResizeRules::mainSize(stored, options).value_or(stored);
        BatchCost cost = directOutputCost(target, extension);
        cost.memory += fileBytes + area(stored) * 12
            + (std::uint64_t(target.width()) * std::uint64_t(stored.height()) + area(target)) * 4;
        return cost;
    }
    // Everything else: the imaging library's decoded picture, the resize's intermediate and its
    // result in its pixel caches, and a quarter more for what the decoder holds.
    std::optional<QSize> stored = JpegDecoder::readSize(path);
    if (!stored) {
        // This worker also reads with ImageMagick: libtiff's warnings must not reach its records.
        const TiffErrorRouting::ForeignReaderScope foreignReader;
        const QSize header = QImageReader(path).size();
        if (header.isValid())
            stored = header;
    }
    if (!stored || stored->isEmpty())
        return { fileBytes, UnknownPictureBytes };
    const QSize target = BatchResizeRules::mainSize(*stored, options).value_or(*stored);
    BatchCost cost = magickOutputCost(target, extension);
    cost.memory += fileBytes;
    cost.magick += (area(*stored) + std::uint64_t(target.width()) * std::uint64_t(stored->height()) + area(target))
        * MagickPixelBytes / 4 * 5;
    return cost;
}

BatchCost BatchMemoryBudget::limited(BatchCost cost) const
{
    return { std::min(cost.memory, m_capacity.memory), std::min(cost.magick, m_capacity.magick) };
}

bool BatchMemoryBudget::acquire(BatchCost cost, const std::stop_token& token)
{
    cost = limited(cost);
    std::unique_lock lock(m_mutex);
    const auto fits = [&] {
        const bool idle = m_used.memory == 0 && m_used.magick == 0;
        return idle
            || (m_used.memory + cost.memory <= m_capacity.memory && m_used.magick + cost.magick <= m_capacity.magick);
    };
    if (!m_free.wait(lock, token, fits))
        return false;
    m_used.memory += cost.memory;
    m_used.magick += cost.magick;
    return true;
}

void BatchMemoryBudget::release(BatchCost cost)
{
    cost = limited(cost);
    {
        std::lock_guard lock(m_mutex);
        m_used.memory -= cost.memory;
        m_used.magick -= cost.magick;
    }
    m_free.notify_all();
}

} // namespace mervane::core
