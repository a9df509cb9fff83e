// Image format names as ImageMagick spells them ("PNG", "JPEG", "GIF" …), the groups that pick
// a decoding route, and recognition of a format from a file's first bytes.
#pragma once

#include <QByteArray>
#include <QString>

namespace mervane::core {

class MagickFormats
{
public:
    static inline const QString Unknown = QStringLiteral("UNKNOWN");
    static inline const QString Data = QStringLiteral("DATA");
    static inline const QString Jxl = QStringLiteral("JXL");

    // The library's name for a format name, matched ignoring case; Unknown when the name is
    // empty or not one of the library's formats (JXL, read through libjxl, is known too).
    static QString identifierFor(const QString& name);

    // Formats that Qt's image readers decode (the viewer's fast route).
    static bool isCommonRaster(const QString& id);
    static bool isGif(const QString& id);
    static bool isWebp(const QString& id);
    static bool isCameraRaw(const QString& id);
    static bool isSvg(const QString& id);
    // HEIC, HEIF and AVIF, read through libheif.
    static bool isHeif(const QString& id);

    // The Qt image-reader format for a common raster, GIF or WebP identifier ("jpeg", "png" …).
    static QByteArray qtFormatFor(const QString& id);

    // Whether the leading bytes open a JPEG XL codestream or container.
    static bool isJxlSignature(const QByteArray& head);

    // The format that the leading bytes of a file show, by ImageMagick's magic table and the
    // signatures the library lacks or mixes up (JPEG XL, SVG, SVGZ, HEIC against AVIF); empty when
    // nothing matches.
    static QString sniff(const QByteArray& head, const QString& extension);

    // The format that a file name's extension names (".jpg" gives JPEG); Unknown when none.
    static QString fromExtension(const QString& extension);
};

} // namespace mervane::core
