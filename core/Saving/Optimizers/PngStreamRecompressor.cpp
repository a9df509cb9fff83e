#include "core/Saving/Optimizers/PngStreamRecompressor.h"

#include "core/Infrastructure/ParallelLoop.h"
#include "core/Saving/Png/DeflateStreamEnd.h"
#include "core/Saving/Png/PngRowFilter.h"

#include <libdeflate.h>
#include <zlib.h>

#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

namespace mervane::core {
namespace pngstream {

using Outcome = PngStreamRecompressor::Outcome;
using Pass = PngStreamRecompressor::Pass;

// Bands of about this many bytes of rows, each compressed on its own: what a band cannot refer
// back to costs a few bytes in four megabytes.
constexpr std::size_t BandBytes = std::size_t(4) << 20;
constexpr int Level = 12;
// What libdeflate's compressor of the highest level holds (about a megabyte), rounded up.
constexpr quint64 CompressorBytes = quint64(2) << 20;
// The stream is inflated this many bytes at a time, the stop token checked in between.
constexpr std::size_t InflateStepBytes = std::size_t(16) << 20;
constexpr std::size_t InflateInputStepBytes = std::size_t(1) << 20;
// Rows unfiltered between two checks of the stop token.
constexpr quint64 RowsBetweenChecks = 1024;
constexpr std::size_t Lead = PngRowFilter::LeadingZeros;

// Whole rows of one pass.
struct Band
{
    std::size_t at = 0; // in the stream
    std::size_t rows = 0;
    std::size_t rowBytes = 0; // without the filter type
    bool startsPass = false;

