/*
 * Encodes an image as PNG through libpng, after a scan of the pixels has settled the colour type
 * and bit depth. The pixels are first converted to one of two fixed formats; a layout function for
 * 8 or 16 bits a sample then fills a ReferenceLayout with rows already packed, and referenceEncode
 * passes that layout to libpng. The layout is complete before libpng starts, because libpng
 * reports an error by a long jump that runs no destructors. The encoded bytes gather in a
 * QByteArray through a write callback.
 */
#include "tests/support/ReferencePngWriter.h"

#include <QHash>
#include <QRgba64>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <vector>

#include <png.h>

namespace mervane::test {
namespace {

bool referenceIsDeep(const QImage& pixels)
{
    // The formats named here count as deep outright; others are judged by their red channel, so a
    // 10-bit format such as RGB30 also takes the 16-bit path rather than losing bits in ARGB32.
    switch (pixels.format()) {
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_Grayscale16:
        return true;
    default:
        return pixels.pixelFormat().redSize() > 8;
    }
}

// The smallest depth of 1, 2 or 4 bits whose grey steps hold every level present; 8 otherwise.
int referenceGreyDepth(const std::vector<bool>& present)
{
    for (const int depth : { 1, 2, 4 }) {
        // The steps are 255, 85 and 17. Levels 0, 85 and 255 fail at depth 1, since 85 is no
        // multiple of 255, and fit at depth 2; a level of 100 fits none of the three.
        const int step = 255 / ((1 << depth) - 1);
        bool fits = true;
        for (int level = 0; level < 256 && fits; ++level)
            fits = !present[std::size_t(level)] || level % step == 0;
        if (fits)
            return depth;
    }
    return 8;
}

int referencePaletteDepth(std::size_t entries)
{
    return entries <= 2 ? 1 : entries <= 4 ? 2 : entries <= 16 ? 4 : 8;
}

// Samples of `depth` bits (at most 8) packed into bytes, the first in the highest bits.
void referencePack(const std::vector<std::uint8_t>& values, int depth, std::uint8_t* out)
{
    if (depth == 8) {
        std::copy(values.begin(), values.end(), out);
        return;
    }
    // Three values 1, 2, 3 at depth 2 take one byte with shifts 6, 4 and 2, giving 0x6C. Each
    // value must be below 1 << depth, or its upper bits would spill into the sample before it.
    const int perByte = 8 / depth;
    const std::size_t bytes = (values.size() + std::size_t(perByte) - 1) / std::size_t(perByte);
    std::fill(out, out + bytes, std::uint8_t(0));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int shift = 8 - depth * (int(i % std::size_t(perByte)) + 1);
        out[i / std::size_t(perByte)] |= std::uint8_t(values[i] << shift);
    }
}

void referenceAppend(png_structp png, png_bytep data, png_size_t size)
{
    // The io pointer is the QByteArray that referenceEncode registered with png_set_write_fn.
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Nothing is buffered here, but a null flush function would make libpng fall back on its stdio
// default, which takes the io pointer for a FILE*.
void referenceFlush(png_structp) { }

// What libpng needs to know of a picture. The colour type uses PNG's numbers: 0 grey, 2 RGB, 3
// palette, 4 grey with alpha, 6 RGB with alpha. The palette is filled for type 3 only, and its
// first translucentEntries colours are the ones not opaque.
struct ReferenceLayout
{
    int colourType = 2;
    int depth = 8;
    std::vector<QRgb> palette;
    int translucentEntries = 0;
    std::vector<std::vector<std::uint8_t>> rows;
};

// Expects ARGB32, as the lines are read as QRgb. A first pass gathers facts about the whole
// picture, the type and depth are chosen from them, and a second pass writes the samples.
ReferenceLayout referenceEightBitLayout(const QImage& picture)
{
    ReferenceLayout layout;
    bool grey = true;
    bool opaque = true;
    std::vector<bool> levels(256, false);
    std::vector<QRgb> colours; // in the order they first appear, up to one more than a palette holds
    QHash<QRgb, int> seen;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = line[x];
            grey = grey && qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
            opaque = opaque && qAlpha(pixel) == 255;
            // Red alone stands for the grey level; the levels are used only when every pixel
            // proved grey.
            levels[std::size_t(qRed(pixel))] = true;
            // Collecting stops at 257 colours, which is enough to rule out a palette and keeps the
            // table small for a photograph.
            if (colours.size() <= 256 && !seen.contains(pixel)) {
                seen.insert(pixel, 0);
                colours.push_back(pixel);
            }
        }
    }
    const std::size_t levelCount = std::size_t(std::count(levels.begin(), levels.end(), true));
    const int greyDepth = grey && opaque ? referenceGreyDepth(levels) : 8;
    // An opaque grey picture takes a palette only if that saves bits: levels 0 and 100 need 8 grey
    // bits but a 1-bit palette, while 0 and 255 already fit 1 grey bit and stay grey.
    const bool palette = colours.size() <= 256 && (!(grey && opaque) || referencePaletteDepth(levelCount) < greyDepth);
    if (palette) {
        // The transparency chunk lists alphas from entry 0 on and leaves later entries opaque, so
        // colours with alpha must come first. The indices in `seen` can be set only after this
        // reordering.
        std::stable_partition(colours.begin(), colours.end(), [](QRgb c) { return qAlpha(c) != 255; });
        layout.colourType = 3;
        layout.depth = referencePaletteDepth(colours.size());
        layout.palette = colours;
        for (std::size_t i = 0; i < colours.size(); ++i)
            seen[colours[i]] = int(i);
        layout.translucentEntries
            = int(std::count_if(colours.begin(), colours.end(), [](QRgb c) { return qAlpha(c) != 255; }));
    } else {
        layout.colourType = (grey ? 0 : 2) + (opaque ? 0 : 4);
        layout.depth = grey && opaque ? greyDepth : 8;
    }
    const int channels = layout.colourType == 3 || layout.colourType == 0 ? 1
        : layout.colourType == 4                                          ? 2
        : layout.colourType == 2                                          ? 3
                                                                          : 4;
    // Rounded up to whole bytes: 5 pixels of 2 bits make 10 bits, so 2 bytes.
    const std::size_t rowBytes = (std::size_t(picture.width()) * std::size_t(channels * layout.depth) + 7) / 8;
    std::vector<std::uint8_t> values;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        values.clear();
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = line[x];
            if (layout.colourType == 3) {
                values.push_back(std::uint8_t(seen.value(pixel)));
                continue;
            }
            if (layout.colourType == 0) {
                // The division is exact because the depth was chosen so that every level is a
                // multiple of the step: level 170 at depth 2 gives 170 / 85 = 2.
                values.push_back(std::uint8_t(qRed(pixel) / (255 / ((1 << layout.depth) - 1))));
                continue;
            }
            values.push_back(std::uint8_t(qRed(pixel)));
            if (!grey) {
                values.push_back(std::uint8_t(qGreen(pixel)));
                values.push_back(std::uint8_t(qBlue(pixel)));
            }
            if (!opaque)
                values.push_back(std::uint8_t(qAlpha(pixel)));
        }
        std::vector<std::uint8_t> row(rowBytes);
        referencePack(values, layout.depth, row.data());
        layout.rows.push_back(std::move(row));
    }
    return layout;
}

