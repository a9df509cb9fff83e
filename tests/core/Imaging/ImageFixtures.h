// Small image files made inside the tests, in every format the decoders handle.
//
// Pictures carry a marker: the stored picture is blue with a red block in its top-left corner,
// so a test can tell which way a decoded picture was turned.
#pragma once

#include "tests/support/TestFolders.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

namespace mervane::test {

class ImageFixtures
{
public:
    explicit ImageFixtures(const TempFolder& folder)
        : m_folder(folder)
    { }

    // A blue picture with a red block in its top-left quarter.
    static QImage markedImage(int width, int height);
    static QImage solidImage(int width, int height, const QColor& colour);

    // Written with Qt ("png", "jpeg", "tiff", "bmp", "webp", "ico").
    QString qtFile(const QString& name, const QImage& image, const char* format, bool progressive = false) const;
    // Written with ImageMagick, the coder named by magick ("PSD", "TGA", "HEIC", "AVIF", "GIF" …);
    // frames > 1 writes an animation of that many frames.
    QString magickFile(
        const QString& name, const QImage& image, const char* magick, int frames = 1, bool cmyk = false) const;
    // A JPEG XL written with libjxl, with the given orientation in its header.
    QString jxlFile(const QString& name, const QImage& image, int orientation = 1) const;
    // A 16-bit-per-channel PNG.
    QString png16File(const QString& name, int width, int height) const;
    // A JPEG with the EXIF orientation tag set (and an embedded EXIF thumbnail when given).
    QString jpegWithExif(
        const QString& name, const QImage& image, int orientation, const QImage& exifThumbnail = QImage()) const;
    // Writes the EXIF orientation tag into an existing file (JPEG, PNG, TIFF, WebP).
    static void setOrientation(const QString& path, int orientation);
    // A PNG whose header claims width × height, with a tiny (invalid-size) body.
    QString pngClaimingSize(const QString& name, quint32 width, quint32 height) const;
    // A linear DNG (three colour samples per pixel) with the given TIFF orientation.
    QString dngFile(const QString& name, int width, int height, int orientation) const;
    // An SVG document of the given size; svgz gzips it.
    QString svgFile(const QString& name, int width, int height, bool svgz) const;
    // A text file of base64 of a PNG, with or without a data-URI prefix.
    QString base64File(const QString& name, const QImage& image, bool dataUri) const;

    static QByteArray gzip(const QByteArray& bytes);
    static QByteArray encode(const QImage& image, const char* format);

    const TempFolder& folder() const { return m_folder; }

private:
    const TempFolder& m_folder;
};

// True when the pixel is clearly red / blue (lossy formats shift colours a little).
bool isRed(QRgb pixel);
bool isBlue(QRgb pixel);

} // namespace mervane::test