    std::size_t bytes() const { return rows * (rowBytes + 1); }
};

std::vector<Band> bandsOf(const std::vector<Pass>& passes)
{
    std::vector<Band> bands;
    std::size_t at = 0;
    for (const Pass& pass : passes) {
        const std::size_t line = std::size_t(pass.rowBytes) + 1;
        const quint64 perBand = std::max<quint64>(1, BandBytes / line);
        for (quint64 row = 0; row < pass.rows; row += perBand) {
            const Band band { at, std::size_t(std::min(perBand, pass.rows - row)), std::size_t(pass.rowBytes),
                row == 0 };
            bands.push_back(band);
            at += band.bytes();
        }
    }
    return bands;
}

std::size_t widestBand(const std::vector<Band>& bands)
{
    std::size_t widest = 0;
    for (const Band& band : bands)
        widest = std::max(widest, band.bytes());
    return widest;
}

quint64 compressBound(std::size_t bytes)
{
    // libdeflate's bound for any compressor (NULL): a few bytes for each block of stored data.
    return quint64(libdeflate_deflate_compress_bound(nullptr, bytes)) + DeflateStreamEnd::ReopenedExtraBytes;
}

quint64 perWorkerBytes(const std::vector<Band>& bands, bool adaptive)
{
    const std::size_t widest = widestBand(bands);
    quint64 widestRow = 0;
    for (const Band& band : bands)
        widestRow = std::max<quint64>(widestRow, band.rowBytes);
    // The compressor, its output and the part kept of it; for the adaptive form a band of its
    // rows and two rows with their leading zeros.
    return CompressorBytes + 2 * compressBound(widest) + (adaptive ? widest + 2 * (Lead + widestRow) : 0);
}

quint64 workingBytesFor(
    const std::vector<Band>& bands, bool adaptive, std::size_t workers, quint64 stream, quint64 stored)
{
    // The inflated rows; the best form and the two compressed after it, each dropped once it is no
    // smaller than the stored stream; the new stream; what each worker holds.
    return stream + 4 * stored + quint64(workers) * perWorkerBytes(bands, adaptive);
}

// Inflates the stored pieces into `out`, exactly `expected` bytes. Smaller stands for whole.
Outcome inflateInto(
    const std::vector<QByteArrayView>& stored, std::uint8_t* out, std::size_t expected, const std::stop_token& stop)
{
    z_stream zlib {};
    if (inflateInit(&zlib) != Z_OK)
        throw std::bad_alloc();
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> ending(&zlib, &inflateEnd);
    // One byte of room beyond the rows tells a stream that holds more than them.
    std::uint8_t spare = 0;
    std::size_t written = 0;
    bool ended = false;
    for (const QByteArrayView& piece : stored) {
        std::size_t taken = 0;
        while (taken < std::size_t(piece.size())) {
            if (ended)
                return Outcome::LeftAlone; // bytes after the stream
            if (stop.stop_requested())
                return Outcome::Stopped;
            const std::size_t inStep = std::min(std::size_t(piece.size()) - taken, InflateInputStepBytes);
            const std::size_t outStep = std::min(expected - written, InflateStepBytes);
            // zlib reads the input only; its interface predates const.
            zlib.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(piece.data())) + taken;
            zlib.avail_in = uInt(inStep);
            zlib.next_out = outStep > 0 ? out + written : &spare;
            zlib.avail_out = uInt(outStep > 0 ? outStep : 1);
            const int result = inflate(&zlib, Z_NO_FLUSH);
            const std::size_t consumed = inStep - zlib.avail_in;
            const std::size_t produced = (outStep > 0 ? outStep : 1) - zlib.avail_out;
            taken += consumed;
            if (outStep == 0 && produced > 0)
                return Outcome::LeftAlone; // more than the rows
            written += produced;
            if (result == Z_STREAM_END) {
                ended = true;
                continue;
            }
            if (result == Z_MEM_ERROR)
                throw std::bad_alloc();
            if ((result != Z_OK && result != Z_BUF_ERROR) || (consumed == 0 && produced == 0))
                return Outcome::Damaged;
        }
    }
    // Cut off, or fewer bytes than the rows.
    return ended && written == expected ? Outcome::Smaller : Outcome::Damaged;
}

// Undoes the filters in place, leaving every row marked unfiltered.
Outcome unfilter(std::uint8_t* stream, const std::vector<Pass>& passes, int distance, const std::stop_token& stop)
{
    std::uint8_t* row = stream;
    const std::size_t d = std::size_t(distance);
    for (const Pass& pass : passes) {
        const std::uint8_t* prior = nullptr;
        const std::size_t n = std::size_t(pass.rowBytes);
        for (quint64 y = 0; y < pass.rows; ++y) {
            if (y % RowsBetweenChecks == 0 && stop.stop_requested())
                return Outcome::Stopped;
            std::uint8_t* bytes = row + 1;
            switch (row[0]) {
            case 0:
                break;
            case 1:
                for (std::size_t i = d; i < n; ++i)
                    bytes[i] = std::uint8_t(bytes[i] + bytes[i - d]);
                break;
            case 2:
                for (std::size_t i = 0; prior && i < n; ++i)
                    bytes[i] = std::uint8_t(bytes[i] + prior[i]);
                break;
            case 3:
                for (std::size_t i = 0; i < n; ++i) {
                    const int left = i >= d ? bytes[i - d] : 0;
                    const int up = prior ? prior[i] : 0;
                    bytes[i] = std::uint8_t(bytes[i] + ((left + up) >> 1));
                }
                break;
            case 4:
                for (std::size_t i = 0; i < n; ++i) {
                    const int left = i >= d ? bytes[i - d] : 0;
                    const int up = prior ? prior[i] : 0;
                    const int upLeft = prior && i >= d ? prior[i - d] : 0;
                    bytes[i] = std::uint8_t(bytes[i] + PngRowFilter::paeth(left, up, upLeft));
                }
                break;
            default:
                return Outcome::Damaged; // no such filter
            }
            row[0] = 0;
            prior = bytes;
            row += n + 1;
        }
    }
    return Outcome::Smaller;
}

struct FreeCompressor
{
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// What one worker keeps from band to band.
struct Worker
{
    std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor;
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> filtered; // a band of the adaptive form
    std::vector<std::uint8_t> row; // each with zeros before it
    std::vector<std::uint8_t> prior;
};

// One form of the stream, compressed band by band.
struct Form
{
    explicit Form(std::size_t bands, quint64 limit)
        : parts(bands)
        , adlers(bands, 1)
        , limit(limit)
    { }

