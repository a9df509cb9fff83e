#include "core/Saving/Png/ParallelPngEncoder.h"

#include "core/Infrastructure/ParallelLoop.h"
#include "core/Saving/Png/PngBandCompressor.h"
#include "core/Saving/Png/PngGreyLevels.h"
#include "core/Saving/Png/PngPalette.h"
#include "core/Saving/Png/PngRowFilter.h"
#include "core/Saving/Png/PngSamplePacker.h"

#include <QRgba64>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include <libdeflate.h>
#include <zlib.h>

namespace mervane::core {

namespace {

// About this many bytes of filtered rows go into one band.
constexpr std::size_t BandBytes = 2 * 1024 * 1024;

// How the picture's pixels are stored, and what the file holds of them.
enum class SourceKind { Rgb8, Grey8, Rgba64, Grey16 };

struct Layout
{
    SourceKind kind = SourceKind::Rgb8;
    bool premultiplied = false;
    int width = 0;
    int height = 0;
    int channels = 3; // 1: grey or a palette's entry, 2: grey and alpha, 3: RGB, 4: RGBA
    int bitDepth = 8; // of a sample: 1, 2, 4, 8 or 16
    std::size_t rowBytes = 0; // without the filter byte
    const PngPalette* palette = nullptr;
    // Opaque grey in fewer bits than 8, as grey samples or a palette.
    const PngGreyLevels* greyLevels = nullptr;

    // The distance the filters look back over.
    int pixelBytes() const { return std::max(1, channels * bitDepth / 8); }
    // A palette's entries and samples of fewer bits than 8 are left unfiltered, as libpng leaves
    // them: they are no quantities whose differences are small.
    bool filtered() const { return !palette && !greyLevels; }
    int colourType() const
    {
        static constexpr int types[] = { 0, 0, 4, 2, 6 };
        return palette || (greyLevels && greyLevels->isPalette()) ? 3 : types[channels];
    }
};

// The picture in a format whose rows are read directly. Grey formats become colour ones where grey
// is not allowed (no grey PNG carries a colour profile for RGB).
QImage readableForm(const QImage& image, bool allowGrey, SourceKind& kind)
{
    if (!allowGrey && image.format() == QImage::Format_Grayscale8) {
        kind = SourceKind::Rgb8;
        return image.convertToFormat(QImage::Format_RGB32);
    }
    if (!allowGrey && image.format() == QImage::Format_Grayscale16) {
        kind = SourceKind::Rgba64;
        return image.convertToFormat(QImage::Format_RGBX64);
    }
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        kind = SourceKind::Rgb8;
        return image;
    case QImage::Format_Grayscale8:
        kind = SourceKind::Grey8;
        return image;
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        kind = SourceKind::Rgba64;
        return image;
    case QImage::Format_Grayscale16:
        kind = SourceKind::Grey16;
        return image;
    default:
        break;
    }
    // Deeper formats keep their depth; everything else becomes 8-bit RGB.
    const bool deep
        = image.pixelFormat().redSize() > 8 || image.pixelFormat().typeInterpretation() == QPixelFormat::FloatingPoint;
    if (deep) {
        kind = SourceKind::Rgba64;
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
    }
    kind = SourceKind::Rgb8;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Whether every pixel is grey (asked only when `grey` comes in true) and whether every pixel is
// opaque, and of an 8-bit grey picture how many pixels have each level; stops as soon as both are
// known to be false.
void inspect(const QImage& image, SourceKind kind, bool& grey, bool& opaque, PngGreyLevels::Histogram& levels)
{
    if (kind == SourceKind::Grey8 || kind == SourceKind::Grey16) {
        grey = true;
        opaque = true;
        for (int y = 0; y < image.height() && kind == SourceKind::Grey8; ++y) {
            const uchar* line = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x)
                ++levels[line[x]];
        }
        return;
    }
    bool checkGrey = grey;
    bool checkAlpha = image.hasAlphaChannel();
    opaque = true;
    for (int y = 0; y < image.height() && (checkGrey || checkAlpha); ++y) {
        if (kind == SourceKind::Rgb8) {
            const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width() && (checkGrey || checkAlpha); ++x) {
                const QRgb pixel = pixels[x];
                if (checkGrey && (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))) {
                    grey = false;
                    checkGrey = false;
                }
                if (checkGrey)
                    ++levels[std::size_t(qRed(pixel))];
                if (checkAlpha && qAlpha(pixel) != 255) {
                    opaque = false;
                    checkAlpha = false;
                }
            }
        } else {
            const auto* pixels = reinterpret_cast<const QRgba64*>(image.constScanLine(y));
            for (int x = 0; x < image.width() && (checkGrey || checkAlpha); ++x) {
                const QRgba64 pixel = pixels[x];
                if (checkGrey && (pixel.red() != pixel.green() || pixel.green() != pixel.blue())) {
                    grey = false;
                    checkGrey = false;
                }
                if (checkAlpha && pixel.alpha() != 65535) {
                    opaque = false;
                    checkAlpha = false;
                }
            }
        }
    }
}

