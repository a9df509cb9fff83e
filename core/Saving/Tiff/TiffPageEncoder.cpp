/*
 * Encodes one picture as a complete one-page TIFF in memory, with libtiff reading, writing and
 * seeking in a MemoryFile through callbacks. The layout asked for is first settled by resolved(),
 * and the page's fields and its rows of samples are both made from that result. The order in
 * encode() matters: fields are set before the first row, rows go from top to bottom, then the
 * directory is written and the handle closed. Only then are the bytes whole.
 */
#include "core/Saving/Tiff/TiffPageEncoder.h"

#include "core/Imaging/TiffErrorRouting.h"
#include "core/Saving/SaveLogging.h"
#include "core/Saving/Tiff/TiffPageSamples.h"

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
    // A seek may have put the position past the end; that reads as zero bytes left, not a negative
    // number.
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
    // The buffer only ever grows here. libtiff goes back to fill in offsets it has already
    // written, and such a write must not shorten the file.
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
    // toff_t is unsigned, so a step backwards arrives as a huge number; the cast makes it negative
    // again, and toff_t(-8) from the current position moves back 8 bytes.
    const qint64 target = base + qint64(offset);
    if (target < 0)
        return toff_t(-1);
    file->at = target;
    return toff_t(target);
}

int closeFile(thandle_t)
{
    // Nothing to release: the MemoryFile belongs to encode(), which still needs its bytes after
    // the close.
    return 0;
}

toff_t sizeOf(thandle_t handle)
{
    return toff_t(static_cast<MemoryFile*>(handle)->bytes.size());
}

int mapNothing(thandle_t, void**, toff_t*)
{
    // Zero tells libtiff that the file cannot be mapped, so it uses the read callback.
    return 0;
}

void unmapNothing(thandle_t, void*, toff_t) { }

} // namespace tiffpage

// In libtiff the predictor tag belongs to these codecs; under another compression, setting it
// would be an error.
bool TiffPageEncoder::takesPredictor(quint16 compression)
{
    return compression == COMPRESSION_LZW || compression == COMPRESSION_ADOBE_DEFLATE
        || compression == COMPRESSION_DEFLATE || compression == COMPRESSION_ZSTD || compression == COMPRESSION_LZMA;
}

quint16 TiffPageEncoder::writableCompression(const TiffPageLayout& layout)
{
    const quint16 source = layout.compression;
    switch (source) {
    case COMPRESSION_NONE:
    case COMPRESSION_LZW:
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
    case COMPRESSION_PACKBITS:
    case COMPRESSION_ZSTD:
    case COMPRESSION_LZMA:
        // libtiff may know a compression and yet be built without its codec; such a page falls
        // through to LZW.
        if (TIFFIsCODECConfigured(source))
            return source;
        break;
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
        // Bilevel pages of one sample only.
        if (layout.isGrey() && layout.bitsPerSample == 1 && !layout.hasAlpha() && TIFFIsCODECConfigured(source))
            return source;
        break;
    case COMPRESSION_JPEG:
        // Eight-bit grey or colour pages without alpha, as their source was.
        if (layout.bitsPerSample == 8 && !layout.hasAlpha() && layout.photometric != TiffPageLayout::Palette
            && TIFFIsCODECConfigured(source))
            return source;
        break;
    default:
        break; // other codes, or ones libtiff only reads
    }
    // LZW loses nothing and takes any of the sample depths used here, so it can stand in for a
    // codec that does not suit the page, such as JPEG for 16-bit samples.
    return COMPRESSION_LZW;
}

TiffPageLayout TiffPageEncoder::resolved(const QImage& picture, const TiffPageLayout& asked)
{
    TiffPageLayout layout = asked;
    // Alpha is settled first because the choice of compression depends on it, and the photometric
    // on both. A YCbCr JPEG page whose picture proves transparent gets alpha, so its compression
    // becomes LZW and its photometric RGB.
    if (layout.alpha == TiffPageLayout::Alpha::WhenTransparent)
        layout.alpha = TiffPageSamples::hasTransparency(picture) ? TiffPageLayout::Alpha::Unassociated
                                                                 : TiffPageLayout::Alpha::None;
    layout.compression = writableCompression(layout);
    // libtiff makes YCbCr of RGB only while it compresses as JPEG.
    if (layout.photometric == TiffPageLayout::YCbCr && layout.compression != COMPRESSION_JPEG)
        layout.photometric = TiffPageLayout::Rgb;
    return layout;
}

