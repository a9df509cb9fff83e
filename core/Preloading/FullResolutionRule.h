// Which full-resolution pictures the preload cache keeps beside their display copies.
//
// The budget counts the full pictures in memory: those the cache holds and those its loads are
// decoding, together. A load is allowed its full picture only when it fits beside what nearer
// positions hold and what every running load decodes; pictures held farther away give up their full
// pictures for it first (they keep their display copies), before its decode allocates, so two large
// pictures are never in memory for one budget even for a moment. A load still decoding gives nothing
// back, so a nearer load that would need its room keeps only its copy. While the full gallery covers
// the picture nothing is kept: no full picture is on the screen. Pure functions; any thread.
#pragma once

#include <QtGlobal>

#include <cstdint>
#include <vector>

namespace mervane::core {

class FullResolutionRule
{
public:
    // A full picture in memory: held by a cache entry, or being decoded by a load that was allowed it.
    struct Holding
    {
        std::int32_t Index = -1;
        // Nearness to the shown position: 0 for it, larger farther away.
        std::int64_t Rank = 0;
        qint64 Bytes = 0;
        bool Decoding = false;
    };

    struct Admission
    {
        bool Allowed = false;
        // Held pictures (never decoding ones) that give up their full pictures first, farthest first.
        std::vector<std::int32_t> Dropped;
    };

    // A load at `rank` asks to keep a full picture of `bytes` beside the `others` (which do not
    // include the load itself).
    static Admission admit(
        qint64 budget, bool covered, std::int64_t rank, qint64 bytes, const std::vector<Holding>& others);

    // The held pictures that no longer fit after the shown position moved, farthest first: nearest
    // first, each is kept while it fits beside the nearer ones. Decoding ones are left to the trim that
    // follows their load.
    static std::vector<std::int32_t> excess(qint64 budget, bool covered, const std::vector<Holding>& holdings);
};

} // namespace mervane::core
