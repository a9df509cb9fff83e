// The picture data of a PNG (one zlib stream of filtered rows, stored in the data of one or more
// chunks) deflated anew at the highest level, in up to three forms: the rows with their stored
// filters, unfiltered, and each filtered with the type whose bytes look smallest. The stream is
// inflated once; the forms are compressed in bands of whole rows on every processor (each band a
// part that refers to nothing before it), so that beside the inflated rows only a few bands and the
// compressed forms are held, and a form is dropped as soon as it is no smaller than the best one.
// The stop token is checked between bands and while the stream is inflated and unfiltered.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

namespace mervane::core {

class PngStreamRecompressor
{
public:
    // One pass of the stored rows (the whole picture, or one of the seven of an interlaced one).
    struct Pass
    {
        quint64 rows = 0;
        quint64 rowBytes = 0; // without the filter type
    };

    struct Layout
    {
        std::vector<Pass> passes;
        // The byte distance the filters look back over.
        int filterDistance = 1;
        // Whether the form with a filter chosen for each row is tried.
        bool adaptive = true;
    };

    enum class Outcome { Smaller, NotSmaller, LeftAlone, Damaged, TooLarge, Stopped };

    struct Result
    {
        Outcome outcome = Outcome::Damaged;
        // The new zlib stream, for Smaller: shorter than the stored one.
        QByteArray stream;
    };

    // The bytes of the inflated stream; none when they pass `limit` (or 64 bits).
    static std::optional<quint64> streamBytes(const std::vector<Pass>& passes, quint64 limit);

    // The most memory recompress() holds for a stream stored in `storedBytes`.
    static quint64 workingBytes(const Layout& layout, quint64 streamBytes, quint64 storedBytes);

    // `stored` is the zlib stream in its pieces, in order. Too large when workingBytes() passes
    // `memoryBudget`, told before anything is inflated. Damaged: the stream or a filter type is
    // broken, or it holds fewer bytes than the rows; left alone: it holds more, or bytes follow it.
    static Result recompress(const std::vector<QByteArrayView>& stored, const Layout& layout, quint64 memoryBudget,
        const std::stop_token& stop);
};

} // namespace mervane::core
