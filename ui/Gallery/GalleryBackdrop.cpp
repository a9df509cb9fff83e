#include "ui/Gallery/GalleryBackdrop.h"

#include <QFutureWatcher>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace mervane::ui {

namespace {

// The raster engine splits a draw of more than about 96 lines across its thread pool; bands of 64
// lines stay on the drawing thread, which is faster here than waking the pool for each draw.
constexpr int kBandLines = 64;

// Copies `area` of `image` into `copy`, in place when it is the buffer kept for it (a new image of a
// window's size costs more in first touches of its memory than the copy itself).
// True when it was copied in place.
bool takeInto(QImage& copy, const QImage& image, const QRect& area)
{
    if (copy.size() != area.size() || copy.format() != image.format() || image.depth() != 32) {
        copy = image.copy(area);
        return false;
    }
    const qsizetype bytes = qsizetype(area.width()) * 4;
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(copy.scanLine(y), image.constScanLine(area.top() + y) + qsizetype(area.left()) * 4, bytes);
    return true;
}

template <typename Draw> void inBands(const QRect& rect, Draw&& draw)
{
    for (int top = rect.top(); top <= rect.bottom(); top += kBandLines)
        draw(QRect(rect.left(), top, rect.width(), std::min(kBandLines, rect.bottom() - top + 1)));
}

enum Outcome : std::uint64_t { None, Taken, Failed, Retake };

// An outcome travels with the number of the take it belongs to: one queued from a take that a newer
// one has replaced (a new colour or size meanwhile) is not acted on.
constexpr std::uint64_t report(std::uint64_t take, Outcome outcome)
{
    return take << 8 | outcome;
}

// How long the size must stay before the memory of a copy is made for it.
constexpr int kPrepareDelayMilliseconds = 200;

// Copies taken again in one hold before the plain veil is drawn instead.
constexpr int kMostRetakes = 2;

} // namespace

struct GalleryBackdrop::Shared
{
    // The veiled copy, where it lies in the window's pixels and the part of it that holds what is
    // behind (what an opaque item in front hid while it was taken does not).
    QImage copy;
    QPoint origin;
    QRegion valid;
    // How the last frame went (see report()).
    std::atomic<std::uint64_t> outcome { None };
    // The pixel format of the window's pixels, learnt from the first copy.
    std::atomic<int> format { QImage::Format_ARGB32_Premultiplied };
    std::atomic<int> copiesInPlace { 0 };
};

namespace {

class BackdropNode final : public QSGRenderNode
{
public:
    BackdropNode(
        QQuickWindow* window, std::shared_ptr<GalleryBackdrop::Shared> shared, bool showing, std::uint64_t take)
        : m_window(window)
        , m_shared(std::move(shared))
        , m_showing(showing)
        , m_take(take)
    { }

    void setLook(QSizeF size, QColor veil)
    {
        m_size = size;
        m_veil = veil;
    }

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override
    {
        return m_showing ? RenderingFlags(BoundedRectRendering | OpaqueRendering)
                         : RenderingFlags(BoundedRectRendering);
    }
    QRectF rect() const override { return QRectF(QPointF(0, 0), m_size); }

