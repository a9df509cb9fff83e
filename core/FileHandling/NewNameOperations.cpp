#include "core/FileHandling/NewNameOperations.h"

#include <QFile>

#include <atomic>
#include <filesystem>

namespace mervane::core {

namespace {

std::atomic<std::error_code (*)(const QString&, const QString&)> linkOperation { nullptr };
std::atomic<std::error_code (*)(const QString&, const QString&)> renameOperation { nullptr };

std::filesystem::path namedPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

void NewNameOperations::install(Operations operations)
{
    linkOperation = operations.link;
    renameOperation = operations.renameNoReplace;
}

std::error_code NewNameOperations::link(const QString& source, const QString& destination)
{
    if (const auto call = linkOperation.load())
        return call(source, destination);
    std::error_code error;
    std::filesystem::create_hard_link(namedPath(source), namedPath(destination), error);
    return error;
}

std::error_code NewNameOperations::renameNoReplace(const QString& source, const QString& destination)
{
    if (const auto call = renameOperation.load())
        return call(source, destination);
    return std::make_error_code(std::errc::function_not_supported);
}

bool NewNameOperations::isUnsupported(const std::error_code& error)
{
    // FAT and exFAT answer a link with EPERM; a rename flag the file system does not know is EINVAL.
    return error == std::errc::operation_not_permitted || error == std::errc::operation_not_supported
        || error == std::errc::function_not_supported || error == std::errc::too_many_links
        || error == std::errc::invalid_argument;
}

} // namespace mervane::core
