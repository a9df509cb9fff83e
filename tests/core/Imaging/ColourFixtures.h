// Colour profiles and pictures that carry them, made inside the tests with lcms2, libjpeg and libjxl:
// profiles that Qt reads (Adobe RGB, Display P3, ProPhoto from Qt itself), an RGB profile of lookup
// tables (which Qt cannot read), a CMYK profile, and JPEG and JPEG XL files with such a profile.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QColorSpace>
#include <QImage>
#include <QRgb>
#include <QSize>

#include <string>

namespace mervane::test {

class ColourFixtures
{
public:
    // The colour stored in the tagged test pictures.
    static constexpr QRgb StoredGreen = 0xff71c730; // (113, 199, 48)

    // A picture filled with StoredGreen, marked with the colour space (an invalid one: unmarked).
    static QImage storedGreen(QSize size, const QColorSpace& space);

    // An RGB profile describing the same colours as `like`, built of lookup tables only (no
    // primaries, no tone curves), as some printer and camera software writes them.
    static QByteArray tableRgbProfile(const QColorSpace& like);

    // A CMYK profile whose black ink is red: paper (no ink) is Lab(100, 0, 0), full black ink
    // Lab(40, 60, 0), in between in proportion; the other inks change nothing.
    static QByteArray cmykProfile();

    // The JPEG with the profile inserted as APP2 "ICC_PROFILE" segments right after its start.
    static QByteArray withJpegProfile(const QByteArray& jpeg, const QByteArray& icc);

    // A CMYK JPEG as Adobe's software writes them (Adobe marker, inverted ink values) with the profile,
    // in three upright bands from left to right: no ink, half black ink, full black ink.
    static QByteArray cmykJpeg(QSize size, const QByteArray& icc);

    // A JPEG XL of the picture with the profile (lossless keeps the file's colours; lossy codes them in
    // the format's own colour space).
    static QByteArray jxlWithProfile(const QImage& image, const QByteArray& icc, bool lossless);

    // The colour as "(r,g,b)" for messages.
    static std::string text(QRgb colour);
    // True when every channel is within `tolerance` of the expected one.
    static bool near(QRgb actual, QRgb expected, int tolerance);
};

} // namespace mervane::test
