// One archive read entry by entry through libarchive.
#pragma once

#include "core/FileHandling/IArchiveBackend.h"

struct archive;

namespace mervane::modules {

class LibArchiveStream final : public core::IArchiveStream
{
public:
    // Takes over a reader that is already open.
    explicit LibArchiveStream(archive* reader);
    ~LibArchiveStream() override;
    LibArchiveStream(const LibArchiveStream&) = delete;
    LibArchiveStream& operator=(const LibArchiveStream&) = delete;

    Next next(Entry& entry) override;
    qint64 read(char* buffer, qint64 size) override;
    qint64 archiveBytesRead() override;
    QString errorString() override;

private:
    archive* m_reader;
};

} // namespace mervane::modules
