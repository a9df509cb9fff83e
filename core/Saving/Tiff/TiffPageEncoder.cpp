#include "core/Saving/Tiff/TiffPageEncoder.h"

#include "core/Imaging/TiffErrorRouting.h"
#include "core/Saving/SaveLogging.h"

#include <tiffio.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace mervane::core {
namespace tiffpage {

// The file libtiff writes, in memory.
struct MemoryFile
{
    QByteArray bytes;
    qint64 at = 0;
};

tmsize_t readBytes(thandle_t handle, void* data, tmsize_t size)
{
    auto* file = static_cast<MemoryFile*>(handle);
    const qint64 available = std::max<qint64>(0, file->bytes.size() - file->at);
    const qint64 count = std::min<qint64>(available, size);
    std::memcpy(data, file->bytes.constData() + file->at, std::size_t(count));
    file->at += count;
    return tmsize_t(count);
}

tmsize_t writeBytes(thandle_t handle, void* data, tmsize_t size)
{
    auto* file = static_cast<MemoryFile*>(handle);
    if (size < 0 || file->at + size > qint64(std::numeric_limits<qsizetype>::max() / 2))
        return -1;
    if (file->at + size > file->bytes.size())
        file->bytes.resize(qsizetype(file->at + size));
    std::memcpy(file->bytes.data() + file->at, data, std::size_t(size));
    file->at += size;
    return size;
}

toff_t seekTo(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(handle);
    const qint64 base = whence == SEEK_CUR ? file->at : whence == SEEK_END ? file->bytes.size() : 0;
    const qint64 target = base + qint64(offset);
    if (target < 0)
        return toff_t(-1);
    file->at = target;
    return toff_t(target);
}

int closeFile(thandle_t)
{
    return 0;
}

toff_t sizeOf(thandle_t handle)
{
    return toff_t(static_cast<MemoryFile*>(handle)->bytes.size());
}

int mapNothing(thandle_t, void**, toff_t*)
{
    return 0;
}

void unmapNothing(thandle_t, void*, toff_t) { }

// Whether the picture holds 16-bit samples (RGBX64 or RGBA64).
bool isDeep(const QImage& picture)
{
    return picture.format() == QImage::Format_RGBX64 || picture.format() == QImage::Format_RGBA64;
}

// One row of the picture as 8- or 16-bit RGB(A) samples; 16-bit ones as they are in a deep picture,
// 8-bit ones widened.
void fillRow(const QImage& picture, int y, bool alpha, int bits, std::vector<std::uint8_t>& row)
{
    const int channels = alpha ? 4 : 3;
    if (isDeep(picture)) {
        const auto* samples = reinterpret_cast<const std::uint16_t*>(picture.constScanLine(y));
        auto* out = reinterpret_cast<std::uint16_t*>(row.data());
        for (int x = 0; x < picture.width(); ++x) {
            for (int c = 0; c < channels; ++c)
                out[x * channels + c] = samples[x * 4 + c];
        }
        return;
    }
    const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    if (bits == 16) {
        auto* out = reinterpret_cast<std::uint16_t*>(row.data());
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = pixels[x];
            out[x * channels] = std::uint16_t(qRed(p) * 257);
            out[x * channels + 1] = std::uint16_t(qGreen(p) * 257);
            out[x * channels + 2] = std::uint16_t(qBlue(p) * 257);
            if (alpha)
                out[x * channels + 3] = std::uint16_t(qAlpha(p) * 257);
        }
        return;
    }
    std::uint8_t* out = row.data();
    for (int x = 0; x < picture.width(); ++x) {
        const QRgb p = pixels[x];
        out[x * channels] = std::uint8_t(qRed(p));
        out[x * channels + 1] = std::uint8_t(qGreen(p));
        out[x * channels + 2] = std::uint8_t(qBlue(p));
        if (alpha)
            out[x * channels + 3] = std::uint8_t(qAlpha(p));
    }
}

bool hasTransparency(const QImage& picture)
{
    if (picture.format() == QImage::Format_RGBA64) {
        for (int y = 0; y < picture.height(); ++y) {
            const auto* samples = reinterpret_cast<const std::uint16_t*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                if (samples[x * 4 + 3] != 0xFFFF)
                    return true;
            }
        }
        return false;
    }
    if (picture.format() != QImage::Format_ARGB32)
        return false;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(pixels[x]) != 255)
                return true;
        }
    }
    return false;
}

} // namespace tiffpage

