#include "core/Saving/Optimizers/GifBlocks.h"

namespace mervane::core {
namespace {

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

} // namespace

std::optional<bool> GifBlocks::holdsFramesOnly(const QByteArray& gif)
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
            const std::optional<qsizetype> next = skipSubBlocks(gif, at + 1); // after the code size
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
        const std::optional<qsizetype> next = skipSubBlocks(gif, at + 2);
        if (!next)
            return std::nullopt;
        at = *next;
    }
    return std::nullopt; // no trailer
}

} // namespace mervane::core
