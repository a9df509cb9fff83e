// The thumbnail of an animated WebP: its first frame decoded straight to the thumbnail's scale and
// placed on a transparent canvas of the thumbnail's size. Qt's reader would compose the frame on a
// canvas of the announced size first and keep a second one (two canvases of 1 GiB for a file of a
// few hundred bytes that announces 16384 x 16384); here memory follows the thumbnail.
#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace mervane::core {

class WebpThumbnail
{
public:
    // None when the file is no animated WebP (a still one goes to the usual reader). Throws
    // std::runtime_error when it is one but its first frame cannot be decoded.
    static std::optional<QImage> firstFrameScaledToHeight(const QString& path, int height, bool swapsSides);
};

} // namespace mervane::core
