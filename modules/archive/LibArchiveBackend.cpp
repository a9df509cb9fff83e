#include "modules/archive/LibArchiveBackend.h"

#include "modules/archive/LibArchiveStream.h"

#include <archive.h>

namespace mervane::modules {

std::unique_ptr<core::IArchiveStream> LibArchiveBackend::open(
    const QByteArray& fileName, qint64 blockBytes, QString* error)
{
    archive* reader = archive_read_new();
    if (!reader) {
        if (error)
            *error = QStringLiteral("out of memory");
        return nullptr;
    }
    // Archive formats only: "all" would also take mtree descriptions, whose entries read their
    // content from files on this machine, and filters that run external programs.
    for (const auto support :
        { archive_read_support_filter_gzip, archive_read_support_filter_bzip2, archive_read_support_filter_xz,
            archive_read_support_filter_lzma, archive_read_support_filter_zstd, archive_read_support_format_7zip,
            archive_read_support_format_cab, archive_read_support_format_cpio, archive_read_support_format_iso9660,
            archive_read_support_format_lha, archive_read_support_format_rar, archive_read_support_format_rar5,
            archive_read_support_format_tar, archive_read_support_format_xar, archive_read_support_format_zip })
        support(reader);
    // The stream owns the reader from here: it closes and frees it also when opening fails.
    auto stream = std::make_unique<LibArchiveStream>(reader);
    if (archive_read_open_filename(reader, fileName.constData(), static_cast<size_t>(blockBytes)) != ARCHIVE_OK) {
        if (error)
            *error = stream->errorString();
        return nullptr;
    }
    return stream;
}

} // namespace mervane::modules

// The module's one entry point: LibraryModule resolves it by this name.
extern "C" Q_DECL_EXPORT mervane::core::IArchiveBackend* mervaneCreateArchiveBackend()
{
    static mervane::modules::LibArchiveBackend backend;
    return &backend;
}
