/*
 * Decides by coder name which formats ImageMagick may be asked to read, and sets and reports the
 * library's resource limits. mayRead joins the two name lists: a refused name loses whatever the
 * trust, and untrusted input must also be on the allow-list; requireReadable turns a no into an
 * exception. Both limit functions start the library first, and the memory limit is derived from
 * the size that /proc/meminfo gives.
 */
#include "core/Imaging/MagickSafety.h"

#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/MagickSetup.h"

#include <Magick++.h>

#include <QFile>
#include <QSet>

#include <stdexcept>

namespace mervane::core {

bool MagickSafety::isRefused(const QString& format)
{
    // Entries have to be upper case, since the lookup converts the name first. A name in neither
    // list is not refused here, so trusted input may still use it.
    static const QSet<QString> refused { // Scripts and vector languages interpreted by ImageMagick or its delegates.
        QStringLiteral("MVG"), QStringLiteral("MSL"), QStringLiteral("SVG"), QStringLiteral("SVGZ"),
        QStringLiteral("MSVG"), QStringLiteral("RSVG"), QStringLiteral("PS"), QStringLiteral("PS2"),
        QStringLiteral("PS3"), QStringLiteral("EPS"), QStringLiteral("EPI"), QStringLiteral("EPSI"),
        QStringLiteral("EPSF"), QStringLiteral("EPT"), QStringLiteral("EPT2"), QStringLiteral("EPT3"),
        QStringLiteral("PDF"), QStringLiteral("PDFA"), QStringLiteral("EPDF"), QStringLiteral("POCKETMOD"),
        QStringLiteral("AI"), QStringLiteral("XPS"), QStringLiteral("PCL"), QStringLiteral("GS"), QStringLiteral("PFA"),
        QStringLiteral("PFB"),
        // Text and markup renderers.
        QStringLiteral("TEXT"), QStringLiteral("TXT"), QStringLiteral("LABEL"), QStringLiteral("CAPTION"),
        QStringLiteral("PANGO"), QStringLiteral("HTML"), QStringLiteral("SHTML"),
        // Network and indirection.
        QStringLiteral("URL"), QStringLiteral("HTTP"), QStringLiteral("HTTPS"), QStringLiteral("FTP"),
        QStringLiteral("FILE"), QStringLiteral("EPHEMERAL"), QStringLiteral("MPR"), QStringLiteral("MPRI"),
        QStringLiteral("INLINE"), QStringLiteral("DATA"), QStringLiteral("VID"), QStringLiteral("MAGICK"),
        QStringLiteral("IMPLICIT"), QStringLiteral("TILE"), QStringLiteral("STEGANO"),
        // Windows, screens and devices.
        QStringLiteral("X"), QStringLiteral("SCREENSHOT"), QStringLiteral("CLIPBOARD"), QStringLiteral("WIN"),
        QStringLiteral("SHOW"), QStringLiteral("SCAN"),
        // Generators and video containers decoded by external programs.
        QStringLiteral("XC"), QStringLiteral("CANVAS"), QStringLiteral("PATTERN"), QStringLiteral("PLASMA"),
        QStringLiteral("GRADIENT"), QStringLiteral("RADIAL-GRADIENT"), QStringLiteral("FRACTAL"),
        QStringLiteral("MPEG"), QStringLiteral("MPG"), QStringLiteral("MP4"), QStringLiteral("M2V"),
        QStringLiteral("AVI"), QStringLiteral("MOV"), QStringLiteral("MKV"), QStringLiteral("WMV"),
        QStringLiteral("M4V"), QStringLiteral("WEBM"), QStringLiteral("FLV"), QStringLiteral("3GP"),
        QStringLiteral("3G2"), QStringLiteral("VIDEO")
    };
    return refused.contains(format.toUpper());
}

bool MagickSafety::isAllowedUntrusted(const QString& format)
{
    // A coder missing from this set stays closed to untrusted input until it is added.
    static const QSet<QString> allowed { QStringLiteral("PNG"), QStringLiteral("APNG"), QStringLiteral("PNG00"),
        QStringLiteral("PNG8"), QStringLiteral("PNG24"), QStringLiteral("PNG32"), QStringLiteral("PNG48"),
        QStringLiteral("PNG64"), QStringLiteral("JPEG"), QStringLiteral("JPE"), QStringLiteral("PJPEG"),
        QStringLiteral("GIF"), QStringLiteral("GIF87"), QStringLiteral("WEBP"), QStringLiteral("TIFF"),
        QStringLiteral("TIF"), QStringLiteral("TIFF64"), QStringLiteral("BMP"), QStringLiteral("BMP2"),
        QStringLiteral("BMP3"), QStringLiteral("ICO"), QStringLiteral("ICON"), QStringLiteral("CUR"),
        QStringLiteral("WBMP"), QStringLiteral("PSD"), QStringLiteral("PSB"), QStringLiteral("TGA"),
        QStringLiteral("HEIC"), QStringLiteral("AVIF"), QStringLiteral("JP2"), QStringLiteral("J2K"),
        QStringLiteral("JPC"), QStringLiteral("PNM"), QStringLiteral("PBM"), QStringLiteral("PGM"),
        QStringLiteral("PPM"), QStringLiteral("PAM"), QStringLiteral("PCX"), QStringLiteral("DDS"),
        QStringLiteral("SGI"), QStringLiteral("SUN"), QStringLiteral("RAS"), QStringLiteral("EXR"),
        QStringLiteral("HDR"), QStringLiteral("JNG") };
    return allowed.contains(format.toUpper());
}

bool MagickSafety::mayRead(const QString& format, ImageTrust trust)
{
    // Tested before trust, so trust cannot open a refused coder: "pdf" gives false even for
    // trusted input. An empty or unknown name is turned down too.
    if (format.isEmpty() || format == MagickFormats::Unknown || isRefused(format))
        return false;
    // DNG, which is in neither list, is read from a trusted source and turned down from an
    // untrusted one.
    return trust == ImageTrust::Trusted || isAllowedUntrusted(format);
}

void MagickSafety::requireReadable(const QString& format, ImageTrust trust)
{
    if (!mayRead(format, trust))
        throw std::runtime_error("The image format is not read: " + format.toStdString());
}

MagickLimits MagickSafety::currentLimits()
{
    ensureMagickInitialized();
    // Values are matched to fields by position and the fields share one type, so a changed order
    // would compile unnoticed.
    return MagickLimits { Magick::ResourceLimits::memory(), Magick::ResourceLimits::width(),
        Magick::ResourceLimits::height(), Magick::ResourceLimits::area() };
}

std::uint64_t physicalMemoryBytes()
{
    constexpr std::uint64_t fallback = 4ULL << 30;
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return fallback;
    // A file of the proc file system tells no size (QFile::atEnd holds at once): read it whole.
    for (const QByteArray& line : meminfo.readAll().split('\n')) {
        if (!line.startsWith("MemTotal:"))
            continue;
        // Padding is folded into single spaces first, so "MemTotal:   16384000 kB" splits into
        // three parts with the number second.
        const QList<QByteArray> parts = line.simplified().split(' ');
        bool ok = false;
        const std::uint64_t kib = parts.size() >= 2 ? parts.at(1).toULongLong(&ok) : 0;
        // The figure counts KiB: 16384000 gives 16777216000 bytes. A missing, unparsable or zero
        // number gives the 4 GiB fallback, so the memory limit does not drop to zero.
        return ok && kib > 0 ? kib * 1024 : fallback;
    }
    return fallback;
}

void configureImageMagickLimits()
{
    // The library sets its own limits as it starts, so it has to be running before these replace
    // them. Dividing by 10 before multiplying by 8 keeps the product from overflowing: 4294967296
    // bytes give 3435973832.
    ensureMagickInitialized();
    // ImageMagick keeps the lower of these and the system policy's limits.
    Magick::ResourceLimits::memory(physicalMemoryBytes() / 10 * 8);
    // Each side is limited on its own; 65535 by 65535 passes both and still comes to 4294836225
    // pixels, hence the separate area limit.
    Magick::ResourceLimits::width(MagickSafety::MaxSide);
    Magick::ResourceLimits::height(MagickSafety::MaxSide);
    Magick::ResourceLimits::area(MagickSafety::MaxAreaPixels);
}

} // namespace mervane::core
