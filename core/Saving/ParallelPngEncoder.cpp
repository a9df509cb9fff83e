/*
 * Encodes a QImage as a complete PNG in memory, with the filtering and compression shared among
 * threads. The picture is first brought into a directly readable format and scanned for colour and
 * transparency, which settles the stored channels. Its rows are then cut into bands; workers claim
 * bands through an atomic counter, filter the rows and deflate each band as a raw piece that ends
 * on a byte boundary. After all workers have finished, the calling thread joins the pieces in row
 * order into one zlib stream, with a combined Adler-32, and wraps it in chunks. An ordinary
 * failure yields no value instead of a partial file.
 */
#include "core/Saving/ParallelPngEncoder.h"

#include <QRgba64>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include <zlib.h>

namespace mervane::core {

namespace {

// How far back deflate can refer, and so the most filtered data worth priming a band with.
constexpr std::size_t PngWindowBytes = 32 * 1024;
// About this many bytes of filtered rows go into one band.
constexpr std::size_t BandBytes = 2 * 1024 * 1024;

// How the picture's pixels are stored, and what the file holds of them.
enum class SourceKind { Rgb8, Grey8, Rgba64, Grey16 };

// Filled once in encode() before any worker starts, then only read, so the threads share it
// without a lock.
struct Layout
{
    SourceKind kind = SourceKind::Rgb8;
    bool premultiplied = false;
    int width = 0;
    int height = 0;
    int channels = 3; // 1: grey, 2: grey and alpha, 3: RGB, 4: RGBA
    int sampleBytes = 1; // 1 or 2
    std::size_t rowBytes = 0; // without the filter byte

