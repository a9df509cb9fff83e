// The four tooltip texts of a gallery tile: full path, name without its extension, size and date.
#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QString>

#include <optional>

namespace mervane::ui {

class GalleryThumbInfo
{
public:
    struct GalleryThumbHolder
    {
        QString FileLocation;
        QString FileName;
        QString FileSize;
        QString FileDate;
        friend bool operator==(const GalleryThumbHolder&, const GalleryThumbHolder&) = default;
    };

    // Reads the file's length and last-write time; without a file all four texts are null.
    static GalleryThumbHolder GetThumbData(const std::optional<QFileInfo>& file);
    // The texts from what a thumbnail worker read (a length of -1 or an invalid time: not read).
    static GalleryThumbHolder FromFileData(const QString& path, qint64 size, const QDateTime& lastWrite);

    // The name without its last extension ("photo.tar.jpg" gives "photo.tar").
    static QString nameWithoutExtension(const QString& path);
    // "<FileSize>: 1.5 MB", from the language's text of the key FileSize.
    static QString sizeText(qint64 size);
    // "<Modified>: " and the local time in the locale's short date and time form.
    static QString dateText(const QDateTime& lastWrite);
};

} // namespace mervane::ui
