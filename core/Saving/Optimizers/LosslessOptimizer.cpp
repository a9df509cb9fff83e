/*
 * Picks an optimiser by file extension and replaces the caller's bytes only with a strictly
 * shorter result. One mapping from extension to format serves both the support query and the
 * dispatch, so the two agree. The dispatch does not compare the bytes with the extension;
 * extensionOfContent gives, from the leading bytes, an extension that the mapping accepts.
 */
#include "core/Saving/Optimizers/LosslessOptimizer.h"

#include "core/Saving/Optimizers/GifOptimizer.h"
#include "core/Saving/Optimizers/IcoOptimizer.h"
#include "core/Saving/Optimizers/JpegHuffmanOptimizer.h"
#include "core/Saving/Optimizers/PngRecompressor.h"

#include "core/Saving/SaveLogging.h"

namespace mervane::core {
namespace {

enum class Kind { Jpeg, Png, Gif, Ico, Other };

Kind kindOf(const QString& extension)
{
    // The dot is part of the match and case is not: ".JPG" is Jpeg, "jpg" is Other.
    const QString lower = extension.toLower();
    if (lower == u".jpg" || lower == u".jpeg" || lower == u".jpe" || lower == u".jfif")
        return Kind::Jpeg;
    if (lower == u".png")
        return Kind::Png;
    if (lower == u".gif")
        return Kind::Gif;
    if (lower == u".ico")
        return Kind::Ico;
    return Kind::Other;
}

} // namespace

bool LosslessOptimizer::supportsExtension(const QString& extension)
{
    return kindOf(extension) != Kind::Other;
}

QString LosslessOptimizer::extensionOfContent(const QByteArray& data)
{
    if (data.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral(".jpg");
    if (data.startsWith("\x89PNG\r\n\x1A\n"))
        return QStringLiteral(".png");
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return QStringLiteral(".gif");
    // The explicit length 4 keeps the zero bytes; without it the literal would end at its first
    // zero, and an empty prefix matches any data.
    if (data.startsWith(QByteArray("\0\0\1\0", 4)) || data.startsWith(QByteArray("\0\0\2\0", 4)))
        return QStringLiteral(".ico");
    return {};
}

bool LosslessOptimizer::optimize(QByteArray& data, const QString& extension, const OptimizeControl& control)
{
    return optimizeWithVerdict(data, extension, control) == OptimizedFile::Verdict::Smaller;
}

OptimizedFile::Verdict LosslessOptimizer::optimizeWithVerdict(
    QByteArray& data, const QString& extension, const OptimizeControl& control)
{
    OptimizedFile smaller;
    switch (kindOf(extension)) {
    case Kind::Jpeg:
        smaller = JpegHuffmanOptimizer::optimize(data, control);
        break;
    case Kind::Png:
        smaller = PngRecompressor::optimize(data, control);
        break;
    case Kind::Gif:
        smaller = GifOptimizer::optimize(data, control);
        break;
    case Kind::Ico:
        smaller = IcoOptimizer::optimize(data, control);
        break;
    case Kind::Other:
        qCDebug(lcSave) << "no lossless optimiser for" << extension << "- left unoptimised";
        return OptimizedFile::Verdict::Unreadable;
    }
    // An equal size counts as no gain: 1000 bytes made from 1000 leave data untouched.
    if (smaller.isSmaller() && smaller.bytes.size() >= data.size())
        return OptimizedFile::Verdict::NotSmaller;
    if (smaller.isSmaller())
        data = std::move(smaller.bytes);
    // Moving the bytes out leaves the verdict as it was.
    return smaller.verdict;
}

} // namespace mervane::core
