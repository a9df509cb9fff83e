/*
 * Holds the program's first argument as raw bytes and decides whether it names something on disk.
 * takeExistingPath() has to run while argc and argv are still untouched by Qt, remaining()
 * afterwards; both copy argv[1], so the object does not depend on the array. forHandOff() repeats
 * the disk check before it makes a path absolute.
 */
#include "core/SingleInstance/StartArgument.h"

#include <QStringDecoder>

#include <filesystem>
#include <string>
#include <system_error>

namespace mervane::core {

namespace {

// The bytes as a path, exactly (no conversion through text).
std::filesystem::path nativePath(const QByteArray& bytes)
{
    return std::filesystem::path(std::string(bytes.constData(), std::size_t(bytes.size())));
}

bool namesExistingPath(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.contains('\0'))
        return false;
    // symlink_status() looks at the link itself, so a link whose target is gone still counts as
    // existing.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(nativePath(bytes), error)) && !error;
}

} // namespace

StartArgument::StartArgument(QByteArray bytes)
    : m_bytes(std::move(bytes))
{ }

std::optional<StartArgument> StartArgument::takeExistingPath(int& argc, char** argv)
{
    if (argc < 2 || !argv || !argv[1])
        return std::nullopt;
    const QByteArray bytes(argv[1]);
    if (!namesExistingPath(bytes))
        return std::nullopt;
    // With argc 3, { prog, a.png, -x } becomes { prog, -x, nullptr } and argc 2.
    for (int i = 1; i + 1 < argc; ++i)
        argv[i] = argv[i + 1];
    --argc;
    argv[argc] = nullptr;
    return StartArgument(bytes);
}

StartArgument StartArgument::remaining(int argc, char** argv)
{
    if (argc < 2 || !argv || !argv[1])
        return StartArgument();
    return StartArgument(QByteArray(argv[1]));
}

bool StartArgument::isUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // decode() is lazy: converting to QString runs it, and only then can hasError() report bad
    // bytes. Stateless makes a sequence cut off at the end an error too.
    const QString decoded = decoder.decode(bytes);
    Q_UNUSED(decoded);
    return !decoder.hasError();
}

std::optional<QString> StartArgument::text() const
{
    if (!isUtf8(m_bytes))
        return std::nullopt;
    return QString::fromUtf8(m_bytes);
}

QByteArray StartArgument::forHandOff() const
{
    if (!namesExistingPath(m_bytes))
        return m_bytes;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(nativePath(m_bytes), error);
    if (error)
        return m_bytes;
    const std::string native = absolute.string();
    return QByteArray(native.data(), qsizetype(native.size()));
}

} // namespace mervane::core
