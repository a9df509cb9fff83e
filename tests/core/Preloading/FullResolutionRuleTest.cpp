// The budget rule of the preload cache's full pictures, at the sizes photos have and the budget the
// program uses on a machine with plenty of memory.
#include "core/Preloading/FullResolutionRule.h"
#include "core/Preloading/PreLoaderConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using mervane::core::FullResolutionRule;
using mervane::core::PreLoaderConfig;
using Holding = FullResolutionRule::Holding;

namespace {

constexpr qint64 Budget = PreLoaderConfig::FullResolutionBudgetCap;
// Full pictures at 32 bits per pixel.
constexpr qint64 Photo8MP = 3264LL * 2448 * 4; // 32 MB
constexpr qint64 Photo12MP = 4000LL * 3000 * 4; // 48 MB
constexpr qint64 Photo24MP = 6000LL * 4000 * 4; // 96 MB
constexpr qint64 Photo100MP = 12000LL * 8400 * 4; // 403 MB
constexpr qint64 Small = 2000LL * 1500 * 4; // 12 MB

Holding held(std::int32_t index, std::int64_t rank, qint64 bytes)
{
    return { index, rank, bytes, false };
}

Holding decoding(std::int32_t index, std::int64_t rank, qint64 bytes)
{
    return { index, rank, bytes, true };
}

struct AdmitCase
{
    std::string name;
    bool galleryOpen;
    std::int64_t rank;
    qint64 bytes;
    std::vector<Holding> others;
    bool allowed;
    std::vector<std::int32_t> dropped;
};

class FullResolutionAdmission : public testing::TestWithParam<AdmitCase>
{ };

TEST_P(FullResolutionAdmission, KeepsWhatTheBudgetHoldsNearestFirst)
{
    const AdmitCase& c = GetParam();
    const FullResolutionRule::Admission admission
        = FullResolutionRule::admit(Budget, c.galleryOpen, c.rank, c.bytes, c.others);
    EXPECT_EQ(admission.Allowed, c.allowed);
    EXPECT_EQ(admission.Dropped, c.dropped);
    if (admission.Allowed) {
        // What stays in memory with the new picture never passes the budget.
        qint64 total = c.bytes;
        for (const Holding& other : c.others) {
            if (std::find(admission.Dropped.begin(), admission.Dropped.end(), other.Index) == admission.Dropped.end())
                total += other.Bytes;
        }
        EXPECT_LE(total, Budget);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FullResolutionAdmission,
    testing::Values(
        // Gallery closed, nothing else held: a phone photo is kept, a camera's and larger are not.
        AdmitCase { "Shown12MP", false, 0, Photo12MP, {}, true, {} },
        AdmitCase { "Next12MP", false, 1, Photo12MP, {}, true, {} },
        AdmitCase { "Shown24MP", false, 0, Photo24MP, {}, false, {} },
        AdmitCase { "Shown100MP", false, 0, Photo100MP, {}, false, {} },
        // The full gallery covers the picture: nothing, at any size.
        AdmitCase { "GalleryOpenShown12MP", true, 0, Photo12MP, {}, false, {} },
        AdmitCase { "GalleryOpenShownSmall", true, 0, Small, {}, false, {} },
        // Two phone photos do not fit: the nearer one takes the room of the farther one...
        AdmitCase { "NearerTakesTheRoomOfFarther", false, 1, Photo12MP, { held(7, 3, Photo12MP) }, true, { 7 } },
        // ...but not of a nearer one,
        AdmitCase { "FartherWaitsForNearer", false, 3, Photo12MP, { held(5, 1, Photo12MP) }, false, {} },
        // nor of one still decoding, whatever its place: its memory is in use already.
        AdmitCase { "NothingFromARunningDecode", false, 1, Photo12MP, { decoding(7, 3, Photo12MP) }, false, {} },
        AdmitCase {
            "RunningDecodesCount", false, 2, Photo8MP, { decoding(7, 5, Photo8MP), held(3, 1, Photo8MP) }, false, {} },
        // An older claim at the same place stays.
        AdmitCase { "EqualRankStays", false, 2, Photo12MP, { held(4, 2, Photo12MP) }, false, {} },
        // Small pictures share the budget; farther ones go farthest first, only as many as needed.
        AdmitCase {
            "SmallOnesFit", false, 1, Small, { held(2, 2, Small), held(3, 4, Small), held(4, 6, Small) }, true, {} },
        AdmitCase { "FarthestGoFirst", false, 1, Photo8MP,
            { held(2, 2, Small), held(3, 4, Small), held(4, 6, Small), held(5, 8, Small) }, true, { 5, 4 } },
        AdmitCase {
            "PicturesWithoutFullPixelsCostNothing", false, 1, Photo12MP, { held(2, 0, 0), held(3, 2, 0) }, true, {} }),
    [](const testing::TestParamInfo<AdmitCase>& info) { return info.param.name; });

struct ExcessCase
{
    std::string name;
    bool galleryOpen;
    std::vector<Holding> holdings;
    std::vector<std::int32_t> dropped;
};

class FullResolutionExcess : public testing::TestWithParam<ExcessCase>
{ };

TEST_P(FullResolutionExcess, DropsWhatNoLongerFitsFarthestFirst)
{
    const ExcessCase& c = GetParam();
    EXPECT_EQ(FullResolutionRule::excess(Budget, c.galleryOpen, c.holdings), c.dropped);
}

INSTANTIATE_TEST_SUITE_P(Cases, FullResolutionExcess,
    testing::Values(ExcessCase { "AllFit", false, { held(1, 0, Small), held(2, 1, Small) }, {} },
        // The shown position moved: the one now farther gives way.
        ExcessCase { "FartherGivesWay", false, { held(1, 4, Photo12MP), held(2, 1, Photo12MP) }, { 1 } },
        // A smaller farther picture still fits where a larger nearer one did not.
        ExcessCase {
            "SmallerFartherStays", false, { held(1, 1, Photo12MP), held(2, 2, Photo8MP), held(3, 3, Small) }, { 2 } },
        ExcessCase {
            "GalleryOpenDropsAll", true, { held(1, 0, Small), held(2, 3, Small), held(3, 1, Small) }, { 2, 3, 1 } },
        // A running decode is left to the trim after its load.
        ExcessCase { "DecodesAreLeftAlone", true, { decoding(1, 0, Small) }, {} }),
    [](const testing::TestParamInfo<ExcessCase>& info) { return info.param.name; });

} // namespace
