/*
 * Hands out malloc'd pixel memory wrapped in QImages and takes it back through the cleanup
 * function QImage runs when the last copy goes. A request first looks for a kept buffer of the
 * same byte size and falls back to malloc. A returning buffer joins the end of the pool, and the
 * oldest ones are freed to stay within the limit. The pool is shared by all threads, so its list
 * is read and changed under its mutex.
 */
#include "core/Effects/EffectBuffers.h"

#include "core/Infrastructure/KeptBufferPool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace mervane::core {
namespace {

struct Buffer
{
    void* data = nullptr;
    qsizetype bytes = 0;
};

using Pool = KeptBufferPool<Buffer>;

// The caller must hold the pool's mutex, since this walks the kept list.
qint64 keptTotal(const Pool& p)
{
    qint64 total = 0;
    for (const Buffer& buffer : p.kept)
        total += buffer.bytes;
    return total;
}

void* takeBuffer(qsizetype bytes)
{
    {
        Pool& p = Pool::instance();
        const std::lock_guard lock(p.mutex);
        for (auto it = p.kept.begin(); it != p.kept.end(); ++it) {
            // Only an exact size matches, so the size recorded for a buffer stays true. Erasing
            // the entry passes ownership to the caller.
            if (it->bytes == bytes) {
                void* data = it->data;
                p.kept.erase(it);
                return data;
            }
        }
    }
    return std::malloc(std::size_t(bytes));
}

// Called by QImage when the last picture on a buffer goes.
void giveBack(void* info)
{
    auto* buffer = static_cast<Buffer*>(info);
    if (buffer->bytes <= EffectBuffers::MaxKeptBytes) {
        Pool& p = Pool::instance();
        const std::lock_guard lock(p.mutex);
        if (!p.closed) {
            // The oldest kept buffers make room for the newest.
            qint64 total = keptTotal(p);
            // Ends with an empty pool at the latest, because the buffer alone fits the limit. With
            // 150 MiB kept and 20 MiB coming back, old buffers go until at most 140 MiB remain.
            while (!p.kept.empty() && total + buffer->bytes > EffectBuffers::MaxKeptBytes) {
                std::free(p.kept.front().data);
                total -= p.kept.front().bytes;
                p.kept.erase(p.kept.begin());
            }
            p.kept.push_back(*buffer);
            delete buffer;
            return;
        }
    }
    // A buffer larger than the whole limit, or one that comes back after the pool closed, is never kept.
    std::free(buffer->data);
    delete buffer;
}

} // namespace

QImage EffectBuffers::image(QSize size, QImage::Format format)
{
    if (size.isEmpty())
        return {};
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows padded to 32 bits, as QImage's own.
    const qsizetype bytesPerLine = ((qsizetype(size.width()) * depth + 31) / 32) * 4;
    const qsizetype bytes = bytesPerLine * size.height();
    void* data = takeBuffer(bytes);
    if (!data)
        return {};
    // The record travels with the picture as its cleanup info, and giveBack deletes it.
    auto* buffer = new Buffer { data, bytes };
    return QImage(static_cast<uchar*>(data), size.width(), size.height(), bytesPerLine, format, &giveBack, buffer);
}

QImage EffectBuffers::copyOf(const QImage& picture)
{
    QImage copy = image(picture.size(), picture.format());
    if (copy.isNull())
        return copy;
    // Row by row, because the source may have a different line length.
    const qsizetype length = std::min(copy.bytesPerLine(), picture.bytesPerLine());
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(copy.scanLine(y), picture.constScanLine(y), std::size_t(length));
    copy.setDevicePixelRatio(picture.devicePixelRatio());
    copy.setDotsPerMeterX(picture.dotsPerMeterX());
    copy.setDotsPerMeterY(picture.dotsPerMeterY());
    return copy;
}

void EffectBuffers::release()
{
    Pool& p = Pool::instance();
    const std::lock_guard lock(p.mutex);
    p.freeKept();
}

qint64 EffectBuffers::keptBytes()
{
    Pool& p = Pool::instance();
    const std::lock_guard lock(p.mutex);
    return keptTotal(p);
}

} // namespace mervane::core
