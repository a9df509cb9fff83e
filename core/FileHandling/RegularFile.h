// Reading and writing only regular files.
//
// A FIFO blocks whoever opens it and a device can be endless or can be destroyed by a rename over
// it, so files that come from outside (settings, language files, images to save) are checked for
// their type before they are opened, and read with a size cap. The type is taken from the file
// system before opening; a file swapped for a special one in between still meets the size cap.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace mervane::core {

class RegularFile
{
public:
    // True when the path leads to a regular file, following links: a link to a device, a FIFO, a
    // socket or a folder, a dangling link and a link loop are not regular.
    static bool isRegular(const QString& path);

    // The whole file, or none (with the reason in error) when the path leads to no regular file,
    // the file cannot be read, or it holds more than maxBytes.
    static std::optional<QByteArray> readAll(const QString& path, qint64 maxBytes, QString* error = nullptr);

    // The file that writing to path changes: path itself when nothing or a regular file is there,
    // or the regular file that a link (or chain of links) leads to, when its folder may be written.
    // None for anything else (a special file, a folder, a dangling link, a link loop). The result
    // is absolute and free of links in its last part.
    static std::optional<QString> writeTarget(const QString& path);
};

} // namespace mervane::core
