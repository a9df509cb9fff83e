// AVIF and HEIC pictures decoded and encoded by libheif, with their metadata items and colour profile.
#pragma once

#include "core/Imaging/IHeifBackend.h"

namespace mervane::modules {

class LibHeifBackend final : public core::IHeifBackend
{
public:
    std::optional<QByteArray> encode(QImage pixels, bool av1, std::optional<int> quality, const QByteArray& icc,
        const QByteArray& exif, const QByteArray& xmp) override;
    bool decodes(const QByteArray& bytes) override;
    QSize probeSize(const QByteArray& bytes) override;
    QImage decode(const QByteArray& bytes, quint64 maxBytes, int thumbnailHeight, Metadata* metadata) override;
};

} // namespace mervane::modules