    void render(const RenderState* state) override
    {
        auto* painter = static_cast<QPainter*>(
            m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
        if (!painter)
            return;
        const QTransform toWindow = matrix()->toTransform();
        QPaintDevice* device = painter->device();
        const bool usable = device && device->devType() == QInternal::Image
            && qFuzzyCompare(device->devicePixelRatioF(), 1.0) && toWindow.type() <= QTransform::TxTranslate
            && qFuzzyCompare(inheritedOpacity(), 1.0);
        const QRect bounds = device ? QRect(0, 0, device->width(), device->height()) : QRect();
        const QRect area = toWindow.mapRect(rect()).toAlignedRect() & bounds;
        const QRegion* clip = state->clipRegion();
        const QRegion wanted = clip ? (*clip & area) : QRegion(area);

        painter->save();
        painter->resetTransform();
        painter->setOpacity(1.0);
        if (!usable) {
            // Drawn as the plain veil would be; the item goes back to it.
            painter->setClipRegion(wanted);
            painter->fillRect(area, m_veil);
            m_shared->outcome = report(m_take, Failed);
        } else if (!m_showing) {
            // Everything behind has just been drawn here: take it, veil it, put it back.
            const auto* image = static_cast<const QImage*>(device);
            m_shared->format = image->format();
            if (takeInto(m_shared->copy, *image, area))
                ++m_shared->copiesInPlace;
            {
                QPainter veil(&m_shared->copy);
                inBands(m_shared->copy.rect(), [&](const QRect& band) { veil.fillRect(band, m_veil); });
            }
            m_shared->origin = area.topLeft();
            m_shared->valid = wanted;
            copyOut(painter, wanted);
            m_shared->outcome = report(m_take, Taken);
        } else {
            // A part hidden when the copy was taken is veiled over whatever the window holds there for
            // this one frame (the renderer drew nothing behind this opaque node), and the copy is taken
            // again.
            const QRegion missing = wanted - m_shared->valid;
            copyOut(painter, wanted - missing);
            if (!missing.isEmpty()) {
                painter->setClipRegion(missing);
                painter->fillRect(area, m_veil);
                m_shared->outcome = report(m_take, Retake);
            }
        }
        painter->restore();
    }

private:
    void copyOut(QPainter* painter, const QRegion& region) const
    {
        painter->setClipping(false);
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& rect : region)
            inBands(rect, [&](const QRect& band) {
                painter->drawImage(band.topLeft(), m_shared->copy, band.translated(-m_shared->origin));
            });
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    QQuickWindow* m_window;
    std::shared_ptr<GalleryBackdrop::Shared> m_shared;
    bool m_showing;
    std::uint64_t m_take;
    QSizeF m_size;
    QColor m_veil;
};

} // namespace

GalleryBackdrop::GalleryBackdrop(QQuickItem* parent)
    : QQuickItem(parent)
    , m_shared(std::make_shared<Shared>())
{
    setFlag(ItemHasContents, true);
    // The size settles first: the gallery's modes animate it.
    m_prepareTimer.setSingleShot(true);
    m_prepareTimer.setInterval(kPrepareDelayMilliseconds);
    connect(&m_prepareTimer, &QTimer::timeout, this, &GalleryBackdrop::prepareBuffer);
}

GalleryBackdrop::~GalleryBackdrop() = default;

int GalleryBackdrop::copiesTakenInPlace() const
{
    return m_shared->copiesInPlace;
}

void GalleryBackdrop::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    if (m_state == State::Plain)
        update();
    else
        retake();
}

void GalleryBackdrop::setPrepared(bool prepared)
{
    if (m_prepared == prepared)
        return;
    m_prepared = prepared;
    Q_EMIT preparedChanged();
    if (prepared)
        m_prepareTimer.start();
    else
        prepareBuffer();
}

void GalleryBackdrop::prepareBuffer()
{
    m_prepareTimer.stop();
    const std::uint64_t generation = ++m_bufferGeneration;
    m_buffer = QImage();
    const QSize pixels = size().toSize();
    if (!m_prepared || pixels.isEmpty() || !drawsCopies()) {
        update();
        return;
    }
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        if (generation == m_bufferGeneration) {
            m_buffer = watcher->result();
            update();
        }
        watcher->deleteLater();
    });
    const auto format = QImage::Format(m_shared->format.load());
    watcher->setFuture(QtConcurrent::run([pixels, format] {
        // In the format of the window's pixels; filled, so its memory is touched here.
        QImage buffer(pixels, format);
        buffer.fill(Qt::transparent);
        return buffer;
    }));
}

