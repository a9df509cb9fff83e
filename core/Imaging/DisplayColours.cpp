#include "core/Imaging/DisplayColours.h"

#include <QColorTransform>
#include <QLoggingCategory>
#include <QRgba64>
#include <QtEndian>

#include <lcms2.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace mervane::core {

Q_LOGGING_CATEGORY(lcColours, "mervane.colours", QtWarningMsg)

namespace {

constexpr qsizetype IccHeaderBytes = 128;

// The four-letter signature at `offset` of a profile; 0 when the profile is too short.
quint32 signatureAt(const QByteArray& icc, qsizetype offset)
{
    if (offset < 0 || icc.size() < offset + 4)
        return 0;
    return qFromBigEndian<quint32>(icc.constData() + offset);
}

constexpr quint32 tag(const char (&name)[5])
{
    return quint32(quint8(name[0])) << 24 | quint32(quint8(name[1])) << 16 | quint32(quint8(name[2])) << 8
        | quint32(quint8(name[3]));
}

// True when the profile describes colours of that space ("RGB ", "CMYK", "GRAY").
bool hasColourSpace(const QByteArray& icc, quint32 space)
{
    return icc.size() >= IccHeaderBytes && signatureAt(icc, 16) == space;
}

// Qt reads the profiles made of three primaries and three tone curves: a profile whose tag table
// lacks any of them goes to lcms2 (asking Qt first only fills the log with its complaints).
bool qtReadsProfile(const QByteArray& icc)
{
    if (!hasColourSpace(icc, tag("RGB ")))
        return false;
    const quint32 count = signatureAt(icc, IccHeaderBytes);
    if (count == 0 || count > 1024 || icc.size() < IccHeaderBytes + 4 + qsizetype(count) * 12)
        return false;
    constexpr std::array<quint32, 6> needed { tag("rXYZ"), tag("gXYZ"), tag("bXYZ"), tag("rTRC"), tag("gTRC"),
        tag("bTRC") };
    int found = 0;
    for (quint32 i = 0; i < count; ++i) {
        const quint32 signature = signatureAt(icc, IccHeaderBytes + 4 + qsizetype(i) * 12);
        for (const quint32 wanted : needed)
            found += signature == wanted ? 1 : 0;
    }
    return found == int(needed.size());
}

struct ProfileCloser
{
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

struct TransformDeleter
{
    void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using Transform = std::unique_ptr<void, TransformDeleter>;

Profile openProfile(const QByteArray& icc)
{
    if (icc.size() < IccHeaderBytes)
        return Profile();
    return Profile(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())));
}

// A 32-bit pixel of Qt's RGB32 and ARGB32 formats as lcms2 sees its bytes.
cmsUInt32Number argb32Type()
{
    return Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TYPE_BGRA_8 : TYPE_ARGB_8;
}

// Converts an RGB picture by a profile Qt does not read; false (the picture unchanged) when lcms2
// does not read it either.
bool convertWithLcms(QImage& image, const QByteArray& icc)
{
    const Profile source = openProfile(icc);
    if (!source || cmsGetColorSpace(source.get()) != cmsSigRgbData)
        return false;
    cmsUInt32Number pixelType = 0;
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        pixelType = argb32Type();
        break;
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBX8888:
        pixelType = TYPE_RGBA_8;
        break;
    case QImage::Format_RGB888:
        pixelType = TYPE_RGB_8;
        break;
    default:
        // Premultiplied, palette and deeper pictures: converted into the plain 32-bit form first.
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (image.isNull())
            return false;
        pixelType = argb32Type();
        break;
    }
    const Profile srgb(cmsCreate_sRGBProfile());
    const Transform transform(
        cmsCreateTransform(source.get(), pixelType, srgb.get(), pixelType, INTENT_PERCEPTUAL, cmsFLAGS_COPY_ALPHA));
    if (!transform)
        return false;
    // In place: the pixel layout does not change.
    uchar* bits = image.bits();
    cmsDoTransformLineStride(transform.get(), bits, bits, cmsUInt32Number(image.width()),
        cmsUInt32Number(image.height()), cmsUInt32Number(image.bytesPerLine()), cmsUInt32Number(image.bytesPerLine()),
        0, 0);
    image.setColorSpace(QColorSpace(QColorSpace::SRgb));
    return true;
}

