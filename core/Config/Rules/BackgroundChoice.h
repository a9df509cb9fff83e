// The image background of the BgColorChoice setting: its table and the ChangeBackground cycle.
//
// The theme code draws backgroundForChoice(BgColorChoice) behind the whole image view (ImageBackground)
// and nothing behind the image's own frame (ConstrainedImageBackground) when
// IsConstrainBackgroundColorEnabled is false, and the other way round when it is true; see
// backgroundGoesBehindImageOnly.
#pragma once

#include <QRgb>

namespace mervane::core {

enum class BackgroundKind {
    Transparent,
    NoiseTexture, // the theme's "NoisyTexture" brush; transparent when the theme has none
    Checkerboard, // a square tile of BaseColour with two squares of SquareColour, top-right and bottom-left
    Solid,
};

struct BackgroundSpec
{
    BackgroundKind Kind = BackgroundKind::Transparent;
    QRgb BaseColour = 0; // Solid: the colour; Checkerboard: the tile's colour
    QRgb SquareColour = 0; // Checkerboard only
    int TileSize = 0; // Checkerboard only: the tile's side; each square is half of it

    friend bool operator==(const BackgroundSpec&, const BackgroundSpec&) = default;
};

// The background of values 0 to 10; any other value is transparent.
BackgroundSpec backgroundForChoice(int bgColorChoice);

// The command ChangeBackground: (value + 1) mod 10 with the remainder taking the sign of the dividend,
// so 9 is followed by 0, 10 (reachable only from the Appearance page) by 1, and a value below -1 stays
// negative (transparent).
int nextBackgroundChoice(int bgColorChoice);

// True when the brush goes to the image's own frame instead of the whole image view.
inline bool backgroundGoesBehindImageOnly(bool isConstrainBackgroundColorEnabled)
{
    return isConstrainBackgroundColorEnabled;
}

} // namespace mervane::core
