/*
 * Brings each pixel to four 16-bit channels, whatever the picture's depth, and both the test of
 * fit and the row writer start from those. The constructor settles the picture in one of four
 * formats and, for a palette, builds the colour-to-index table that both look up. Nothing changes
 * after that, so rows can be filled in any order. Filling does not ask whether the layout fits: it
 * rounds what does not, so a caller that wants exact samples has to ask first.
 */
#include "core/Saving/Tiff/TiffPageSamples.h"

#include <cstring>

namespace mervane::core {

TiffPageSamples::TiffPageSamples(const QImage& picture, const TiffPageLayout& layout)
    : m_layout(layout)
{
    const QImage::Format format = picture.format();
    m_deep = format == QImage::Format_RGBX64 || format == QImage::Format_RGBA64;
    // Only these four formats are read directly by pixel(); any other goes through 8 bits a
    // channel, even one that holds more.
    if (m_deep || format == QImage::Format_RGB32 || format == QImage::Format_ARGB32)
        m_picture = picture;
    else
        m_picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (m_layout.photometric != TiffPageLayout::Palette)
        return;
    // Each colour of the palette, as 16 bits and as the 8 bits a reader made of it (rounded, or the
    // high byte alone); the first entry of a colour wins.
    const std::size_t entries = m_layout.colourMap.size() / 3;
    for (std::size_t i = 0; i < entries; ++i) {
        const quint16 r = m_layout.colourMap[i];
        const quint16 g = m_layout.colourMap[entries + i];
        const quint16 b = m_layout.colourMap[2 * entries + i];
        const auto rounded = [](quint16 v) { return quint16((v + 128) / 257 * 257); };
        const auto high = [](quint16 v) { return quint16((v >> 8) * 257); };
        // Looking up the key first keeps the index already there. A red of 0x12F0 is found as
        // itself, as 0x1313 (rounded) and as 0x1212 (high byte), the last two being what widened
        // 8-bit pixels look like.
        for (const quint64 k :
            { key(r, g, b), key(rounded(r), rounded(g), rounded(b)), key(high(r), high(g), high(b)) })
            m_indices.insert(k, m_indices.value(k, int(i)));
    }
}

quint64 TiffPageSamples::key(quint16 r, quint16 g, quint16 b)
{
    return quint64(r) << 32 | quint64(g) << 16 | b;
}

bool TiffPageSamples::hasTransparency(const QImage& picture)
{
    // Tested at full depth, since an alpha of 0xFFFE would round to an opaque 255 in ARGB32.
    if (picture.format() == QImage::Format_RGBA64) {
        for (int y = 0; y < picture.height(); ++y) {
            const auto* samples = reinterpret_cast<const std::uint16_t*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                if (samples[x * 4 + 3] != 0xFFFF)
                    return true;
            }
        }
        return false;
    }
    if (!picture.hasAlphaChannel())
        return false;
    const QImage argb
        = picture.format() == QImage::Format_ARGB32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(pixels[x]) != 255)
                return true;
        }
    }
    return false;
}

TiffPageSamples::Pixel TiffPageSamples::pixel(int x, int y) const
{
    Pixel p;
    if (m_deep) {
        const auto* samples = reinterpret_cast<const std::uint16_t*>(m_picture.constScanLine(y)) + x * 4;
        p.r = samples[0];
        p.g = samples[1];
        p.b = samples[2];
        p.a = m_picture.format() == QImage::Format_RGBA64 ? samples[3] : 0xFFFF;
        return p;
    }
    const QRgb v = reinterpret_cast<const QRgb*>(m_picture.constScanLine(y))[x];
    // Times 257 repeats the byte, so 0x80 becomes 0x8080 and 255 becomes exactly 0xFFFF, the value
    // the opacity tests compare with.
    p.r = quint16(qRed(v) * 257);
    p.g = quint16(qGreen(v) * 257);
    p.b = quint16(qBlue(v) * 257);
    p.a = m_picture.format() == QImage::Format_ARGB32 ? quint16(qAlpha(v) * 257) : 0xFFFF;
    return p;
}

quint32 TiffPageSamples::scaled(quint16 value) const
{
    const quint32 most = (1u << m_layout.bitsPerSample) - 1;
    // Rounds to the nearest step: at 4 bits 0x8080 gives 8. The largest product, 65535 * 65535 +
    // 32767, still fits 32 bits.
    return (quint32(value) * most + 32767) / 65535;
}

