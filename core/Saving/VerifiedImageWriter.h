// Writes an image that is already in memory (editors' results) by the safe overwrite protocol.
#pragma once

#include <QFuture>
#include <QImage>
#include <QString>

#include <stop_token>

namespace Magick {
class Image;
}

namespace mervane::core {

class VerifiedImageWriter
{
public:
    // The format is the one that the path's extension names. True when the image now lies at the path.
    static bool Write(const QImage& image, const QString& path, std::stop_token token = {});
    // An imaging-library image owned by the caller; an extension that names no format keeps the
    // image's own format.
    static bool Write(const Magick::Image& image, const QString& path, std::stop_token token = {});

    // Write on the global thread pool.
    static QFuture<bool> WriteAsync(const QImage& image, const QString& path, std::stop_token token = {});
};

} // namespace mervane::core