    std::vector<std::vector<std::uint8_t>> parts;
    std::vector<uLong> adlers;
    std::atomic<quint64> total { 0 };
    // Dropped once its parts reach the limit: it cannot be smaller than the best one.
    std::atomic<bool> lost { false };
    const quint64 limit;

    void compress(Worker& worker, const std::uint8_t* data, std::size_t size, bool last, std::size_t index)
    {
        if (!worker.compressor) {
            worker.compressor.reset(libdeflate_alloc_compressor(Level));
            if (!worker.compressor)
                throw std::bad_alloc();
        }
        const std::size_t capacity = std::size_t(compressBound(size));
        if (worker.out.size() < capacity)
            worker.out.resize(capacity);
        std::size_t length = libdeflate_deflate_compress(
            worker.compressor.get(), data, size, worker.out.data(), capacity - DeflateStreamEnd::ReopenedExtraBytes);
        // A band before the last ends between two blocks, so that the next one follows it.
        if (length > 0 && !last)
            length = DeflateStreamEnd::reopen(worker.out.data(), length, capacity);
        if (length == 0) {
            lost = true;
            return;
        }
        adlers[index] = libdeflate_adler32(1, data, size);
        parts[index].assign(worker.out.begin(), worker.out.begin() + std::ptrdiff_t(length));
        if (total.fetch_add(length) + length >= limit)
            lost = true;
    }

    // The parts joined into one zlib stream, with the rows' checksum.
    QByteArray zlibStream(const std::vector<Band>& bands) const
    {
        QByteArray stream;
        stream.reserve(qsizetype(total.load()) + 6);
        stream.append("\x78\xDA", 2); // deflate, 32 KiB window, the highest level
        uLong adler = 1;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            stream.append(reinterpret_cast<const char*>(parts[i].data()), qsizetype(parts[i].size()));
            adler = adler32_combine(adler, adlers[i], z_off_t(bands[i].bytes()));
        }
        char checksum[4];
        qToBigEndian(quint32(adler), checksum);
        stream.append(checksum, 4);
        return stream;
    }
};

// A band of the form with each row filtered by the type whose bytes look smallest.
const std::uint8_t* adaptiveBand(const std::uint8_t* plain, const Band& band, int distance, Worker& worker)
{
    const std::size_t n = band.rowBytes;
    worker.filtered.resize(band.bytes());
    // The zeros before each row stay: only what follows them is written.
    if (worker.row.size() < Lead + n) {
        worker.row.assign(Lead + n, 0);
        worker.prior.assign(Lead + n, 0);
    }
    for (std::size_t r = 0; r < band.rows; ++r) {
        const std::uint8_t* line = plain + band.at + r * (n + 1);
        std::memcpy(worker.row.data() + Lead, line + 1, n);
        if (r == 0 && band.startsPass)
            std::memset(worker.prior.data() + Lead, 0, n);
        else
            std::memcpy(worker.prior.data() + Lead, line + 1 - (n + 1), n);
        PngRowFilter::filter(
            worker.row.data() + Lead, worker.prior.data() + Lead, n, distance, worker.filtered.data() + r * (n + 1));
    }
    return worker.filtered.data();
}

} // namespace pngstream

std::optional<quint64> PngStreamRecompressor::streamBytes(const std::vector<Pass>& passes, quint64 limit)
{
    quint64 total = 0;
    for (const Pass& pass : passes) {
        // Each product and sum compared before it is made: none can wrap.
        if (pass.rowBytes >= limit)
            return std::nullopt;
        const quint64 line = pass.rowBytes + 1;
        if (pass.rows > (limit - total) / line)
            return std::nullopt;
        total += pass.rows * line;
    }
    return total;
}

