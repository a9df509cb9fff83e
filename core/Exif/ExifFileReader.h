// Reads the EXIF profile of an image file or of image bytes in memory.
//
// Damaged metadata (a directory that points at itself, counts larger than the file, a maker note
// that does not parse) never escapes: the read reports Damaged and gives no profile. Only the
// named file is opened (never a web address or standard input). Callable on any thread.
#pragma once

#include "core/Exif/ExifProfile.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace mervane::core {

enum class ExifReadStatus {
    // The file was read; Profile holds its EXIF, or nothing when it carries none.
    Ok,
    // The file is missing or cannot be opened.
    Unreadable,
    // A format whose metadata the library does not know.
    Unsupported,
    // The metadata could not be parsed.
    Damaged,
};

struct ExifFileContent
{
    ExifReadStatus Status = ExifReadStatus::Unreadable;
    std::optional<ExifProfile> Profile;
    // The rating of the file's XMP packet, when it holds one.
    std::optional<int> XmpRating;

    bool ok() const { return Status == ExifReadStatus::Ok; }
};

class ExifFileReader
{
public:
    static ExifFileContent readFile(const QString& path);
    static ExifFileContent readBytes(const QByteArray& bytes);
};

} // namespace mervane::core