// True when colours come out of the space into `target` as they went in (within half a level of
// 8-bit colour), sampled over greys, primaries and a few mixtures.
bool sameColours(const QColorSpace& space, const QColorSpace& target)
{
    const QColorTransform transform = space.transformationToColorSpace(target);
    static constexpr std::array<quint16, 11> levels { 0, 2056, 4112, 8224, 16448, 24672, 32896, 41120, 49344, 57568,
        65535 };
    const auto same = [&transform](quint16 r, quint16 g, quint16 b) {
        const QRgba64 out = transform.map(QRgba64::fromRgba64(r, g, b, 65535));
        constexpr int halfLevel = 128;
        return std::abs(int(out.red()) - r) <= halfLevel && std::abs(int(out.green()) - g) <= halfLevel
            && std::abs(int(out.blue()) - b) <= halfLevel;
    };
    for (const quint16 level : levels) {
        if (!same(level, level, level) || !same(level, 0, 0) || !same(0, level, 0) || !same(0, 0, level))
            return false;
    }
    return same(51400, 25700, 12850) && same(12850, 25700, 51400) && same(65535, 65535, 0);
}

} // namespace

bool DisplayColours::isSrgb(const QColorSpace& space)
{
    if (!space.isValid())
        return false;
    if (space == QColorSpace(QColorSpace::SRgb))
        return true;
    // An sRGB profile of tables is no named sRGB to Qt; and a plain gamma of 2.2 on sRGB's primaries
    // is how many programs mark sRGB pictures (PNG's gAMA chunk of 1/2.2, written by default by
    // common libraries): both stand for sRGB.
    const QColorSpace srgb(QColorSpace::SRgb);
    if (sameColours(space, srgb))
        return true;
    return space.transferFunction() == QColorSpace::TransferFunction::Gamma && std::abs(space.gamma() - 2.2f) < 0.01f
        && sameColours(space.withTransferFunction(QColorSpace::TransferFunction::SRgb), srgb);
}

void DisplayColours::toSrgb(QImage& image, const QByteArray& icc)
{
    // Grey pictures carry grey profiles, if any: nothing to turn into sRGB primaries.
    if (image.isNull() || image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_Grayscale16)
        return;
    QColorSpace source = image.colorSpace();
    if (!icc.isEmpty()) {
        if (!hasColourSpace(icc, tag("RGB "))) {
            qCDebug(lcColours) << "a profile of other than RGB colours for RGB pixels is left unapplied";
            return;
        }
        source = qtReadsProfile(icc) ? QColorSpace::fromIccProfile(icc) : QColorSpace();
        if (!source.isValid()) {
            if (!convertWithLcms(image, icc))
                qCDebug(lcColours) << "a colour profile that cannot be read is left unapplied";
            return;
        }
    }
    if (!source.isValid() || isSrgb(source))
        return;
    image.setColorSpace(source);
    image.convertToColorSpace(QColorSpace::SRgb);
}

bool DisplayColours::isCmykProfile(const QByteArray& icc)
{
    return hasColourSpace(icc, tag("CMYK"));
}

QImage DisplayColours::cmykToSrgb(const uchar* cmyk, QSize size, qsizetype stride, const QByteArray& icc, bool inverted)
{
    if (cmyk == nullptr || size.isEmpty() || stride < qsizetype(size.width()) * 4 || !isCmykProfile(icc))
        return {};
    const Profile source = openProfile(icc);
    if (!source || cmsGetColorSpace(source.get()) != cmsSigCmykData) {
        qCDebug(lcColours) << "a CMYK profile that cannot be read is left unapplied";
        return {};
    }
    const Profile srgb(cmsCreate_sRGBProfile());
    const Transform transform(cmsCreateTransform(
        source.get(), inverted ? TYPE_CMYK_8_REV : TYPE_CMYK_8, srgb.get(), argb32Type(), INTENT_PERCEPTUAL, 0));
    if (!transform)
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // lcms2 writes the colours only: the alpha bytes are opaque beforehand.
    image.fill(0xff000000u);
    cmsDoTransformLineStride(transform.get(), cmyk, image.bits(), cmsUInt32Number(size.width()),
        cmsUInt32Number(size.height()), cmsUInt32Number(stride), cmsUInt32Number(image.bytesPerLine()), 0, 0);
    image.setColorSpace(QColorSpace(QColorSpace::SRgb));
    return image;
}

} // namespace mervane::core