void putSample16(std::uint8_t*& out, std::uint16_t value)
{
    out[0] = std::uint8_t(value >> 8);
    out[1] = std::uint8_t(value);
    out += 2;
}

// The grey samples or palette entries of an 8-bit grey row in fewer bits, one a byte in `values`,
// then packed into `out`.
void greyCodesRow(const QImage& image, const Layout& layout, int y, std::uint8_t* out, std::uint8_t* values)
{
    const PngGreyLevels& levels = *layout.greyLevels;
    if (layout.kind == SourceKind::Grey8) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < layout.width; ++x)
            values[x] = levels.codeOf(line[x]);
    } else {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < layout.width; ++x)
            values[x] = levels.codeOf(std::uint8_t(qRed(pixels[x])));
    }
    PngSamplePacker::pack(values, std::size_t(layout.width), layout.bitDepth, out);
}

// The raw bytes of row y in PNG's order (grey or R, G, B, then alpha; 16-bit samples big-endian;
// samples of fewer bits packed), not premultiplied. `values` holds a byte for each pixel.
void rawRow(const QImage& image, const Layout& layout, int y, std::uint8_t* out, std::uint8_t* values)
{
    if (layout.greyLevels) {
        greyCodesRow(image, layout, y, out, values);
        return;
    }
    switch (layout.kind) {
    case SourceKind::Grey8:
        std::memcpy(out, image.constScanLine(y), std::size_t(layout.width));
        return;
    case SourceKind::Grey16: {
        const auto* pixels = reinterpret_cast<const std::uint16_t*>(image.constScanLine(y));
        for (int x = 0; x < layout.width; ++x)
            putSample16(out, pixels[x]);
        return;
    }
    case SourceKind::Rgba64: {
        const auto* pixels = reinterpret_cast<const QRgba64*>(image.constScanLine(y));
        for (int x = 0; x < layout.width; ++x) {
            const QRgba64 pixel = layout.premultiplied ? pixels[x].unpremultiplied() : pixels[x];
            if (layout.channels <= 2) {
                putSample16(out, pixel.red());
            } else {
                putSample16(out, pixel.red());
                putSample16(out, pixel.green());
                putSample16(out, pixel.blue());
            }
            if (layout.channels % 2 == 0)
                putSample16(out, pixel.alpha());
        }
        return;
    }
    case SourceKind::Rgb8:
        break;
    }
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    if (layout.palette) {
        if (layout.bitDepth == 8) {
            layout.palette->indexRow(pixels, layout.width, out);
            return;
        }
        layout.palette->indexRow(pixels, layout.width, values);
        PngSamplePacker::pack(values, std::size_t(layout.width), layout.bitDepth, out);
        return;
    }
    switch (layout.channels) {
    case 3:
        for (int x = 0; x < layout.width; ++x) {
            const QRgb pixel = pixels[x];
            out[0] = std::uint8_t(qRed(pixel));
            out[1] = std::uint8_t(qGreen(pixel));
            out[2] = std::uint8_t(qBlue(pixel));
            out += 3;
        }
        return;
    case 1:
        for (int x = 0; x < layout.width; ++x)
            out[x] = std::uint8_t(qRed(pixels[x]));
        return;
    default:
        break;
    }
    for (int x = 0; x < layout.width; ++x) {
        const QRgb pixel = layout.premultiplied ? qUnpremultiply(pixels[x]) : pixels[x];
        if (layout.channels == 2) {
            out[0] = std::uint8_t(qRed(pixel));
            out[1] = std::uint8_t(qAlpha(pixel));
            out += 2;
            continue;
        }
        out[0] = std::uint8_t(qRed(pixel));
        out[1] = std::uint8_t(qGreen(pixel));
        out[2] = std::uint8_t(qBlue(pixel));
        out[3] = std::uint8_t(qAlpha(pixel));
        out += 4;
    }
}