    // Also the distance the filters look back to the left: 3 for 8-bit RGB, 8 for 16-bit RGBA.
    int pixelBytes() const { return channels * sampleBytes; }
    int colourType() const
    {
        // Indexed by the channel count, so the entry at 0 is only a filler: 2 channels give type
        // 4, 4 channels give type 6.
        static constexpr int types[] = { 0, 0, 4, 2, 6 };
        return types[channels];
    }
};

// The picture in a format whose rows are read directly.
QImage readableForm(const QImage& image, SourceKind& kind)
{
    // These formats are read in place by inspect() and rawRow(), which cast the scan lines to the
    // type that `kind` names. Returning the image shares its pixels rather than copying them. A
    // format added here must have the memory layout of its kind.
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
// opaque; stops as soon as both are known to be false.
void inspect(const QImage& image, SourceKind kind, bool& grey, bool& opaque)
{
    // A grey format has no colour to store, so grey is set even when the caller passed false.
    if (kind == SourceKind::Grey8 || kind == SourceKind::Grey16) {
        grey = true;
        opaque = true;
        return;
    }
    bool checkGrey = grey;
    // Without an alpha channel the alpha bits are not looked at, and the picture counts as opaque.
    bool checkAlpha = image.hasAlphaChannel();
    opaque = true;
    for (int y = 0; y < image.height() && (checkGrey || checkAlpha); ++y) {
        if (kind == SourceKind::Rgb8) {
            const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width() && (checkGrey || checkAlpha); ++x) {
                const QRgb pixel = pixels[x];
                // This works on premultiplied pixels too: equal channels stay equal when they are
                // divided by the same alpha.
                if (checkGrey && (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))) {
                    grey = false;
                    checkGrey = false;
                }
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

// Moves `out` past the two bytes written, so successive calls lay samples side by side: 0x1234
// becomes 0x12, 0x34.
void putSample16(std::uint8_t*& out, std::uint16_t value)
{
    out[0] = std::uint8_t(value >> 8);
    out[1] = std::uint8_t(value);
    out += 2;
}

// The raw bytes of row y in PNG's order (grey or R, G, B, then alpha; 16-bit samples big-endian),
// not premultiplied.
void rawRow(const QImage& image, const Layout& layout, int y, std::uint8_t* out)
{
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
            // PNG stores colour independent of alpha, so premultiplied samples are divided back
            // first.
            const QRgba64 pixel = layout.premultiplied ? pixels[x].unpremultiplied() : pixels[x];
            // With one or two channels inspect() found red, green and blue equal, so red alone
            // stands for grey.
            if (layout.channels <= 2) {
                putSample16(out, pixel.red());
            } else {
                putSample16(out, pixel.red());
                putSample16(out, pixel.green());
                putSample16(out, pixel.blue());
            }
            // The even channel counts, 2 and 4, are the ones with alpha.
            if (layout.channels % 2 == 0)
                putSample16(out, pixel.alpha());
        }
        return;
    }
    case SourceKind::Rgb8:
        break;
    }
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // The cases 3 and 1 skip unpremultiplying: they are chosen only for opaque pictures, where
    // premultiplied and plain colours are the same.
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

// The distance from zero of the byte read as a signed difference: 3 gives 3, 255 gives 1, 128
// gives 128. Small steps down thus count as little as small steps up.
int magnitude(std::uint8_t value)
{
    return value < 128 ? value : 256 - value;
}

// Picks the neighbour nearest to left + up - upLeft. Ties go to left, then up, an order the
// decoder repeats, so it must not change. With left 10, up 20 and upLeft 15 the estimate is 15,
// the distances are 5, 5 and 0, and upLeft is taken.
std::uint8_t paeth(int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return std::uint8_t(left);
    return std::uint8_t(toUp <= toUpLeft ? up : upLeft);
}

// Filters one row (prior: the raw row above, zeros for the first) into out: the filter's number and
// the filtered bytes. `trial` holds rowBytes bytes of scratch.
void filterRow(const std::uint8_t* row, const std::uint8_t* prior, std::size_t rowBytes, int bpp, std::uint8_t* out,
    std::uint8_t* trial)
{
    // Filter 0, the row unchanged, is the first candidate and is already in `out`; another filter
    // replaces it only with a strictly smaller sum, so a tie keeps the lower number.
    int bestFilter = 0;
    long bestSum = 0;
    for (std::size_t i = 0; i < rowBytes; ++i)
        bestSum += magnitude(row[i]);
    std::uint8_t* best = out + 1;
    std::memcpy(best, row, rowBytes);
    for (int filter = 1; filter <= 4; ++filter) {
        long sum = 0;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Pixels left of the row count as zero. The neighbours come from the raw rows, not the
            // filtered ones, because the decoder has restored them by the time it needs them.
            const int left = i >= std::size_t(bpp) ? row[i - bpp] : 0;
            const int up = prior[i];
            const int upLeft = i >= std::size_t(bpp) ? prior[i - bpp] : 0;
            std::uint8_t value = row[i];
            switch (filter) {
            case 1:
                value = std::uint8_t(value - left);
                break;
            case 2:
                value = std::uint8_t(value - up);
                break;
            case 3:
                // The sum is made in int, so it does not wrap at 256 before it is halved; only the
                // difference is cut to a byte.
                value = std::uint8_t(value - ((left + up) >> 1));
                break;
            default:
                value = std::uint8_t(value - paeth(left, up, upLeft));
                break;
            }
            trial[i] = value;
            sum += magnitude(value);
            // The sum can only grow, so this filter has lost. The half-written trial is not
            // copied, as the test below fails for it.
            if (sum >= bestSum)
                break;
        }
        if (sum < bestSum) {
            bestSum = sum;
            bestFilter = filter;
            std::memcpy(best, trial, rowBytes);
        }
    }
    out[0] = std::uint8_t(bestFilter);
}

// Rows firstRow up to, but not including, endRow. One worker fills the results, and the calling
// thread reads them once the workers are done.
struct Band
{
    int firstRow = 0;
    int endRow = 0;
    QByteArray compressed;
    // 1 is the Adler-32 of no bytes.
    uLong adler = 1;
    // The filtered length with the filter bytes, needed to combine the checksums.
    std::size_t rawBytes = 0;
    bool failed = false;
};

// What one worker keeps from band to band: fresh buffers for every band would fault their pages
// in again, and page faults of several threads queue on one another.
struct Scratch
{
    std::vector<std::uint8_t> filtered;
    std::vector<std::uint8_t> current;
    std::vector<std::uint8_t> prior;
    std::vector<std::uint8_t> trial;
    std::vector<Bytef> output;
    z_stream stream {};
    // Must be set before the first start(): later calls only reset the stream and keep the level
    // it was opened with.
    int level = ParallelPngEncoder::CompressionLevel;
    bool ready = false;

    Scratch() = default;
    // A copy would share the zlib state, which both destructors would then end.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch()
    {
        if (ready)
            deflateEnd(&stream);
    }

