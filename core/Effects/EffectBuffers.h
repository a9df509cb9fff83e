// Pixel memory for the effect engine's pictures, kept between runs. A preview makes the same few
// pictures of one size on every slider change; taking their memory from buffers that earlier runs
// gave back spares the system the work of mapping and clearing fresh memory each time, which can
// cost more than the adjustment itself.
//
// A picture made here is an ordinary QImage: when its last copy goes, its buffer comes back here
// (any thread), and is kept while the kept buffers stay within MaxKeptBytes. release() frees them
// (the effects window calls it when it closes); the program's exit frees them too.
#pragma once

#include <QImage>
#include <QSize>

namespace mervane::core {

class EffectBuffers
{
public:
    static constexpr qint64 MaxKeptBytes = 160LL * 1024 * 1024;

    // A picture of `size` and `format` with uninitialised pixels; null when the memory cannot be had.
    static QImage image(QSize size, QImage::Format format);
    // A deep copy of `picture` in a kept buffer; null when the memory cannot be had.
    static QImage copyOf(const QImage& picture);

    // Frees the kept buffers (pictures still in use keep theirs until they go).
    static void release();
    static qint64 keptBytes();
};

} // namespace mervane::core