// A band of rows and its IDAT chunk, which is first written in a slot of the output big enough for
// any outcome and moved into place once every band is done.
struct Band
{
    int firstRow = 0;
    int endRow = 0;
    std::size_t slot = 0;
    // The chunk's data: the compressed band, and the zlib header in the first.
    std::size_t dataBytes = 0;
    // Of the filtered rows, for the stream's checksum.
    uLong adler = 1;
    std::size_t rawBytes = 0;
    // Of the band's chunk from its type on, without the stream's checksum that closes the last.
    std::uint32_t crc = 0;
};

constexpr std::size_t ZlibHeaderBytes = 2;

std::size_t rawBytesOf(const Band& band, const Layout& layout)
{
    return std::size_t(band.endRow - band.firstRow) * (layout.rowBytes + 1);
}

// The room a band's chunk may take: length, type, header, data, the stream's checksum and the CRC.
std::size_t slotBytes(std::size_t rawBytes)
{
    return 8 + ZlibHeaderBytes + PngBandCompressor::bound(rawBytes) + 4 + 4;
}

// What one worker keeps from band to band: fresh buffers for every band would fault their pages
// in again, and page faults of several threads queue on one another.
struct Scratch
{
    explicit Scratch(int level)
        : compressor(level)
    { }

    std::vector<std::uint8_t> filtered;
    // Unfiltered rows with the zeros the filters take for the left of the first pixel.
    std::vector<std::uint8_t> current;
    std::vector<std::uint8_t> prior;
    // A byte for each pixel of a row whose samples are packed.
    std::vector<std::uint8_t> values;
    PngBandCompressor compressor;
};

std::uint8_t* afterLeadingZeros(std::vector<std::uint8_t>& row)
{
    return row.data() + PngRowFilter::LeadingZeros;
}

// The two bytes that open a zlib stream: deflate with a 32 KiB window, and the level's class.
void writeZlibHeader(std::uint8_t* out, int level)
{
    out[0] = 0x78;
    out[1] = level <= 1 ? 0x01 : level <= 5 ? 0x5E : level == 6 ? 0x9C : 0xDA;
}

