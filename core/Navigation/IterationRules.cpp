/*
 * Works out list positions by arithmetic alone and keeps no state between calls. target turns a
 * direction and step flags into an index. For pairs, sideBySideStep takes an index computed that
 * way and moves it once more through target, and sideBySideSecond gives the partner of a pair's
 * first entry.
 */
#include "core/Navigation/IterationRules.h"

#include <algorithm>
#include <cstdint>

namespace mervane::core {
namespace {

int wrap(std::int64_t value, int count)
{
    // The remainder keeps the sign of the dividend, so count is added and the remainder taken
    // again: -3 in a list of 10 stays -3, then becomes 7.
    return static_cast<int>(((value % count) + count) % count);
}

} // namespace

int IterationRules::stepSize(IterationFlags flags)
{
    if (flags.Skip100)
        return 100;
    if (flags.Skip10)
        return 10;
    if (flags.DoubleStep)
        return 2;
    return 1;
}

int IterationRules::target(int index, int count, int direction, IterationFlags flags, bool looping)
{
    if (count < 1)
        return -1;
    // The enum's underlying type is int, so a number outside the four still converts and reaches
    // the default case.
    switch (static_cast<NavigateTo>(direction)) {
    case NavigateTo::First:
        return 0;
    case NavigateTo::Last:
        return count - 1;
    case NavigateTo::Next:
    case NavigateTo::Previous:
        break;
    default:
        return -1;
    }
    const int step = stepSize(flags);
    // Widened before the step is applied, so an index near the limits of int cannot overflow.
    const std::int64_t moved = static_cast<std::int64_t>(index)
        + (static_cast<NavigateTo>(direction) == NavigateTo::Previous ? -step : step);
    if (looping)
        return wrap(moved, count);
    return static_cast<int>(std::clamp<std::int64_t>(moved, 0, count - 1));
}

bool IterationRules::clearsPreloadCache(int direction, IterationFlags flags, int count, int preloadWindow)
{
    if (count <= preloadWindow)
        return false;
    const auto to = static_cast<NavigateTo>(direction);
    return flags.Skip100 || to == NavigateTo::First || to == NavigateTo::Last;
}

bool IterationRules::setsDirection(int direction)
{
    return direction == static_cast<int>(NavigateTo::Next) || direction == static_cast<int>(NavigateTo::Previous);
}

std::optional<int> IterationRules::sideBySideStep(int target, int count, bool looping, bool movingBackwards)
{
    if (count < 1 || target < 0 || target >= count)
        return std::nullopt;
    if (target == count - 1) {
        if (!looping)
            return std::nullopt;
        return movingBackwards ? std::max(count - 2, 0) : 0;
    }
    const auto direction = static_cast<int>(movingBackwards ? NavigateTo::Previous : NavigateTo::Next);
    // Empty flags make this a single step. From the pair (3, 4) of 10 entries going forwards,
    // target is 4 and the result 5, which shows (5, 6).
    const int next = IterationRules::target(target, count, direction, {}, looping);
    // Without looping the last picture has no partner after it: the step shows the last pair, which
    // always lies past the pair on show (target is its second picture).
    if (!looping && next == count - 1 && count >= 2)
        return count - 2;
    return next;
}

int IterationRules::sideBySidePairStart(bool last, int count)
{
    return last ? std::max(count - 2, 0) : 0;
}

std::optional<int> IterationRules::sideBySideSecond(int index, int count, bool looping)
{
    if (count < 2 || index < 0 || index >= count)
        return std::nullopt;
    if (index == count - 1 && !looping)
        return std::nullopt;
    // The remainder matters only at the last entry when looping: index 9 of 10 pairs with 0.
    return (index + 1) % count;
}

} // namespace mervane::core
