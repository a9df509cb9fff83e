// The program's thumbnail maker: the EXIF-thumbnail and decode-to-size routes of GetThumbnails, SVG
// documents drawn by the SVG renderer, and the file's length and date read from the file system. The
// pictures are 32-bit (RGB32, or premultiplied ARGB32 with transparency), ready for a texture.
#pragma once

#include "core/Gallery/IThumbnailMaker.h"

namespace mervane::core {

class ThumbnailMaker : public IThumbnailMaker
{
public:
    ThumbnailResult Make(const QString& path, std::uint32_t height, std::stop_token stop) override;

    // True for a name whose last extension is ".svg" or ".svgz" in any letter case.
    static bool isSvgName(const QString& path);
    // An SVG document drawn at the given height (width in proportion); null when it cannot be drawn.
    static QImage svgThumbnail(const QString& path, std::uint32_t height);
};

} // namespace mervane::core
