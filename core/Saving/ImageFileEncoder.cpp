/*
 * Routes a picture to the encoder for its extension and turns exceptions on the way into an empty
 * result. The extension first becomes one canonical format name, which the branches compare; JPEG
 * XL has no such name, so both encode overloads test for it beforehand. A QImage goes straight to
 * the JPEG XL or PNG encoder and is otherwise converted and sent through the Magick overload.
 * Single pictures and page sequences share one TIFF helper, because TIFF tags are added after the
 * pixels are written.
 */
#include "core/Saving/ImageFileEncoder.h"

#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Imaging/MagickTemporaryFolder.h"
#include "core/Saving/Heif/HeifCodec.h"
#include "core/Saving/Jxl/JxlCodec.h"
#include "core/Saving/MagickImageConversion.h"
#include "core/Saving/PictureMetadata.h"
#include "core/Saving/Png/PngFileEncoder.h"
#include "core/Saving/Png/PngMetadata.h"
#include "core/Saving/SaveLogging.h"
#include "core/Saving/Tiff/TiffPictureWriter.h"
#include "core/Saving/Webp/WebpMetadata.h"

#include <Magick++.h>

namespace mervane::core {

bool ImageFileEncoder::isJpegXlExtension(const QString& extension)
{
    return extension.compare(u".jxl", Qt::CaseInsensitive) == 0;
}

std::optional<std::string> ImageFileEncoder::magickFormatForExtension(const QString& extension)
{
    QString name = extension.startsWith(u'.') ? extension.mid(1).toUpper() : extension.toUpper();
    // The dot is put back because isJpegXlExtension compares with it. Refusing JPEG XL here means
    // a caller that wants it must ask isJpegXlExtension first.
    if (name.isEmpty() || isJpegXlExtension(u'.' + name))
        return std::nullopt;
    // isLetterOrNumber accepts letters of every script, so the second test narrows the name to
    // ASCII; "TAR.GZ" is refused at its dot.
    for (const QChar c : name) {
        if (!c.isLetterOrNumber() || c.unicode() > 0x7f)
            return std::nullopt;
    }
    // Aliases collapse to one name, so ".jpg" and ".jfif" both end as "JPEG" and callers need
    // compare only that.
    if (name == u"JPG" || name == u"JPE" || name == u"JFIF")
        name = QStringLiteral("JPEG");
    else if (name == u"TIF")
        name = QStringLiteral("TIFF");
    else if (name == u"HEIF")
        name = QStringLiteral("HEIC"); // one coder writes both container names
    ensureMagickInitialized();
    try {
        // The constructor throws for a name the library does not know; the empty catch makes that
        // the same result as a format it can only read.
        const Magick::CoderInfo coder(name.toStdString());
        if (coder.isWritable())
            return name.toStdString();
    } catch (const Magick::Exception&) { }
    return std::nullopt;
}

bool ImageFileEncoder::optimisesItself(const QString& extension)
{
    // An empty optional differs from "PNG", so an unknown extension gives false.
    return magickFormatForExtension(extension) == std::optional<std::string>("PNG");
}

namespace {

// Pictures written as TIFF by the imaging library, in the byte order and flavour of the tags they
// take, and then given those tags.
std::optional<QByteArray> encodeTiff(
    std::vector<Magick::Image> pictures, const PictureMetadata& metadata, const QByteArray& sourceTiff)
{
    // The flavour must be settled before the pixels are written, since the tags are later joined
    // to those bytes: a little-endian BigTIFF flavour, for example, gives "TIFF64" with "lsb".
    const TiffPictureWriter::Flavour flavour = TiffPictureWriter::flavourFor(metadata, sourceTiff);
    const std::string format = flavour.bigTiff ? "TIFF64" : "TIFF";
    for (Magick::Image& picture : pictures) {
        picture.magick(format);
        picture.defineValue("tiff", "endian", flavour.littleEndian ? "lsb" : "msb");
    }
    Magick::Blob blob;
    // The last argument joins the pictures into one blob, each as a page of the same file.
    Magick::writeImages(pictures.begin(), pictures.end(), &blob, true);
    if (blob.length() == 0)
        return std::nullopt;
    return TiffPictureWriter::withSourceMetadata(
        QByteArray(static_cast<const char*>(blob.data()), static_cast<qsizetype>(blob.length())), metadata, sourceTiff);
}

} // namespace

// Metadata is read first because the encoders outside the imaging library take it as a separate
// argument. Exceptions from any branch are logged and end as nullopt, so callers see one kind of
// failure.
std::optional<QByteArray> ImageFileEncoder::encode(const Magick::Image& image, const QString& extension,
    const ImageEncodeSettings& settings, const QByteArray& sourceTiff)
{
    ensureMagickInitialized();
    try {
        // The source's EXIF, XMP and colour profile go into every format that carries them; the
        // imaging library's JPEG writer puts them in itself.
        PictureMetadata metadata = PictureMetadata::fromMagick(image);
        if (!metadata.iccDescribesRgb())
            metadata.Icc.clear(); // the pixels written are RGB
        if (isJpegXlExtension(extension)) {
            // Quality 0 means none was set and is passed on as absent, not as the lowest quality.
            const std::size_t quality = image.quality();
            Magick::Image copy(image); // the conversion may change the colour space of what it is given
            return JxlCodec::encode(MagickImageConverter::toQImage(copy),
                quality == 0 ? std::nullopt : std::optional<int>(static_cast<int>(quality)), metadata);
        }
        // An extension without a writable format falls back to the image's own: a picture read as
        // GIF and saved under an unknown extension is written as GIF.
        const std::string format = magickFormatForExtension(extension).value_or(image.magick());
        if (format.empty())
            return std::nullopt;
        if (format == "AVIF" || format == "HEIC") {
            const std::size_t quality = image.quality();
            Magick::Image copy(image);
            if (std::optional<QByteArray> bytes = HeifCodec::encode(MagickImageConverter::toQImage(copy),
                    format == "AVIF", quality == 0 ? std::nullopt : std::optional<int>(int(quality)), metadata))
                return bytes;
            // Without the module's encoder the imaging library still writes the picture.
            qCDebug(lcSave) << "libheif did not encode the picture; written without its metadata";
        }
        if (format == "PNG")
            return PngFileEncoder::encode(image, metadata, settings);
        // The pixels of a TIFF stay in their colour model, and a profile of that model with them.
        if (format == "TIFF")
            return encodeTiff({ image }, PictureMetadata::fromMagick(image), sourceTiff);
        // write is not a const operation, so it runs on a copy and the caller's image stays as it
        // was.
        Magick::Image copy(image);
        Magick::Blob blob;
        copy.write(&blob, format);
        if (blob.length() == 0)
            return std::nullopt;
        // The bytes are copied out of the blob, which is gone when this block ends.
        const QByteArray bytes(static_cast<const char*>(blob.data()), static_cast<qsizetype>(blob.length()));
        if (format == "WEBP")
            return WebpMetadata::attach(bytes, metadata);
        return bytes;
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "encoding as" << extension << "failed:" << error.what();
        MagickTemporaryFolder::note(error);
        return std::nullopt;
    }
}

std::optional<QByteArray> ImageFileEncoder::encodeFrames(
    std::vector<Magick::Image> frames, const QString& extension, const QByteArray& sourceTiff)
{
    ensureMagickInitialized();
    const std::optional<std::string> format = magickFormatForExtension(extension);
    // Unlike the single-picture overload there is no fallback to the frames' own format, and JPEG
    // XL gives nothing here.
    if (frames.empty() || !format)
        return std::nullopt;
    try {
        if (*format == "TIFF") {
            // The metadata must be taken in its own statement, before the frames are moved away.
            const PictureMetadata metadata = PictureMetadata::fromMagick(frames.front());
            return encodeTiff(std::move(frames), metadata, sourceTiff);
        }
        for (Magick::Image& frame : frames)
            frame.magick(*format);
        Magick::Blob blob;
        Magick::writeImages(frames.begin(), frames.end(), &blob, true);
        if (blob.length() == 0)
            return std::nullopt;
        return QByteArray(static_cast<const char*>(blob.data()), static_cast<qsizetype>(blob.length()));
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "encoding frames as" << extension << "failed:" << error.what();
        MagickTemporaryFolder::note(error);
        return std::nullopt;
    }
}

std::optional<QByteArray> ImageFileEncoder::encode(
    const QImage& image, const QString& extension, const ImageEncodeSettings& settings)
{
    if (image.isNull())
        return std::nullopt;
    // No quality is given, and no metadata goes along.
    if (isJpegXlExtension(extension))
        return JxlCodec::encode(image, std::nullopt);
    // A QImage has no format of its own to fall back to.
    const std::optional<std::string> format = magickFormatForExtension(extension);
    if (!format)
        return std::nullopt;
    if (*format == "PNG") {
        // The picture's text entries are carried over by hand, since the metadata argument passed
        // below is empty.
        PngMetadata::Extras extras;
        for (const QString& key : image.textKeys())
            extras.texts.append({ key, image.text(key) });
        return PngFileEncoder::encode(image, {}, extras, settings);
    }
    try {
        // The inner overload catches its own exceptions; this try is there for the conversion,
        // which runs before it.
        return encode(MagickImageConversion::toMagick(image), extension, settings);
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "converting for" << extension << "failed:" << error.what();
        return std::nullopt;
    }
}

} // namespace mervane::core
