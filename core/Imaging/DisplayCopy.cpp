#include "core/Imaging/DisplayCopy.h"

#include <algorithm>
#include <cmath>

namespace mervane::core {

std::optional<QSize> DisplayCopy::sizeFor(QSize picture, QSizeF screen)
{
    if (picture.isEmpty() || !(screen.width() > 0 && screen.height() > 0))
        return std::nullopt;
    const double scale = std::min(screen.width() / picture.width(), screen.height() / picture.height());
    if (scale * scale > 0.5)
        return std::nullopt;
    // Rounded up: never a pixel short of the fitted size.
    return QSize(std::max(1, int(std::ceil(picture.width() * scale - 1e-6))),
        std::max(1, int(std::ceil(picture.height() * scale - 1e-6))));
}

QImage DisplayCopy::make(const QImage& picture, QSize size)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    // Converted before scaling: smooth scaling of a palette or one-bit picture mixes palette
    // indexes, not colours, and draws noise.
    const QImage::Format drawable
        = picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const bool palette = picture.format() == QImage::Format_Mono || picture.format() == QImage::Format_MonoLSB
        || picture.format() == QImage::Format_Indexed8;
    // Other formats scale as they are and are converted at the reduced size: a full-size 32-bit
    // copy of a large picture would cost memory for nothing.
    const QImage source = palette ? picture.convertToFormat(drawable) : picture;
    QImage copy = source.size() == size ? source : source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (copy.isNull())
        return {};
    if (copy.format() != drawable)
        copy = copy.convertToFormat(drawable);
    return copy;
}

int DisplayCopy::reductionEighths(QSize picture, QSize size)
{
    for (int eighths = 1; eighths < 8; ++eighths) {
        // libjpeg rounds the reduced sides up.
        const int width = (picture.width() * eighths + 7) / 8;
        const int height = (picture.height() * eighths + 7) / 8;
        if (width >= size.width() && height >= size.height())
            return eighths;
    }
    return 8;
}

} // namespace mervane::core
