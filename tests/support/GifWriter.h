// A tiny GIF writer for the tests: builds streams byte by byte, including broken ones.
#pragma once

#include <QByteArray>
#include <QRgb>

#include <optional>
#include <utility>
#include <vector>

namespace mervane::test {

struct GifFrameLayout
{
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    std::vector<int> indexes; // row by row, in the order they are stored
    bool withControl = true; // write a graphic control extension
    int disposal = 0;
    std::optional<int> transparentIndex;
    int delay = 0; // hundredths of a second
    std::vector<QRgb> localTable;
    bool interlaced = false;
    int minimumCodeSize = 3;
    bool endCode = true; // finish the code stream with the end code
    std::optional<QByteArray> rawData; // replaces the sub-blocks (terminator included)
};

struct GifLayout
{
    QByteArray signature = "GIF89a";
    int width = 1;
    int height = 1;
    std::vector<QRgb> globalTable;
    std::optional<int> loopCount; // writes the looping extension
    std::vector<GifFrameLayout> frames;
    bool trailer = true;
};

QByteArray writeGif(const GifLayout& layout);

// Codes of `bits` width each, packed least significant bit first.
QByteArray packCodes(const std::vector<std::pair<int, int>>& codes);
// LZW data that keeps the code size fixed by sending a clear code before the table grows.
QByteArray lzwEncode(const std::vector<int>& indexes, int minimumCodeSize, bool endCode = true);
// LZW data as an ordinary encoder writes it: codes widen as the table grows, and once the table
// holds 4096 entries the encoder goes on with 12-bit codes without sending a clear code.
QByteArray lzwEncodeGrowing(const std::vector<int>& indexes, int minimumCodeSize);
// Splits data into sub-blocks of at most 255 bytes and adds the 0-size terminator.
QByteArray subBlocks(const QByteArray& data);

} // namespace mervane::test
