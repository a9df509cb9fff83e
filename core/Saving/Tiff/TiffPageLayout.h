// How one TIFF page stores its pixels: its kind (grey or bilevel, a palette, RGB, JPEG's YCbCr), bits
// a sample, alpha, compression and what goes with them, its byte order and flavour. Read from a
// source page, so that a page written for it is stored as that one was; a picture the page's kind
// cannot hold goes into RGB at the page's bit depth (asRgb).
#pragma once

#include "core/Saving/Tiff/TiffStructure.h"

#include <QSize>

#include <vector>

namespace mervane::core {

struct TiffPageLayout
{
    // Photometric interpretations.
    static constexpr quint16 WhiteIsZero = 0;
    static constexpr quint16 BlackIsZero = 1;
    static constexpr quint16 Rgb = 2;
    static constexpr quint16 Palette = 3;
    static constexpr quint16 YCbCr = 6; // JPEG-compressed pages only

    // The alpha sample: one when a pixel is not opaque (what a page of no source's gets), none, or
    // one whose colours are stored apart from it (unassociated) or multiplied by it (associated).
    enum class Alpha { WhenTransparent, None, Unassociated, Associated };

    quint16 photometric = Rgb;
    // 1, 2, 4, 8 or 16 (RGB and YCbCr: 8 or 16; a palette: at most 8).
    int bitsPerSample = 8;
    Alpha alpha = Alpha::WhenTransparent;
    // A palette's colours: 2^bits reds, then as many greens, then blues, of 16 bits each.
    std::vector<quint16> colourMap;
    quint16 compression = 5; // LZW
    bool horizontalPredictor = true;
    quint16 fillOrder = 1;
    // Group 3's T4Options or group 4's T6Options.
    quint32 faxOptions = 0;
    // YCbCr's horizontal and vertical subsampling.
    quint16 subsampling[2] = { 2, 2 };
    // The rows of a strip; 0: libtiff's choice (strips of about 8 KB, each compressed on its own).
    quint32 rowsPerStrip = 0;
    bool littleEndian = true;
    bool bigTiff = false;
    int jpegQuality = 90;
    // Dots per metre; none is written when empty.
    QSize resolution;

    // A page's own layout where the page encoder writes its kind, else asRgb of it.
    static TiffPageLayout of(const TiffStructure& structure, const TiffStructure::Directory& page);
    // RGB at this page's bit depth (16 bits for samples deeper than 8), with its compression where
    // that takes RGB (LZW for a fax's), its byte order and flavour, alpha when a pixel is not opaque.
    TiffPageLayout asRgb() const;

    // The tags that say how a page's pixels are stored: a page written anew has its own.
    static bool describesStoredPixels(quint16 tag);

    bool isGrey() const { return photometric == WhiteIsZero || photometric == BlackIsZero; }
    bool hasAlpha() const { return alpha == Alpha::Unassociated || alpha == Alpha::Associated; }
    int samplesPerPixel() const { return (isGrey() || photometric == Palette ? 1 : 3) + (hasAlpha() ? 1 : 0); }
};

} // namespace mervane::core