    // Readies the stream for a new band, allocating only the first time. The negative window size
    // asks for raw deflate, without header or checksum, since encode() adds those once for the
    // whole stream.
    bool start()
    {
        if (ready)
            return deflateReset(&stream) == Z_OK;
        ready = deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_FILTERED) == Z_OK;
        return ready;
    }
};

// Filters and compresses one band. Bands after the first are primed with the filtered bytes that
// end the band before them (refiltered here), so the join compresses as one stream would.
void encodeBand(const QImage& image, const Layout& layout, Band& band, bool last, Scratch& scratch)
{
    const std::size_t lineBytes = layout.rowBytes + 1;
    // Rounded up to whole rows that cover the window: with lines of 3001 bytes, (32768 + 3000) /
    // 3001 gives 11 rows, 33011 bytes. No more rows are taken than lie above the band.
    const int primingRows = band.firstRow == 0
        ? 0
        : int(std::min<std::size_t>(std::size_t(band.firstRow), (PngWindowBytes + lineBytes - 1) / lineBytes));
    const int startRow = band.firstRow - primingRows;
    const int rows = band.endRow - startRow;
    scratch.filtered.resize(std::size_t(rows) * lineBytes);
    scratch.current.resize(layout.rowBytes);
    scratch.trial.resize(layout.rowBytes);
    scratch.prior.assign(layout.rowBytes, 0);
    // The first priming row needs its true upper neighbour. With zeros instead it could be
    // filtered differently from the same row in the band before, and references into the
    // dictionary would then decode to wrong bytes.
    if (startRow > 0)
        rawRow(image, layout, startRow - 1, scratch.prior.data());
    for (int y = startRow; y < band.endRow; ++y) {
        rawRow(image, layout, y, scratch.current.data());
        filterRow(scratch.current.data(), scratch.prior.data(), layout.rowBytes, layout.pixelBytes(),
            scratch.filtered.data() + std::size_t(y - startRow) * lineBytes, scratch.trial.data());
        // The row just filtered becomes the prior one; the other buffer is overwritten in the next
        // round.
        std::swap(scratch.current, scratch.prior);
    }
    const std::size_t primingBytes = std::size_t(primingRows) * lineBytes;
    const std::uint8_t* data = scratch.filtered.data() + primingBytes;
    band.rawBytes = std::size_t(band.endRow - band.firstRow) * lineBytes;
    // Covers this band's own rows only, as the priming rows are counted in the band before.
    band.adler = adler32(1L, data, uInt(band.rawBytes));

    z_stream& stream = scratch.stream;
    if (!scratch.start()) {
        band.failed = true;
        return;
    }
    if (primingBytes > 0) {
        // The dictionary is the last 32 KiB directly before the band's data, just what the
        // decoder's window holds at that point.
        const std::size_t dictionary = std::min(primingBytes, PngWindowBytes);
        deflateSetDictionary(&stream, data - dictionary, uInt(dictionary));
    }
    // The spare bytes leave room for the empty block that a sync flush appends.
    scratch.output.resize(std::size_t(deflateBound(&stream, uLong(band.rawBytes))) + 16);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(band.rawBytes);
    stream.next_out = scratch.output.data();
    stream.avail_out = uInt(scratch.output.size());
    // A sync flush ends on a byte boundary without marking a last block, so the next band's bytes
    // can simply be appended. Only the last band finishes the stream.
    const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    band.failed = last ? result != Z_STREAM_END : result != Z_OK || stream.avail_in != 0;
    if (!band.failed)
        band.compressed = QByteArray(
            reinterpret_cast<const char*>(scratch.output.data()), qsizetype(scratch.output.size() - stream.avail_out));
}

void appendBigEndian(QByteArray& out, std::uint32_t value)
{
    out.append(char(value >> 24)).append(char(value >> 16)).append(char(value >> 8)).append(char(value));
}

// The two bytes that open a zlib stream: deflate with a 32 KiB window, and the level's class.
QByteArray zlibHeader(int level)
{
    // The two bytes, read as one big-endian number, must be divisible by 31: 0x789C is 30876, or
    // 31 × 996. The level comes unclamped, but values outside 1 to 9 land in the same class as
    // their clamped ones.
    const char flags = level <= 1 ? '\x01' : level <= 5 ? '\x5E' : level == 6 ? '\x9C' : '\xDA';
    return QByteArray("\x78", 1) + flags;
}

// The length counts the data alone, while the checksum covers type and data. `start` is an offset
// rather than a pointer because appending may move the buffer.
void appendChunk(QByteArray& out, const char* type, const char* data, std::size_t size)
{
    appendBigEndian(out, std::uint32_t(size));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data, qsizetype(size));
    appendBigEndian(
        out, std::uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(out.constData() + start), uInt(size + 4))));
}

} // namespace

