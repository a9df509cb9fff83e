// The handle of the crop selection being dragged; the values are fixed (the overlay hands them over
// as numbers).
#pragma once

namespace mervane::ui {

enum class CropResizeMode {
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3,
    Left = 4,
    Right = 5,
    Top = 6,
    Bottom = 7,
};

} // namespace mervane::ui
