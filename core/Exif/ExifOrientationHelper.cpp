#include "core/Exif/ExifOrientationHelper.h"

#include "core/Exif/ExifLibrary.h"

#include <QFile>
#include <QFileInfo>

#include <Magick++.h>
#include <exiv2/exiv2.hpp>

#include <stdexcept>

namespace mervane::core {

ExifOrientation ExifOrientationHelper::fromTagValue(long value)
{
    if (value < 1 || value > 8)
        return ExifOrientation::Undefined;
    return static_cast<ExifOrientation>(value);
}

ExifOrientation ExifOrientationHelper::GetImageOrientation(const Magick::Image& image)
{
    const auto own = static_cast<long>(image.orientation());
    if (own != static_cast<long>(Magick::UndefinedOrientation))
        return fromTagValue(own);
    // The profile's tag, as ImageMagick exposes it among the image's properties.
    const std::string tag = const_cast<Magick::Image&>(image).attribute("exif:Orientation");
    if (tag.empty())
        return ExifOrientation::Undefined;
    try {
        return fromTagValue(std::stol(tag));
    } catch (const std::exception&) {
        return ExifOrientation::Undefined;
    }
}

namespace {

// The Orientation tag of an opened Exiv2 image; damaged metadata or a format without EXIF gives 0.
ExifOrientation orientationOf(Exiv2::Image* image)
{
    try {
        if (image == nullptr)
            return ExifOrientation::Undefined;
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        const auto it = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        if (it == exif.end() || it->count() < 1)
            return ExifOrientation::Undefined;
        return ExifOrientationHelper::fromTagValue(it->toLong(0));
    } catch (const Exiv2::AnyError&) {
        return ExifOrientation::Undefined;
    }
}

} // namespace

ExifOrientation ExifOrientationHelper::GetImageOrientation(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        throw std::runtime_error("The file cannot be read.");
    ExifLibrary::ensureInitialized();
    try {
        // The file itself: a name is never taken for a web address or for standard input.
        Exiv2::BasicIo::AutoPtr io(new Exiv2::FileIo(QFile::encodeName(info.absoluteFilePath()).toStdString()));
        return orientationOf(Exiv2::ImageFactory::open(io).get());
    } catch (const Exiv2::AnyError&) {
        // A format that Exiv2 does not know: no orientation.
        return ExifOrientation::Undefined;
    }
}

ExifOrientation ExifOrientationHelper::orientationOfBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return ExifOrientation::Undefined;
    ExifLibrary::ensureInitialized();
    try {
        return orientationOf(Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte*>(bytes.constData()), static_cast<long>(bytes.size()))
                                 .get());
    } catch (const Exiv2::AnyError&) {
        return ExifOrientation::Undefined;
    }
}

} // namespace mervane::core
