// Archives (ZIP/CBZ, RAR/CBR, TAR/CBT, 7z and others) opened by libarchive.
#pragma once

#include "core/FileHandling/IArchiveBackend.h"

namespace mervane::modules {

class LibArchiveBackend final : public core::IArchiveBackend
{
public:
    std::unique_ptr<core::IArchiveStream> open(const QByteArray& fileName, qint64 blockBytes, QString* error) override;
};

} // namespace mervane::modules
