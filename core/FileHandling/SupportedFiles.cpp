/*
 * Classifies paths by the extension in their name alone, without touching the disk, and turns the
 * extension tables into glob patterns. A test cuts the extension off the path, folds it to ASCII
 * lower case in a small stack buffer and looks the result up among the known ones. The lookup sets
 * hold views of the constant tables, so no text is copied.
 */
#include "core/FileHandling/SupportedFiles.h"

#include <algorithm>
#include <unordered_set>

namespace mervane::core {

namespace {

// Entries need the dot, lower case and at most maxExtensionLength characters, or no path can match
// them. The size must equal the number of entries: a larger one would add empty views, which
// globs() turns into "*". ImageExtensions() repeats the size in its return type.
constexpr std::array<std::string_view, 64> imageExtensions { ".jpg", ".jpeg", ".jpe", ".png", ".bmp", ".gif", ".jfif",
    ".ico", ".webp", ".wbmp", ".avif", ".psd", ".psb", ".tif", ".tiff", ".dds", ".tga", ".heic", ".heif", ".hdr",
    ".xcf", ".jxl", ".jp2", ".qoi", ".thm", ".b64", ".svg", ".svgz", ".3fr", ".arw", ".cr2", ".cr3", ".crw", ".dcr",
    ".dng", ".erf", ".kdc", ".mdc", ".mef", ".mos", ".mrw", ".nef", ".nrw", ".orf", ".pef", ".raf", ".raw", ".rw2",
    ".srf", ".x3f", ".fpx", ".pcd", ".flif", ".pgm", ".ppm", ".cut", ".exr", ".dib", ".emf", ".wmf", ".wpg", ".pcx",
    ".xbm", ".xpm" };

constexpr std::array<std::string_view, 15> archiveExtensions { ".zip", ".7zip", ".7z", ".rar", ".cbr", ".cb7", ".cbt",
    ".cbz", ".xz", ".bzip2", ".gzip", ".tar", ".wim", ".iso", ".cab" };

constexpr std::array<std::string_view, 6> commonExtensions { ".jpg", ".jpeg", ".png", ".bmp", ".gif", ".jfif" };

// Longest extension of any set, dot included (".bzip2").
constexpr qsizetype maxExtensionLength = 6;

using ExtensionSet = std::unordered_set<std::string_view>;

const ExtensionSet& imageSet()
{
    // Built on the first call; C++ makes this initialisation thread-safe, and the set is only read
    // afterwards.
    static const ExtensionSet set(imageExtensions.begin(), imageExtensions.end());
    return set;
}

const ExtensionSet& archiveSet()
{
    static const ExtensionSet set(archiveExtensions.begin(), archiveExtensions.end());
    return set;
}

// Folds an extension to ASCII lower case into buffer, without allocating. Extensions with
// characters outside ASCII or longer than any known one fold to an empty view (no match): the
// sets hold ASCII only, and folding ASCII alone keeps the test independent of the user's language.
std::string_view foldExtension(QStringView extension, std::array<char, maxExtensionLength>& buffer)
{
    if (extension.isEmpty() || extension.size() > maxExtensionLength)
        return {};
    for (qsizetype i = 0; i < extension.size(); ++i) {
        const char16_t c = extension[i].unicode();
        if (c > 0x7f)
            return {};
        buffer[i] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : char(c);
    }
    // The view points into the caller's buffer, so it must not outlive it, and it has no
    // terminating null: ".bzip2" fills all six places.
    return { buffer.data(), size_t(extension.size()) };
}

bool inSet(QStringView path, const ExtensionSet& set)
{
    std::array<char, maxExtensionLength> buffer {};
    const std::string_view folded = foldExtension(SupportedFiles::extensionOf(path), buffer);
    return !folded.empty() && set.contains(folded);
}

template <size_t N> QStringList globs(const std::array<std::string_view, N>& extensions)
{
    QStringList result;
    result.reserve(qsizetype(N));
    for (std::string_view extension : extensions)
        result.append(QLatin1Char('*') + QLatin1String(extension.data(), qsizetype(extension.size())));
    return result;
}

} // namespace

const std::array<std::string_view, 64>& SupportedFiles::ImageExtensions()
{
    return imageExtensions;
}

const std::array<std::string_view, 15>& SupportedFiles::ArchiveExtensions()
{
    return archiveExtensions;
}

// Searches backwards, so the last dot counts: "a.tar.xz" gives ".xz". A slash met first ends the
// search, which keeps the dot of "dir.d/file" out. A trailing dot gives nothing, while a name such
// as ".png" is an extension as a whole. The result is a view into path.
QStringView SupportedFiles::extensionOf(QStringView path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        const QChar c = path[i];
        if (c == QLatin1Char('/'))
            return {};
        if (c == QLatin1Char('.'))
            return i == path.size() - 1 ? QStringView() : path.mid(i);
    }
    return {};
}

bool SupportedFiles::IsSupported(QStringView path)
{
    return inSet(path, imageSet());
}

bool SupportedFiles::IsSupported(const QFileInfo& file)
{
    return IsSupported(file.fileName());
}

bool SupportedFiles::IsArchive(QStringView path)
{
    return inSet(path, archiveSet());
}

bool SupportedFiles::IsCommon(QStringView path)
{
    std::array<char, maxExtensionLength> buffer {};
    const std::string_view folded = foldExtension(extensionOf(path), buffer);
    // With so few entries a linear search does without a set.
    return !folded.empty()
        && std::find(commonExtensions.begin(), commonExtensions.end(), folded) != commonExtensions.end();
}

QStringList SupportedFiles::ConvertFilesToGlobFormat()
{
    return globs(imageExtensions);
}

QStringList SupportedFiles::ConvertArchivesToGlobFormat()
{
    return globs(archiveExtensions);
}

} // namespace mervane::core
