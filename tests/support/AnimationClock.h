// Qt's animation clock, which runs every animation of the process (the views' transitions and
// behaviours, property animations): a view whose look is being read has come to rest once none runs.
#pragma once

namespace mervane::test {

// Whether an animation runs now, counting those started a moment ago, which reach the clock through
// queued calls (the events pending are handled first).
bool animationsRunning();

// Handles events until no animation runs, or for `milliseconds` at most (a view that never comes to
// rest, a spinning indicator); true when none runs.
bool waitForAnimationsToEnd(int milliseconds);

// While it lives, every animation of the process runs `factor` times slower (Qt's own slow motion):
// a fade of 0.3 s lasts for minutes, so what a view does while one still runs is checked without a
// race against the clock.
class SlowAnimations
{
public:
    explicit SlowAnimations(double factor);
    ~SlowAnimations();
    SlowAnimations(const SlowAnimations&) = delete;
    SlowAnimations& operator=(const SlowAnimations&) = delete;
};

} // namespace mervane::test