// Expects RGBA64. It keeps 16 bits a sample even where fewer would do, and drops only colour or
// alpha that no pixel uses.
ReferenceLayout referenceDeepLayout(const QImage& picture)
{
    ReferenceLayout layout;
    bool grey = true;
    bool opaque = true;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgba64*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            grey = grey && line[x].red() == line[x].green() && line[x].green() == line[x].blue();
            opaque = opaque && line[x].alpha() == 65535;
        }
    }
    layout.colourType = (grey ? 0 : 2) + (opaque ? 0 : 4);
    layout.depth = 16;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgba64*>(picture.constScanLine(y));
        std::vector<std::uint8_t> row;
        const auto put = [&row](quint16 value) {
            // PNG stores 16-bit samples with the high byte first, whatever the machine's byte
            // order.
            row.push_back(std::uint8_t(value >> 8));
            row.push_back(std::uint8_t(value));
        };
        for (int x = 0; x < picture.width(); ++x) {
            put(line[x].red());
            if (!grey) {
                put(line[x].green());
                put(line[x].blue());
            }
            if (!opaque)
                put(line[x].alpha());
        }
        layout.rows.push_back(std::move(row));
    }
    return layout;
}

// libpng's part, where an error jumps back: nothing in it owns memory.
bool referenceEncode(const ReferenceLayout& layout, int width, int height, int level, QByteArray& out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error in any call below returns here with a nonzero value. Both pointers were set
    // before setjmp and stay unchanged until the final destroy, so they are still valid to free.
    // Bytes already appended to `out` remain; write() clears them.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, &referenceAppend, &referenceFlush);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), layout.depth, layout.colourType,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A palette has at most 256 colours, so these arrays on the stack suffice and the jump has
    // nothing to free.
    png_color entries[256];
    png_byte alphas[256];
    if (layout.colourType == 3) {
        for (std::size_t i = 0; i < layout.palette.size(); ++i) {
            entries[i] = { png_byte(qRed(layout.palette[i])), png_byte(qGreen(layout.palette[i])),
                png_byte(qBlue(layout.palette[i])) };
            alphas[i] = png_byte(qAlpha(layout.palette[i]));
        }
        png_set_PLTE(png, info, entries, int(layout.palette.size()));
        if (layout.translucentEntries > 0)
            png_set_tRNS(png, info, alphas, layout.translucentEntries, nullptr);
    }
    png_write_info(png, info);
    for (const std::vector<std::uint8_t>& row : layout.rows)
        png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

ReferencePngWriter::Output ReferencePngWriter::write(const QImage& pixels, int level, const QByteArray& chunks)
{
    Output output;
    if (pixels.isNull())
        return output;
    const bool deep = referenceIsDeep(pixels);
    // PNG stores colour not multiplied by alpha, hence the two unpremultiplied formats.
    const ReferenceLayout layout = deep ? referenceDeepLayout(pixels.convertToFormat(QImage::Format_RGBA64))
                                        : referenceEightBitLayout(pixels.convertToFormat(QImage::Format_ARGB32));
    if (!referenceEncode(layout, pixels.width(), pixels.height(), level, output.bytes)) {
        output.bytes.clear();
        return output;
    }
    // The signature and the header chunk take 33 bytes.
    output.bytes.insert(33, chunks);
    // Set only on success, so a null image or a failure leaves -1 and 0.
    output.colourType = layout.colourType;
    output.bitDepth = layout.depth;
    return output;
}

} // namespace mervane::test