std::optional<QByteArray> TiffPageEncoder::encode(const QImage& picture, const TiffPageLayout& asked)
{
    const int bits = asked.bitsPerSample;
    if (picture.isNull() || (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16))
        return std::nullopt;
    const TiffPageLayout layout = resolved(picture, asked);
    const TiffPageSamples samples(picture, layout);
    const bool jpeg = layout.compression == COMPRESSION_JPEG;

    const TiffErrorRouting::ForeignReaderScope quiet;
    // Declared before the handle, so it is destroyed after it: on an early return TIFFClose may
    // still call back into this file.
    tiffpage::MemoryFile file;
    // The letters l and b fix the byte order whatever the machine's own, and 8 asks for a BigTIFF.
    const char* mode = layout.bigTiff ? (layout.littleEndian ? "wl8" : "wb8") : (layout.littleEndian ? "wl" : "wb");
    std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(
        TIFFClientOpen("picture", mode, &file, tiffpage::readBytes, tiffpage::writeBytes, tiffpage::seekTo,
            tiffpage::closeFile, tiffpage::sizeOf, tiffpage::mapNothing, tiffpage::unmapNothing),
        &TIFFClose);
    if (!tiff)
        return std::nullopt;
    TIFF* t = tiff.get();
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, std::uint32_t(picture.width()));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(picture.height()));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, std::uint16_t(bits));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(layout.samplesPerPixel()));
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, layout.photometric);
    if (layout.fillOrder == FILLORDER_LSB2MSB)
        TIFFSetField(t, TIFFTAG_FILLORDER, FILLORDER_LSB2MSB);
    if (layout.photometric == TiffPageLayout::YCbCr)
        TIFFSetField(t, TIFFTAG_YCBCRSUBSAMPLING, layout.subsampling[0], layout.subsampling[1]);
    // Set before the fax, JPEG and predictor fields, which libtiff accepts only once their codec
    // has been chosen.
    TIFFSetField(t, TIFFTAG_COMPRESSION, layout.compression);
    if (layout.hasAlpha()) {
        const std::uint16_t extra
            = layout.alpha == TiffPageLayout::Alpha::Associated ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (layout.photometric == TiffPageLayout::Palette) {
        // The map holds all reds, then all greens, then all blues: with 8 bits that is 3 * 256 =
        // 768 values, and the three parts start at 0, 256 and 512.
        const std::size_t entries = std::size_t(1) << bits;
        if (layout.colourMap.size() != entries * 3)
            return std::nullopt;
        std::vector<std::uint16_t> map(layout.colourMap.begin(), layout.colourMap.end());
        TIFFSetField(t, TIFFTAG_COLORMAP, map.data(), map.data() + entries, map.data() + 2 * entries);
    }
    if (layout.compression == COMPRESSION_CCITTFAX3)
        TIFFSetField(t, TIFFTAG_GROUP3OPTIONS, layout.faxOptions);
    else if (layout.compression == COMPRESSION_CCITTFAX4)
        TIFFSetField(t, TIFFTAG_GROUP4OPTIONS, layout.faxOptions);
    if (jpeg) {
        TIFFSetField(t, TIFFTAG_JPEGQUALITY, layout.jpegQuality);
        // The rows are handed over as RGB and converted by the codec. Without this mode libtiff
        // would expect them to be YCbCr already.
        if (layout.photometric == TiffPageLayout::YCbCr)
            TIFFSetField(t, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    }
    // libtiff takes the predictor for samples of 8 bits or more.
    if (layout.horizontalPredictor && takesPredictor(layout.compression) && bits >= 8)
        TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    if (!layout.resolution.isEmpty()) {
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
        // Dividing by 100 turns dots per metre into dots per centimetre: 11811 becomes 118.11,
        // which is 300 per inch.
        TIFFSetField(t, TIFFTAG_XRESOLUTION, float(layout.resolution.width() / 100.0));
        TIFFSetField(t, TIFFTAG_YRESOLUTION, float(layout.resolution.height() / 100.0));
    }
    // The source's strips where they suit the page (JPEG's are whole blocks of rows), else libtiff's.
    const quint32 blockRows
        = jpeg ? 8u * (layout.photometric == TiffPageLayout::YCbCr ? layout.subsampling[1] : 1u) : 1u;
    // JPEG with a vertical subsampling of 2 needs multiples of 16 rows, so strips of 64 rows are
    // kept and strips of 20 are not. A value of 0 leaves the choice to libtiff.
    const bool ownStrips = layout.rowsPerStrip > 0 && layout.rowsPerStrip % blockRows == 0;
    // Capped at the height, since a source may give a huge number to mean one strip. libtiff's
    // default depends on the row size, so the fields above must be set by now.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP,
        ownStrips ? std::min<std::uint32_t>(layout.rowsPerStrip, std::uint32_t(picture.height()))
                  : TIFFDefaultStripSize(t, 0));

    std::vector<std::uint8_t> row(std::size_t(samples.rowBytes()) + 1);
    for (int y = 0; y < picture.height(); ++y) {
        // Filled afresh for each row, as libtiff may change the buffer while encoding, for example
        // when the predictor replaces samples by differences.
        samples.fill(y, row.data());
        if (TIFFWriteScanline(t, row.data(), std::uint32_t(y), 0) < 0) {
            qCDebug(lcSave) << "libtiff did not write row" << y;
            return std::nullopt;
        }
    }
    // Called explicitly because its result can be checked, whereas TIFFClose returns nothing.
    if (!TIFFWriteDirectory(t)) {
        qCDebug(lcSave) << "libtiff did not write the page's directory";
        return std::nullopt;
    }
    // Closing may still write to the file, so it has to happen before the bytes are copied into
    // the result.
    tiff.reset();
    return file.bytes;
}

} // namespace mervane::core
