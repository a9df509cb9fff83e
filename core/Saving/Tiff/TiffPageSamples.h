// The samples of a TIFF page layout made of a picture's pixels, row by row as libtiff takes them
// (packed to the bit, 16-bit samples in the machine's order): grey from equal red, green and blue,
// white-is-zero inverted, a palette's index of each colour, colours multiplied by an associated
// alpha. A layout fits a picture when every pixel has its own exact samples in it: grey pixels of
// values its bits hold, colours its palette has, no transparency where it has no alpha.
#pragma once

#include "core/Saving/Tiff/TiffPageLayout.h"

#include <QHash>
#include <QImage>

#include <cstdint>

namespace mervane::core {

class TiffPageSamples
{
public:
    // `picture`: RGB32, ARGB32, RGBX64 or RGBA64 (others are converted); `layout`'s alpha is not
    // WhenTransparent.
    TiffPageSamples(const QImage& picture, const TiffPageLayout& layout);

    bool fits() const;
    qsizetype rowBytes() const;
    // Row y; `row` holds rowBytes(). A pixel the layout does not fit gets its nearest samples (a
    // colour missing from a palette: its first entry).
    void fill(int y, std::uint8_t* row) const;

    // Whether a pixel is not opaque (in an ARGB32 or RGBA64 picture).
    static bool hasTransparency(const QImage& picture);

private:
    struct Pixel
    {
        quint16 r = 0, g = 0, b = 0, a = 0xFFFF;
    };
    Pixel pixel(int x, int y) const;
    bool pixelFits(const Pixel& p) const;
    // A 16-bit value in the layout's bits; exact when the bits hold it.
    quint32 scaled(quint16 value) const;
    bool exact(quint16 value) const;
    static quint64 key(quint16 r, quint16 g, quint16 b);

    QImage m_picture;
    TiffPageLayout m_layout;
    bool m_deep = false;
    QHash<quint64, int> m_indices;
};

} // namespace mervane::core
