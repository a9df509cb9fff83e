/*
 * Decodes a GIF, writes up to two candidate versions of it and returns the smallest that plays
 * back identically. The cheaper checks come first: the walk over the blocks, then the memory
 * estimate, before frames are drawn whole. A candidate that is smaller is decoded again and
 * compared through GifShown with what the input shows, so the encoder's result is tested rather
 * than assumed. Exceptions from the library become verdicts at the end.
 */
#include "core/Saving/Optimizers/GifOptimizer.h"

#include "core/Imaging/MagickSetup.h"
#include "core/Saving/Optimizers/GifBlocks.h"
#include "core/Saving/SaveLogging.h"

#include <Magick++.h>

#include <string>
#include <vector>

namespace mervane::core {
namespace gifoptimize {

// Two animations count as the same when the number of frames, the digest and delay of each drawn
// frame and the repeat count agree. The vectors are compared element by element, so the order of
// the frames counts too.
struct GifShown
{
    std::vector<std::string> signatures;
    std::vector<std::size_t> delays;
    std::size_t loops = 0;

    bool operator==(const GifShown&) const = default;
};

std::vector<Magick::Image> gifFrames(const QByteArray& gif)
{
    std::vector<Magick::Image> frames;
    Magick::ReadOptions options;
    // Keeps the library's warnings from being thrown; errors still are, and optimize sorts them
    // into verdicts.
    options.quiet(true);
    Magick::readImages(&frames, Magick::Blob(gif.constData(), std::size_t(gif.size())), options);
    return frames;
}

// What the animation shows: each frame drawn over the ones before, its delay, and the repeats.
GifShown gifShown(std::vector<Magick::Image> frames)
{
    GifShown shown;
    std::vector<Magick::Image> drawn;
    Magick::coalesceImages(&drawn, frames.begin(), frames.end());
    for (Magick::Image& frame : drawn) {
        // The argument forces the digest to be calculated from the pixels again instead of taking
        // a stored one.
        shown.signatures.push_back(frame.signature(true));
        shown.delays.push_back(frame.animationDelay());
    }
    shown.loops = frames.empty() ? 0 : frames.front().animationIterations();
    return shown;
}

QByteArray gifBytes(std::vector<Magick::Image>& frames)
{
    // Bytes in memory have no file name to tell the format from, so each frame names it.
    for (Magick::Image& frame : frames)
        frame.magick("GIF");
    Magick::Blob blob;
    Magick::writeImages(frames.begin(), frames.end(), &blob, true);
    return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
}

} // namespace gifoptimize

OptimizedFile GifOptimizer::optimize(const QByteArray& gif, const OptimizeControl& control)
{
    if (control.stopped())
        return OptimizedFile::stopped();
    const std::optional<bool> framesOnly = GifBlocks::holdsFramesOnly(gif);
    if (!framesOnly)
        return gif.startsWith("GIF87a") || gif.startsWith("GIF89a") ? OptimizedFile::damaged()
                                                                    : OptimizedFile::unreadable();
    if (!*framesOnly)
        return OptimizedFile::leftAlone();
    ensureMagickInitialized();
    try {
        using namespace gifoptimize;
        std::vector<Magick::Image> frames = gifFrames(gif);
        if (frames.empty())
            return OptimizedFile::damaged();
        // Drawn whole, every frame takes the canvas at 8 bytes a pixel: within the library's memory
        // and the optimisation's budget.
        const Magick::Geometry canvas = frames.front().page();
        const std::uint64_t area = std::max<std::uint64_t>(std::uint64_t(canvas.width()) * canvas.height(),
            std::uint64_t(frames.front().columns()) * frames.front().rows());
        // Counted twice because drawn and layers below exist at the same time. A canvas of 500 by
        // 400 with 20 frames gives 200,000 * 8 * 20 * 2 = 64,000,000 bytes.
        const std::uint64_t drawn = area * 8 * frames.size() * 2;
        if (drawn > Magick::ResourceLimits::memory() || drawn > std::uint64_t(control.memoryBudget))
            return OptimizedFile::tooLarge();
        if (control.stopped())
            return OptimizedFile::stopped();
        const GifShown shown = gifShown(frames);

        std::vector<std::vector<Magick::Image>> candidates;
        candidates.push_back(frames);
        if (frames.size() > 1) {
            std::vector<Magick::Image> layers;
            std::vector<Magick::Image> drawn;
            // The layer optimiser compares whole frames, so the partial ones are drawn out first.
            Magick::coalesceImages(&drawn, frames.begin(), frames.end());
            Magick::optimizeImageLayers(&layers, drawn.begin(), drawn.end());
            Magick::optimizeTransparency(layers.begin(), layers.end());
            candidates.push_back(std::move(layers));
        }
        std::optional<QByteArray> best;
        for (std::vector<Magick::Image>& candidate : candidates) {
            if (control.stopped())
                return OptimizedFile::stopped();
            const QByteArray bytes = gifBytes(candidate);
            // The size is compared before the costly decoding. For a file of 1000 bytes whose
            // first candidate was kept at 900, the second must have 899 or fewer.
            if (bytes.isEmpty() || bytes.size() >= (best ? best->size() : gif.size()))
                continue;
            if (gifShown(gifFrames(bytes)) == shown)
                best = bytes;
        }
        if (control.stopped())
            return OptimizedFile::stopped();
        return best ? OptimizedFile::smaller(std::move(*best)) : OptimizedFile::notSmaller();
    } catch (const Magick::ErrorCorruptImage& error) {
        qCDebug(lcSave) << "GIF optimisation found the file damaged:" << error.what();
        return OptimizedFile::damaged();
    } catch (const Magick::ErrorResourceLimit& error) {
        qCDebug(lcSave) << "GIF optimisation passed the imaging library's limits:" << error.what();
        return OptimizedFile::tooLarge();
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "GIF optimisation failed:" << error.what();
        return OptimizedFile::unreadable();
    }
}

} // namespace mervane::core
