/*
 * Shares a byte budget among pictures by rank, a lower rank being nearer. admit weighs one
 * newcomer against what the others hold, while excess cuts an existing set back to the budget.
 * Both only name indexes, farthest first, and leave the dropping to the caller.
 */
#include "core/Preloading/FullResolutionRule.h"

#include <algorithm>

namespace mervane::core {
namespace {

bool farthestFirst(const FullResolutionRule::Holding& a, const FullResolutionRule::Holding& b)
{
    return a.Rank > b.Rank;
}

} // namespace

FullResolutionRule::Admission FullResolutionRule::admit(
    qint64 budget, bool covered, std::int64_t rank, qint64 bytes, const std::vector<Holding>& others)
{
    Admission admission;
    if (covered || bytes < 0 || bytes > budget)
        return admission;
    qint64 fixed = bytes;
    std::vector<Holding> farther;
    for (const Holding& holding : others) {
        if (holding.Bytes <= 0)
            continue;
        // Running decodes and nearer pictures keep their room; an equal rank is an older claim.
        if (holding.Decoding || holding.Rank <= rank)
            fixed += holding.Bytes;
        else
            farther.push_back(holding);
    }
    // Dropping every farther picture could not make enough room, so the decision falls before any
    // is listed.
    if (fixed > budget)
        return admission;
    qint64 total = fixed;
    for (const Holding& holding : farther)
        total += holding.Bytes;
    std::stable_sort(farther.begin(), farther.end(), farthestFirst);
    // With a budget of 100, a newcomer of 40 at rank 1 and holdings of 50 at rank 3 and 30 at rank
    // 5, the total is 120. Dropping rank 5 leaves 90, so rank 3 stays.
    for (const Holding& holding : farther) {
        if (total <= budget)
            break;
        admission.Dropped.push_back(holding.Index);
        total -= holding.Bytes;
    }
    admission.Allowed = true;
    return admission;
}

std::vector<std::int32_t> FullResolutionRule::excess(qint64 budget, bool covered, const std::vector<Holding>& holdings)
{
    std::vector<Holding> nearestFirst;
    for (const Holding& holding : holdings) {
        if (!holding.Decoding && holding.Bytes > 0)
            nearestFirst.push_back(holding);
    }
    std::stable_sort(
        nearestFirst.begin(), nearestFirst.end(), [](const Holding& a, const Holding& b) { return a.Rank < b.Rank; });
    std::vector<Holding> dropped;
    qint64 kept = 0;
    for (const Holding& holding : nearestFirst) {
        // A picture that does not fit is passed over without ending the search: sizes 60, 50 and
        // 30 under a budget of 100 keep 60 and 30.
        if (!covered && holding.Bytes <= budget - kept)
            kept += holding.Bytes;
        else
            dropped.push_back(holding);
    }
    std::stable_sort(dropped.begin(), dropped.end(), farthestFirst);
    std::vector<std::int32_t> indexes;
    indexes.reserve(dropped.size());
    for (const Holding& holding : dropped)
        indexes.push_back(holding.Index);
    return indexes;
}

} // namespace mervane::core
