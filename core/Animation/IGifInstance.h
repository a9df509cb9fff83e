// A frame player of an animated image: turns elapsed time into the frame to show.
//
// Players are created on one thread and may be used and disposed from others: every operation
// is serialised by the player, and frames are handed out as QImage values, so a frame that is
// being drawn stays valid after the player moved on or was disposed.
#pragma once

#include <QImage>
#include <QSize>

#include <chrono>
#include <cstdint>
#include <optional>

namespace mervane::core {

// Time of the animation clock, in ticks of 100 ns.
using AnimationTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// How many loops a player plays: infinitely, or a count (default: a count of 0).
struct IterationCount
{
    bool Infinite = false;
    int Count = 0;

    static IterationCount infinite() { return IterationCount { true, 0 }; }
    friend bool operator==(const IterationCount&, const IterationCount&) = default;
};

class IGifInstance
{
public:
    virtual ~IGifInstance() = default;

    virtual mervane::core::IterationCount IterationCount() const = 0;
    virtual void SetIterationCount(mervane::core::IterationCount count) = 0;
    virtual bool IsDisposed() const = 0;
    virtual QSize PixelSize() const = 0;

    // The frame selected by the elapsed time, or nothing when nothing is to be drawn.
    virtual std::optional<QImage> ProcessFrameTime(AnimationTicks elapsed) = 0;
    virtual void Dispose() = 0;

    // The frame last written into the frame image, and the loops completed at that point.
    virtual int CurrentFrame() const = 0;
    virtual int CompletedLoops() const = 0;
};

} // namespace mervane::core
