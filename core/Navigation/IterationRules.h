// Where a navigation step lands in a file list of n entries: step sizes, wrapping and clamping, and
// the pairs of side-by-side display. Pure functions; the iterator applies their side effects (its
// direction flag, clearing the preload cache).
#pragma once

#include "core/Navigation/NavigateTo.h"

#include <optional>

namespace mervane::core {

struct IterationFlags
{
    bool DoubleStep = false;
    bool Skip10 = false;
    bool Skip100 = false;
};

class IterationRules
{
public:
    // 100 with Skip100, else 10 with Skip10, else 2 with DoubleStep, else 1.
    static int stepSize(IterationFlags flags);

    // The target of a step from index in a list of count entries (count >= 1): first 0, last
    // count - 1; next and previous move by the step size and wrap around the list when looping,
    // else stop at its ends. A direction outside the four gives -1; an empty list gives -1.
    static int target(int index, int count, int direction, IterationFlags flags, bool looping);

    // Whether the step drops the whole preload cache first: jumps of 100, first and last do when the
    // list is longer than the preload window (PositiveIterations + NegativeIterations).
    static bool clearsPreloadCache(int direction, IterationFlags flags, int count, int preloadWindow);

    // True for next and previous, the steps that set the direction of travel.
    static bool setsDirection(int direction);

    // Side-by-side display shows the pair (index, the entry one step forward). A step computed as a
    // single step lands one entry further, so that pairs follow each other. At the last entry with
    // looping off nothing moves (nullopt); with looping on, forwards starts again at the pair of 0
    // and backwards at the last pair. Without looping a step never lands on the last entry alone
    // (it has no partner to show): it lands on the last pair.
    static std::optional<int> sideBySideStep(int target, int count, bool looping, bool movingBackwards);

    // The first entry of the first or the last pair: 0, or count - 2 (0 for a list of one).
    static int sideBySidePairStart(bool last, int count);

    // The second entry of the pair that starts at index: one step forward, wrapping when looping;
    // none at the last entry without looping, and none in a list of one.
    static std::optional<int> sideBySideSecond(int index, int count, bool looping);
};

} // namespace mervane::core
