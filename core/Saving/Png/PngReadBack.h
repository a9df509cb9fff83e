// The read-back check of a written PNG: every chunk's checksum is verified and the whole image data
// is inflated (with the zlib stream's own checksum), and it must hold exactly the rows the header
// promises, each with a valid filter type, followed by the end chunk; a picture of palette entries
// must have its palette before the image data. This reads every byte a decoder reads; only the
// unfiltering, which cannot fail, is left out. Image data whose chunks each hold a part of the
// stream that refers to nothing before it, ends between two blocks and holds whole rows (as
// ParallelPngEncoder writes it) is inflated a chunk on each thread; any other is inflated in order.
#pragma once

#include <QByteArray>

#include <optional>

namespace mervane::core {

class PngReadBack
{
public:
    // True for a non-interlaced PNG that passes the check; false for one that fails it. Nothing for
    // an interlaced PNG, which the caller checks another way.
    static std::optional<bool> decodes(const QByteArray& data);
    static bool looksLikePng(const QByteArray& data);
};

} // namespace mervane::core
