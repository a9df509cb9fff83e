// Decoder of GIF 87a/89a streams for the animated-GIF player.
//
// Construction walks the whole block structure once and records every frame; nothing is
// decompressed then. RenderFrame decompresses frames on demand, composes them on a canvas the
// size of the logical screen (transparency, interlacing, disposal of the previous frame) and
// copies the canvas into the caller's image. A plain synchronous class: one thread at a time.
#pragma once

#include "core/Animation/AnimationInfo.h"
#include "core/Animation/GifTypes.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <array>
#include <cstdint>
#include <stop_token>
#include <vector>

class QIODevice;

namespace mervane::core {

class GifDecoder
{
public:
    // Bytes the decoder and the image it renders into keep for each pixel of the logical screen:
    // the canvas and the target image (4 each), the colour indexes and their backup (1 each).
    static constexpr qint64 BytesPerScreenPixel = 10;

    // Reads the GIF data from the stream's current position on (at most the largest image file
    // accepted); the stream may be sequential. The stream is not closed. Throws
    // InvalidGifStreamException on a malformed stream, a stream larger than that, or a logical
    // screen whose buffers would pass the memory limit of one animation.
    explicit GifDecoder(QIODevice* stream, std::stop_token cancellation = {});
    explicit GifDecoder(QByteArray data, std::stop_token cancellation = {});

    // The block walk alone: frames counted, nothing allocated for the screen, so a screen of any
    // size is reported. Throws InvalidGifStreamException on a malformed stream.
    static AnimationInfo Inspect(QByteArray data);
    // Whether the buffers for a logical screen of this size stay within the limit of one animation.
    static bool fitsMemoryLimit(QSize screen);

    const GifHeader& Header() const { return m_header; }
    const std::vector<GifFrame>& Frames() const { return m_frames; }

    // Brings the canvas to the state after frame `index` and copies it into `target`, which is
    // (re)created as a Format_ARGB32_Premultiplied image of the logical screen's size when it
    // does not fit or shares its pixels with another image.
    void RenderFrame(int index, QImage& target, bool forceClear = false);
    void ClearImage();
    void Dispose();

    int previousFrameIndex() const { return m_previousFrame; }

private:
    struct WalkOnly
    { };
    GifDecoder(QByteArray data, WalkOnly);

    void parse();
    void ProcessHeaderData();
    void ProcessScreenDescriptor();
    std::vector<GifColor> ProcessColorTable(int entries);
    void ProcessFrameData();
    void ProcessImageDescriptor(GifFrame& frame);
    void ProcessExtensions(GifFrame& pending);
    void skipSubBlocks();
    void allocateBuffers();

    int readByte();
    qint64 readBytes(std::uint8_t* destination, qint64 count);
    int readUInt16();
    void failIfAtEnd() const;

    void renderOne(int index, QImage& target);
    void decodeFrame(const GifFrame& frame);
    void DrawFrame(const GifFrame& frame, const std::uint8_t* indexes);
    void clearRect(const GifFrame& frame);
    void WriteBackBufToFb(QImage& target);

    QByteArray m_data;
    const std::uint8_t* m_bytes = nullptr;
    qint64 m_length = 0;
    qint64 m_position = 0;
    std::stop_token m_cancellation;

    GifHeader m_header;
    std::vector<GifFrame> m_frames;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    qint64 m_pixelCount = 0;
    bool m_globalColorTableFlag = false;
    int m_globalColorTableSize = 0;

    std::vector<std::uint32_t> m_canvas; // one BGRA pixel per screen pixel
    std::vector<std::uint8_t> m_indexes; // colour indexes of the frame being drawn
    std::vector<std::uint8_t> m_backupIndex; // only when some frame restores to previous
    std::vector<std::int16_t> m_prefix; // LZW tables
    std::vector<std::uint8_t> m_suffix;
    std::vector<std::uint8_t> m_pixelStack;
    std::vector<std::int64_t> m_stringStart; // where each table entry's string was written
    std::vector<std::uint16_t> m_stringLength;
    std::array<std::uint8_t, 768> m_scratch {};

    int m_previousFrame = -1;
    int m_backupFrame = -1;
    bool m_hasFrameBackups = false;
    bool m_newFrame = false;
};

} // namespace mervane::core
