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

std::mutex& poolMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<Buffer>& keptBuffers()
{
    static std::vector<Buffer> buffers;
    return buffers;
}

qint64& keptTotal()
{
    static qint64 total = 0;
    return total;
}

void* takeBuffer(qsizetype bytes)
{
    {
        const std::lock_guard lock(poolMutex());
        auto& kept = keptBuffers();
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            if (it->bytes == bytes) {
                void* data = it->data;
                keptTotal() -= bytes;
                kept.erase(it);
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
        const std::lock_guard lock(poolMutex());
        auto& kept = keptBuffers();
        // The oldest kept buffers make room for the newest.
        while (!kept.empty() && keptTotal() + buffer->bytes > EffectBuffers::MaxKeptBytes) {
            std::free(kept.front().data);
            keptTotal() -= kept.front().bytes;
            kept.erase(kept.begin());
        }
        kept.push_back(*buffer);
        keptTotal() += buffer->bytes;
        delete buffer;
        return;
    }
    // A buffer larger than the whole limit is never kept.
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
    const std::lock_guard lock(poolMutex());
    for (const Buffer& buffer : keptBuffers())
        std::free(buffer.data);
    keptBuffers().clear();
    keptTotal() = 0;
}

qint64 EffectBuffers::keptBytes()
{
    const std::lock_guard lock(poolMutex());
    return keptTotal();
}

} // namespace mervane::core
