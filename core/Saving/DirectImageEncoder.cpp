#include "core/Saving/DirectImageEncoder.h"

#include "core/Saving/Heif/HeifCodec.h"
#include "core/Saving/Jpeg/JpegEncoder.h"
#include "core/Saving/Jxl/JxlCodec.h"
#include "core/Saving/Png/PngFileEncoder.h"
#include "core/Saving/Webp/WebpEncoder.h"
#include "core/Saving/Webp/WebpMetadata.h"

namespace mervane::core {
namespace {

enum class DirectFormat { None, Png, Jpeg, Webp, Jxl, Avif, Heic };

DirectFormat directFormatOf(const QString& extension)
{
    if (ImageFileEncoder::isJpegXlExtension(extension))
        return DirectFormat::Jxl;
    const std::string format = ImageFileEncoder::magickFormatForExtension(extension).value_or(std::string());
    if (format == "PNG")
        return DirectFormat::Png;
    if (format == "JPEG")
        return DirectFormat::Jpeg;
    if (format == "WEBP")
        return DirectFormat::Webp;
    if (format == "AVIF")
        return DirectFormat::Avif;
    if (format == "HEIC")
        return DirectFormat::Heic;
    return DirectFormat::None;
}

// A JPEG's comments, as the texts of a PNG made of it.
PngMetadata::Extras directCommentsOf(const QList<JpegMetadataCopy::Segment>& segments)
{
    PngMetadata::Extras extras;
    for (const JpegMetadataCopy::Segment& segment : segments) {
        if (segment.Marker != 0xFE || segment.Payload.isEmpty())
            continue;
        QString text = QString::fromUtf8(segment.Payload);
        if (text.contains(QChar::ReplacementCharacter))
            text = QString::fromLatin1(segment.Payload);
        extras.texts.append({ QStringLiteral("comment"), text });
    }
    return extras;
}

} // namespace

bool DirectImageEncoder::encodes(const QString& extension)
{
    return directFormatOf(extension) != DirectFormat::None;
}

qint64 DirectImageEncoder::workingBytes(QSize size, const QString& extension)
{
    const qint64 pixels = qint64(size.width()) * qint64(size.height());
    switch (directFormatOf(extension)) {
    case DirectFormat::Png:
        return PngFileEncoder::workingBytes(pixels, 4);
    case DirectFormat::Jpeg:
        return pixels * 2; // the compressed file, at most a few bytes a pixel at quality 100
    case DirectFormat::Webp:
        return pixels * 6; // the picture as YUV and the encoder's own rows, and the file
    case DirectFormat::Jxl:
        // libjxl works on planes of floats, a band at a time for large pictures.
        return JxlCodec::bandRowsFor(size, false) > 0 ? JxlCodec::WorkingBudget
                                                      : JxlCodec::wholeFrameBytes(size, false);
    case DirectFormat::Avif:
    case DirectFormat::Heic:
        return pixels * 12; // the YUV planes, the encoder's reference frames and the file
    case DirectFormat::None:
        break;
    }
    return 0;
}

std::optional<QByteArray> DirectImageEncoder::encode(QImage pixels, const QString& extension, PictureMetadata metadata,
    std::optional<int> quality, const ImageEncodeSettings& settings,
    const QList<JpegMetadataCopy::Segment>& jpegSegments)
{
    if (pixels.isNull())
        return std::nullopt;
    const DirectFormat format = directFormatOf(extension);
    if (format == DirectFormat::Jpeg)
        return JpegEncoder::encode(pixels, std::clamp(quality.value_or(DefaultJpegQuality), 1, 100),
            metadata.toJpegSegments(jpegSegments), settings.optimise);
    // The pixels written are RGB: a profile for other pixels does not go with them.
    if (!metadata.iccDescribesRgb())
        metadata.Icc.clear();
    const std::optional<int> limited = quality ? std::optional<int>(std::clamp(*quality, 1, 100)) : std::nullopt;
    switch (format) {
    case DirectFormat::Png:
        return PngFileEncoder::encode(pixels, metadata, directCommentsOf(jpegSegments), settings);
    case DirectFormat::Webp: {
        const std::optional<QByteArray> webp = WebpEncoder::encode(std::move(pixels), limited);
        return webp ? WebpMetadata::attach(*webp, metadata) : std::nullopt;
    }
    case DirectFormat::Jxl:
        return JxlCodec::encode(pixels, limited, metadata);
    case DirectFormat::Avif:
    case DirectFormat::Heic:
        return HeifCodec::encode(std::move(pixels), format == DirectFormat::Avif, limited, metadata);
    case DirectFormat::Jpeg:
    case DirectFormat::None:
        break;
    }
    return std::nullopt;
}

} // namespace mervane::core
