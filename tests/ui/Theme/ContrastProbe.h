// Reads the contrast of every text a window shows against what is drawn behind it.
//
// The background comes from the rendered window itself: the window is grabbed once with every text
// item's glyphs made transparent (their colour set to transparent for the grab and put back after, so
// nothing moves and the items' children, such as a title's own fill, still draw), and the background
// of a text is the median colour of that grab inside the text's laid-out bounds. This samples exactly
// what the scene graph puts behind the glyphs (fills of siblings and ancestors, translucent layers
// composited, the window's texture) without separating glyph pixels from background pixels, which
// anti-aliasing makes unreliable, and without guessing at a "nearest opaque ancestor", which here is
// often a sibling, a translucent layer or the window's own fill. The median keeps a border line or
// the grain of the texture that crosses the bounds from deciding the colour.
//
// The windows have no alpha channel on screen (the program asks for none), so a translucent fill is
// seen over black; the grab is premultiplied, and its colour channels read without the alpha give
// exactly that picture.
//
// A text's own colour is its colour property with the opacity of the item and all its ancestors,
// laid over that background. Not read: texts that are not shown (invisible, fully transparent,
// outside the window or clipped away), empty texts, disabled controls' texts (an inactive control is
// drawn faded on purpose, as the contrast guidelines allow), and the shadow copies drawn behind a
// text ("textShadow"), which are decoration.
#pragma once

#include "tests/support/AnimationClock.h"
#include "tests/support/TestTimeouts.h"
#include "ui/OrvixTheme/ThemeRoles.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace mervane::test {

struct TextContrast
{
    QString where;
    QString text;
    QColor colour;
    QColor background;
    double ratio = 0;
};

class ContrastProbe
{
public:
    static constexpr double minimum = 3.0;

    // Every text shown under `root` (the whole window when null).
    static std::vector<TextContrast> measure(QQuickWindow* window, QQuickItem* root = nullptr)
    {
        if (!root)
            root = window->contentItem();
        waitForRest();
        std::vector<QQuickItem*> texts;
        collect(root, texts);

        // The grab without glyphs.
        std::vector<QColor> colours;
        colours.reserve(texts.size());
        for (QQuickItem* text : texts) {
            colours.push_back(text->property("color").value<QColor>());
            text->setProperty("color", QColor(Qt::transparent));
        }
        const QImage background = window->grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i]->setProperty("color", colours[i]);

        const qreal scale = window->effectiveDevicePixelRatio();
        std::vector<TextContrast> found;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            QQuickItem* text = texts[i];
            const QRectF bounds = shownBounds(window, text);
            if (bounds.isEmpty())
                continue;
            const QRect pixels = QRectF(bounds.topLeft() * scale, bounds.size() * scale)
                                     .toAlignedRect()
                                     .intersected(background.rect());
            if (pixels.isEmpty())
                continue;
            TextContrast c;
            c.where = pathOf(text);
            c.text = text->property("text").toString().simplified().left(40);
            c.background = medianColour(background, pixels);
            QColor own = colours[i];
            own.setAlphaF(float(own.alphaF() * effectiveOpacity(text)));
            c.colour = laidOver(own, c.background);
            c.ratio = ui::ThemeRoles::contrast(c.colour, c.background);
            found.push_back(c);
        }
        return found;
    }

    // Fails the running test with every text below the minimum, one line each (a single message
    // would be cut short).
    static void report(const QStringList& failures)
    {
        for (const QString& failure : failures)
            qWarning().noquote() << failure;
        QVERIFY2(failures.isEmpty(),
            qPrintable(QStringLiteral("%1 texts stand out less than %2 to 1 (listed above)")
                           .arg(failures.size())
                           .arg(minimum)));
    }

    static QString describe(const TextContrast& c)
    {
        return QStringLiteral("%1 \"%2\": %3 on %4 = %5")
            .arg(c.where, c.text, c.colour.name(), c.background.name(), QString::number(c.ratio, 'f', 2));
    }

    static QColor laidOver(const QColor& top, const QColor& bottom)
    {
        const double a = top.alphaF();
        const auto mix = [a](double t, double b) { return t * a + b * (1 - a); };
        return QColor::fromRgbF(float(mix(top.redF(), bottom.redF())), float(mix(top.greenF(), bottom.greenF())),
            float(mix(top.blueF(), bottom.blueF())));
    }

    // Hover and colour transitions run on the animation clock: on a loaded machine a grab can catch a
    // button half-way through one. The window has come to rest once no animation runs (read from the
    // clock, without drawing the window again and again to compare its frames); a view that never
    // does (a spinning indicator) is read after a bounded wait.
    static void waitForRest() { (void)waitForAnimationsToEnd(scaled(2000)); }

private:
    static bool isText(const QQuickItem* item)
    {
        return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
    }

    static void collect(QQuickItem* item, std::vector<QQuickItem*>& texts)
    {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        if (isText(item) && item->isEnabled() && item->objectName() != QLatin1String("textShadow")
            && !item->property("text").toString().trimmed().isEmpty() && effectiveOpacity(item) > 0.01)
            texts.push_back(item);
        for (QQuickItem* child : item->childItems())
            collect(child, texts);
    }

public:
    static double effectiveOpacity(const QQuickItem* item)
    {
        double opacity = 1;
        for (; item; item = item->parentItem())
            opacity *= item->opacity();
        return opacity;
    }

    // The laid-out text's rectangle in the window, less what clipping ancestors and the window cut off.
    static QRectF shownBounds(QQuickWindow* window, QQuickItem* text)
    {
        QRectF bounds = text->mapRectToScene(text->boundingRect());
        for (QQuickItem* item = text; item; item = item->parentItem()) {
            if (item->clip())
                bounds = bounds.intersected(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
        }
        return bounds.intersected(QRectF(0, 0, window->width(), window->height()));
    }

private:
    // The colour of median luminance among the pixels of `area` (at most a few thousand of them).
    static QColor medianColour(const QImage& image, const QRect& area)
    {
        const int step = std::max(1, int(std::sqrt(double(area.width()) * area.height() / 4000.0)));
        std::vector<std::pair<double, QColor>> samples;
        for (int y = area.top(); y <= area.bottom(); y += step) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = area.left(); x <= area.right(); x += step) {
                const QRgb pixel = line[x];
                // Premultiplied: the channels are the colour laid over black.
                const QColor colour(qRed(pixel), qGreen(pixel), qBlue(pixel));
                samples.emplace_back(ui::ThemeRoles::relativeLuminance(colour), colour);
            }
        }
        const auto middle = samples.begin() + qsizetype(samples.size() / 2);
        std::nth_element(
            samples.begin(), middle, samples.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return middle->second;
    }

public:
    static QString pathOf(const QQuickItem* item)
    {
        QStringList names;
        for (const QQuickItem* it = item; it; it = it->parentItem()) {
            if (!it->objectName().isEmpty())
                names.prepend(it->objectName());
        }
        QString type = QString::fromLatin1(item->metaObject()->className());
        type = type.section(QStringLiteral("_QMLTYPE"), 0, 0);
        names.append(type);
        return names.join(QStringLiteral(" > "));
    }
};

} // namespace mervane::test
