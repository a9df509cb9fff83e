#include "core/FileHandling/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace mervane::core {

namespace {

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The longest chain of links followed, as the system itself allows.
constexpr int maxLinkDepth = 40;

constexpr qint64 readChunkBytes = 1 << 20;

} // namespace

bool RegularFile::isRegular(const QString& path)
{
    if (path.isEmpty())
        return false;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(nativePath(path), error);
    return !error && std::filesystem::is_regular_file(status);
}

std::optional<QByteArray> RegularFile::readAll(const QString& path, qint64 maxBytes, QString* error)
{
    const auto fail = [error](const QString& reason) -> std::optional<QByteArray> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    if (!isRegular(path))
        return fail(QStringLiteral("%1 is no regular file").arg(path));
    QFile file(path);
    if (file.size() > maxBytes)
        return fail(QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxBytes));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    // Read up to one byte beyond the cap: a file that grew, or was swapped for an endless one, is
    // refused.
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min(file.size(), maxBytes)) + 1);
    while (bytes.size() <= maxBytes) {
        const QByteArray chunk = file.read(std::min<qint64>(readChunkBytes, maxBytes + 1 - bytes.size()));
        if (file.error() != QFileDevice::NoError)
            return fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        if (chunk.isEmpty())
            break;
        bytes.append(chunk);
    }
    if (bytes.size() > maxBytes)
        return fail(QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxBytes));
    return bytes;
}

std::optional<QString> RegularFile::writeTarget(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    QString current = QFileInfo(path).absoluteFilePath();
    for (int depth = 0; depth <= maxLinkDepth; ++depth) {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(nativePath(current), error);
        if (error && error != std::errc::no_such_file_or_directory)
            return std::nullopt;
        if (!std::filesystem::exists(status))
            // Nothing there: a new file may be made, but never at the far end of a link.
            return depth == 0 ? std::optional<QString>(current) : std::nullopt;
        if (std::filesystem::is_regular_file(status)) {
            if (depth > 0 && !QFileInfo(QFileInfo(current).absolutePath()).isWritable())
                return std::nullopt;
            return current;
        }
        if (!std::filesystem::is_symlink(status))
            return std::nullopt;
        const QFileInfo link(current);
        const QString target = link.symLinkTarget();
        if (target.isEmpty())
            return std::nullopt;
        current = QFileInfo(target).absoluteFilePath();
    }
    return std::nullopt;
}

} // namespace mervane::core
