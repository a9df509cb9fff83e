// The one place where the image and archive extension sets live. Every file list, picker filter,
// watcher, drop handler and archive extraction filters with it.
#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <string_view>

namespace mervane::core {

class SupportedFiles
{
public:
    // The image extensions, in the order the file picker shows them.
    static const std::array<std::string_view, 64>& ImageExtensions();
    // The archive extensions; ".gzip" and ".bzip2" but no shorter forms, so name.tar.gz is no archive.
    static const std::array<std::string_view, 15>& ArchiveExtensions();

    // True when the path's extension is an image extension (letter case ignored).
    static bool IsSupported(QStringView path);
    static bool IsSupported(const QFileInfo& file);
    // True when the path's extension is an archive extension (letter case ignored).
    static bool IsArchive(QStringView path);
    // True when the extension, lower-cased without regard to the user's language, is one of
    // .jpg .jpeg .png .bmp .gif .jfif: formats every consumer reads directly.
    static bool IsCommon(QStringView path);

    // "*" + each image extension, in list order (file picker filters).
    static QStringList ConvertFilesToGlobFormat();
    // "*" + each archive extension, in list order.
    static QStringList ConvertArchivesToGlobFormat();

    // The extension of the last path segment, dot included; empty when that segment has no dot
    // or ends with one.
    static QStringView extensionOf(QStringView path);
};

} // namespace mervane::core
