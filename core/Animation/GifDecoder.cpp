/*
 * Decodes GIF data in two stages. Parsing walks the blocks once in file order and leaves a list of
 * frames with their position, timing, disposal and the offset of their compressed data; the memory
 * limit is checked after that, before buffers are allocated. Rendering returns to those offsets,
 * unpacks LZW codes into colour indexes, composes them on a canvas and copies it to the caller's
 * image. The canvas carries over from one frame to the next, with m_previousFrame naming the last
 * one rendered, so going backwards means replaying from frame 0. Both stages move the same read
 * position, m_position.
 */
#include "core/Animation/GifDecoder.h"

#include "core/Animation/BoundedStreamReader.h"
#include "core/Animation/GifExceptions.h"
#include "core/Infrastructure/InputLimits.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <string>

namespace mervane::core {

namespace {

constexpr char kEndOfStreamMessage[] = "Reach the end of the filestream without trailer block.";
constexpr char kNetscapeIdentifier[] = "NETSCAPE2.0";
constexpr auto kDelayThreshold = std::chrono::milliseconds(10);
constexpr auto kReplacementDelay = std::chrono::milliseconds(100);
constexpr std::uint32_t kClearColor = 0;
constexpr int kMaxLzwCodes = 4096;
// One slot more than the code table has entries. decodeFrame throws once 4097 slots are in use, so
// a chain that ends normally leaves at most 4096, and the final push of its first index still fits
// in the last slot.
constexpr int kPixelStackSize = kMaxLzwCodes + 1;
// Codes are at most 12 bits wide, so the clear code must leave room for the tables.
constexpr int kMaxLzwMinimumCodeSize = 11;

struct InterlacePass
{
    int firstRow;
    int step;
};
constexpr InterlacePass kInterlacePasses[] = { { 0, 8 }, { 4, 8 }, { 2, 4 }, { 1, 2 } };

[[noreturn]] void throwEndOfStream()
{
    throw InvalidGifStreamException(kEndOfStreamMessage);
}

// Packs to 0xAARRGGBB, so opaque red becomes 0xFFFF0000. This is the pixel layout of QImage's
// 32-bit ARGB formats, which lets WriteBackBufToFb copy the canvas without converting it.
std::uint32_t packColor(const GifColor& color)
{
    return std::uint32_t(color.Blue) | (std::uint32_t(color.Green) << 8) | (std::uint32_t(color.Red) << 16)
        | (std::uint32_t(color.Alpha) << 24);
}

} // namespace

GifDecoder::GifDecoder(QIODevice* stream, std::stop_token cancellation)
    : m_cancellation(std::move(cancellation))
{
    if (!stream || !stream->isReadable())
        throw InvalidGifStreamException("Can't read the stream provided.");
    // Parsing counts its offsets from the first byte read, so the starting position is kept to
    // turn the final offset back into a stream position. A sequential stream has no such position
    // and is not repositioned.
    const qint64 start = stream->isSequential() ? 0 : stream->pos();
    std::optional<QByteArray> data = BoundedStreamReader::readRest(stream, InputLimits::ImageFileMaxBytes);
    if (!data)
        throw InvalidGifStreamException("The GIF stream is too large.");
    m_data = std::move(*data);
    parse();
    allocateBuffers();
    // Leave a seekable stream where parsing ended, as a reader that seeks through it would.
    if (!stream->isSequential())
        stream->seek(start + std::min(m_position, m_length));
}

GifDecoder::GifDecoder(QByteArray data, std::stop_token cancellation)
    : m_data(std::move(data))
    , m_cancellation(std::move(cancellation))
{
    parse();
    allocateBuffers();
}

// The screen buffers stay empty, so an object built this way must not render. Inspect takes the
// frame count and the screen size from it and drops it.
GifDecoder::GifDecoder(QByteArray data, WalkOnly)
    : m_data(std::move(data))
{
    parse();
}

AnimationInfo GifDecoder::Inspect(QByteArray data)
{
    const GifDecoder walk(std::move(data), WalkOnly {});
    return AnimationInfo { static_cast<int>(walk.m_frames.size()), walk.m_header.Dimensions.size() };
}

bool GifDecoder::fitsMemoryLimit(QSize screen)
{
    // The first factor is widened before multiplying because the product can pass 32 bits: the
    // largest screen, 65535 by 65535, needs 42,948,362,250 bytes at 10 per pixel.
    return qint64(screen.width()) * screen.height() * BytesPerScreenPixel <= InputLimits::AnimationMaxBytes;
}

void GifDecoder::parse()
{
    // m_bytes points into the storage of m_data, and decodeFrame still reads through it long after
    // parsing, so m_data has to stay unchanged while frames are rendered.
    m_bytes = reinterpret_cast<const std::uint8_t*>(m_data.constData());
    m_length = m_data.size();
    m_position = 0;

    ProcessHeaderData();
    ProcessScreenDescriptor();
    ProcessFrameData();

    // A stored count of 0 means repeat forever. The -1 set by ProcessScreenDescriptor survives
    // when no loop extension supplied a count, and gives a single run; a count of 3 is passed on
    // as 3.
    const int iterations = m_header.Iterations;
    m_header.RepeatBehavior = iterations == 0 ? GifRepeatBehavior { true, std::nullopt }
        : iterations < 0                      ? GifRepeatBehavior { false, 1 }
                                              : GifRepeatBehavior { false, iterations };
    m_hasFrameBackups = std::any_of(
        m_frames.begin(), m_frames.end(), [](const GifFrame& frame) { return frame.DisposalMethod == 3; });
}

void GifDecoder::allocateBuffers()
{
    // The screen size comes straight from the data, so it is tested before the first buffer is
    // sized from it. This step needs the results of parse: the pixel count and whether any frame
    // calls for the backup buffer.
    if (!fitsMemoryLimit(m_header.Dimensions.size()))
        throw InvalidGifStreamException("The logical screen is too large.");
    m_canvas.assign(static_cast<size_t>(m_pixelCount), kClearColor);
    m_indexes.assign(static_cast<size_t>(m_pixelCount), 0);
    if (m_hasFrameBackups)
        m_backupIndex.assign(static_cast<size_t>(m_pixelCount), 0);
    m_prefix.assign(kMaxLzwCodes, 0);
    m_suffix.assign(kMaxLzwCodes, 0);
    m_pixelStack.assign(kPixelStackSize, 0);
    m_stringStart.assign(kMaxLzwCodes, 0);
    m_stringLength.assign(kMaxLzwCodes, 1);
    m_previousFrame = -1;
    m_backupFrame = -1;
}

// Returns -1 at the end of the data without moving. The position may already lie beyond the
// length, because skipSubBlocks adds block sizes without checking them first.
int GifDecoder::readByte()
{
    if (m_position >= m_length || m_position < 0)
        return -1;
    return m_bytes[m_position++];
}

// Copies what is left when fewer than count bytes remain and returns that number; the rest of the
// destination keeps its earlier contents.
qint64 GifDecoder::readBytes(std::uint8_t* destination, qint64 count)
{
    const qint64 available = std::clamp<qint64>(m_length - m_position, 0, count);
    if (available > 0)
        std::memcpy(destination, m_bytes + m_position, static_cast<size_t>(available));
    m_position += available;
    return available;
}

// The low byte comes first: 0x2C then 0x01 gives 300. A missing byte counts as zero, and running
// out of data is left to a later check.
int GifDecoder::readUInt16()
{
    const int low = readByte();
    const int high = readByte();
    return std::max(low, 0) | (std::max(high, 0) << 8);
}

// Throws even if the last block ended exactly at the end of the data, since at least a trailer
// byte must still follow.
void GifDecoder::failIfAtEnd() const
{
    if (m_position >= m_length)
        throwEndOfStream();
}

void GifDecoder::ProcessHeaderData()
{
    // A stream that fails the signature check is reported with the signature's own message
    // rather than by a later, unrelated failure of the block walk.
    std::uint8_t signature[6] = {};
    const qint64 got = readBytes(signature, 6);
    if (got < 3 || std::memcmp(signature, "GIF", 3) != 0)
        throw InvalidGifStreamException("Not a GIF stream.");
    // The first three bytes decide whether this is a GIF at all, the full six whether the version
    // is known: "GIF88a" passes the test above and is rejected here. Bytes outside ASCII appear as
    // '?' in the message.
    if (got < 6 || (std::memcmp(signature, "GIF87a", 6) != 0 && std::memcmp(signature, "GIF89a", 6) != 0)) {
        std::string version;
        for (qint64 i = 0; i < got; ++i)
            version += signature[i] < 0x80 ? char(signature[i]) : '?';
        throw InvalidGifStreamException("Unsupported GIF Version: " + version);
    }
}

void GifDecoder::ProcessScreenDescriptor()
{
    m_screenWidth = readUInt16();
    m_screenHeight = readUInt16();
    const int packed = std::max(readByte(), 0);
    m_globalColorTableFlag = (packed & 0x80) != 0;
    // The low three bits hold an exponent: 0 gives 2 entries and 7 gives 256. At three bytes each,
    // 256 entries fill the 768 bytes of m_scratch exactly.
    m_globalColorTableSize = 2 << (packed & 7);
    readByte(); // background colour index, not used
    ++m_position; // pixel aspect ratio, skipped
    m_pixelCount = qint64(m_screenWidth) * m_screenHeight;

    m_header.GlobalColorTable
        = m_globalColorTableFlag ? ProcessColorTable(m_globalColorTableSize) : std::vector<GifColor> {};
    m_header.Iterations = -1;
    m_header.Dimensions = QRect(0, 0, m_screenWidth, m_screenHeight);
    m_header.PixelCount = m_pixelCount;
    // Offset of the first block after the screen descriptor and the global table, from which
    // ProcessFrameData starts.
    m_header.HeaderSize = m_position;
}

std::vector<GifColor> GifDecoder::ProcessColorTable(int entries)
{
    // A table cut short would otherwise surface as a misleading failure further on.
    const qint64 bytes = qint64(entries) * 3;
    if (readBytes(m_scratch.data(), bytes) != bytes)
        throw InvalidGifStreamException("Wrong color table bytes.");
    std::vector<GifColor> table(static_cast<size_t>(entries));
    // Colours are stored as red, green, blue and are picked up here in reverse. Table entries are
    // opaque; transparency is applied in DrawFrame.
    for (int i = 0; i < entries; ++i)
        table[i] = GifColor { m_scratch[i * 3 + 2], m_scratch[i * 3 + 1], m_scratch[i * 3], 255 };
    return table;
}

// Hops from one length byte to the next until a length of zero: lengths 3, 2 and 0 move the
// position by 4, 3 and 1 bytes.
void GifDecoder::skipSubBlocks()
{
    for (;;) {
        const int size = readByte();
        if (size < 0)
            throwEndOfStream();
        m_position += size;
        failIfAtEnd();
        if (size == 0)
            return;
    }
}

void GifDecoder::ProcessFrameData()
{
    m_position = m_header.HeaderSize;
    // A graphic control extension precedes the image it describes, so its settings wait here until
    // an image descriptor completes the frame. A fresh frame then takes its place, which keeps
    // delay, disposal and transparency from leaking into the next image.
    GifFrame pending;
    for (;;) {
        const int introducer = readByte();
        if (introducer < 0)
            throwEndOfStream();
        switch (introducer) {
        case 0x2C:
            ProcessImageDescriptor(pending);
            m_frames.push_back(std::move(pending));
            pending = GifFrame {};
            skipSubBlocks();
            break;
        case 0x21:
            ProcessExtensions(pending);
            break;
        case 0x3B:
            return; // the pending frame is dropped
        // ProcessExtensions leaves the zero terminator of a graphic control extension unread, and
        // it is consumed here. Without this case it would be taken for an unknown block and the
        // bytes after it skipped as sub-blocks.
        case 0x00:
            break;
        default:
            skipSubBlocks();
            break;
        }
        failIfAtEnd();
    }
}

void GifDecoder::ProcessImageDescriptor(GifFrame& frame)
{
    const int left = readUInt16();
    const int top = readUInt16();
    const int width = readUInt16();
    const int height = readUInt16();
    frame.X = left;
    frame.Y = top;
    frame.Width = std::max(0, std::min(width, m_screenWidth - left));
    frame.Height = std::max(0, std::min(height, m_screenHeight - top));
    frame.PixelCount = qint64(frame.Width) * frame.Height;

    const int packed = std::max(readByte(), 0);
    frame.Interlaced = (packed & 0x40) != 0;
    frame.LocalColorTableUsed = (packed & 0x80) != 0;
    frame.LocalColorTableSize = 2 << (packed & 7);
    if (frame.LocalColorTableUsed)
        frame.LocalColorTable = ProcessColorTable(frame.LocalColorTableSize);
    frame.LzwMinimumCodeSize = readByte();
    // Offset of the first sub-block's length byte. ProcessFrameData skips the compressed data from
    // here, and decodeFrame comes back to it.
    frame.DataStart = m_position;
}

void GifDecoder::ProcessExtensions(GifFrame& pending)
{
    const int label = readByte();
    if (label < 0)
        throwEndOfStream();
    if (label == 0xF9) {
        const int size = std::max(readByte(), 0);
        readBytes(m_scratch.data(), size);
        failIfAtEnd();
        // A packed byte of 0x09 means disposal method 2 with transparency on. BackupFlag marks
        // frames that remain on the canvas, whose indexes renderOne saves in case a later frame
        // with method 3 has to bring them back.
        const int packed = m_scratch[0];
        pending.DisposalMethod = (packed >> 2) & 7;
        if (pending.DisposalMethod != 2 && pending.DisposalMethod != 3)
            pending.BackupFlag = true;
        pending.HasTransparency = (packed & 1) != 0;
        // The delay is stored in hundredths of a second, low byte first. A value of 1 gives 10 ms,
        // which is within the threshold and becomes 100 ms; a value of 2 stays at 20 ms.
        const int delay = m_scratch[1] | (m_scratch[2] << 8);
        pending.Delay = std::chrono::milliseconds(delay * 10);
        if (pending.Delay <= kDelayThreshold)
            pending.Delay = kReplacementDelay;
        pending.TransparentColorIndex = m_scratch[3];
        return;
    }
    if (label == 0xFF) {
        const int size = std::max(readByte(), 0);
        readBytes(m_scratch.data(), size);
        failIfAtEnd();
        if (std::memcmp(m_scratch.data(), kNetscapeIdentifier, 11) != 0) {
            skipSubBlocks();
            return;
        }
        // Each sub-block with data overwrites the start of m_scratch, and the empty terminator
        // leaves it alone, so the last one with data supplies the count. Its bytes 1 and 2 hold
        // the number, low byte first: 1, 5, 0 gives 5. With no data the earlier Iterations value
        // stands.
        bool readData = false;
        for (;;) {
            const int blockSize = readByte();
            if (blockSize < 0)
                throwEndOfStream();
            readBytes(m_scratch.data(), blockSize);
            failIfAtEnd();
            if (blockSize == 0)
                break;
            readData = true;
        }
        if (readData)
            m_header.Iterations = m_scratch[1] | (m_scratch[2] << 8);
        return;
    }
    skipSubBlocks();
}

// Resetting both indexes makes the next RenderFrame replay from frame 0 and keeps a backup from
// before the reset from being drawn.
void GifDecoder::ClearImage()
{
    std::fill(m_canvas.begin(), m_canvas.end(), kClearColor);
    m_previousFrame = -1;
    m_backupFrame = -1;
}

// Swapping with an empty vector gives the memory back, which clear alone would not do. With the
// frame list empty, RenderFrame returns at its index check before it reaches the released buffers.
void GifDecoder::Dispose()
{
    m_frames.clear();
    m_frames.shrink_to_fit();
    for (auto* buffer : { &m_indexes, &m_backupIndex, &m_suffix, &m_pixelStack })
        std::vector<std::uint8_t>().swap(*buffer);
    std::vector<std::uint32_t>().swap(m_canvas);
    std::vector<std::int16_t>().swap(m_prefix);
    std::vector<std::int64_t>().swap(m_stringStart);
    std::vector<std::uint16_t>().swap(m_stringLength);
    m_pixelCount = 0;
    m_previousFrame = -1;
    m_backupFrame = -1;
}

// The canvas can only move forward. With frame 4 on it, a request for 7 disposes of 4, works
// through 5 and 6 and then renders 7, while a request for 2 clears the canvas and replays from 0.
// Asking for the frame already shown returns with the target untouched, even with forceClear, so
// the caller has to keep its image between calls.
void GifDecoder::RenderFrame(int index, QImage& target, bool forceClear)
{
    if (m_cancellation.stop_requested())
        return;
    const int frameCount = static_cast<int>(m_frames.size());
    if (index < 0 || index >= frameCount || index == m_previousFrame)
        return;

    if (index == 0 || forceClear || index < m_previousFrame)
        ClearImage();

    // Disposal of a frame is delayed until the next one is requested, because the frame must stay
    // visible until then. Method 2 clears its rectangle; method 3 redraws the last saved frame
    // from its stored indexes, or clears the rectangle when none has been saved.
    if (m_previousFrame != -1) {
        const GifFrame& previous = m_frames[m_previousFrame];
        if (previous.DisposalMethod == 2) {
            clearRect(previous);
        } else if (previous.DisposalMethod == 3) {
            if (m_hasFrameBackups && m_backupFrame != -1)
                DrawFrame(m_frames[m_backupFrame], m_backupIndex.data());
            else
                clearRect(previous);
        }
    }

    // Frames that are passed over matter only for what they leave behind. Method 2 leaves a
    // cleared rectangle and method 3 leaves nothing, so neither is decoded; the others are
    // rendered in full because later frames may build on them.
    for (int i = m_previousFrame + 1; i < index; ++i) {
        if (m_cancellation.stop_requested())
            return;
        const GifFrame& frame = m_frames[i];
        if (frame.DisposalMethod == 2)
            clearRect(frame);
        else if (frame.DisposalMethod != 3)
            renderOne(i, target);
    }
    renderOne(index, target);
}

// Decoding comes first: if it throws, this method has changed neither the canvas nor
// m_previousFrame. The indexes are saved before the next decode overwrites them, and only if some
// frame uses method 3, since otherwise the backup buffer is not allocated.
void GifDecoder::renderOne(int index, QImage& target)
{
    const GifFrame& frame = m_frames[index];
    decodeFrame(frame);
    if (frame.BackupFlag && m_hasFrameBackups) {
        if (frame.PixelCount > 0)
            std::memcpy(m_backupIndex.data(), m_indexes.data(), static_cast<size_t>(frame.PixelCount));
        m_backupFrame = index;
    }
    DrawFrame(frame, m_indexes.data());
    m_previousFrame = index;
    m_newFrame = true;
    WriteBackBufToFb(target);
}

// Relies on ProcessImageDescriptor having cut the rectangle to the screen, as there is no bounds
// check here: a width of 50 at left 80 on a screen 100 wide was stored as 20.
void GifDecoder::clearRect(const GifFrame& frame)
{
    if (frame.Width <= 0)
        return;
    for (int row = 0; row < frame.Height; ++row) {
        auto* line = m_canvas.data() + frame.X + qint64(frame.Y + row) * m_screenWidth;
        std::fill(line, line + frame.Width, kClearColor);
    }
}

void GifDecoder::decodeFrame(const GifFrame& frame)
{
    const qint64 count = frame.PixelCount;
    if (count <= 0)
        return;
    // The parser stores this byte unchecked, so its range is enforced here. The largest size, 11,
    // puts the clear code at 2048 and the first free entry at 2050, still inside the 4096 entries.
    const int dataSize = frame.LzwMinimumCodeSize;
    if (dataSize < 0 || dataSize > kMaxLzwMinimumCodeSize)
        throw LzwDecompressionException();

    std::int16_t* const prefix = m_prefix.data();
    std::uint8_t* const suffix = m_suffix.data();
    std::uint8_t* const stack = m_pixelStack.data();
    std::uint8_t* const out = m_indexes.data();
    std::int64_t* const stringStart = m_stringStart.data();
    std::uint16_t* const stringLength = m_stringLength.data();

    // A size of 2 gives clear code 4, end code 5, first free entry 6 and codes that start 3 bits
    // wide with mask 7. Codes below the clear code stand for themselves.
    const int clearCode = 1 << dataSize;
    const int endCode = clearCode + 1;
    const int initialCodeSize = dataSize + 1;
    const int initialCodeMask = (1 << initialCodeSize) - 1;
    int available = clearCode + 2;
    int oldCode = -1;
    int codeSize = initialCodeSize;
    int codeMask = initialCodeMask;
    for (int code = 0; code < clearCode; ++code) {
        prefix[code] = 0;
        suffix[code] = static_cast<std::uint8_t>(code);
        stringLength[code] = 1;
    }
    std::uint32_t accumulator = 0;
    int bits = 0;
    qint64 pixel = 0;
    int top = 0;
    std::uint8_t first = 0;
    // While every code since the last clear was valid and fully written, the string of each table
    // entry sits in the index buffer already (at stringStart, stringLength long) and is copied
    // from there; otherwise the chain is walked through the pixel stack.
    bool tracked = true;

    m_position = frame.DataStart;
    while (pixel < count) {
        const int blockSize = readByte();
        if (blockSize < 0)
            throwEndOfStream();
        const std::uint8_t* block = m_bytes + m_position;
        const qint64 blockLength = std::clamp<qint64>(m_length - m_position, 0, blockSize);
        m_position += blockLength;
        failIfAtEnd();
        // The terminator arrived before the frame was full, so the remaining pixels take index 0
        // instead of keeping those of an earlier frame.
        if (blockSize == 0) {
            std::memset(out + pixel, 0, static_cast<size_t>(count - pixel));
            return;
        }
        for (qint64 b = 0; b < blockLength; ++b) {
            // Codes are packed from the low bit up and may straddle bytes and sub-blocks, so
            // leftover bits stay in the accumulator. With 3-bit codes, 0x8C yields 4, then 1, and
            // leaves two bits waiting for the next byte.
            accumulator |= std::uint32_t(block[b]) << bits;
            bits += 8;
            while (bits >= codeSize) {
                int code = static_cast<int>(accumulator & std::uint32_t(codeMask));
                accumulator >>= codeSize;
                bits -= codeSize;

                if (code == clearCode) {
                    codeSize = initialCodeSize;
                    codeMask = initialCodeMask;
                    available = clearCode + 2;
                    oldCode = -1;
                    tracked = true;
                    continue;
                }
                if (code == endCode)
                    return; // indexes not written keep their previous contents
                // The first code after a clear has no predecessor, so it writes one index and adds
                // no table entry. A code that is not a plain index has no recorded string at this
                // point, which rules out copying until the next clear.
                if (oldCode == -1) {
                    if (pixel < count)
                        out[pixel++] = suffix[code];
                    else
                        tracked = false;
                    if (code >= clearCode)
                        tracked = false;
                    first = static_cast<std::uint8_t>(code);
                    oldCode = code;
                    continue;
                }
                const int inCode = code;
                const qint64 previousLength = stringLength[oldCode];
                // Say index 1 was just written and code 6 arrives while 6 is the next free entry:
                // the previous length is 1, so the new string is 2 long, and 1, 1 is appended
                // after the first 1. A string that would run past the frame is left to the stack
                // path below.
                if (tracked && (code < clearCode || (code > endCode && code <= available))) {
                    const qint64 length = code < clearCode ? 1
                        : code < available                 ? stringLength[code]
                                                           : previousLength + 1;
                    if (pixel + length <= count) {
                        std::uint8_t* dest = out + pixel;
                        if (code < clearCode) {
                            dest[0] = static_cast<std::uint8_t>(code);
                        } else {
                            // code == available repeats the previous string plus its first index.
                            const std::uint8_t* source
                                = out + (code < available ? stringStart[code] : pixel - previousLength);
                            const qint64 copied = code < available ? length : previousLength;
                            for (qint64 i = 0; i < copied; ++i)
                                dest[i] = source[i];
                            if (code == available)
                                dest[copied] = source[0];
                        }
                        first = dest[0];
                        if (available < kMaxLzwCodes) {
                            prefix[available] = static_cast<std::int16_t>(oldCode);
                            suffix[available] = first;
                            // A new entry is the previous string plus the first index of the
                            // current one. Those lie next to each other in the output, so the
                            // entry is recorded as a start and a length without copying anything.
                            stringStart[available] = pixel - previousLength;
                            stringLength[available] = static_cast<std::uint16_t>(previousLength + 1);
                            ++available;
                            // With mask 7, available reaching 8 widens codes to 4 bits and raises
                            // the mask to 15. At 4096 the table is full and codes stay 12 bits
                            // wide until a clear.
                            if ((available & codeMask) == 0 && available < kMaxLzwCodes) {
                                ++codeSize;
                                codeMask += available;
                            }
                        }
                        pixel += length;
                        oldCode = inCode;
                        continue;
                    }
                }
                // Entries added on this path get no stringStart or stringLength, so the copying
                // path must stay off until a clear code restarts the table.
                tracked = false;
                // A code not yet in the table stands for the previous string followed by its own
                // first index. That last index is pushed first because the stack is read back in
                // reverse.
                if (code >= available) {
                    stack[top++] = first;
                    code = oldCode;
                }
                // Following prefixes yields the string from its end to its start. An entry that
                // points to itself is caught at once, and a longer cycle is stopped by the stack
                // limit.
                while (code >= clearCode) {
                    if (prefix[code] == code)
                        throw LzwDecompressionException();
                    stack[top++] = suffix[code];
                    if (top >= kPixelStackSize)
                        throw LzwDecompressionException();
                    code = prefix[code];
                }
                first = suffix[code];
                stack[top++] = first;
                if (available < kMaxLzwCodes) {
                    prefix[available] = static_cast<std::int16_t>(oldCode);
                    suffix[available] = first;
                    ++available;
                    if ((available & codeMask) == 0 && available < kMaxLzwCodes) {
                        ++codeSize;
                        codeMask += available;
                    }
                }
                // Pop the string into the index buffer; indexes past the frame are dropped.
                const qint64 room = count - pixel;
                const int copied = static_cast<int>(std::min<qint64>(top, std::max<qint64>(room, 0)));
                std::uint8_t* dest = out + pixel;
                for (int i = 0; i < copied; ++i)
                    dest[i] = stack[top - 1 - i];
                pixel += copied;
                top = 0;
                oldCode = inCode;
            }
        }
    }
}

void GifDecoder::DrawFrame(const GifFrame& frame, const std::uint8_t* indexes)
{
    // A local table replaces the global one entirely. With neither, nothing is drawn and the
    // canvas stays as it is.
    const std::vector<GifColor>& table = frame.LocalColorTableUsed ? frame.LocalColorTable : m_header.GlobalColorTable;
    if (table.empty() || frame.Width <= 0)
        return;
    // Each pixel becomes (canvas & keep[index]) | colour[index]: the transparent index keeps the
    // canvas and adds nothing, every other index replaces it.
    std::uint32_t colour[256];
    std::uint32_t keep[256] = {};
    const int tableSize = static_cast<int>(std::min<size_t>(table.size(), 256));
    for (int i = 0; i < tableSize; ++i)
        colour[i] = packColor(table[i]);
    if (frame.HasTransparency && frame.TransparentColorIndex < tableSize) {
        colour[frame.TransparentColorIndex] = 0;
        keep[frame.TransparentColorIndex] = ~0u;
    }
    std::uint32_t* const canvas = m_canvas.data();
    const qint64 canvasEnd = m_pixelCount;
    const int width = frame.Width;

    auto drawRow = [&](int decodedRow, int frameRow) {
        const qint64 position = frame.X + qint64(frame.Y + frameRow) * m_screenWidth;
        const std::uint8_t* source = indexes + qint64(decodedRow) * width;
        const int columns = static_cast<int>(std::min<qint64>(width, std::max<qint64>(canvasEnd - position, 0)));
        std::uint32_t* dest = canvas + position;
        // An 8-bit index cannot fall outside a table of 256, so the per-pixel check is dropped.
        // For smaller tables it is required, because the colour entries above tableSize are never
        // set.
        if (tableSize == 256) {
            for (int c = 0; c < columns; ++c)
                dest[c] = (dest[c] & keep[source[c]]) | colour[source[c]];
            return;
        }
        for (int c = 0; c < columns; ++c) {
            const int index = source[c];
            if (index >= tableSize)
                return; // an index outside the table ends the row
            dest[c] = (dest[c] & keep[index]) | colour[index];
        }
    };

    if (!frame.Interlaced) {
        for (int row = 0; row < frame.Height; ++row)
            drawRow(row, row);
        return;
    }
    // Interlaced rows are decoded in pass order, so decodedRow counts straight on while row jumps.
    // At a height of 10 the decoded rows land on 0, 8, 4, 2, 6, 1, 3, 5, 7 and 9.
    int decodedRow = 0;
    for (const InterlacePass& pass : kInterlacePasses)
        for (int row = pass.firstRow; row < frame.Height; row += pass.step)
            drawRow(decodedRow++, row);
}

void GifDecoder::WriteBackBufToFb(QImage& target)
{
    if (m_cancellation.stop_requested() || !m_newFrame)
        return;
    const bool fits = target.width() == m_screenWidth && target.height() == m_screenHeight
        && (target.format() == QImage::Format_ARGB32_Premultiplied || target.format() == QImage::Format_ARGB32);
    // A target that shares its pixels (a frame still being drawn elsewhere) gets fresh memory
    // instead of a copy that would be overwritten at once.
    if (!fits || !target.isDetached())
        target = QImage(m_screenWidth, m_screenHeight, QImage::Format_ARGB32_Premultiplied);
    // The image is null when the screen has a zero side or its memory could not be obtained. One
    // copy covers all rows because lines of 32-bit pixels carry no padding in a QImage.
    if (!target.isNull())
        std::memcpy(target.bits(), m_canvas.data(), static_cast<size_t>(m_pixelCount) * 4);
    m_newFrame = false;
}

} // namespace mervane::core
