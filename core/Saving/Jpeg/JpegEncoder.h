// Encodes 8-bit pictures as baseline JPEG with libjpeg-turbo, with metadata segments written as
// given. Chroma is kept whole (4:4:4) from quality 90 on and halved both ways (4:2:0) below, as the
// imaging library does. Huffman tables are optimised unless the caller saves the time (a second
// pass over the coefficients, about 2% smaller files).
#pragma once

#include "core/Saving/Jpeg/JpegMetadataCopy.h"

#include <QByteArray>
#include <QImage>
#include <QList>

#include <optional>

namespace mervane::core {

class JpegEncoder
{
public:
    // Format_RGB32 and Format_Grayscale8 as they are, other formats turned into RGB32 (alpha
    // dropped). Quality 1 to 100. Nothing for a null picture or a failure of the encoder.
    static std::optional<QByteArray> encode(const QImage& image, int quality,
        const QList<JpegMetadataCopy::Segment>& segments = {}, bool optimiseCoding = true);
};

} // namespace mervane::core