bool TiffPageEncoder::takesPredictor(quint16 compression)
{
    return compression == COMPRESSION_LZW || compression == COMPRESSION_ADOBE_DEFLATE
        || compression == COMPRESSION_DEFLATE || compression == COMPRESSION_ZSTD || compression == COMPRESSION_LZMA;
}

quint16 TiffPageEncoder::writableCompression(quint16 source, int bitsPerSample, bool alpha)
{
    switch (source) {
    case COMPRESSION_NONE:
    case COMPRESSION_LZW:
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
    case COMPRESSION_PACKBITS:
    case COMPRESSION_ZSTD:
    case COMPRESSION_LZMA:
        if (TIFFIsCODECConfigured(source))
            return source;
        break;
    case COMPRESSION_JPEG:
        // Eight-bit colour pictures only, as their source was.
        if (bitsPerSample == 8 && !alpha && TIFFIsCODECConfigured(source))
            return source;
        break;
    default:
        break; // fax and other codes for other pictures, or ones libtiff only reads
    }
    return COMPRESSION_LZW;
}

std::optional<QByteArray> TiffPageEncoder::encode(const QImage& source, const TiffPageLayout& layout)
{
    if (source.isNull() || (layout.bitsPerSample != 8 && layout.bitsPerSample != 16))
        return std::nullopt;
    // Samples of 16 bits go to a page of 16 bits as they are.
    const bool kept = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
        || (tiffpage::isDeep(source) && layout.bitsPerSample == 16);
    const QImage picture = kept
        ? source
        : source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (picture.isNull())
        return std::nullopt;
    const bool alpha = tiffpage::hasTransparency(picture);
    const quint16 compression = writableCompression(layout.compression, layout.bitsPerSample, alpha);
    const bool jpeg = compression == COMPRESSION_JPEG;

    const TiffErrorRouting::ForeignReaderScope quiet;
    tiffpage::MemoryFile file;
    const char* mode = layout.bigTiff ? (layout.littleEndian ? "wl8" : "wb8") : (layout.littleEndian ? "wl" : "wb");
    std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(
        TIFFClientOpen("picture", mode, &file, tiffpage::readBytes, tiffpage::writeBytes, tiffpage::seekTo,
            tiffpage::closeFile, tiffpage::sizeOf, tiffpage::mapNothing, tiffpage::unmapNothing),
        &TIFFClose);
    if (!tiff)
        return std::nullopt;
    TIFF* t = tiff.get();
    const int channels = alpha ? 4 : 3;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, std::uint32_t(picture.width()));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(picture.height()));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, std::uint16_t(layout.bitsPerSample));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(channels));
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_COMPRESSION, compression);
    if (alpha) {
        const std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (jpeg) {
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
        TIFFSetField(t, TIFFTAG_JPEGQUALITY, layout.jpegQuality);
        TIFFSetField(t, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    } else {
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    }
    if (layout.horizontalPredictor && takesPredictor(compression))
        TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    if (!layout.resolution.isEmpty()) {
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
        TIFFSetField(t, TIFFTAG_XRESOLUTION, float(layout.resolution.width() / 100.0));
        TIFFSetField(t, TIFFTAG_YRESOLUTION, float(layout.resolution.height() / 100.0));
    }
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));

    std::vector<std::uint8_t> row(std::size_t(picture.width()) * channels * (layout.bitsPerSample / 8));
    for (int y = 0; y < picture.height(); ++y) {
        tiffpage::fillRow(picture, y, alpha, layout.bitsPerSample, row);
        if (TIFFWriteScanline(t, row.data(), std::uint32_t(y), 0) < 0) {
            qCDebug(lcSave) << "libtiff did not write row" << y;
            return std::nullopt;
        }
    }
    if (!TIFFWriteDirectory(t)) {
        qCDebug(lcSave) << "libtiff did not write the page's directory";
        return std::nullopt;
    }
    tiff.reset();
    return file.bytes;
}

} // namespace mervane::core
