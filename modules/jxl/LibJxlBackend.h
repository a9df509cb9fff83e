// JPEG XL pictures decoded and encoded by libjxl (Debian's ImageMagick has no JPEG XL coder).
#pragma once

#include "core/Imaging/IJxlBackend.h"

namespace mervane::modules {

class LibJxlBackend final : public core::IJxlBackend
{
public:
    QSize probeSize(const QByteArray& bytes) override;
    QImage decode(const QByteArray& bytes, quint64 maxBytes, QByteArray* pixelProfile) override;
    std::optional<QByteArray> encode(const QImage& pixels, float distance, const QByteArray& icc,
        const QByteArray& exif, const QByteArray& xmp, int bandRows) override;
    bool decodes(const QByteArray& bytes) override;
};

} // namespace mervane::modules