quint64 PngStreamRecompressor::workingBytes(const Layout& layout, quint64 streamBytes, quint64 storedBytes)
{
    const std::vector<pngstream::Band> bands = pngstream::bandsOf(layout.passes);
    return pngstream::workingBytesFor(
        bands, layout.adaptive, ParallelLoop::workersFor(bands.size() * 2), streamBytes, storedBytes);
}

PngStreamRecompressor::Result PngStreamRecompressor::recompress(
    const std::vector<QByteArrayView>& stored, const Layout& layout, quint64 memoryBudget, const std::stop_token& stop)
{
    using namespace pngstream;
    quint64 storedBytes = 0;
    for (const QByteArrayView& piece : stored)
        storedBytes += quint64(piece.size());
    const std::optional<quint64> expected = streamBytes(layout.passes, quint64(SIZE_MAX / 2));
    if (!expected || *expected == 0)
        return { Outcome::Damaged, {} };
    const std::vector<Band> bands = bandsOf(layout.passes);
    const std::size_t forms = layout.adaptive ? 2 : 1;
    // As many workers as the memory allows, at least one.
    std::size_t workers = ParallelLoop::workersFor(bands.size() * forms);
    while (workers > 1 && workingBytesFor(bands, layout.adaptive, workers, *expected, storedBytes) > memoryBudget)
        --workers;
    if (workingBytesFor(bands, layout.adaptive, workers, *expected, storedBytes) > memoryBudget)
        return { Outcome::TooLarge, {} };

    const std::unique_ptr<std::uint8_t[]> rows = std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t(*expected));
    if (const Outcome inflated = inflateInto(stored, rows.get(), std::size_t(*expected), stop);
        inflated != Outcome::Smaller)
        return { inflated, {} };

    std::vector<Worker> scratch(workers);
    const std::size_t last = bands.size() - 1;
    // The rows as they are stored.
    Form asStored(bands.size(), storedBytes);
    ParallelLoop::run(bands.size(), int(workers), [&](std::size_t band, std::size_t worker) {
        if (!stop.stop_requested() && !asStored.lost)
            asStored.compress(scratch[worker], rows.get() + bands[band].at, bands[band].bytes(), band == last, band);
    });
    if (stop.stop_requested())
        return { Outcome::Stopped, {} };

    if (const Outcome unfiltered = unfilter(rows.get(), layout.passes, layout.filterDistance, stop);
        unfiltered != Outcome::Smaller)
        return { unfiltered, {} };
    // Unfiltered, and each row filtered anew, side by side.
    const quint64 limit = asStored.lost ? storedBytes : asStored.total.load();
    Form plain(bands.size(), limit);
    Form adaptive(bands.size(), limit);
    ParallelLoop::run(bands.size() * forms, int(workers), [&](std::size_t item, std::size_t worker) {
        const std::size_t band = item / forms;
        Form& form = item % forms == 0 ? plain : adaptive;
        if (stop.stop_requested() || form.lost)
            return;
        const std::uint8_t* data = &form == &plain
            ? rows.get() + bands[band].at
            : adaptiveBand(rows.get(), bands[band], layout.filterDistance, scratch[worker]);
        form.compress(scratch[worker], data, bands[band].bytes(), band == last, band);
    });
    if (stop.stop_requested())
        return { Outcome::Stopped, {} };

    const Form* best = nullptr;
    for (const Form* form : { &asStored, &plain, &adaptive }) {
        if ((form != &adaptive || layout.adaptive) && !form->lost && (!best || form->total < best->total))
            best = form;
    }
    if (!best)
        return { Outcome::NotSmaller, {} };
    QByteArray stream = best->zlibStream(bands);
    if (quint64(stream.size()) >= storedBytes)
        return { Outcome::NotSmaller, {} };
    return { Outcome::Smaller, std::move(stream) };
}

} // namespace mervane::core
