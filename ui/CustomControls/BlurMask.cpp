/*
 * Grabs the source item, cuts out the part under the mask, blurs it on a worker thread and shows
 * the result as a scene graph texture. Property, geometry, window and visibility changes lead to
 * scheduleRefresh, which merges them into one refresh; from there the picture passes through the
 * grab's ready signal and a future watcher to setContent. m_generation ties these asynchronous
 * steps together: each refresh raises it, and a step that carries an older number drops its
 * result.
 */
#include "ui/CustomControls/BlurMask.h"

#include <QFutureWatcher>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <vector>

namespace mervane::ui {

namespace {

// Box widths whose three passes approximate a Gaussian of sigma.
std::vector<int> boxesFor(double sigma)
{
    // Example for sigma 3: ideal is sqrt(37), about 6.08, floored to 6 and lowered to the odd 5,
    // so upper is 7. m is -36 / -24 = 1.5, rounded to 2, which gives the widths 5, 5, 7. Widths
    // must be odd so that a box has a centre pixel.
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = (12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4.0 * lower - 4);
    const int lowerCount = static_cast<int>(std::lround(m));
    std::vector<int> sizes;
    for (int i = 0; i < 3; ++i)
        sizes.push_back(i < lowerCount ? lower : upper);
    return sizes;
}

// One box pass along rows (or columns when `vertical`), edges clamped.
void boxPass(const QImage& from, QImage& to, int radius, bool vertical)
{
    const int width = from.width();
    const int height = from.height();
    const int lines = vertical ? width : height;
    const int length = vertical ? height : width;
    const double scale = 1.0 / (2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        const auto pixel = [&](int i) -> QRgb {
            const int clamped = std::clamp(i, 0, length - 1);
            return vertical ? reinterpret_cast<const QRgb*>(from.constScanLine(clamped))[line]
                            : reinterpret_cast<const QRgb*>(from.constScanLine(line))[clamped];
        };
        // The sum starts as the window around pixel 0 and then slides, so the cost per pixel does
        // not grow with the radius. With radius 1 and values 10, 20, 60 it starts at 10 + 10 + 20
        // = 40 and writes 13; adding 60 and dropping 10 gives 90, which writes 30.
        double sum[4] = {};
        for (int i = -radius; i <= radius; ++i) {
            const QRgb p = pixel(i);
            sum[0] += qAlpha(p), sum[1] += qRed(p), sum[2] += qGreen(p), sum[3] += qBlue(p);
        }
        for (int i = 0; i < length; ++i) {
            const QRgb result = qRgba(int(sum[1] * scale + 0.5), int(sum[2] * scale + 0.5), int(sum[3] * scale + 0.5),
                int(sum[0] * scale + 0.5));
            if (vertical)
                reinterpret_cast<QRgb*>(to.scanLine(i))[line] = result;
            else
                reinterpret_cast<QRgb*>(to.scanLine(line))[i] = result;
            const QRgb in = pixel(i + radius + 1);
            // This pixel's result has already been written to the output, so from and to must be
            // different images for the old value to be still readable.
            const QRgb out = pixel(i - radius);
            sum[0] += qAlpha(in) - qAlpha(out);
            sum[1] += qRed(in) - qRed(out);
            sum[2] += qGreen(in) - qGreen(out);
            sum[3] += qBlue(in) - qBlue(out);
        }
    }
}

} // namespace

BlurMask::BlurMask(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void BlurMask::setBlurEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Q_EMIT BlurEnabledChanged();
    scheduleRefresh();
    update();
}

void BlurMask::setBlurRadius(double radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    Q_EMIT BlurRadiusChanged();
    scheduleRefresh();
}

void BlurMask::setSource(QQuickItem* source)
{
    if (source == m_source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();
    scheduleRefresh();
}

void BlurMask::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    scheduleRefresh();
}

void BlurMask::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        scheduleRefresh();
}

void BlurMask::scheduleRefresh()
{
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before refresh runs, so a change made during it queues another one.
        m_refreshQueued = false;
        refresh();
    });
}

void BlurMask::setContent(const QImage& image)
{
    const bool had = hasContent();
    m_blurred = image;
    m_textureStale = true;
    if (had != hasContent())
        Q_EMIT contentChanged();
    update();
}

void BlurMask::refresh()
{
    // Raised even when the mask has nothing to draw, so a grab or blur still under way cannot
    // bring back a picture after it was cleared.
    const quint64 generation = ++m_generation;
    if (!m_enabled || !m_source || !window() || !isVisible() || width() <= 0 || height() <= 0) {
        setContent(QImage());
        return;
    }
    const QRectF area = mapRectToItem(m_source, boundingRect());
    const QSharedPointer<QQuickItemGrabResult> grab = m_source->grabToImage();
    if (!grab)
        return;
    QPointer<BlurMask> self(this);
    const double sigma = m_radius;
    const QSizeF sourceSize = m_source->size();
    connect(grab.data(), &QQuickItemGrabResult::ready, this, [self, grab, area, sigma, sourceSize, generation] {
        if (!self || generation != self->m_generation)
            return;
        const QImage picture = grab->image();
        // The grab can have more pixels than the item has units: an 800 wide source grabbed at
        // 1600 pixels gives sx = 2, so an area at x 100 with width 200 covers pixels 200 to 600.
        // toAlignedRect then rounds outward to whole pixels.
        const double sx = sourceSize.width() > 0 ? picture.width() / sourceSize.width() : 1;
        const double sy = sourceSize.height() > 0 ? picture.height() / sourceSize.height() : 1;
        const QRect part = QRectF(area.x() * sx, area.y() * sy, area.width() * sx, area.height() * sy).toAlignedRect();
        auto* watcher = new QFutureWatcher<QImage>(self.data());
        connect(watcher, &QFutureWatcher<QImage>::finished, self.data(), [self, watcher, generation] {
            watcher->deleteLater();
            if (self && generation == self->m_generation)
                self->setContent(watcher->result());
        });
        watcher->setFuture(QtConcurrent::run([picture, part, sigma] {
            return blurred(picture.copy(part).convertToFormat(QImage::Format_ARGB32_Premultiplied), sigma);
        }));
    });
}

QImage BlurMask::blurred(const QImage& picture, double sigma)
{
    if (picture.isNull() || sigma < 0.5)
        return picture;
    // May share its pixels with the caller's picture; writing through scanLine detaches it first,
    // so that picture stays unchanged.
    QImage from = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage to(from.size(), QImage::Format_ARGB32_Premultiplied);
    for (const int box : boxesFor(sigma)) {
        const int radius = (box - 1) / 2;
        boxPass(from, to, radius, false);
        boxPass(to, from, radius, true);
    }
    return from;
}

QSGNode* BlurMask::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    if (!m_enabled || m_blurred.isNull() || !window()) {
        delete node;
        return nullptr;
    }
    auto* image = static_cast<QSGImageNode*>(node);
    if (!image) {
        image = window()->createImageNode();
        image->setOwnsTexture(true);
        // A new node has no texture yet, even when the picture has not changed since the last
        // upload.
        m_textureStale = true;
    }
    if (m_textureStale) {
        image->setTexture(window()->createTextureFromImage(m_blurred));
        m_textureStale = false;
    }
    image->setRect(boundingRect());
    return image;
}

} // namespace mervane::ui
