/*
 * Shrinks already encoded JPEG or PNG bytes in place. The extension alone, not the content, picks
 * the optimiser, and the caller's data is replaced only by a strictly smaller result.
 */
#include "core/Saving/LosslessOptimizer.h"

#include "core/Saving/JpegHuffmanOptimizer.h"
#include "core/Saving/PngRecompressor.h"

#include "core/Saving/SaveLogging.h"

namespace mervane::core {
namespace {

enum class Kind { Jpeg, Png, Other };

Kind kindOf(const QString& extension)
{
    // Case is ignored but the leading dot is required: ".JPG" is a JPEG, "jpg" is Other.
    const QString lower = extension.toLower();
    if (lower == u".jpg" || lower == u".jpeg" || lower == u".jpe" || lower == u".jfif")
        return Kind::Jpeg;
    if (lower == u".png")
        return Kind::Png;
    return Kind::Other;
}

} // namespace

bool LosslessOptimizer::supportsExtension(const QString& extension)
{
    return kindOf(extension) != Kind::Other;
}

bool LosslessOptimizer::optimize(QByteArray& data, const QString& extension)
{
    std::optional<QByteArray> smaller;
    switch (kindOf(extension)) {
    case Kind::Jpeg:
        smaller = JpegHuffmanOptimizer::optimize(data);
        break;
    case Kind::Png:
        smaller = PngRecompressor::optimize(data);
        break;
    case Kind::Other:
        qCDebug(lcSave) << "no lossless optimiser for" << extension << "- left unoptimised";
        return false;
    }
    // False covers both a failed optimiser and a result of equal or larger size; data is unchanged
    // in either case.
    if (!smaller || smaller->size() >= data.size())
        return false;
    data = std::move(*smaller);
    return true;
}

} // namespace mervane::core
