/*
 * Counts a file's pictures by its leading bytes: the signature picks GIF, WebP or TIFF, and only
 * then does a counter for that format open the file. A wrong extension therefore does not change
 * the count; canHoldFrames alone goes by the extension.
 */
#include "core/Saving/SourceFrames.h"

#include "core/FileHandling/TiffManager.h"
#include "core/Imaging/GifFrameCounter.h"
#include "core/Imaging/WebpFrameCounter.h"
#include "core/Saving/SaveLogging.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace mervane::core {
namespace {

QByteArray leadingBytesOf(const QString& path)
{
    // Checked before opening, since opening a FIFO could block until something writes to it.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(16);
}

} // namespace

SourceFrames::Kind SourceFrames::kindOf(const QByteArray& bytes)
{
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return Kind::Animation;
    // RIFF heads other formats too, such as WAV, so the four letters after the size field decide.
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return Kind::Animation;
    // The length is given because a literal alone would end at its zero byte: "MM\0*" would match
    // any file that starts with MM.
    if (bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4)))
        return Kind::Pages;
    return Kind::Still;
}

int SourceFrames::count(const QString& path)
{
    const QByteArray bytes = leadingBytesOf(path);
    try {
        switch (kindOf(bytes)) {
        case Kind::Still:
            return 1;
        case Kind::Animation:
            return std::max(1,
                bytes.startsWith("GIF") ? GifFrameCounter::inspect(path).FrameCount
                                        : WebpFrameCounter::frameCount(path));
        case Kind::Pages:
            return std::max(1, int(TiffManager::GetTiffPageCount(path)));
        }
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "counting the frames of" << path << "failed:" << error.what();
    }
    return 1;
}

bool SourceFrames::isPaged(const QString& path)
{
    return kindOf(leadingBytesOf(path)) == Kind::Pages;
}

bool SourceFrames::canHoldFrames(const QString& extension)
{
    const QString lower = extension.toLower();
    return lower == u".gif" || lower == u".webp" || lower == u".tif" || lower == u".tiff";
}

} // namespace mervane::core
