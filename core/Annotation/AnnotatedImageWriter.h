// Writes an annotated picture through the safe writer (temporary file beside the target, read back,
// moved into place only while the target is as it was), in the format of the target's extension,
// with the metadata that goes with it (AnnotatedPicture). PNG is encoded from the pixels as they are
// (16 bits a sample where the source had them) by the program's own parallel encoder; TIFF as its
// source's first page was, with the rest of the source (TiffPictureWriter), in its kind where the
// marked picture fits it (a bilevel page that took only black and white marks stays black and
// white); every other format by the imaging library, with a JPEG source's quality. Plain and synchronous: call it on a
// worker.
#pragma once

#include "core/Annotation/AnnotatedPicture.h"

#include <QString>

#include <optional>
#include <stop_token>

namespace mervane::core {

class AnnotatedImageWriter
{
public:
    // True when the target now holds the picture; any failure leaves it as it was.
    static bool write(const AnnotatedPicture& picture, const QString& target, std::stop_token token = {});

    // The file's bytes in the format an extension (with its dot) names; none when it names none.
    static std::optional<QByteArray> encode(const AnnotatedPicture& picture, const QString& extension);
};

} // namespace mervane::core
