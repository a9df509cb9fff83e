#include "core/Saving/PngRecompressor.h"

#include "core/Imaging/MagickSetup.h"

#include <Magick++.h>

#include "core/Saving/PictureMetadata.h"
#include "core/Saving/PngMetadata.h"
#include "core/Saving/SaveLogging.h"

namespace mervane::core {

std::optional<QByteArray> PngRecompressor::optimize(const QByteArray& png)
{
    ensureMagickInitialized();
    try {
        Magick::Image original;
        original.quiet(true);
        original.magick("PNG");
        original.read(Magick::Blob(png.constData(), static_cast<std::size_t>(png.size())));
        const std::string signature = original.signature(true);

        std::optional<QByteArray> best;
        qsizetype bestSize = png.size();
        // Quality tens digit = zlib level 9; units digit = row filter: adaptive, then none.
        for (const std::size_t quality : { 95u, 90u }) {
            Magick::Image candidate(original);
            candidate.quality(quality);
            candidate.defineValue("png", "exclude-chunks", "date,time");
            Magick::Blob blob;
            candidate.write(&blob, "PNG");
            if (static_cast<qsizetype>(blob.length()) >= bestSize)
                continue;
            Magick::Image check;
            check.quiet(true);
            check.read(blob);
            if (check.signature(true) != signature)
                continue;
            bestSize = static_cast<qsizetype>(blob.length());
            best = QByteArray(static_cast<const char*>(blob.data()), bestSize);
        }
        // The imaging library does not carry the EXIF block and the XMP packet through: the file's
        // metadata goes back in as it was.
        if (best)
            best = PngMetadata::attach(*best, PngMetadata::read(png));
        return best;
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "PNG optimisation failed:" << error.what();
        return std::nullopt;
    }
}

} // namespace mervane::core