// Filters (where the layout is filtered) and compresses one band into its slot (from the chunk's
// type on). False when the compressor fails.
bool encodeBand(
    const QImage& image, const Layout& layout, Band& band, bool last, Scratch& scratch, int level, std::uint8_t* slot)
{
    const std::size_t lineBytes = layout.rowBytes + 1;
    const int rows = band.endRow - band.firstRow;
    scratch.filtered.resize(std::size_t(rows) * lineBytes);
    scratch.current.assign(PngRowFilter::LeadingZeros + layout.rowBytes, 0);
    scratch.prior.assign(PngRowFilter::LeadingZeros + layout.rowBytes, 0);
    scratch.values.resize(std::size_t(layout.width));
    std::uint8_t* values = scratch.values.data();
    if (band.firstRow > 0 && layout.filtered())
        rawRow(image, layout, band.firstRow - 1, afterLeadingZeros(scratch.prior), values);
    for (int y = band.firstRow; y < band.endRow; ++y) {
        std::uint8_t* line = scratch.filtered.data() + std::size_t(y - band.firstRow) * lineBytes;
        if (!layout.filtered()) {
            line[0] = 0;
            rawRow(image, layout, y, line + 1, values);
            continue;
        }
        rawRow(image, layout, y, afterLeadingZeros(scratch.current), values);
        PngRowFilter::filter(afterLeadingZeros(scratch.current), afterLeadingZeros(scratch.prior), layout.rowBytes,
            layout.pixelBytes(), line);
        std::swap(scratch.current, scratch.prior);
    }
    const std::uint8_t* data = scratch.filtered.data();
    band.rawBytes = scratch.filtered.size();
    band.adler = libdeflate_adler32(1, data, band.rawBytes);

    std::memcpy(slot, "IDAT", 4);
    std::uint8_t* out = slot + 4;
    std::size_t opening = 0;
    if (band.firstRow == 0) {
        writeZlibHeader(out, level);
        opening = ZlibHeaderBytes;
    }
    const std::size_t size = scratch.compressor.compress(data, band.rawBytes, last, out + opening);
    if (size == 0)
        return false;
    band.dataBytes = opening + size;
    band.crc = libdeflate_crc32(0, slot, 4 + band.dataBytes);
    return true;
}

void putBigEndian(std::uint8_t* out, std::uint32_t value)
{
    out[0] = std::uint8_t(value >> 24);
    out[1] = std::uint8_t(value >> 16);
    out[2] = std::uint8_t(value >> 8);
    out[3] = std::uint8_t(value);
}

void appendBigEndian(QByteArray& out, std::uint32_t value)
{
    out.append(char(value >> 24)).append(char(value >> 16)).append(char(value >> 8)).append(char(value));
}

void appendChunk(QByteArray& out, const char* type, const char* data, std::size_t size)
{
    appendBigEndian(out, std::uint32_t(size));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data, qsizetype(size));
    appendBigEndian(out, libdeflate_crc32(0, out.constData() + start, size + 4));
}

} // namespace

QByteArray ParallelPngEncoder::chunk(const char* type, const QByteArray& data)
{
    QByteArray out;
    appendChunk(out, type, data.constData(), std::size_t(data.size()));
    return out;
}

std::optional<QByteArray> ParallelPngEncoder::encode(const QImage& image, int threads)
{
    Options options;
    options.threads = threads;
    return encode(image, options);
}

