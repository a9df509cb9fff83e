#include "core/Saving/Optimizers/PngRecompressor.h"

#include "core/Infrastructure/InputLimits.h"
#include "core/Saving/Optimizers/PngStreamRecompressor.h"
#include "core/Saving/SaveLogging.h"

#include <libdeflate.h>

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace mervane::core {
namespace pngrecompress {

const QByteArray Signature("\x89PNG\r\n\x1a\n", 8);

// The chunk types whose meaning does not hang on how the picture data is compressed: those of the
// standard and its registered extensions, and the animation's.
constexpr std::array<const char*, 31> KnownTypes = { "IHDR", "PLTE", "IDAT", "IEND", "acTL", "fcTL", "fdAT", "cHRM",
    "gAMA", "iCCP", "sBIT", "sRGB", "cICP", "mDCv", "cLLi", "bKGD", "hIST", "tRNS", "eXIf", "pHYs", "sPLT", "tIME",
    "iTXt", "tEXt", "zTXt", "oFFs", "pCAL", "sCAL", "sTER", "gIFg", "gIFx" };

bool isKnown(const char* type)
{
    for (const char* known : KnownTypes) {
        if (std::memcmp(type, known, 4) == 0)
            return true;
    }
    return false;
}

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

struct Chunk
{
    qsizetype at = 0; // of its length field
    quint32 length = 0;
    const char* type = nullptr;
    const char* data = nullptr;

    bool is(const char* name) const { return std::memcmp(type, name, 4) == 0; }
    qsizetype size() const { return qsizetype(length) + 12; }
};

struct Header
{
    quint32 width = 0;
    quint32 height = 0;
    int depth = 0;
    int colour = 0;
    bool interlaced = false;

    int bitsPerPixel() const
    {
        const int channels = colour == 0 || colour == 3 ? 1 : colour == 2 ? 3 : colour == 4 ? 2 : 4;
        return channels * depth;
    }
    // The byte distance the filters look back over.
    int filterDistance() const { return std::max(1, bitsPerPixel() / 8); }
};

std::optional<Header> headerOf(const Chunk& ihdr)
{
    if (!ihdr.is("IHDR") || ihdr.length != 13)
        return std::nullopt;
    const auto* d = reinterpret_cast<const uchar*>(ihdr.data);
    Header header;
    header.width = qFromBigEndian<quint32>(d);
    header.height = qFromBigEndian<quint32>(d + 4);
    header.depth = d[8];
    header.colour = d[9];
    header.interlaced = d[12] == 1;
    const int depth = header.depth;
    const bool depthFits = header.colour == 0 ? (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)
        : header.colour == 3                  ? (depth == 1 || depth == 2 || depth == 4 || depth == 8)
        : header.colour == 2 || header.colour == 4 || header.colour == 6 ? (depth == 8 || depth == 16)
                                                                         : false;
    // A side of at most 2^31 - 1 pixels, as the format allows.
    if (!depthFits || header.width == 0 || header.height == 0 || header.width > 0x7FFFFFFFu
        || header.height > 0x7FFFFFFFu || d[10] != 0 || d[11] != 0 || d[12] > 1)
        return std::nullopt;
    return header;
}

using Pass = PngStreamRecompressor::Pass;

std::vector<Pass> passesOf(const Header& header, quint32 width, quint32 height)
{
    const auto rowBytes = [&](quint64 pixels) { return (pixels * quint64(header.bitsPerPixel()) + 7) / 8; };
    if (!header.interlaced)
        return { Pass { height, rowBytes(width) } };
    static constexpr int xStart[] = { 0, 4, 0, 2, 0, 1, 0 };
    static constexpr int yStart[] = { 0, 0, 4, 0, 2, 0, 1 };
    static constexpr int xStep[] = { 8, 8, 4, 4, 2, 2, 1 };
    static constexpr int yStep[] = { 8, 8, 8, 4, 4, 2, 2 };
    std::vector<Pass> passes;
    for (int i = 0; i < 7; ++i) {
        const quint64 columns = width > quint32(xStart[i]) ? (width - xStart[i] + xStep[i] - 1) / xStep[i] : 0;
        const quint64 rows = height > quint32(yStart[i]) ? (height - yStart[i] + yStep[i] - 1) / yStep[i] : 0;
        if (columns > 0 && rows > 0)
            passes.push_back({ rows, rowBytes(columns) });
    }
    return passes;
}

// A run of chunks that holds one zlib stream: the IDAT chunks, or one frame's fdAT chunks (each
// after its sequence number).
struct DataRun
{
    std::size_t first = 0; // chunk indices
    std::size_t count = 0;
    bool frame = false;
    quint32 width = 0;
    quint32 height = 0;
};

enum class RunResult { Rewritten, Kept, LeftAlone, Damaged, TooLarge, Stopped };

RunResult resultOf(PngStreamRecompressor::Outcome outcome)
{
    using Outcome = PngStreamRecompressor::Outcome;
    switch (outcome) {
    case Outcome::Smaller:
        return RunResult::Rewritten;
    case Outcome::NotSmaller:
        return RunResult::Kept;
    case Outcome::LeftAlone:
        return RunResult::LeftAlone;
    case Outcome::Damaged:
        break;
    case Outcome::TooLarge:
        return RunResult::TooLarge;
    case Outcome::Stopped:
        return RunResult::Stopped;
    }
    return RunResult::Damaged;
}

// The chunks that take a run's place, deflated anew, when they are smaller than the stored ones.
RunResult recompressRun(const std::vector<Chunk>& chunks, const DataRun& run, const Header& header, QByteArray& out,
    quint64 memoryBudget, const std::stop_token& stop)
{
    const qsizetype skip = run.frame ? 4 : 0;
    std::vector<QByteArrayView> stored;
    qsizetype storedSize = 0;
    for (std::size_t i = run.first; i < run.first + run.count; ++i) {
        if (chunks[i].length < quint32(skip))
            return RunResult::Damaged;
        stored.emplace_back(chunks[i].data + skip, qsizetype(chunks[i].length) - skip);
        storedSize += chunks[i].size();
    }
    PngStreamRecompressor::Layout layout;
    layout.passes = passesOf(header, run.width, run.height);
    layout.filterDistance = header.filterDistance();
    // Filters rarely help palette pictures and those of fewer than 8 bits a sample.
    layout.adaptive = header.colour != 3 && header.depth >= 8;
    // The picture data of the largest picture the program reads, and no more.
    if (!PngStreamRecompressor::streamBytes(layout.passes, quint64(InputLimits::ImageMaxDecodedBytes)))
        return RunResult::TooLarge;
    const PngStreamRecompressor::Result recompressed
        = PngStreamRecompressor::recompress(stored, layout, memoryBudget, stop);
    if (recompressed.outcome != PngStreamRecompressor::Outcome::Smaller)
        return resultOf(recompressed.outcome);
    const QByteArray& deflated = recompressed.stream;

    // A frame keeps its number of chunks, so that every sequence number stays as it is; the picture
    // data of a still one goes into a single chunk.
    const qsizetype pieces = run.frame ? qsizetype(run.count) : 1;
    const qsizetype total = deflated.size();
    if (total < pieces || total + pieces * (12 + skip) >= storedSize)
        return RunResult::Kept;
    for (qsizetype piece = 0; piece < pieces; ++piece) {
        const qsizetype from = total * piece / pieces;
        const qsizetype to = total * (piece + 1) / pieces;
        QByteArray chunk;
        chunk.reserve(12 + skip + to - from);
        uchar length[4];
        qToBigEndian(quint32(skip + to - from), length);
        chunk.append(reinterpret_cast<const char*>(length), 4);
        chunk.append(run.frame ? "fdAT" : "IDAT", 4);
        if (run.frame)
            chunk.append(chunks[run.first + std::size_t(piece)].data, 4); // its sequence number
        chunk.append(deflated.constData() + from, to - from);
        uchar crc[4];
        qToBigEndian(quint32(libdeflate_crc32(0, chunk.constData() + 4, std::size_t(chunk.size() - 4))), crc);
        chunk.append(reinterpret_cast<const char*>(crc), 4);
        out += chunk;
    }
    return RunResult::Rewritten;
}

OptimizedFile recompress(const QByteArray& png, const OptimizeControl& control)
{
    if (!png.startsWith(Signature))
        return OptimizedFile::unreadable();
    // Everything below is a PNG: a chunk that does not fit, a wrong checksum or a missing end
    // says it is damaged.
    std::vector<Chunk> chunks;
    qsizetype at = Signature.size();
    bool ended = false;
    while (!ended) {
        if (png.size() - at < 12)
            return OptimizedFile::damaged(); // cut off before its end
        Chunk chunk;
        chunk.at = at;
        chunk.length = qFromBigEndian<quint32>(png.constData() + at);
        chunk.type = png.constData() + at + 4;
        chunk.data = png.constData() + at + 8;
        if (chunk.length > 0x7FFFFFFFu || chunk.size() > png.size() - at)
            return OptimizedFile::damaged();
        if (!std::all_of(chunk.type, chunk.type + 4, isLetter))
            return OptimizedFile::damaged();
        const quint32 crc = qFromBigEndian<quint32>(chunk.data + chunk.length);
        if (libdeflate_crc32(0, chunk.type, std::size_t(chunk.length) + 4) != crc)
            return OptimizedFile::damaged();
        if (!isKnown(chunk.type)) {
            // An unknown critical chunk, or an unknown one whose meaning may hang on the stored
            // picture data (bit 5 of its last letter clear): nothing can be said for a rewrite.
            if ((chunk.type[0] & 0x20) == 0 || (chunk.type[3] & 0x20) == 0)
                return OptimizedFile::leftAlone();
        }
        ended = chunk.is("IEND");
        chunks.push_back(chunk);
        at += chunk.size();
    }
    const std::optional<Header> header = headerOf(chunks.front());
    if (!header)
        return OptimizedFile::damaged();

    // The runs of picture data: the IDAT chunks (one run, nothing between them), and after each
    // frame control chunk the fdAT chunks of its frame.
    std::vector<DataRun> runs;
    bool seenPicture = false;
    std::optional<std::pair<quint32, quint32>> frameSize;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const Chunk& chunk = chunks[i];
        const bool idat = chunk.is("IDAT");
        const bool fdat = chunk.is("fdAT");
        if (chunk.is("fcTL")) {
            if (chunk.length != 26)
                return OptimizedFile::damaged();
            const auto* d = reinterpret_cast<const uchar*>(chunk.data);
            frameSize = std::pair(qFromBigEndian<quint32>(d + 4), qFromBigEndian<quint32>(d + 8));
            if (frameSize->first == 0 || frameSize->second == 0 || frameSize->first > header->width
                || frameSize->second > header->height)
                return OptimizedFile::damaged();
            continue;
        }
        if (!idat && !fdat)
            continue;
        const bool continues = i > 0 && chunks[i - 1].is(idat ? "IDAT" : "fdAT") && !runs.empty();
        if (continues) {
            ++runs.back().count;
            continue;
        }
        if (idat) {
            if (seenPicture)
                return OptimizedFile::damaged(); // a second run of picture data
            seenPicture = true;
            runs.push_back({ i, 1, false, header->width, header->height });
        } else {
            // Frame data without its control chunk right before it is nothing this program knows.
            if (i == 0 || !chunks[i - 1].is("fcTL") || !seenPicture)
                return OptimizedFile::leftAlone();
            runs.push_back({ i, 1, true, frameSize->first, frameSize->second });
        }
    }
    if (!seenPicture)
        return OptimizedFile::damaged();

    // What the file and its new copy leave of the budget for each run's work.
    const qint64 runBudget = control.memoryBudget - png.size();
    if (runBudget <= 0)
        return OptimizedFile::tooLarge();
    QByteArray out = Signature;
    out.reserve(png.size());
    std::size_t next = 0; // the run to look out for
    bool rewritten = false;
    for (std::size_t i = 0; i < chunks.size();) {
        if (next < runs.size() && runs[next].first == i) {
            const DataRun& run = runs[next++];
            const qsizetype before = out.size();
            switch (recompressRun(chunks, run, *header, out, quint64(runBudget), control.stop)) {
            case RunResult::Rewritten:
                rewritten = true;
                break;
            case RunResult::Kept:
                out.truncate(before);
                for (std::size_t k = run.first; k < run.first + run.count; ++k)
                    out.append(png.constData() + chunks[k].at, chunks[k].size());
                break;
            case RunResult::LeftAlone:
                return OptimizedFile::leftAlone();
            case RunResult::Damaged:
                return OptimizedFile::damaged();
            case RunResult::TooLarge:
                return OptimizedFile::tooLarge();
            case RunResult::Stopped:
                return OptimizedFile::stopped();
            }
            i = run.first + run.count;
            continue;
        }
        out.append(png.constData() + chunks[i].at, chunks[i].size());
        ++i;
    }
    // Whatever follows the end stays after it.
    out.append(png.constData() + at, png.size() - at);
    if (!rewritten || out.size() >= png.size())
        return OptimizedFile::notSmaller();
    return OptimizedFile::smaller(std::move(out));
}

} // namespace pngrecompress

OptimizedFile PngRecompressor::optimize(const QByteArray& png, const OptimizeControl& control)
{
    if (control.stopped())
        return OptimizedFile::stopped();
    try {
        return pngrecompress::recompress(png, control);
    } catch (const std::bad_alloc&) {
        qCDebug(lcSave) << "PNG optimisation ran out of memory";
        return OptimizedFile::tooLarge();
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "PNG optimisation failed:" << error.what();
        return OptimizedFile::unreadable();
    }
}

} // namespace mervane::core
