// Pictures are shown as their files mean their colours: a picture whose file carries a colour profile
// other than sRGB (Adobe RGB, Display P3, ProPhoto, a printer's CMYK) is converted to sRGB, the
// colours the screen is taken to show, on the worker that decodes it.
//
// Qt's colour spaces convert the profiles Qt reads (primaries and tone curves); lcms2 takes those Qt
// cannot read (profiles built from lookup tables, and CMYK, which Qt does not convert at all).
// Pictures without a profile, grey pictures and sRGB ones stay as they are. A converted picture is
// marked as sRGB, so that whatever writes it later writes what it shows.
//
// Only the pictures made for display go through here: saves read the file's own pixels and keep
// its profile.
#pragma once

#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QSize>

namespace mervane::core {

class DisplayColours
{
public:
    // True when the colour space stands for sRGB: it shows colours as sRGB does (within half a level
    // of 8-bit colour), also when written out in tables, or it is the plain gamma of 2.2 on sRGB's
    // primaries that many programs write for sRGB pictures.
    static bool isSrgb(const QColorSpace& space);

    // Converts an RGB picture to sRGB in place, by `icc` when it is given (the file's profile, for
    // decoders that do not attach it), else by the colour space the picture carries (Qt's readers set
    // it). Pictures without a profile, with an sRGB one, grey pictures and profiles neither Qt nor
    // lcms2 reads are left as they are (the last with a debug message).
    static void toSrgb(QImage& image, const QByteArray& icc = QByteArray());

    // True when the profile describes CMYK colours.
    static bool isCmykProfile(const QByteArray& icc);

    // CMYK pixels (4 bytes each, C M Y K, 0 meaning no ink; `inverted` for Adobe's JPEG files, where
    // 255 means no ink), rows `stride` bytes apart, converted by the CMYK profile into an sRGB picture
    // (RGB32, marked sRGB). Null when the profile is not a CMYK profile that lcms2 reads.
    static QImage cmykToSrgb(const uchar* cmyk, QSize size, qsizetype stride, const QByteArray& icc, bool inverted);
};

} // namespace mervane::core
