/*
 * Turns image angles in steps of 90 degrees; StepAngle ties the others together by sending a valid
 * angle through Rotate and any other angle through NextRotationAngle.
 */
#include "core/Sizing/RotationHelper.h"

#include <cmath>

namespace mervane::core {

bool RotationHelper::IsValidRotation(double angle)
{
    // fmod keeps the sign, so 450 is valid (remainder 90) but -90 is not.
    const double rest = std::fmod(angle, 360.0);
    return rest == 0 || rest == 90 || rest == 180 || rest == 270;
}

double RotationHelper::Rotate(double angle, RotationDirection direction)
{
    const double result = direction == RotationDirection::Up ? angle + 90 : angle - 90;
    return std::abs(result - 450) < 10 ? 0 : result;
}

double RotationHelper::NextRotationAngle(double angle, RotationDirection direction)
{
    const bool up = direction == RotationDirection::Up;
    if (angle <= 0)
        return up ? 0 : 270;
    if (angle < 90)
        return up ? 90 : 0;
    if (angle == 90)
        return up ? 0 : 270;
    if (angle < 180)
        return up ? 180 : 90;
    if (angle == 180)
        return up ? 0 : 270;
    if (angle < 270)
        return up ? 270 : 180;
    return up ? 0 : 270;
}

double RotationHelper::StepAngle(double angle, RotationDirection direction)
{
    // The direction is ignored for a free angle: 45 goes to 90 and 300 to 0, whether the step is
    // up or down.
    if (!IsValidRotation(angle))
        return NextRotationAngle(angle, RotationDirection::Up);
    const double result = Rotate(angle, direction);
    // Rotate leaves 270 + 90 as 360 and 0 - 90 as -90, so both are wrapped here.
    if (result == 360)
        return 0;
    if (result == -90)
        return 270;
    return result;
}

} // namespace mervane::core