// `type` must point to at least four characters; exactly four are read.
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
    // The scan and the channel choice below use the converted picture, so they match what rawRow()
    // will read.
    const QImage image = readableForm(source, layout.kind);
    if (image.isNull())
        return std::nullopt;
    bool grey = options.allowGrey;
    bool opaque = true;
    inspect(image, layout.kind, grey, opaque);
    layout.premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied
        || image.format() == QImage::Format_RGBA64_Premultiplied;
    layout.width = image.width();
    layout.height = image.height();
    // Opaque grey gives 1, grey with transparency 2, opaque colour 3, transparent colour 4.
    layout.channels = (grey ? 1 : 3) + (opaque ? 0 : 1);
    layout.sampleBytes = layout.kind == SourceKind::Rgba64 || layout.kind == SourceKind::Grey16 ? 2 : 1;
    layout.rowBytes = std::size_t(layout.width) * std::size_t(layout.pixelBytes());

    // At 4000 opaque 8-bit RGB pixels a line takes 12001 bytes, so a band gets 174 rows. A line
    // longer than a band still gets one row, which keeps the loop below advancing.
    const int rowsPerBand = int(std::max<std::size_t>(1, BandBytes / (layout.rowBytes + 1)));
    std::vector<Band> bands;
    try {
        for (int y = 0; y < layout.height; y += rowsPerBand) {
            Band band;
            band.firstRow = y;
            band.endRow = std::min(layout.height, y + rowsPerBand);
            bands.push_back(std::move(band));
        }
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    const int threads = options.threads > 0 ? options.threads : QThread::idealThreadCount();
    // No more workers than bands, and at least one.
    const int workers = std::max(1, std::min(int(bands.size()), threads));
    std::atomic<std::size_t> next { 0 };
    std::atomic<bool> failed { false };
    // Run by every worker. Nothing may be thrown out of it, since an exception leaving a thread's
    // function ends the program; failures are recorded in the flag instead.
    const auto work = [&] {
        try {
            Scratch scratch;
            scratch.level = std::clamp(options.level, 1, 9);
            for (;;) {
                // Each index is handed out once, so a band is written by a single worker and needs
                // no lock.
                const std::size_t index = next.fetch_add(1);
                if (index >= bands.size() || failed.load())
                    return;
                try {
                    encodeBand(image, layout, bands[index], index + 1 == bands.size(), scratch);
                } catch (...) {
                    bands[index].failed = true;
                }
                // Stops the other workers at their next claim, as one missing band spoils the
                // file.
                if (bands[index].failed)
                    failed.store(true);
            }
        } catch (...) {
            failed.store(true);
        }
    };
    try {
        // The jthreads join when this vector is destroyed at the end of the block, also when an
        // exception leaves it, so the bands are complete before they are read.
        std::vector<std::jthread> helpers;
        // Starts at 1 because the calling thread is a worker itself.
        for (int i = 1; i < workers; ++i)
            helpers.emplace_back(work);
        work();
    } catch (const std::system_error&) {
        // No thread could be started: the bands left are done on this one.
        work();
    }
    if (failed.load())
        return std::nullopt;

    // One IDAT chunk for each band: the first opens the zlib stream, the last closes it with the
    // checksum of everything compressed.
    try {
        // The signature, the IHDR chunk (13 bytes of data and 12 around them), the extra chunks
        // and an empty IEND. Each IDAT adds 12 below, and the 6 in reserve() are the zlib header
        // and checksum.
        std::size_t total = 8 + 25 + std::size_t(options.chunksBeforeData.size()) + 12;
        uLong adler = 1;
        for (const Band& band : bands) {
            total += std::size_t(band.compressed.size()) + 12;
            // Gives the checksum of the joined rows without reading them again; the bands must be
            // combined in row order.
            adler = adler32_combine(adler, band.adler, z_off_t(band.rawBytes));
        }
        QByteArray png;
        png.reserve(qsizetype(total + 6));
        png.append("\x89PNG\r\n\x1A\n", 8);
        QByteArray header;
        appendBigEndian(header, std::uint32_t(layout.width));
        appendBigEndian(header, std::uint32_t(layout.height));
        // Bit depth and colour type, then compression method, filter method and no interlacing,
        // all zero.
        header.append(char(layout.sampleBytes * 8))
            .append(char(layout.colourType()))
            .append(char(0))
            .append(char(0))
            .append(char(0));
        appendChunk(png, "IHDR", header.constData(), std::size_t(header.size()));
        // Copied as it is, so it must hold whole chunks, such as chunk() builds, that may stand
        // between IHDR and IDAT.
        png.append(options.chunksBeforeData);
        for (std::size_t i = 0; i < bands.size(); ++i) {
            QByteArray& data = bands[i].compressed;
            if (i == 0)
                data.prepend(zlibHeader(options.level));
            // A single band is both first and last and gets the header as well as the checksum.
            if (i + 1 == bands.size())
                appendBigEndian(data, std::uint32_t(adler));
            appendChunk(png, "IDAT", data.constData(), std::size_t(data.size()));
            // Frees the band once it is copied, so the compressed data is not held twice in full.
            data = QByteArray();
        }
        appendChunk(png, "IEND", nullptr, 0);
        return png;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace mervane::core
