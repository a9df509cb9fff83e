// Resamples 8-bit pictures with a separable Lanczos-3 filter, widened by the reduction factor when
// shrinking so that every source pixel counts (a proper low-pass, not point sampling).
//
// The weights are worked out here; the filtering is LanczosRowResampler's, in fixed point
// (LanczosKernels): the memory beside the source and the result is a few dozen rows, whatever the
// picture's height.
#pragma once

#include <QImage>
#include <QSize>

#include <vector>

namespace mervane::core {

class LanczosResampler
{
public:
    // The weights of one axis: for output i, Count[i] weights from source index First[i] on, at
    // Weights[i * Taps]. Each output's weights sum to one.
    struct Axis
    {
        int Taps = 0;
        std::vector<int> First;
        std::vector<int> Count;
        std::vector<float> Weights;
    };

    static Axis axis(int sourceLength, int targetLength);

    // The picture at the size. Format_RGB32, Format_ARGB32_Premultiplied and Format_Grayscale8 keep
    // their format; others are turned into the premultiplied format when they have alpha (filtering
    // premultiplied values keeps transparent pixels from bleeding their colour), into Format_RGB32
    // otherwise. Null for an empty size or when the memory cannot be had.
    static QImage resample(const QImage& source, QSize size);
};

} // namespace mervane::core
