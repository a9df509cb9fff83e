#include "core/Effects/EffectBuffers.h"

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

struct Pool
{
    std::mutex mutex;
    std::vector<Buffer> kept;
    qint64 total = 0;
    // Set at exit: a buffer that comes back later is freed, not kept.
    bool closed = false;

    void freeKept()
    {
        for (const Buffer& buffer : kept)
            std::free(buffer.data);
        kept.clear();
        total = 0;
    }
};

// Never destroyed, so that a picture that goes during the program's exit (another static, a worker
// still ending) still finds it.
Pool& pool()
{
    static Pool* const instance = new Pool;
    return *instance;
}

// Frees the kept buffers when the program ends: nothing of the pool outlives it.
struct ClosedAtExit
{
    ClosedAtExit() { (void)pool(); }
    ~ClosedAtExit()
    {
        Pool& p = pool();
        const std::lock_guard lock(p.mutex);
        p.freeKept();
        p.closed = true;
    }
};
const ClosedAtExit closedAtExit;

void* takeBuffer(qsizetype bytes)
{
    {
        Pool& p = pool();
        const std::lock_guard lock(p.mutex);
        for (auto it = p.kept.begin(); it != p.kept.end(); ++it) {
            if (it->bytes == bytes) {
                void* data = it->data;
                p.total -= bytes;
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
        Pool& p = pool();
        const std::lock_guard lock(p.mutex);
        if (!p.closed) {
            // The oldest kept buffers make room for the newest.
            while (!p.kept.empty() && p.total + buffer->bytes > EffectBuffers::MaxKeptBytes) {
                std::free(p.kept.front().data);
                p.total -= p.kept.front().bytes;
                p.kept.erase(p.kept.begin());
            }
            p.kept.push_back(*buffer);
            p.total += buffer->bytes;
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
    auto* buffer = new Buffer { data, bytes };
    return QImage(static_cast<uchar*>(data), size.width(), size.height(), bytesPerLine, format, &giveBack, buffer);
}

QImage EffectBuffers::copyOf(const QImage& picture)
{
    QImage copy = image(picture.size(), picture.format());
    if (copy.isNull())
        return copy;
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
    Pool& p = pool();
    const std::lock_guard lock(p.mutex);
    p.freeKept();
}

qint64 EffectBuffers::keptBytes()
{
    Pool& p = pool();
    const std::lock_guard lock(p.mutex);
    return p.total;
}

} // namespace mervane::core
