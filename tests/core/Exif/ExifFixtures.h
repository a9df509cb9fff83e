// Small image files with known EXIF data, made inside the tests, and files whose EXIF is damaged
// on purpose.
#pragma once

#include "core/Exif/ExifProfile.h"
#include "tests/support/TestFolders.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

namespace Exiv2 {
class ExifData;
}

namespace mervane::test {

class ExifFixtures
{
public:
    explicit ExifFixtures(const TempFolder& folder)
        : m_folder(folder)
    { }

    // A picture of width x height written by Qt in format ("jpeg", "png", "webp", "tiff").
    QString picture(const QString& name, const char* format, int width = 24, int height = 16) const;
    // Adds tags to a file with the EXIF library directly (not through the program's writer).
    static void addExif(const QString& path, const std::function<void(Exiv2::ExifData&)>& fill);
    // Sets the density of a JPEG's JFIF header (as Qt writes it): unit 0 (none: an aspect ratio),
    // 1 (inches) or 2 (centimetres), and its two numbers.
    static void setJfifDensity(const QString& path, int unit, int x, int y);
    // A JPEG whose APP1 segment holds "Exif\0\0" and then the given TIFF block, as stored.
    QString jpegWithExifBlock(const QString& name, const QByteArray& tiffBlock) const;
    // A TIFF of two pages.
    QString twoPageTiff(const QString& name) const;

    // TIFF blocks (little-endian) with damage of one kind each.
    // The main directory names itself as the next one.
    static QByteArray directoryLoopBlock();
    // The Exif directory pointer leads back to the main directory.
    static QByteArray exifPointerLoopBlock();
    // A text tag whose count and offset reach far beyond the block.
    static QByteArray countBeyondFileBlock();
    // A well-formed block with Make, Model and Rating.
    static QByteArray wellFormedBlock();

    // The picture decoded by Qt, marked as a foreign TIFF reader as the program's Qt reads are: once
    // ImageMagick has read a TIFF on this thread, an unmarked one would report libtiff's warnings
    // into ImageMagick's freed exception record.
    static QImage decoded(const QString& path);
    // The file's bytes; empty when it cannot be read.
    static QByteArray bytesOf(const QString& path);
    // The file's EXIF profile as the program reads it (an empty profile when it has none).
    static core::ExifProfile profileOf(const QString& path);

private:
    const TempFolder& m_folder;
};

} // namespace mervane::test
