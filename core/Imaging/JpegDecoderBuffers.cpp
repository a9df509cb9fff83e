#include "core/Imaging/JpegDecoderBuffers.h"

#include "core/Infrastructure/KeptBufferPool.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace mervane::core {

namespace {

using Clock = std::chrono::steady_clock;

// Kept buffers, and how long and how much: enough for the decodes that overlap while browsing (the
// reduced decodes of display copies). A full-size picture's buffer is not kept: holding a few of
// them idle would take the memory of the whole preload cache.
constexpr std::size_t kKeptBuffers = 2;
constexpr auto kKeepFor = std::chrono::seconds(10);
// A kept buffer serves a picture that needs at least this share of it.
constexpr double kSmallestShare = 0.8;

struct Buffer
{
    void* data = nullptr;
    std::size_t capacity = 0;
    Clock::time_point released;
};

std::atomic<JpegDecoderBuffers::Advice> s_advice { nullptr };

using Pool = KeptBufferPool<Buffer>;

void dropExpiredLocked(Pool& p, Clock::time_point now)
{
    for (auto it = p.kept.begin(); it != p.kept.end();) {
        if (now - it->released > kKeepFor) {
            std::free(it->data);
            it = p.kept.erase(it);
        } else {
            ++it;
        }
    }
}

Buffer takeLarge(std::size_t bytes)
{
    {
        Pool& p = Pool::instance();
        std::scoped_lock lock(p.mutex);
        dropExpiredLocked(p, Clock::now());
        auto best = p.kept.end();
        for (auto it = p.kept.begin(); it != p.kept.end(); ++it) {
            if (it->capacity >= bytes && double(bytes) >= double(it->capacity) * kSmallestShare
                && (best == p.kept.end() || it->capacity < best->capacity))
                best = it;
        }
        if (best != p.kept.end()) {
            const Buffer found = *best;
            p.kept.erase(best);
            return found;
        }
    }
    const std::size_t capacity
        = (bytes + JpegDecoderBuffers::Alignment - 1) / JpegDecoderBuffers::Alignment * JpegDecoderBuffers::Alignment;
    Buffer fresh;
    fresh.data = std::aligned_alloc(JpegDecoderBuffers::Alignment, capacity);
    if (!fresh.data)
        return {};
    fresh.capacity = capacity;
    if (const JpegDecoderBuffers::Advice advice = s_advice.load())
        advice(fresh.data, capacity);
    return fresh;
}

// The image's cleanup: the buffer is kept for the next picture, or freed.
void giveBack(void* info)
{
    auto* buffer = static_cast<Buffer*>(info);
    buffer->released = Clock::now();
    {
        Pool& p = Pool::instance();
        std::scoped_lock lock(p.mutex);
        dropExpiredLocked(p, buffer->released);
        if (!p.closed && p.kept.size() < kKeptBuffers && buffer->capacity <= JpegDecoderBuffers::KeptBufferMaxBytes) {
            p.kept.push_back(*buffer);
            delete buffer;
            return;
        }
    }
    std::free(buffer->data);
    delete buffer;
}

} // namespace

QImage JpegDecoderBuffers::allocate(int width, int height, QImage::Format format)
{
    if (width <= 0 || height <= 0)
        return {};
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows stay 32-bit aligned, as QImage wants them.
    const qsizetype bytesPerLine = ((qsizetype(width) * depth / 8) + 3) & ~qsizetype(3);
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
    if (bytes < LargeBufferBytes)
        return QImage(width, height, format);
    const Buffer buffer = takeLarge(bytes);
    if (!buffer.data)
        return {};
    auto* owned = new Buffer(buffer);
    QImage image(static_cast<uchar*>(buffer.data), width, height, bytesPerLine, format, &giveBack, owned);
    if (image.isNull())
        giveBack(owned);
    return image;
}

void JpegDecoderBuffers::setLargeBufferAdvice(Advice advice)
{
    s_advice.store(advice);
}

void JpegDecoderBuffers::releaseKeptBuffers()
{
    Pool& p = Pool::instance();
    std::scoped_lock lock(p.mutex);
    p.freeKept();
}

std::size_t JpegDecoderBuffers::keptBufferCount()
{
    Pool& p = Pool::instance();
    std::scoped_lock lock(p.mutex);
    return p.kept.size();
}

} // namespace mervane::core
