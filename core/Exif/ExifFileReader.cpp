/*
 * Turns an image file or a byte array into its EXIF profile and XMP rating, reporting library
 * errors as a status. Both entry points check their input and give readWith a callable that opens
 * the image. readWith prepares the library, runs the callable and maps exceptions, while contentOf
 * copies the metadata out of the opened image.
 */
#include "core/Exif/ExifFileReader.h"

#include "core/Exif/ExifLibrary.h"
#include "core/Exif/ExifProfileNative.h"
#include "core/Exif/ExifTags.h"

#include <QFile>
#include <QFileInfo>

#include <new>

namespace mervane::core {

namespace {

ExifFileContent contentOf(Exiv2::Image* image)
{
    ExifFileContent content;
    if (image == nullptr) {
        content.Status = ExifReadStatus::Unsupported;
        return content;
    }
    // Parsing can throw, so the status becomes Ok only after it; on an exception readWith returns
    // a fresh content and nothing half-read reaches the caller.
    image->readMetadata();
    content.Status = ExifReadStatus::Ok;
    if (!image->exifData().empty()) {
        ExifProfile profile;
        profile.native().Data = image->exifData();
        // An image that reports no byte order counts as little-endian, so the profile carries one
        // of the two real orders.
        profile.native().Order = image->byteOrder() == Exiv2::bigEndian ? Exiv2::bigEndian : Exiv2::littleEndian;
        content.Profile = std::move(profile);
    }
    const Exiv2::XmpData& xmp = image->xmpData();
    const auto rating = xmp.findKey(Exiv2::XmpKey(ExifTags::XmpRating));
    if (rating != xmp.end() && rating->count() > 0)
        content.XmpRating = static_cast<int>(rating->toLong(0));
    return content;
}

template <class Open> ExifFileContent readWith(Open open)
{
    ExifLibrary::ensureInitialized();
    try {
        Exiv2::Image::AutoPtr image = open();
        return contentOf(image.get());
    } catch (const Exiv2::AnyError& error) {
        ExifFileContent content;
        // Codes not named here, whether from opening or from parsing, count as damage.
        content.Status = error.code() == Exiv2::kerDataSourceOpenFailed || error.code() == Exiv2::kerFileOpenFailed
            ? ExifReadStatus::Unreadable
            : error.code() == Exiv2::kerFileContainsUnknownImageType
                || error.code() == Exiv2::kerMemoryContainsUnknownImageType
            ? ExifReadStatus::Unsupported
            : ExifReadStatus::Damaged;
        return content;
    } catch (const std::exception&) {
        // Allocation failures on absurd counts among them.
        ExifFileContent content;
        content.Status = ExifReadStatus::Damaged;
        return content;
    }
}

} // namespace

ExifFileContent ExifFileReader::readFile(const QString& path)
{
    // A missing path, a folder or an unreadable file returns the default content, whose status is
    // Unreadable.
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return {};
    const std::string nativePath = QFile::encodeName(info.absoluteFilePath()).toStdString();
    return readWith([&nativePath] {
        // The file itself: a name is never taken for a web address or for standard input.
        Exiv2::BasicIo::AutoPtr io(new Exiv2::FileIo(nativePath));
        return Exiv2::ImageFactory::open(io);
    });
}

ExifFileContent ExifFileReader::readBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        ExifFileContent content;
        content.Status = ExifReadStatus::Unsupported;
        return content;
    }
    // The callable and the image it opens are both finished before readWith returns, so borrowing
    // the bytes is enough.
    return readWith([&bytes] {
        return Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte*>(bytes.constData()), static_cast<long>(bytes.size()));
    });
}

} // namespace mervane::core
