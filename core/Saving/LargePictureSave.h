// Saves of pictures too large for the imaging library's memory: beyond its limit (256 MiB on Debian,
// 32 megapixels at 8 bytes a pixel) it puts its pixel cache into a file in the temporary folder and
// fails once that is full. Such a picture is decoded by the program's own decoders (libjpeg-turbo,
// libjxl, Qt's readers), mirrored, resized and turned by our own code, and written by the program's
// own encoders (PNG, JPEG, WebP, JPEG XL, AVIF, HEIC); a format they do not write is refused before
// anything is written, with a message that says why.
#pragma once

#include "core/Saving/JpegMetadataCopy.h"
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

    // Why a save of a picture stored at one size and written at another into a file with this
    // extension cannot be made; empty when it can. Told before anything is written.
    static QString refusal(QSize stored, QSize written, const QString& extension);

    // The save of a single picture, by the safe writer. False for a refusal, a failed decode or a
    // failed write; nothing is written then.
    static bool save(const SaveImageRequest& request, const QByteArray& sourceBytes, const QString& destination);
    // The same for upright pixels already decoded, with their metadata (and a JPEG source's other
    // segments).
    static bool savePixels(const SaveImageRequest& request, QImage pixels, PictureMetadata metadata,
        const QList<JpegMetadataCopy::Segment>& segments, const QString& destination);
};

} // namespace mervane::core
