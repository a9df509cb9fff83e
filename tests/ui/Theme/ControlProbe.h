// Reads how well drawn parts of controls stand out from what is drawn behind them: a slider's track
// from the page and its handle from the track, or any part named by the caller (a clock's hands).
//
// Each part is read from the rendered window: once as it is, once with the part made fully
// transparent (nothing moves, what lies behind it shows). Parts whose drawing lies apart (the tracks
// of a page's sliders) are made transparent together, so that a page takes a few grabs rather than
// two per slider; a handle, which lies over its track, goes with the other handles. Where the two
// grabs differ the part has drawn something; the part's contrast is the ratio at the 80th percentile
// of those pixels (each pixel's colour against the same pixel without the part), so that a part seen
// by its frame alone, a fill that blends in inside a clear border, counts as seen, and a part that
// draws nothing (or only what is already there) reads 1. Texts are ContrastProbe's.
#pragma once

#include "tests/ui/Theme/ContrastProbe.h"
#include "ui/OrvixTheme/ThemeRoles.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <vector>

namespace mervane::test {

struct ControlContrast
{
    QString where;
    QString part; // "track", "handle", or the caller's name
    double ratio = 1;
};

class ControlProbe
{
public:
    // Sliders are told apart from what lies behind them when their track and handle stand out at
    // least this much: the looks give some tracks and handles no more (the default track's part
    // beyond the thumb is the accent colour at 20 percent; the glass handle is a faint dark square).
    static constexpr double seen = 1.2;
    // A part that draws anything of its own: a box whose fill lies a shade off the page (the dark
    // look's secondary background on its window) reads about 1.08.
    static constexpr double drawn = 1.04;

    // The track and handle of every slider shown under `root` (the whole window when null), enabled
    // ones only (a disabled control is drawn faded on purpose).
    static std::vector<ControlContrast> measureSliders(QQuickWindow* window, QQuickItem* root = nullptr)
    {
        Parts parts;
        collectSliders(root ? root : window->contentItem(), parts);
        return measure(window, parts);
    }

    // The named parts given.
    using Parts = std::vector<std::pair<QPointer<QQuickItem>, QString>>;
    static std::vector<ControlContrast> measure(QQuickWindow* window, const Parts& parts)
    {
        ContrastProbe::waitForRest();
        const QImage shown = grab(window);
        struct Read
        {
            QPointer<QQuickItem> part;
            QString name;
            QRect pixels;
            QRectF drawn;
        };
        std::vector<std::vector<Read>> batches;
        for (const auto& [part, name] : parts) {
            if (!part)
                continue;
            const QRect pixels = shownPixels(window, part, shown.rect());
            if (pixels.isEmpty())
                continue;
            // Into the first batch whose parts all draw apart from this one.
            const QRectF drawn = drawnBounds(part);
            const auto apart = [&drawn](const std::vector<Read>& batch) {
                return std::none_of(
                    batch.begin(), batch.end(), [&drawn](const Read& r) { return r.drawn.intersects(drawn); });
            };
            auto batch = std::find_if(batches.begin(), batches.end(), apart);
            if (batch == batches.end())
                batch = batches.insert(batches.end(), std::vector<Read>());
            batch->push_back(Read { part, name, pixels, drawn });
        }
        std::vector<ControlContrast> found;
        for (const std::vector<Read>& batch : batches) {
            std::vector<qreal> opacities;
            for (const Read& r : batch) {
                opacities.push_back(r.part ? r.part->opacity() : 1);
                if (r.part)
                    r.part->setOpacity(0);
            }
            const QImage without = grab(window);
            for (std::size_t i = 0; i < batch.size(); ++i) {
                const Read& r = batch[i];
                if (!r.part)
                    continue;
                r.part->setOpacity(opacities[i]);
                ControlContrast c;
                c.where = ContrastProbe::pathOf(r.part->parentItem());
                c.part = r.name;
                c.ratio = ratioOf(shown, without, r.pixels);
                found.push_back(c);
            }
        }
        return found;
    }

    static QString describe(const ControlContrast& c)
    {
        return QStringLiteral("%1 %2: %3").arg(c.where, c.part, QString::number(c.ratio, 'f', 2));
    }

private:
    static QImage grab(QQuickWindow* window)
    {
        return window->grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    static bool shownAndEnabled(const QQuickItem* item)
    {
        return item->isVisible() && item->isEnabled() && ContrastProbe::effectiveOpacity(item) > 0.01;
    }

    static void add(QQuickItem* control, const char* property, const char* name, Parts& parts)
    {
        auto* part = control->property(property).value<QQuickItem*>();
        if (part && part->isVisible() && part->width() > 0 && part->height() > 0)
            parts.emplace_back(part, QString::fromLatin1(name));
    }

    static void collectSliders(QQuickItem* item, Parts& parts)
    {
        if (!shownAndEnabled(item))
            return;
        if (item->inherits("QQuickSlider")) {
            add(item, "background", "track", parts);
            add(item, "handle", "handle", parts);
            return;
        }
        for (QQuickItem* child : item->childItems())
            collectSliders(child, parts);
    }

    // The part's rectangle in the window's pixels, less what clipping ancestors and the window cut off.
    static QRect shownPixels(QQuickWindow* window, QQuickItem* part, const QRect& image)
    {
        QRectF bounds = part->mapRectToScene(QRectF(0, 0, part->width(), part->height()));
        for (QQuickItem* item = part->parentItem(); item; item = item->parentItem()) {
            if (item->clip())
                bounds = bounds.intersected(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
        }
        const qreal scale = window->effectiveDevicePixelRatio();
        return QRectF(bounds.topLeft() * scale, bounds.size() * scale).toAlignedRect().intersected(image);
    }

    // Where a part and its children may draw, in the scene, with a margin for what is drawn around
    // them (edges smoothed into the next pixel).
    static QRectF drawnBounds(QQuickItem* part)
    {
        QRectF bounds = part->mapRectToScene(QRectF(0, 0, part->width(), part->height()));
        for (QQuickItem* child : part->childItems())
            bounds = bounds.united(drawnBounds(child));
        return bounds.adjusted(-4, -4, 4, 4);
    }

    static QColor colourOf(QRgb pixel)
    {
        // Premultiplied: the channels are the colour laid over black.
        return QColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
    }

    static double ratioOf(const QImage& shown, const QImage& without, const QRect& area)
    {
        std::vector<double> ratios;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(without.constScanLine(y));
            for (int x = area.left(); x <= area.right(); ++x) {
                if (a[x] != b[x])
                    ratios.push_back(ui::ThemeRoles::contrast(colourOf(a[x]), colourOf(b[x])));
            }
        }
        if (ratios.empty())
            return 1;
        const auto at = ratios.begin() + qsizetype(ratios.size() * 8 / 10);
        std::nth_element(ratios.begin(), at, ratios.end());
        return *at;
    }
};

} // namespace mervane::test
