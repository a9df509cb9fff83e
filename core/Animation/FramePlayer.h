// What the GIF and WebP players share: frame selection from elapsed time, the frame image,
// the iteration limit and a disposal that is safe while another thread renders.
#pragma once

#include "core/Animation/IGifInstance.h"

#include <QIODevice>

#include <atomic>
#include <mutex>
#include <stop_token>
#include <vector>

namespace mervane::core {

class FramePlayer : public IGifInstance
{
public:
    ~FramePlayer() override = default;

    mervane::core::IterationCount IterationCount() const override;
    void SetIterationCount(mervane::core::IterationCount count) override;
    bool IsDisposed() const override { return m_disposed.load(); }
    QSize PixelSize() const override { return m_pixelSize; }
    std::optional<QImage> ProcessFrameTime(AnimationTicks elapsed) override;
    void Dispose() override;
    int CurrentFrame() const override;
    int CompletedLoops() const override;

    const std::vector<AnimationTicks>& frameEndTimes() const { return m_frameEndTimes; }
    AnimationTicks totalTime() const { return m_totalTime; }

protected:
    FramePlayer() = default;

    // Checks that the stream can seek and be read, and rewinds it; throws otherwise.
    static void checkStream(QIODevice* stream);
    // Turns the frame delays into cumulative end times.
    void setFrameDelays(const std::vector<AnimationTicks>& delays);
    // Writes frame `index` into m_frameImage; called with the player's lock held.
    virtual void showFrame(int index) = 0;
    // Drops the decoder's resources; called once, with the lock held, by Dispose.
    virtual void releaseDecoder() = 0;
    // Serialises an operation of a derived player with frame production and disposal.
    std::unique_lock<std::mutex> lockPlayer() const { return std::unique_lock(m_mutex); }

    std::stop_source m_cancellation;
    QSize m_pixelSize;
    QImage m_frameImage;
    int m_currentFrame = 0;

private:
    mutable std::mutex m_mutex;
    std::atomic<bool> m_disposed { false };
    mervane::core::IterationCount m_iterationCount;
    std::vector<AnimationTicks> m_frameEndTimes;
    AnimationTicks m_totalTime { 0 };
    int m_completedLoops = 0;
};

} // namespace mervane::core
