// Compresses one band of a PNG's filtered rows as a part of the image data's deflate stream, a part
// that refers to nothing before it and, unless it is the last, ends between two blocks on a byte
// boundary. Every band is run-length coded (photographs, where repeated strings are rare, come out
// as small as from a full search, and three times as fast); where a search for repeated strings
// at any distance pays, libdeflate's search at the level asked for is kept instead when smaller.
// Whether it pays is seen on a few samples of the band, searched and run-length coded; small bands,
// bands the run-length coding makes small and the highest level are always searched. One
// compressor serves one thread, band after band.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct libdeflate_compressor;

namespace mervane::core {

class PngBandCompressor
{
public:
    // zlib's levels (1 to 9); the highest searches hardest.
    explicit PngBandCompressor(int level);
    ~PngBandCompressor();
    PngBandCompressor(const PngBandCompressor&) = delete;
    PngBandCompressor& operator=(const PngBandCompressor&) = delete;

    // Writes the compressed band to `out`, which holds bound(size) bytes, and gives its length.
    std::size_t compress(const std::uint8_t* data, std::size_t size, bool last, std::uint8_t* out);

    static std::size_t bound(std::size_t size);

private:
    bool searchPays(const std::uint8_t* data, std::size_t size, std::size_t runs);

    struct FreeCompressor
    {
        void operator()(libdeflate_compressor* compressor) const;
    };
    std::unique_ptr<libdeflate_compressor, FreeCompressor> m_search;
    std::vector<std::uint8_t> m_searched;
    std::vector<std::uint8_t> m_sample;
    bool m_searchAlways;
};

} // namespace mervane::core
