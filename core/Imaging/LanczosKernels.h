// The fixed-point arithmetic of the Lanczos resampler: 8-bit pixels filtered across with 16-bit
// weights into 16-bit rows with six bits of fraction, and those rows filtered down into 8-bit pixels.
//
// Each kernel has vector forms (SSE2, which every x86-64 processor has, and AVX2 where the processor
// has it) and a plain one that gives the same integers, for other processors and for windows too
// short for vector loads.
#pragma once

#include <QtGlobal>

#include <cstdint>
#include <vector>

namespace mervane::core {

class LanczosKernels
{
public:
    // Weights sum to 1 << WeightBits; filtered rows hold pixel values times 1 << RowBits.
    static constexpr int WeightBits = 14;
    static constexpr int RowBits = 6;

    // The weights of one axis in fixed point: for output i, Count[i] weights from source index
    // Start[i] on, at Weights[i * Taps]. Across a row the windows are widened to a whole number of
    // vector loads (zero weights) and moved inside the source, so that vector loads never read past it.
    struct FixedAxis
    {
        int Taps = 0;
        bool Whole = false; // every window has Taps weights: the vector kernels apply
        std::vector<int> Start;
        std::vector<int> Count;
        std::vector<std::int16_t> Weights;
    };

    // From the weights of LanczosResampler::axis (First, Count and Weights at a stride of taps),
    // rounded so that each output's weights still sum exactly to one (flat areas keep their value).
    // multiple: the window's length is made a multiple of it (1 keeps the windows as they are).
    static FixedAxis fixedAxis(int sourceLength, int taps, const std::vector<int>& first, const std::vector<int>& count,
        const std::vector<float>& weights, int multiple);

    // The window multiple that filterRow's vector forms need for the channels (1 or 4).
    static int rowMultiple(int channels) { return channels == 1 ? 8 : 4; }

    // The forms of the kernels: plain C++, SSE2 (every x86-64) and AVX2 (asked of the processor).
    enum class Instructions { Plain, Sse2, Avx2 };
    // The widest form this processor runs.
    static Instructions best();

    // One source row of 1 or 4 channels filtered across into out (outputs × channels values). A form
    // that the processor lacks, or that the windows do not suit, gives way to a narrower one: every
    // form gives the same integers.
    static void filterRow(
        const uchar* row, int channels, const FixedAxis& across, std::int16_t* out, Instructions instructions = best());

    // Filtered rows combined down into one output row of length values; weights: count of them.
    static void filterColumn(const std::int16_t* const* rows, const std::int16_t* weights, int count, int length,
        uchar* out, Instructions instructions = best());
};

} // namespace mervane::core
