#include "core/Config/Rules/BackgroundChoice.h"

#include <cstdint>

namespace mervane::core {
namespace {

constexpr QRgb argb(std::uint32_t value)
{
    return static_cast<QRgb>(value);
}

BackgroundSpec solid(std::uint32_t colour)
{
    return { BackgroundKind::Solid, argb(colour), 0, 0 };
}

} // namespace

BackgroundSpec backgroundForChoice(int bgColorChoice)
{
    switch (bgColorChoice) {
    case 1:
        return { BackgroundKind::NoiseTexture, 0, 0, 0 };
    case 2:
        return { BackgroundKind::Checkerboard, argb(0xFFFFFFFF), argb(0xF81F1F1F), 30 };
    case 3:
        return { BackgroundKind::Checkerboard, argb(0xFFEBEBEB), argb(0xFF282828), 60 };
    case 4:
        return solid(0xFFFFFFFF);
    case 5:
        return solid(0xFFC8C8C8);
    case 6:
        return solid(0xFF9B9B9B);
    case 7:
        return solid(0xC8646464);
    case 8:
        return solid(0xC8323232);
    case 9:
        return solid(0xFF050505);
    case 10:
        return solid(0xFF303030);
    default:
        return {};
    }
}

int nextBackgroundChoice(int bgColorChoice)
{
    // In 64 bits so that the largest int does not overflow; C++ keeps the dividend's sign like the rule.
    return static_cast<int>((static_cast<std::int64_t>(bgColorChoice) + 1) % 10);
}

} // namespace mervane::core
