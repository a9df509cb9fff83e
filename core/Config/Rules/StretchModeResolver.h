// How the gallery's stretch-mode settings (FullGalleryStretchMode while the full gallery is open,
// BottomGalleryStretchMode otherwise) turn into tile shape and image stretch.
//
//  - resolve: the mode in force for drawing; a value that resolves to nothing draws as Uniform.
//  - storedForm: what the gallery's context menu and the re-resolve on opening a gallery store back
//    ("Square", "FillSquare" or the exact stretch name); std::nullopt means "leave the setting alone".
#pragma once

#include <QString>

#include <optional>

namespace mervane::core {

// The image stretch of a thumbnail, numbered like the stored decimal values.
enum class ThumbnailStretch { None = 0, Fill = 1, Uniform = 2, UniformToFill = 3 };

struct ResolvedStretchMode
{
    bool SquareTiles = false; // tile width equal to the tile height; otherwise automatic width
    ThumbnailStretch Stretch = ThumbnailStretch::Uniform;
    bool Recognised = false; // false when the value fell through to the Uniform default

    friend bool operator==(const ResolvedStretchMode&, const ResolvedStretchMode&) = default;
};

class StretchModeResolver
{
public:
    // In order: "Square" in any letter case: square tiles, Uniform; "FillSquare" in any letter case:
    // square tiles, Fill; a stretch name compared case-sensitively ("None", "Fill", "Uniform",
    // "UniformToFill") or its decimal value 0 to 3: automatic width, that stretch; anything else, the
    // empty string and null: automatic width, Uniform, not recognised.
    static ResolvedStretchMode resolve(const std::optional<QString>& value);

    static std::optional<QString> storedForm(const std::optional<QString>& value);

    static QString stretchName(ThumbnailStretch stretch);
};

} // namespace mervane::core