std::optional<QByteArray> ParallelPngEncoder::encode(const QImage& source, const Options& options)
{
    if (source.isNull())
        return std::nullopt;
    Layout layout;
    const QImage image = readableForm(source, options.allowGrey, layout.kind);
    if (image.isNull())
        return std::nullopt;
    bool grey = options.allowGrey;
    bool opaque = true;
    PngGreyLevels::Histogram levels {};
    inspect(image, layout.kind, grey, opaque, levels);
    layout.premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied
        || image.format() == QImage::Format_RGBA64_Premultiplied;
    layout.width = image.width();
    layout.height = image.height();
    layout.channels = (grey ? 1 : 3) + (opaque ? 0 : 1);
    const bool eightBit = layout.kind == SourceKind::Rgb8 || layout.kind == SourceKind::Grey8;
    layout.bitDepth = eightBit ? 8 : 16;
    // Opaque grey keeps its one byte a pixel, which the filters work on, unless its levels fit
    // fewer bits; a palette takes any other 8-bit picture of few colours down to one byte or less.
    std::optional<PngGreyLevels> greyLevels;
    if (eightBit && grey && opaque) {
        greyLevels.emplace(levels);
        if (greyLevels->keepsSamples()) {
            greyLevels.reset();
        } else {
            layout.greyLevels = &*greyLevels;
            layout.bitDepth = greyLevels->bitDepth();
        }
    }
    std::optional<PngPalette> palette;
    if (layout.kind == SourceKind::Rgb8 && !(grey && opaque)) {
        try {
            palette = PngPalette::of(image, opaque, options.threads);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (palette) {
            layout.palette = &*palette;
            layout.channels = 1;
            layout.bitDepth = palette->bitDepth();
        }
    }
    layout.rowBytes = (std::size_t(layout.width) * std::size_t(layout.channels * layout.bitDepth) + 7) / 8;

    const int rowsPerBand = int(std::max<std::size_t>(1, BandBytes / (layout.rowBytes + 1)));
    const int level = std::clamp(options.level, 1, 9);
    try {
        QByteArray header;
        appendBigEndian(header, std::uint32_t(layout.width));
        appendBigEndian(header, std::uint32_t(layout.height));
        header.append(char(layout.bitDepth))
            .append(char(layout.colourType()))
            .append(char(0))
            .append(char(0))
            .append(char(0));
        QByteArray opening("\x89PNG\r\n\x1A\n", 8);
        appendChunk(opening, "IHDR", header.constData(), std::size_t(header.size()));
        opening.append(options.chunksBeforeData);
        // After the colour space's chunks, as the palette must be.
        if (palette) {
            const QByteArray entries = palette->paletteData();
            appendChunk(opening, "PLTE", entries.constData(), std::size_t(entries.size()));
            const QByteArray alphas = palette->transparencyData();
            if (!alphas.isEmpty())
                appendChunk(opening, "tRNS", alphas.constData(), std::size_t(alphas.size()));
        } else if (layout.colourType() == 3) {
            const QByteArray entries = greyLevels->paletteData();
            appendChunk(opening, "PLTE", entries.constData(), std::size_t(entries.size()));
        }

        std::vector<Band> bands;
        std::size_t end = std::size_t(opening.size());
        for (int y = 0; y < layout.height; y += rowsPerBand) {
            Band band;
            band.firstRow = y;
            band.endRow = std::min(layout.height, y + rowsPerBand);
            band.slot = end;
            end += slotBytes(rawBytesOf(band, layout));
            bands.push_back(band);
        }
        // Room for every chunk at its largest; only what is written takes memory.
        QByteArray png(qsizetype(end + 12), Qt::Uninitialized);
        auto* bytes = reinterpret_cast<std::uint8_t*>(png.data());
        std::memcpy(bytes, opening.constData(), std::size_t(opening.size()));

        std::vector<std::unique_ptr<Scratch>> scratches(ParallelLoop::workersFor(bands.size(), options.threads));
        ParallelLoop::run(bands.size(), options.threads, [&](std::size_t index, std::size_t worker) {
            if (!scratches[worker])
                scratches[worker] = std::make_unique<Scratch>(level);
            Band& band = bands[index];
            if (!encodeBand(
                    image, layout, band, index + 1 == bands.size(), *scratches[worker], level, bytes + band.slot + 4))
                throw std::runtime_error("a band could not be compressed");
        });
        scratches.clear();

        // One IDAT chunk for each band, moved up behind the one before: the first opens the zlib
        // stream, the last closes it with the checksum of everything compressed.
        uLong adler = 1;
        for (const Band& band : bands)
            adler = adler32_combine(adler, band.adler, z_off_t(band.rawBytes));
        std::size_t at = std::size_t(opening.size());
        for (std::size_t i = 0; i < bands.size(); ++i) {
            const Band& band = bands[i];
            std::uint8_t* chunk = bytes + band.slot;
            std::size_t dataBytes = band.dataBytes;
            std::uint32_t crc = band.crc;
            if (i + 1 == bands.size()) {
                putBigEndian(chunk + 8 + dataBytes, std::uint32_t(adler));
                crc = libdeflate_crc32(crc, chunk + 8 + dataBytes, 4);
                dataBytes += 4;
            }
            putBigEndian(chunk, std::uint32_t(dataBytes));
            putBigEndian(chunk + 8 + dataBytes, crc);
            const std::size_t chunkBytes = 12 + dataBytes;
            if (at != band.slot)
                std::memmove(bytes + at, chunk, chunkBytes);
            at += chunkBytes;
        }
        static constexpr std::uint8_t closing[] = { 0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82 };
        std::memcpy(bytes + at, closing, sizeof closing);
        png.resize(qsizetype(at + sizeof closing));
        return png;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace mervane::core