void GalleryBackdrop::setHeld(bool held)
{
    if (m_held == held)
        return;
    m_held = held;
    Q_EMIT heldChanged();
    m_retakes = 0;
    if (held)
        retake();
    else
        setState(State::Plain);
}

bool GalleryBackdrop::drawsCopies() const
{
    // The copy is in the window's pixels: kept to the software renderer drawing one pixel per unit.
    return window() && window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software
        && qFuzzyCompare(window()->effectiveDevicePixelRatio(), 1.0);
}

void GalleryBackdrop::retake()
{
    // A new node: drawn whole, so everything behind it is drawn again in the frame that takes the copy.
    m_renew = true;
    ++m_take;
    setState(m_held && drawsCopies() ? State::Capturing : State::Plain);
    update();
}

void GalleryBackdrop::setState(State state)
{
    if (m_state == state)
        return;
    const bool wasCapturing = isCapturing();
    m_state = state;
    if (wasCapturing != isCapturing())
        Q_EMIT capturingChanged();
    update();
}

void GalleryBackdrop::frameDone()
{
    const std::uint64_t reported = m_shared->outcome.exchange(None);
    if (reported >> 8 != m_take)
        return;
    switch (reported & 0xff) {
    case Taken:
        if (m_state == State::Capturing)
            setState(State::Showing);
        break;
    case Retake:
        // Something opaque in front that moves keeps hiding parts of what is behind: the plain veil
        // draws it as it is.
        if (m_state != State::Showing)
            break;
        if (++m_retakes <= kMostRetakes)
            retake();
        else
            setState(State::Plain);
        break;
    case Failed:
        setState(State::Plain);
        break;
    default:
        break;
    }
}

void GalleryBackdrop::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size() && m_prepared)
        m_prepareTimer.start();
    if (m_state == State::Plain)
        update();
    else
        retake();
}

void GalleryBackdrop::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange) {
        disconnect(m_frameConnection);
        if (value.window)
            m_frameConnection = connect(
                value.window, &QQuickWindow::afterRendering, this, &GalleryBackdrop::frameDone, Qt::QueuedConnection);
        setState(State::Plain);
        if (m_prepared)
            m_prepareTimer.start();
    }
    QQuickItem::itemChange(change, value);
}

QSGNode* GalleryBackdrop::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    const QSizeF area = size();
    if (!m_buffer.isNull() && m_state != State::Showing) {
        // Taken while the GUI thread waits for this: the node reads the copy only while drawing. Never
        // in place of a copy on show.
        if (m_shared->copy.size() != m_buffer.size() || m_shared->copy.format() != m_buffer.format())
            m_shared->copy = std::move(m_buffer);
        m_buffer = QImage();
    }
    if (m_renew) {
        delete oldNode;
        oldNode = nullptr;
        m_renew = false;
    }
    if (area.isEmpty() || !window()) {
        delete oldNode;
        m_nodeState = State::Plain;
        return nullptr;
    }
    if (m_state == State::Plain) {
        auto* node = m_nodeState == State::Plain ? static_cast<QSGRectangleNode*>(oldNode) : nullptr;
        if (!node) {
            delete oldNode;
            node = window()->createRectangleNode();
        }
        node->setRect(QRectF(QPointF(0, 0), area));
        node->setColor(m_color);
        m_nodeState = State::Plain;
        if (!m_prepared)
            m_shared->copy = QImage();
        return node;
    }
    auto* node = m_nodeState == m_state ? static_cast<BackdropNode*>(oldNode) : nullptr;
    if (!node) {
        delete oldNode;
        node = new BackdropNode(window(), m_shared, m_state == State::Showing, m_take);
        if (m_state == State::Capturing)
            m_shared->valid = QRegion();
    }
    node->setLook(area, m_color);
    node->markDirty(QSGNode::DirtyMaterial);
    m_nodeState = m_state;
    return node;
}

} // namespace mervane::ui
