#include "core/Saving/VerifiedImageWriter.h"

#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/SafeOverwrite.h"

#include <Magick++.h>

#include <QtConcurrent/QtConcurrentRun>

namespace mervane::core {

bool VerifiedImageWriter::Write(const QImage& image, const QString& path, std::stop_token token)
{
    if (image.isNull())
        return false;
    return SafeOverwrite::write(
        path, [&](const QString& extension) { return ImageFileEncoder::encode(image, extension); }, token);
}

bool VerifiedImageWriter::Write(const Magick::Image& image, const QString& path, std::stop_token token)
{
    return SafeOverwrite::write(
        path, [&](const QString& extension) { return ImageFileEncoder::encode(image, extension); }, token);
}

QFuture<bool> VerifiedImageWriter::WriteAsync(const QImage& image, const QString& path, std::stop_token token)
{
    return QtConcurrent::run([image, path, token] { return Write(image, path, token); });
}

} // namespace mervane::core
