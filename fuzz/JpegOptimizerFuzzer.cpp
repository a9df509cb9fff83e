// libFuzzer target for the JPEG optimiser: the whole transcode with its marker walk, the
// multi-picture index and the trailer (within a small memory budget), then the trailer's checks
// on their own, against the input's first picture kept as it is and moved on by an added segment,
// so that the index is read and moved even when the picture itself does not decode.
#include "core/Saving/Optimizers/JpegHuffmanOptimizer.h"
#include "core/Saving/Optimizers/JpegTrailer.h"

#include <cstddef>
#include <cstdint>

using mervane::core::JpegHuffmanOptimizer;
using mervane::core::JpegTrailer;
using mervane::core::OptimizeControl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray jpeg(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    OptimizeControl control;
    control.memoryBudget = 256 << 20;
    JpegHuffmanOptimizer::optimize(jpeg, control);

    // The first picture ends after its first end marker (or with the file).
    const qsizetype marker = jpeg.indexOf("\xFF\xD9");
    const qsizetype end = marker < 0 ? jpeg.size() : marker + 2;
    QByteArray same = jpeg.left(end);
    JpegTrailer::carryOver(jpeg, end, same);
    if (jpeg.size() >= 2) {
        QByteArray moved = jpeg.left(2) + QByteArray("\xFF\xFE\x00\x05moved", 9) + jpeg.mid(2, end - 2);
        JpegTrailer::carryOver(jpeg, end, moved);
    }
    return 0;
}
