// libFuzzer target for the copied-files list reader: the input is read as a URI list and as GNOME's
// list of copied files. Neither reading takes more than the cap of links, and every path it gives is
// a whole local path without a NUL.
#include "core/FileHandling/CopiedFilesList.h"

#include <QDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using mervane::core::CopiedFilesList;

namespace {

void check(const QList<QUrl>& urls)
{
    if (urls.size() > CopiedFilesList::MaxEntries)
        std::abort();
    const CopiedFilesList::LocalFiles files = CopiedFilesList::localFiles(urls);
    if (files.Paths.size() + files.Unreadable > urls.size())
        std::abort();
    for (const QString& path : files.Paths) {
        if (!QDir::isAbsolutePath(path) || path.contains(QChar::Null))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    check(CopiedFilesList::uriList(input));
    if (const std::optional<QList<QUrl>> gnome = CopiedFilesList::gnomeList(input))
        check(*gnome);
    return 0;
}
