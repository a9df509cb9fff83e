/*
 * Converts between a progress index and a thumb position with static functions that keep no state.
 */
#include "ProgressDrag.h"

#include <algorithm>
#include <cmath>

namespace mervane::ui {

ProgressDrag::ProgressDrag(QObject* parent)
    : QObject(parent)
{ }

double ProgressDrag::thumbOffset(int index, int maximum, double freeLength)
{
    // Negated so that a NaN length also ends here, before the division in indexAfterDrag's
    // counterpart formula could spread it.
    if (maximum <= 0 || !(freeLength > 0))
        return 0;
    return freeLength * std::clamp(index, 0, maximum) / maximum;
}

int ProgressDrag::indexAfterDrag(
    int startIndex, double dragDistance, int maximum, double freeLength, double sensitivity)
{
    if (maximum <= 0)
        return 0;
    const int start = std::clamp(startIndex, 0, maximum);
    if (!(freeLength > 0) || !std::isfinite(dragDistance) || !std::isfinite(sensitivity))
        return start;
    // With 200 free, maximum 50 and sensitivity 1, dragging 100 from index 10 moves 25 and reaches
    // 35.
    const double moved = dragDistance / freeLength * maximum * sensitivity;
    const double target = std::round(start + moved);
    return static_cast<int>(std::clamp(target, 0.0, static_cast<double>(maximum)));
}

} // namespace mervane::ui
