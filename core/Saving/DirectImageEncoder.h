// Encodes 8-bit pixels held outside the imaging library, with their metadata, in the formats the
// program writes itself: PNG (the parallel encoder), JPEG (libjpeg-turbo), WebP (libwebp), JPEG XL
// (libjxl), AVIF and HEIC (libheif). The imaging library would first copy the picture into its pixel
// cache at 8 bytes a pixel, which spills to the disk or fails for large pictures.
#pragma once

#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/Jpeg/JpegMetadataCopy.h"
#include "core/Saving/PictureMetadata.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace mervane::core {

class DirectImageEncoder
{
public:
    // What the default quality is where none is given: JPEG as the imaging library writes it.
    static constexpr int DefaultJpegQuality = 92;

    // True for the extensions whose format is encoded here.
    static bool encodes(const QString& extension);

    // The bytes of the format the extension names (which encodes() accepts), at the quality given
    // (none: the encoder's default). The metadata is written as it is (markUpright it first); a JPEG
    // output also keeps the other segments of `jpegSegments` (IPTC, comments), a PNG output the
    // comments among them. Nothing when the encoder fails or memory runs out. Pixels handed over
    // (moved in) are let go of as soon as the encoder holds its own copy of them.
    static std::optional<QByteArray> encode(QImage pixels, const QString& extension, PictureMetadata metadata,
        std::optional<int> quality, const ImageEncodeSettings& settings = {},
        const QList<JpegMetadataCopy::Segment>& jpegSegments = {});

    // The memory an encoder holds beside the pixels while it writes a picture of this size.
    static qint64 workingBytes(QSize size, const QString& extension);
};

} // namespace mervane::core