bool TiffPageSamples::exact(quint16 value) const
{
    // 2^bits - 1 divides 65535 for every depth the layouts have (1, 2, 4, 8 and 16 bits).
    const quint32 most = (1u << m_layout.bitsPerSample) - 1;
    // At 4 bits the steps are 4369 (0x1111) apart, so 0x8888 is exact and 0x8080 is not; at 16
    // bits every value is.
    return value % (65535 / most) == 0;
}

bool TiffPageSamples::pixelFits(const Pixel& p) const
{
    if (!m_layout.hasAlpha() && p.a != 0xFFFF)
        return false;
    if (m_layout.hasAlpha() && !exact(p.a))
        return false;
    if (m_layout.photometric == TiffPageLayout::Palette)
        return m_indices.contains(key(p.r, p.g, p.b));
    if (m_layout.isGrey())
        return p.r == p.g && p.g == p.b && exact(p.r);
    return exact(p.r) && exact(p.g) && exact(p.b);
}

bool TiffPageSamples::fits() const
{
    for (int y = 0; y < m_picture.height(); ++y) {
        for (int x = 0; x < m_picture.width(); ++x) {
            if (!pixelFits(pixel(x, y)))
                return false;
        }
    }
    return true;
}

qsizetype TiffPageSamples::rowBytes() const
{
    // Rows end on a whole byte: 10 bilevel pixels take 2 bytes. Widened first so that a wide row
    // cannot overflow an int.
    const qint64 bits = qint64(m_picture.width()) * m_layout.samplesPerPixel() * m_layout.bitsPerSample;
    return qsizetype((bits + 7) / 8);
}

void TiffPageSamples::fill(int y, std::uint8_t* row) const
{
    const int bits = m_layout.bitsPerSample;
    const quint32 most = (1u << bits) - 1;
    // Samples under 8 bits are OR-ed into their byte, so it has to start as zero.
    std::memset(row, 0, std::size_t(rowBytes()));
    qint64 at = 0; // the next sample's index in the row
    const auto put = [&](quint32 sample) {
        if (bits == 16) {
            reinterpret_cast<std::uint16_t*>(row)[at++] = std::uint16_t(sample);
            return;
        }
        if (bits == 8) {
            row[at++] = std::uint8_t(sample);
            return;
        }
        // The first sample in the highest bits of its byte.
        const qint64 bit = at++ * bits;
        // At 2 bits the third sample has bit = 4 and is shifted by 2, so a 3 adds 0x0C.
        row[bit / 8] |= std::uint8_t(sample << (8 - bits - bit % 8));
    };
    const bool associated = m_layout.alpha == TiffPageLayout::Alpha::Associated;
    for (int x = 0; x < m_picture.width(); ++x) {
        Pixel p = pixel(x, y);
        // Multiplied at 16 bits, before scaling to the layout's depth; the alpha itself stays as
        // it was.
        if (associated) {
            const auto multiplied = [&](quint16 v) { return quint16((quint32(v) * p.a + 32767) / 65535); };
            p.r = multiplied(p.r);
            p.g = multiplied(p.g);
            p.b = multiplied(p.b);
        }
        if (m_layout.photometric == TiffPageLayout::Palette) {
            put(quint32(m_indices.value(key(p.r, p.g, p.b), 0)));
            continue;
        }
        if (m_layout.isGrey()) {
            // Equal channels give their value; others their mean.
            const quint32 grey = p.r == p.g && p.g == p.b ? p.r : (quint32(p.r) + p.g + p.b + 1) / 3;
            // Scaled before it is inverted: at 4 bits 0x8888 gives 8, stored as 7 where white is
            // zero.
            const quint32 sample = scaled(quint16(grey));
            put(m_layout.photometric == TiffPageLayout::WhiteIsZero ? most - sample : sample);
        } else {
            // YCbCr pages get RGB samples here too, as libtiff converts them while compressing.
            put(scaled(p.r));
            put(scaled(p.g));
            put(scaled(p.b));
        }
        if (m_layout.hasAlpha())
            put(scaled(p.a));
    }
}

} // namespace mervane::core
