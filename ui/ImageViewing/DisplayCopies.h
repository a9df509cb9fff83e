// The smaller copies the image drawing control shows large pictures with, made ahead of time.
//
// A decoded picture larger than the view is drawn from a copy scaled down to about the size it is
// shown at. Making that copy takes tens of milliseconds for a large photograph; done on the
// decoding worker right after the decode (for the size the view last showed a picture at), the
// picture is ready to draw the moment it is chosen. A copy lives as long as its decoded picture is
// held (by the preload cache, mostly), within a bound on count and bytes; any thread.
#pragma once

#include "core/Imaging/ImageModel.h"
#include "ui/ImageViewing/PicBoxPlan.h"

#include <QImage>
#include <QSizeF>

#include <cstdint>
#include <optional>

namespace mervane::ui {

class DisplayCopies
{
public:
    // At most this many copies and this many bytes of pixels are kept; the least recently used go.
    static constexpr int MaxCopies = 32;
    static constexpr qint64 MaxBytes = 384LL * 1024 * 1024;
    // The largest texture side assumed until the first frame has asked the GPU; every current GPU
    // offers at least this.
    static constexpr int AssumedMaxTextureSide = 8192;

    // The size, in device pixels, the control last showed a picture at, and the largest texture side
    // it cuts copies for.
    static void setShownSize(QSizeF shown, int maxTextureSide);
    static QSizeF shownSize();

    // The scale the control draws `pictureSize` at for a shown size: 1 for the picture itself.
    static double copyScaleFor(QSizeF pictureSize, QSizeF shown);

    // Makes the copy the control would make for the model's picture at the last shown size, unless
    // the picture needs none or it is kept already; kept while anything else holds the model.
    static void prepare(const core::ImageModelPtr& model);

    // The kept plan for a picture at a scale whose tiles fit maxTextureSide.
    static std::optional<PicBoxPlan> find(std::uint64_t sourceKey, double scale, int maxTextureSide);

    static void clear();
};

} // namespace mervane::ui
