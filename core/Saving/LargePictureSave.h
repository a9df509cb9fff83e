// Saves of pictures too large for the imaging library's memory: beyond its limit (256 MiB on Debian,
// 32 megapixels at 8 bytes a pixel) it puts its pixel cache into a file in the temporary folder and
// fails once that is full. Such a picture is decoded by the program's own decoders (libjpeg-turbo,
// libjxl, Qt's readers), mirrored, resized and turned by our own code, and written by the program's
// own encoders (PNG, JPEG, WebP, JPEG XL, AVIF, HEIC); a format they do not write is refused before
// anything is written, with a message that says why.
#pragma once

#include "core/Infrastructure/InputLimits.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/Jpeg/JpegMetadataCopy.h"
#include "core/Saving/PictureMetadata.h"
#include "core/Saving/SaveImageFileHelper.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace mervane::core {

class LargePictureSave
{
public:
    // The picture's stored size from its header; none when it cannot be told without decoding.
    static std::optional<QSize> sizeOf(const QString& path);
    // Whether the imaging library would have to keep a picture of this size (and the copy a
    // transform or a writer makes) outside its memory, or cannot read it at all.
    static bool needed(QSize size);

    // The most a save decodes: the program's largest picture (InputLimits), at 4 bytes a pixel.
    static constexpr qint64 MaxDecodedBytes = InputLimits::ImageMaxAreaPixels * 4;
    // The largest side of a JPEG (libjpeg's).
    static constexpr int JpegMaxSide = 65500;
    // The most pixel bytes (at 4 a pixel) written in the format of the extension: what the viewer opens
    // again, a JPEG reduced to the screen (MaxDecodedBytes), any other format whole
    // (InputLimits::ImageMaxDecodedBytes).
    static qint64 maxWrittenBytes(const QString& extension);

    // Why a save of a picture stored at one size and written at another into a file with this
    // extension cannot be made (a side past its format's, a picture the viewer could not open again, a
    // format the program's own encoders do not write, a picture past MaxDecodedBytes, or more memory
    // than the computer can spare); empty when it can. Told before anything is written.
    static QString refusal(QSize stored, QSize written, const QString& extension);
    // The most memory such a save holds at once, and what it may hold (three fifths of the memory).
    static qint64 workingBytes(QSize stored, QSize written, const QString& extension);
    static qint64 memoryBudget();
    static qint64 pixelBytes(QSize size);

    // The picture turned upright with its metadata (and a JPEG's other segments), decoded by the
    // program's own decoders; a null picture when it cannot be decoded here.
    static QImage decodeUpright(const QString& path, const QByteArray& bytes, PictureMetadata& metadata,
        QList<JpegMetadataCopy::Segment>& segments);

    // The save of a single picture, by the safe writer. False for a refusal, a failed decode or a
    // failed write; nothing is written then.
    static bool save(const SaveImageRequest& request, const QByteArray& sourceBytes, const QString& destination);
    // Encodes a picture that the imaging library would hold outside its memory by the program's own
    // encoders; a picture small enough (made small by a resize or a crop) in any format. Pixels handed
    // over are let go of as soon as they can be. Nothing when the format cannot be written here.
    static std::optional<QByteArray> encode(QImage pixels, const QString& extension, const PictureMetadata& metadata,
        std::optional<int> quality, const ImageEncodeSettings& settings = {},
        const QList<JpegMetadataCopy::Segment>& segments = {});

    // The same for upright pixels already decoded, with their metadata (and a JPEG source's other
    // segments).
    static bool savePixels(const SaveImageRequest& request, QImage pixels, PictureMetadata metadata,
        const QList<JpegMetadataCopy::Segment>& segments, const QString& destination);
};

} // namespace mervane::core
