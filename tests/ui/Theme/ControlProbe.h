// Reads how well drawn parts of controls stand out from what is drawn behind them: a slider's track
// from the page and its handle from the track, or any part named by the caller (a clock's hands).
//
// Each part is read from the rendered window: once as it is, once with the part alone made fully
// transparent (nothing moves, what lies behind it shows). Where the two grabs differ the part has
// drawn something; the part's contrast is the ratio at the 80th percentile of those pixels (each
// pixel's colour against the same pixel without the part), so that a part seen by its frame alone, a
// fill that blends in inside a clear border, counts as seen, and a part that draws nothing (or only
// what is already there) reads 1. Texts are ContrastProbe's.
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
        ContrastProbe::waitForStillFrames(window);
        const QImage shown = grab(window);
        std::vector<ControlContrast> found;
        for (const auto& [part, name] : parts) {
            if (!part)
                continue;
            const QRect pixels = shownPixels(window, part, shown.rect());
            if (pixels.isEmpty())
                continue;
            const qreal opacity = part->opacity();
            part->setOpacity(0);
            const QImage without = grab(window);
            part->setOpacity(opacity);
            ControlContrast c;
            c.where = ContrastProbe::pathOf(part->parentItem());
            c.part = name;
            c.ratio = ratioOf(shown, without, pixels);
            found.push_back(c);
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
