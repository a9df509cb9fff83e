/*
 * Finds out whether a 32-bit picture has few enough colours for a palette, and turns its rows into
 * palette indices. PngPalette::of() lets each worker count colours in a table of its own, merges
 * the tables after the parallel loop, orders the colours and enters them in a hash table.
 * indexRow() then looks pixels up in that table without changing it. Counting and lookup must form
 * their keys alike, so both use paletteKeyOf() with the flags kept in the palette.
 */
#include "core/Saving/Png/PngPalette.h"

#include "core/Infrastructure/ParallelLoop.h"
#include "core/Saving/Png/PngSamplePacker.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace mervane::core {
namespace {

// About this many pixels are counted at a time.
constexpr qsizetype CountedPixels = 64 * 1024;

// The product wraps at 32 bits and its top ten bits are kept, giving 0 to 1023. The mask works as
// a remainder only when the number of slots is a power of two.
std::size_t paletteSlotOf(QRgb colour, std::size_t slots)
{
    return std::size_t((std::uint32_t(colour) * 0x9E3779B1u) >> 22) & (slots - 1);
}

// Forcing alpha to 255 keeps an unused alpha byte from splitting one colour into several.
// Premultiplied pixels are converted back because a PNG stores plain colours; every fully
// transparent one becomes 0 and so shares a single entry.
QRgb paletteKeyOf(QRgb pixel, bool ignoreAlpha, bool premultiplied)
{
    if (ignoreAlpha)
        return pixel | 0xFF000000u;
    return premultiplied ? qUnpremultiply(pixel) : pixel;
}

struct CountedColour
{
    QRgb colour = 0;
    std::uint64_t pixels = 0;
};

// The colours one thread has seen and how many pixels have each, up to one more colour than a
// palette holds.
class SeenColours
{
public:
    // False once there are too many.
    bool add(QRgb colour, std::uint64_t pixels)
    {
        // Linear probing: a taken slot with another colour passes the search on to the next,
        // wrapping at the end. The limit on m_count keeps slots free, so the search for a new
        // colour ends.
        std::size_t slot = paletteSlotOf(colour, m_keys.size());
        while (m_used[slot]) {
            if (m_keys[slot] == colour) {
                m_pixels[slot] += pixels;
                return true;
            }
            slot = (slot + 1) & (m_keys.size() - 1);
        }
        // Tested only after the search, so a full table still counts the colours it knows and
        // refuses just a new one.
        if (m_count == PngPalette::MaxColours)
            return false;
        m_used[slot] = true;
        m_keys[slot] = colour;
        m_pixels[slot] = pixels;
        ++m_count;
        return true;
    }

    void appendTo(std::vector<CountedColour>& colours) const
    {
        for (std::size_t slot = 0; slot < m_keys.size(); ++slot) {
            if (m_used[slot])
                colours.push_back({ m_keys[slot], m_pixels[slot] });
        }
    }

private:
    std::array<QRgb, 1024> m_keys {};
    std::array<std::uint64_t, 1024> m_pixels {};
    std::array<bool, 1024> m_used {};
    int m_count = 0;
};

} // namespace

