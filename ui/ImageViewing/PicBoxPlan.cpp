#include "ui/ImageViewing/PicBoxPlan.h"

#include "core/Sizing/PicBoxGeometry.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace mervane::ui {

namespace {

// The pixel formats both renderers draw as they are; any other is converted once, on a worker.
bool drawsAsIs(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return true;
    default:
        return false;
    }
}

} // namespace

std::uint64_t PicBoxPlan::nextKey()
{
    static std::atomic<std::uint64_t> counter { 0 };
    return ++counter;
}

std::optional<PicBoxPlan> PicBoxPlan::direct(const QImage& image, int maxTextureSide)
{
    if (image.isNull() || image.width() > maxTextureSide || image.height() > maxTextureSide
        || !drawsAsIs(image.format()))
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
    // Qt scales a one-bit picture into one bit, which loses its colours: it goes to eight bits first.
    if (base.format() == QImage::Format_Mono || base.format() == QImage::Format_MonoLSB) {
        base = base.convertToFormat(QImage::Format_Indexed8);
        if (base.isNull())
            return std::nullopt;
    }
    if (scale < 1.0) {
        const QSize size(std::max(1, int(std::lround(image.width() * scale))),
            std::max(1, int(std::lround(image.height() * scale))));
        base = base.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (base.isNull())
            return std::nullopt;
    }
    if (!drawsAsIs(base.format())) {
        // Palette, grey, 16-bit and floating-point pictures: the software renderer draws some of
        // them black, and every renderer would convert them on each upload.
        base
            = base.convertToFormat(base.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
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
