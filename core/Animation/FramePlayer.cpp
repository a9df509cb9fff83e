/*
 * Turns an elapsed playback time into the frame to show, and keeps the loop count that is held
 * against the iteration limit. A derived player fills the timeline through setFrameDelays;
 * ProcessFrameTime looks the time up there and calls showFrame when the selection changes. One
 * mutex covers the frame image, the counters and the release of the decoder, so showFrame and
 * releaseDecoder run with it held and must not lock it again.
 */
#include "core/Animation/FramePlayer.h"

#include "core/Animation/PlayerErrors.h"

#include <algorithm>

namespace mervane::core {

mervane::core::IterationCount FramePlayer::IterationCount() const
{
    std::lock_guard lock(m_mutex);
    return m_iterationCount;
}

void FramePlayer::SetIterationCount(mervane::core::IterationCount count)
{
    std::lock_guard lock(m_mutex);
    m_iterationCount = count;
}

int FramePlayer::CurrentFrame() const
{
    std::lock_guard lock(m_mutex);
    return m_currentFrame;
}

int FramePlayer::CompletedLoops() const
{
    std::lock_guard lock(m_mutex);
    return m_completedLoops;
}

void FramePlayer::checkStream(QIODevice* stream)
{
    if (stream && stream->isSequential())
        throw InvalidDataError("The provided stream is not seekable.");
    if (!stream || !stream->isReadable())
        throw InvalidOperationError("Can't read the stream provided.");
    stream->seek(0);
}

// Delays of 100, 50 and 50 become end times 100, 150 and 200, with 200 as the total.
void FramePlayer::setFrameDelays(const std::vector<AnimationTicks>& delays)
{
    m_totalTime = AnimationTicks { 0 };
    m_frameEndTimes.clear();
    m_frameEndTimes.reserve(delays.size());
    for (const AnimationTicks delay : delays) {
        m_totalTime += delay;
        m_frameEndTimes.push_back(m_totalTime);
    }
}

std::optional<QImage> FramePlayer::ProcessFrameTime(AnimationTicks elapsed)
{
    // The lock keeps Dispose from freeing the decoder while a frame is produced; the frame
    // itself leaves as a QImage value, so a copy being drawn outlives both.
    std::lock_guard lock(m_mutex);
    if (!m_iterationCount.Infinite && m_completedLoops > m_iterationCount.Count)
        return std::nullopt;
    if (m_cancellation.stop_requested() || m_frameImage.isNull())
        return std::nullopt;

    // With no duration the modulo below would divide by zero, so frame 0 is held.
    if (m_totalTime.count() == 0) {
        if (m_currentFrame != 0)
            showFrame(0);
        m_currentFrame = 0;
        return m_frameImage;
    }

    // With end times 100 and 150, an elapsed 260 leaves 110, and the first end time above that
    // belongs to frame 1. A remainder of exactly 100 also selects frame 1, since an end time is
    // exclusive.
    const AnimationTicks remainder = elapsed % m_totalTime;
    const auto found = std::upper_bound(m_frameEndTimes.begin(), m_frameEndTimes.end(), remainder);
    const int selected = found == m_frameEndTimes.end() ? 0 : static_cast<int>(found - m_frameEndTimes.begin());
    if (selected == m_currentFrame)
        return m_frameImage;

    m_completedLoops = static_cast<int>(elapsed / m_totalTime);
    showFrame(selected);
    m_currentFrame = selected;
    return m_frameImage;
}

void FramePlayer::Dispose()
{
    if (m_disposed.exchange(true))
        return;
    // Cancel first so that a frame in progress on another thread stops early, then wait for it.
    m_cancellation.request_stop();
    std::lock_guard lock(m_mutex);
    m_frameImage = QImage();
    releaseDecoder();
}

} // namespace mervane::core
