// Plain records that describe a parsed GIF stream.
#pragma once

#include <QRect>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace mervane::core {

// One pixel in memory order blue, green, red, alpha: the layout of QImage::Format_ARGB32(_Premultiplied).
struct GifColor
{
    std::uint8_t Blue = 0;
    std::uint8_t Green = 0;
    std::uint8_t Red = 0;
    std::uint8_t Alpha = 0;

    friend bool operator==(const GifColor&, const GifColor&) = default;
};
static_assert(sizeof(GifColor) == 4);

struct GifRepeatBehavior
{
    bool LoopForever = false;
    std::optional<int> Count;
};

struct GifHeader
{
    std::vector<GifColor> GlobalColorTable; // empty when the stream has none
    qint64 HeaderSize = 0; // where the block sequence starts
    int Iterations = -1; // from the looping extension; -1 without one
    QRect Dimensions; // 0, 0, logical screen width and height
    qint64 PixelCount = 0;
    GifRepeatBehavior RepeatBehavior;
};

struct GifFrame
{
    std::vector<GifColor> LocalColorTable;
    bool LocalColorTableUsed = false;
    int LocalColorTableSize = 0;
    qint64 DataStart = 0; // first data sub-block, just after the minimum code size byte
    int LzwMinimumCodeSize = 0;
    bool Interlaced = false;
    int DisposalMethod = 0;
    bool HasTransparency = false;
    int TransparentColorIndex = 0;
    bool BackupFlag = false;
    std::chrono::milliseconds Delay { 0 };
    int X = 0;
    int Y = 0;
    int Width = 0; // clipped to the logical screen
    int Height = 0;
    qint64 PixelCount = 0;
};

} // namespace mervane::core
