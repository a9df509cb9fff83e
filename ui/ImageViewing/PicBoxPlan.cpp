#include "ui/ImageViewing/PicBoxPlan.h"

#include "core/Sizing/PicBoxGeometry.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace mervane::ui {

std::uint64_t PicBoxPlan::nextKey()
{
    static std::atomic<std::uint64_t> counter { 0 };
    return ++counter;
}

std::optional<PicBoxPlan> PicBoxPlan::direct(const QImage& image, int maxTextureSide)
{
    if (image.isNull() || image.width() > maxTextureSide || image.height() > maxTextureSide)
        return std::nullopt;
    PicBoxPlan plan;
    plan.SourceSize = image.size();
    plan.CopySize = image.size();
    plan.TileRects = { image.rect() };
    plan.Tiles = { image };
    plan.Key = nextKey();
    return plan;
}

std::optional<PicBoxPlan> PicBoxPlan::make(const QImage& image, double scale, int maxTextureSide)
{
    if (image.isNull() || !(scale > 0) || maxTextureSide <= 0)
        return std::nullopt;
    QImage base = image;
    if (scale < 1.0) {
        const QSize size(std::max(1, int(std::lround(image.width() * scale))),
            std::max(1, int(std::lround(image.height() * scale))));
        base = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (base.isNull())
            return std::nullopt;
    }
    PicBoxPlan plan;
    plan.SourceSize = image.size();
    plan.CopySize = base.size();
    plan.TileRects = core::PicBoxGeometry::tiles(base.size(), maxTextureSide);
    if (plan.TileRects.size() == 1) {
        plan.Tiles = { base };
    } else {
        for (const QRect& rect : plan.TileRects) {
            QImage tile = base.copy(rect);
            if (tile.isNull())
                return std::nullopt;
            plan.Tiles.append(std::move(tile));
        }
    }
    plan.Key = nextKey();
    return plan;
}

} // namespace mervane::ui
