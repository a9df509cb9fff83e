// What one thumbnail worker does for one file: a small picture at a height, and the file's length and
// last-write time for the tile's texts. Implementations are plain and synchronous and run on any thread.
#pragma once

#include "core/Saving/FileSnapshot.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <stop_token>

namespace mervane::core {

struct ThumbnailResult
{
    QString Path;
    // The height that was asked for.
    std::uint32_t Height = 0;
    // Null when no picture could be made (broken, empty or unreadable file, unknown format).
    QImage Image;
    // The file's length, -1 when it could not be read.
    qint64 Size = -1;
    // The file's last-write time (UTC), invalid when it could not be read.
    QDateTime LastWrite;
    // The file as it was before the picture was made from it; none when it could not be read.
    std::optional<FileSnapshot> Read;
};

class IThumbnailMaker
{
public:
    virtual ~IThumbnailMaker() = default;

    // Never throws. `stop` is requested when nobody wants the result any more; the maker may give up early.
    virtual ThumbnailResult Make(const QString& path, std::uint32_t height, std::stop_token stop) = 0;
};

} // namespace mervane::core
