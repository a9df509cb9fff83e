// Angle arithmetic of the 90-degree rotation steps.
#pragma once

namespace mervane::core {

enum class RotationDirection { Up, Down };

class RotationHelper
{
public:
    // True when the angle's remainder by 360 (with the angle's sign) is exactly 0, 90, 180 or 270.
    static bool IsValidRotation(double angle);

    // angle + 90 (up) or - 90 (down); a result less than 10 away from 450 becomes 0.
    static double Rotate(double angle, RotationDirection direction);

    // The right angle a free angle snaps to.
    static double NextRotationAngle(double angle, RotationDirection direction);

    // The next angle of one rotation step: a valid angle turns by 90 and stays within 0..270 (360 is
    // 0, -90 is 270); any other angle snaps upward to the next right angle.
    static double StepAngle(double angle, RotationDirection direction);
};

} // namespace mervane::core
