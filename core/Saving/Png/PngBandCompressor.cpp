#include "core/Saving/Png/PngBandCompressor.h"

#include "core/Saving/Png/DeflateStreamEnd.h"
#include "core/Saving/Png/RunLengthDeflater.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <libdeflate.h>

namespace mervane::core {
namespace {

// zlib's highest, libdeflate's highest of its quick searches. (Its levels beyond search harder and
// save another few hundredths on drawings, but each takes about 9 MiB of memory on every thread,
// where this one takes 0.7.)
constexpr int HighestLevel = 9;

// The samples a band is judged by, spread over it; bands of up to a few samples are searched whole.
constexpr std::size_t SampleBytes = 8 * 1024;
constexpr std::size_t Samples = 6;
constexpr std::size_t AlwaysSearchedBytes = 2 * Samples * SampleBytes;
// The search pays when the samples come out at most this share of their run-length coded size: a
// photograph's come out a little larger (a quicker search than the one asked for misjudges
// pictures with a palette, whose repeats a greedy search misses).
constexpr std::size_t PaysPercent = 97;
// A band run-length coding takes below a fiftieth is mostly flat, where the search is quick and
// its longer blocks save what the samples are too short to show. (Smooth photographs come to about
// a quarter, where the search is slow and finds next to nothing.)
constexpr std::size_t FlatShare = 50;

// libdeflate's level for one of zlib's. From its level 6 on, libdeflate follows shorter chains of
// earlier strings than zlib at the same level: drawings and pictures with a palette come out up to
// half again larger than zlib's at 6. One level up it finds as much as zlib does, at about its speed.
int libdeflateLevelFor(int zlibLevel)
{
    return zlibLevel < 6 ? zlibLevel : std::min(zlibLevel + 1, HighestLevel);
}

libdeflate_compressor* compressorFor(int level)
{
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(libdeflateLevelFor(level));
    if (!compressor)
        throw std::bad_alloc();
    return compressor;
}

} // namespace

void PngBandCompressor::FreeCompressor::operator()(libdeflate_compressor* compressor) const
{
    libdeflate_free_compressor(compressor);
}

PngBandCompressor::PngBandCompressor(int level)
    : m_search(compressorFor(std::clamp(level, 1, HighestLevel)))
    , m_searchAlways(level >= HighestLevel)
{ }

PngBandCompressor::~PngBandCompressor() = default;

std::size_t PngBandCompressor::bound(std::size_t size)
{
    return RunLengthDeflater::bound(size);
}

bool PngBandCompressor::searchPays(const std::uint8_t* data, std::size_t size, std::size_t runs)
{
    if (m_searchAlways || size <= AlwaysSearchedBytes || runs * FlatShare < size)
        return true;
    m_sample.resize(std::max(
        RunLengthDeflater::bound(SampleBytes), libdeflate_deflate_compress_bound(m_search.get(), SampleBytes)));
    std::size_t sampleRuns = 0;
    std::size_t sampleSearched = 0;
    for (std::size_t i = 0; i < Samples; ++i) {
        const std::uint8_t* sample = data + (size - SampleBytes) * i / (Samples - 1);
        sampleRuns += RunLengthDeflater::compress(sample, SampleBytes, true, m_sample.data(), m_sample.size());
        sampleSearched
            += libdeflate_deflate_compress(m_search.get(), sample, SampleBytes, m_sample.data(), m_sample.size());
    }
    return sampleSearched * 100 <= sampleRuns * PaysPercent;
}

std::size_t PngBandCompressor::compress(const std::uint8_t* data, std::size_t size, bool last, std::uint8_t* out)
{
    const std::size_t runs = RunLengthDeflater::compress(data, size, last, out, bound(size));
    if (!searchPays(data, size, runs))
        return runs;
    // Only a result smaller than the run-length coded one is of use, closing block included.
    m_searched.resize(runs + DeflateStreamEnd::ReopenedExtraBytes);
    std::size_t searched = libdeflate_deflate_compress(m_search.get(), data, size, m_searched.data(), runs);
    if (searched != 0 && !last)
        searched = DeflateStreamEnd::reopen(m_searched.data(), searched, m_searched.size());
    if (searched == 0 || searched >= runs)
        return runs;
    std::memcpy(out, m_searched.data(), searched);
    return searched;
}

} // namespace mervane::core
