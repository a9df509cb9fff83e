#include "core/Saving/Optimizers/GifOptimizer.h"

#include "core/Imaging/MagickSetup.h"
#include "core/Saving/SaveLogging.h"

#include <Magick++.h>

#include <string>
#include <vector>

namespace mervane::core {
namespace gifoptimize {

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
        shown.signatures.push_back(frame.signature(true));
        shown.delays.push_back(frame.animationDelay());
    }
    shown.loops = frames.empty() ? 0 : frames.front().animationIterations();
    return shown;
}

QByteArray gifBytes(std::vector<Magick::Image>& frames)
{
    for (Magick::Image& frame : frames)
        frame.magick("GIF");
    Magick::Blob blob;
    Magick::writeImages(frames.begin(), frames.end(), &blob, true);
    return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
}

// The sub-blocks from `at` up to their terminator; the position after it, or none past the end.
std::optional<qsizetype> skipSubBlocks(const QByteArray& gif, qsizetype at)
{
    while (at < gif.size()) {
        const int length = quint8(gif.at(at));
        ++at;
        if (length == 0)
            return at;
        at += length;
    }
    return std::nullopt;
}

} // namespace gifoptimize

std::optional<bool> GifOptimizer::holdsFramesOnly(const QByteArray& gif)
{
    if ((!gif.startsWith("GIF87a") && !gif.startsWith("GIF89a")) || gif.size() < 13)
        return std::nullopt;
    const auto tableBytes = [](int flags) { return (flags & 0x80) ? 3 * (2 << (flags & 7)) : 0; };
    qsizetype at = 13 + tableBytes(quint8(gif.at(10)));
    while (at < gif.size()) {
        const int block = quint8(gif.at(at));
        if (block == 0) {
            ++at; // a stray terminator between blocks holds nothing
            continue;
        }
        if (block == 0x3B) // the trailer: nothing may follow it
            return at + 1 == gif.size();
        if (block == 0x2C) {
            if (at + 10 > gif.size())
                return std::nullopt;
            at += 10 + tableBytes(quint8(gif.at(at + 9)));
            if (at >= gif.size())
                return std::nullopt;
            const std::optional<qsizetype> next = gifoptimize::skipSubBlocks(gif, at + 1); // after the code size
            if (!next)
                return std::nullopt;
            at = *next;
            continue;
        }
        if (block != 0x21 || at + 2 > gif.size())
            return std::nullopt;
        const int label = quint8(gif.at(at + 1));
        if (label == 0xFF) {
            // Application data: only the repeat count of an animation is written again.
            const QByteArray name = gif.mid(at + 3, 11);
            if (at + 3 > gif.size() || quint8(gif.at(at + 2)) != 11 || (name != "NETSCAPE2.0" && name != "ANIMEXTS1.0"))
                return false;
        } else if (label != 0xF9) {
            return false; // a comment, plain text or an unknown extension
        }
        const std::optional<qsizetype> next = gifoptimize::skipSubBlocks(gif, at + 2);
        if (!next)
            return std::nullopt;
        at = *next;
    }
    return std::nullopt; // no trailer
}

OptimizedFile GifOptimizer::optimize(const QByteArray& gif)
{
    const std::optional<bool> framesOnly = holdsFramesOnly(gif);
    if (!framesOnly)
        return OptimizedFile::unreadable();
    if (!*framesOnly)
        return OptimizedFile::leftAlone();
    ensureMagickInitialized();
    try {
        using namespace gifoptimize;
        std::vector<Magick::Image> frames = gifFrames(gif);
        if (frames.empty())
            return OptimizedFile::unreadable();
        // Drawn whole, every frame takes the canvas at 8 bytes a pixel: within the library's memory.
        const Magick::Geometry canvas = frames.front().page();
        const std::uint64_t area = std::max<std::uint64_t>(std::uint64_t(canvas.width()) * canvas.height(),
            std::uint64_t(frames.front().columns()) * frames.front().rows());
        if (area * 8 * frames.size() * 2 > Magick::ResourceLimits::memory())
            return OptimizedFile::notSmaller();
        const GifShown shown = gifShown(frames);

        std::vector<std::vector<Magick::Image>> candidates;
        candidates.push_back(frames);
        if (frames.size() > 1) {
            std::vector<Magick::Image> layers;
            std::vector<Magick::Image> drawn;
            Magick::coalesceImages(&drawn, frames.begin(), frames.end());
            Magick::optimizeImageLayers(&layers, drawn.begin(), drawn.end());
            Magick::optimizeTransparency(layers.begin(), layers.end());
            candidates.push_back(std::move(layers));
        }
        std::optional<QByteArray> best;
        for (std::vector<Magick::Image>& candidate : candidates) {
            const QByteArray bytes = gifBytes(candidate);
            if (bytes.isEmpty() || bytes.size() >= (best ? best->size() : gif.size()))
                continue;
            if (gifShown(gifFrames(bytes)) == shown)
                best = bytes;
        }
        return best ? OptimizedFile::smaller(std::move(*best)) : OptimizedFile::notSmaller();
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "GIF optimisation failed:" << error.what();
        return OptimizedFile::unreadable();
    }
}

} // namespace mervane::core