std::optional<PngPalette> PngPalette::of(const QImage& image, bool opaque, int threads)
{
    const QImage::Format format = image.format();
    if (image.isNull()
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
            && format != QImage::Format_ARGB32_Premultiplied))
        return std::nullopt;
    PngPalette palette;
    palette.m_ignoreAlpha = opaque || format == QImage::Format_RGB32;
    palette.m_premultiplied = format == QImage::Format_ARGB32_Premultiplied;

    const int width = image.width();
    // A picture 1000 pixels wide gets 65 rows a part; one wider than 65536 pixels gets a single
    // row. The null check above rules out a width of 0.
    const int rowsPerPart = int(std::max<qsizetype>(1, CountedPixels / width));
    const std::size_t parts = std::size_t((image.height() + rowsPerPart - 1) / rowsPerPart);
    // One table for each worker, made when it takes its first part, so counting needs no lock.
    std::vector<std::unique_ptr<SeenColours>> seen(ParallelLoop::workersFor(parts, threads));
    // Only a signal to skip the remaining parts; no other data depends on its order, so relaxed
    // access is enough.
    std::atomic<bool> tooMany { false };
    ParallelLoop::run(parts, threads, [&](std::size_t part, std::size_t worker) {
        if (tooMany.load(std::memory_order_relaxed))
            return;
        if (!seen[worker])
            seen[worker] = std::make_unique<SeenColours>();
        SeenColours& colours = *seen[worker];
        const int end = std::min(image.height(), int(part + 1) * rowsPerPart);
        for (int y = int(part) * rowsPerPart; y < end; ++y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            // A run of one colour is looked up once.
            bool more = true;
            int runStart = 0;
            // x runs one past the row so that the last run is closed as well. For a row A A B B B,
            // A is added with 2 pixels at x = 2 and B with 3 at x = 5.
            for (int x = 1; x <= width && more; ++x) {
                if (x < width && pixels[x] == pixels[runStart])
                    continue;
                more = colours.add(paletteKeyOf(pixels[runStart], palette.m_ignoreAlpha, palette.m_premultiplied),
                    std::uint64_t(x - runStart));
                runStart = x;
            }
            if (!more) {
                tooMany.store(true, std::memory_order_relaxed);
                return;
            }
        }
    });
    if (tooMany.load())
        return std::nullopt;

    std::vector<CountedColour> counted;
    for (const auto& set : seen) {
        // A worker that was given no part has no table.
        if (set)
            set->appendTo(counted);
    }
    // The threads' counts of each colour summed.
    std::sort(counted.begin(), counted.end(),
        [](const CountedColour& a, const CountedColour& b) { return a.colour < b.colour; });
    std::vector<CountedColour> totals;
    for (const CountedColour& entry : counted) {
        if (!totals.empty() && totals.back().colour == entry.colour)
            totals.back().pixels += entry.pixels;
        else
            totals.push_back(entry);
    }
    // Each worker may stay within the limit while all together exceed it: two with 200 different
    // colours each make 400.
    if (totals.size() > std::size_t(MaxColours))
        return std::nullopt;
    // The commonest colour first, as entry 0 (after those not opaque): its runs then flow on through
    // the zero that opens every row.
    std::sort(totals.begin(), totals.end(), [](const CountedColour& a, const CountedColour& b) {
        // Colours that are not opaque come first because the transparency chunk covers entries
        // from 0 on and leaves those past its end opaque. Ties are settled by the colour's value,
        // so the order does not depend on how the threads shared the work.
        const bool aOpaque = qAlpha(a.colour) == 255;
        const bool bOpaque = qAlpha(b.colour) == 255;
        if (aOpaque != bOpaque)
            return bOpaque;
        return a.pixels != b.pixels ? a.pixels > b.pixels : a.colour < b.colour;
    });
    std::vector<QRgb>& colours = palette.m_colours;
    for (const CountedColour& entry : totals)
        colours.push_back(entry.colour);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        palette.insertEntry(colours[i], std::uint8_t(i));
        // As these colours lead the list, this ends as their number.
        if (qAlpha(colours[i]) != 255)
            palette.m_translucent = int(i) + 1;
    }
    return palette;
}

void PngPalette::insertEntry(QRgb colour, std::uint8_t index)
{
    // Each colour is entered once, so no check for an equal key is needed. Entries hold the index
    // plus one, since 0 marks a free slot; index 255 is stored as 256, which is why they are 16
    // bits wide.
    std::size_t slot = paletteSlotOf(colour, Slots);
    while (m_entries[slot] != 0)
        slot = (slot + 1) & (Slots - 1);
    m_keys[slot] = colour;
    m_entries[slot] = std::uint16_t(index + 1);
}

std::uint8_t PngPalette::indexOf(QRgb colour) const
{
    // Follows the same probe order as insertEntry(), and the count of probes ends the search even
    // in a full table.
    std::size_t slot = paletteSlotOf(colour, Slots);
    // Every pixel's colour is in the table: the palette was made of them.
    for (std::size_t probes = 0; probes < Slots && m_entries[slot] != 0; ++probes) {
        if (m_keys[slot] == colour)
            return std::uint8_t(m_entries[slot] - 1);
        slot = (slot + 1) & (Slots - 1);
    }
    return 0;
}

void PngPalette::indexRow(const QRgb* pixels, int width, std::uint8_t* out) const
{
    if (width <= 0)
        return;
    std::uint8_t index = indexOf(paletteKeyOf(pixels[0], m_ignoreAlpha, m_premultiplied));
    out[0] = index;
    for (int x = 1; x < width; ++x) {
        // Raw pixels are compared, so a repeated pixel skips both the key conversion and the
        // lookup.
        if (pixels[x] != pixels[x - 1])
            index = indexOf(paletteKeyOf(pixels[x], m_ignoreAlpha, m_premultiplied));
        out[x] = index;
    }
}

int PngPalette::bitDepth() const
{
    return PngSamplePacker::depthForEntries(size());
}

QByteArray PngPalette::paletteData() const
{
    QByteArray data;
    data.reserve(qsizetype(m_colours.size()) * 3);
    for (const QRgb colour : m_colours)
        data.append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour)));
    return data;
}

// Stops after the last entry that is not opaque, and is empty when there is none.
QByteArray PngPalette::transparencyData() const
{
    QByteArray data;
    data.reserve(m_translucent);
    for (int i = 0; i < m_translucent; ++i)
        data.append(char(qAlpha(m_colours[std::size_t(i)])));
    return data;
}

} // namespace mervane::core
