// Reads and writes a file's metadata with exiftool (another program's reading of what we wrote) and
// makes the photos the orientation tests need: a picture stored on its side, with an EXIF
// orientation, a camera name, an XMP title and a colour profile.
#pragma once

#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QStringList>

namespace mervane::test {

class ExifToolRun
{
public:
    // The tags exiftool reads from the file, by name without group ("Orientation", "Make", "Title",
    // "ProfileDescription", "ImageWidth"), as numbers where exiftool gives numbers (-n). Empty when
    // exiftool fails; `error` says why.
    static QJsonObject read(const QString& path, QString* error = nullptr);
    // Runs exiftool with the arguments on the file (-overwrite_original added); true on success.
    static bool write(const QString& path, const QStringList& arguments, QString* error = nullptr);

    // The camera name, title and profile description the photos below carry.
    static QString cameraName() { return QStringLiteral("Mervane Test Camera"); }
    static QString xmpTitle() { return QStringLiteral("A portrait on its side"); }
    static QString profileDescription() { return QStringLiteral("Mervane test profile"); }

    // A JPEG of `stored` pixels whose stored top-left corner is white (the rest a dark gradient),
    // with EXIF Orientation `orientation`, the camera name, the XMP title and an Adobe RGB-like ICC
    // profile named profileDescription(). Empty when it cannot be made.
    static QString writeTurnedPhoto(const QString& path, QSize stored, int orientation, QString* error = nullptr);
};

} // namespace mervane::test
