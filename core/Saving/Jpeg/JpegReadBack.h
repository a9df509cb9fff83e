// The read-back check of a written JPEG: libjpeg-turbo decodes every coefficient of the stream, and
// any warning (data that ends early, corrupt or extraneous data) fails the check. Only the inverse
// DCT is reduced (to an eighth), so the check costs a fraction of a full-size decode while still
// reading the whole stream.
#pragma once

#include <QByteArray>

namespace mervane::core {

class JpegReadBack
{
public:
    // True for a JPEG stream that decodes without a warning to a picture of at least one pixel.
    static bool decodes(const QByteArray& data);
    // True when the bytes start as a JPEG stream does.
    static bool looksLikeJpeg(const QByteArray& data);
};

} // namespace mervane::core
