#include "ui/ImageViewing/PicBox.h"

#include "core/Animation/GifInstance.h"
#include "core/Animation/WebpInstance.h"
#include "core/Imaging/SvgRenderer.h"
#include "core/Sizing/PicBoxGeometry.h"
#include "ui/CustomControls/AnimatedImageItem.h"
#include "ui/ImageViewing/DisplayCopies.h"

#include <QFile>
#include <QFutureWatcher>
#include <QHash>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

namespace mervane::ui {

namespace {

Q_LOGGING_CATEGORY(lcDisplay, "mervane.display", QtCriticalMsg)

using Geometry = core::PicBoxGeometry;

// How long the zoom or the size must rest before the picture is prepared for it again.
constexpr int kSettleMilliseconds = 150;
// Without a GPU (the software renderer) pictures are drawn from memory: no texture limit applies,
// but a tile stays within what one image may hold comfortably.
constexpr int kSoftwareMaxTexture = 16384;
// A vector document is rendered at most this large on its longer side.
constexpr int kMaxSvgSide = 8192;
// A new picture this small (a display copy) is drawn as it is while its smaller copy is prepared,
// rather than leaving the view empty meanwhile.
constexpr qint64 kStandInMaxPixels = 16LL * 1000 * 1000;

std::atomic<int> s_gpuMaxTexture { 0 };

// The image nodes of one picture, and the plan they were made from.
struct PicBoxNode : QSGNode
{
    PicBoxNode()
    {
        for (auto& slot : slots) {
            slot.container = new QSGNode;
            appendChildNode(slot.container);
        }
    }

    struct Slot
    {
        QSGNode* container = nullptr;
        std::uint64_t key = 0;
    };
    Slot slots[2];
};

void clearChildren(QSGNode* container)
{
    while (QSGNode* child = container->firstChild()) {
        container->removeChildNode(child);
        delete child;
    }
}

// Reads the GPU's largest texture side while the render thread has its context current.
void learnTextureLimit(QQuickWindow* window)
{
    int limit = 0;
    const auto api = window->rendererInterface()->graphicsApi();
    if (api == QSGRendererInterface::Software) {
        limit = kSoftwareMaxTexture;
    } else if (api == QSGRendererInterface::OpenGL) {
        if (QOpenGLContext* context = QOpenGLContext::currentContext()) {
            GLint value = 0;
            context->functions()->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
            limit = value;
        }
    }
    if (limit > 0)
        s_gpuMaxTexture.store(limit);
}

std::shared_ptr<core::IGifInstance> openPlayer(const QString& path, core::ImageType type)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    try {
        std::shared_ptr<core::IGifInstance> player;
        if (type == core::ImageType::AnimatedGif)
            player = std::make_shared<core::GifInstance>(&file);
        else
            player = std::make_shared<core::WebpInstance>(&file);
        player->SetIterationCount(core::IterationCount::infinite());
        return player;
    } catch (const std::exception& error) {
        qCDebug(lcDisplay) << "No animation for" << path << error.what();
        return nullptr;
    }
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.metaType() != b.metaType())
        return false;
    if (a.metaType().id() == QMetaType::QImage) {
        const QImage first = a.value<QImage>();
        const QImage second = b.value<QImage>();
        return first.cacheKey() == second.cacheKey() && first.isNull() == second.isNull();
    }
    return a == b;
}

} // namespace

PicBox::PicBox(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(kSettleMilliseconds);
    connect(&m_settleTimer, &QTimer::timeout, this, &QQuickItem::polish);
    m_animationTimer.setSingleShot(true);
    m_animationTimer.setInterval(0);
    connect(&m_animationTimer, &QTimer::timeout, this, &PicBox::updateAnimation);
}

PicBox::~PicBox() = default;

void PicBox::setSource(const QVariant& source)
{
    if (sameValue(source, m_source))
        return;
    m_source = source;
    qCDebug(lcDisplay) << "new source" << source.metaType().name();
    Q_EMIT SourceChanged();
    sourcesChanged();
}

void PicBox::setSecondarySource(const QVariant& source)
{
    if (sameValue(source, m_secondarySource))
        return;
    m_secondarySource = source;
    Q_EMIT SecondarySourceChanged();
    sourcesChanged();
}

void PicBox::setSecondaryImageWidth(double width)
{
    if (width == m_secondaryImageWidth)
        return;
    m_secondaryImageWidth = width;
    Q_EMIT SecondaryImageWidthChanged();
    polish();
    update();
}

void PicBox::setImageType(core::ImageType type)
{
    if (type == m_imageType)
        return;
    m_imageType = type;
    Q_EMIT ImageTypeChanged();
    UpdateSource(type);
}

void PicBox::setAnimationFilePath(const QString& path)
{
    if (path == m_animationFilePath)
        return;
    m_animationFilePath = path;
    Q_EMIT AnimationFilePathChanged();
    m_animationTimer.start();
}

void PicBox::setShowSideBySide(bool on)
{
    if (on == m_showSideBySide)
        return;
    m_showSideBySide = on;
    Q_EMIT showSideBySideChanged();
    polish();
    update();
}

void PicBox::setDisplayZoom(double zoom)
{
    if (zoom == m_displayZoom)
        return;
    m_displayZoom = zoom;
    Q_EMIT displayZoomChanged();
    // Zooming only moves the transform above; the picture is prepared again once it rests.
    scheduleSettledPlan();
}

void PicBox::setDisplayOffset(QPointF offset)
{
    if (offset == m_displayOffset)
        return;
    m_displayOffset = offset;
    Q_EMIT displayOffsetChanged();
    // A pan in progress keeps the picture as it is: a new one waits until the view rests.
    if (m_settleTimer.isActive())
        m_settleTimer.start();
}

void PicBox::setFallbackViewportSize(QSizeF size)
{
    if (size == m_fallbackViewportSize)
        return;
    m_fallbackViewportSize = size;
    Q_EMIT fallbackViewportSizeChanged();
    if (width() <= 0 || height() <= 0) {
        polish();
        update();
    }
}

void PicBox::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
    if (active)
        polish();
}

void PicBox::setMaxTextureSize(int size)
{
    if (size == m_maxTextureSize)
        return;
    m_maxTextureSize = size;
    Q_EMIT maxTextureSizeChanged();
    polish();
}

void PicBox::setFullSize(QSizeF size)
{
    if (size == m_fullSize)
        return;
    m_fullSize = size;
    Q_EMIT fullSizeChanged();
    polish();
}

bool PicBox::isAnimating() const
{
    return m_animation && m_animation->player() && m_animation->running();
}

bool PicBox::isPreparing() const
{
    return m_workers > 0;
}

int PicBox::effectiveMaxTextureSize() const
{
    const int gpu = s_gpuMaxTexture.load();
    const int limit = gpu > 0 ? gpu : DisplayCopies::AssumedMaxTextureSide;
    return m_maxTextureSize > 0 ? std::min(m_maxTextureSize, limit) : limit;
}

QImage PicBox::bitmapOf(const QVariant& value) const
{
    return value.metaType().id() == QMetaType::QImage ? value.value<QImage>() : QImage();
}

bool PicBox::showsPair() const
{
    return m_showSideBySide && !bitmapOf(m_secondarySource).isNull();
}

QSizeF PicBox::GetImageSize() const
{
    const QImage image = bitmapOf(m_source);
    if (!image.isNull())
        return image.size();
    if (m_source.metaType().id() == QMetaType::QString && m_slots[0].plan)
        return m_slots[0].plan->SourceSize;
    return {};
}

void PicBox::UpdateSource(core::ImageType type)
{
    switch (type) {
    case core::ImageType::AnimatedGif:
    case core::ImageType::AnimatedWebp:
    case core::ImageType::Bitmap:
        // Only a bitmap is drawn as a bitmap: anything else (a document's text) becomes nothing.
        if (!m_source.isNull() && m_source.metaType().id() != QMetaType::QImage) {
            m_source = QVariant();
            Q_EMIT SourceChanged();
            sourcesChanged();
        }
        if (type == core::ImageType::Bitmap)
            CleanupResources();
        else
            m_animationTimer.start();
        break;
    case core::ImageType::Svg:
    default:
        CleanupResources();
        break;
    }
}

void PicBox::sourcesChanged()
{
    // Prepared at once when the control is on screen with its size (a frame sooner than waiting for
    // the polish); a window not shown yet may still change size, so its first polish decides.
    if (m_active && window() && window()->isVisible())
        updatePolish();
    polish();
    update();
    m_animationTimer.start();
}

void PicBox::scheduleSettledPlan()
{
    m_settleTimer.start();
}

QRectF PicBox::viewport() const
{
    std::optional<QSizeF> fallback;
    if (m_fallbackViewportSize.width() > 0 && m_fallbackViewportSize.height() > 0)
        fallback = m_fallbackViewportSize;
    return Geometry::DetermineViewPort(size(), position(), fallback);
}

QSizeF PicBox::shownSizeOf(int slot) const
{
    const QRectF view = viewport();
    QSizeF shown = view.size();
    if (showsPair())
        shown.setWidth(slot == 0 ? view.width() - m_secondaryImageWidth : m_secondaryImageWidth);
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const double zoom = std::isfinite(m_displayZoom) && m_displayZoom > 0 ? m_displayZoom : 1.0;
    return shown * (zoom * dpr);
}

void PicBox::updatePolish()
{
    if (!m_active)
        return;
    // Pictures decoded from now on get their copies made for the screen this view is on.
    if (window() && window()->screen()) {
        const QSizeF screen = QSizeF(window()->screen()->size()) * window()->effectiveDevicePixelRatio();
        if (screen.width() > 0 && screen.height() > 0 && screen != DisplayCopies::shownSize())
            DisplayCopies::setShownSize(screen);
    }
    const QImage primary = bitmapOf(m_source);
    const QString document = m_source.metaType().id() == QMetaType::QString ? m_source.toString() : QString();
    planSlot(0, primary, document, shownSizeOf(0));
    if (showsPair())
        planSlot(1, bitmapOf(m_secondarySource), QString(), shownSizeOf(1));
    else
        clearSlot(1);
}

void PicBox::planSlot(int index, const QImage& image, const QString& svg, QSizeF shown)
{
    Slot& slot = m_slots[index];
    const int maxTexture = effectiveMaxTextureSize();
    Request request;
    request.maxTextureSide = maxTexture;
    if (!image.isNull()) {
        request.sourceKey = static_cast<std::uint64_t>(image.cacheKey());
        if (!(shown.width() > 0 && shown.height() > 0)) {
            // Not laid out yet: the size decides between the picture and a copy, so wait for it.
            if (slot.planRequest && slot.planRequest->sourceKey != request.sourceKey)
                clearSlot(index);
            return;
        }
        request.scale = DisplayCopies::copyScaleFor(image.size(), shown);
        if (index == 0)
            askForMorePixels(image, shown);
    } else if (!svg.isEmpty()) {
        request.sourceKey = static_cast<std::uint64_t>(qHash(svg)) | 1U;
        request.scale = 1.0;
        const double side = std::max(shown.width(), shown.height());
        const double limit = std::min<double>(maxTexture, kMaxSvgSide);
        const double k = side > limit ? limit / side : 1.0;
        request.svgTarget = QSize(int(std::ceil(shown.width() * k)), int(std::ceil(shown.height() * k)));
        if (request.svgTarget.isEmpty()) {
            // Not laid out yet: nothing to render for.
            if (slot.planRequest && slot.planRequest->sourceKey != request.sourceKey)
                clearSlot(index);
            return;
        }
    } else {
        clearSlot(index);
        return;
    }

    if (slot.planRequest && *slot.planRequest == request) {
        if (slot.pendingRequest) {
            // A request in flight was overtaken by a return to what is shown: drop it.
            ++slot.generation;
            slot.pendingRequest.reset();
        }
        return;
    }
    if (slot.pendingRequest && *slot.pendingRequest == request)
        return;

    const bool newPicture = !slot.planRequest || slot.planRequest->sourceKey != request.sourceKey;
    if (!image.isNull() && request.scale == 1.0) {
        // The picture itself (a display copy, mostly): drawn at once, without a worker.
        std::optional<PicBoxPlan> ready = PicBoxPlan::direct(image, maxTexture);
        if (ready) {
            ++slot.generation;
            slot.pendingRequest.reset();
            slot.plan = std::move(ready);
            slot.planRequest = request;
            qCDebug(lcDisplay) << "picture" << index << "ready" << slot.plan->CopySize;
            update();
            placeAnimation();
            Q_EMIT planChanged();
            return;
        }
    }
    if (newPicture) {
        // A new picture waits for its smaller copy (made in a few tens of milliseconds, and far
        // quicker to upload than the whole picture) or its rendering; the previous picture must not
        // stand in for it meanwhile. A small one (a display copy in a small window) is drawn as it
        // is until then.
        const bool small = !image.isNull() && qint64(image.width()) * image.height() <= kStandInMaxPixels;
        std::optional<PicBoxPlan> standIn = small ? PicBoxPlan::direct(image, maxTexture) : std::nullopt;
        if (standIn) {
            Request drawn = request;
            drawn.scale = 1.0;
            slot.plan = std::move(standIn);
            slot.planRequest = drawn;
            update();
            placeAnimation();
            Q_EMIT planChanged();
        } else if (slot.plan) {
            slot.plan.reset();
            slot.planRequest.reset();
            update();
        }
    }
    startWorker(index, request, image, svg);
}

void PicBox::askForMorePixels(const QImage& image, QSizeF shown)
{
    // Clearly more than a pixel of the source per device pixel (not a rounding of the fitted size), of
    // a picture that has more pixels to give.
    const bool reduced = m_fullSize.width() > image.width() || m_fullSize.height() > image.height();
    const bool enlarged = shown.width() > image.width() * 1.02 || shown.height() > image.height() * 1.02;
    const auto key = static_cast<std::uint64_t>(image.cacheKey());
    if (!reduced || !enlarged || key == m_morePixelsAskedFor)
        return;
    m_morePixelsAskedFor = key;
    qCDebug(lcDisplay) << "shown at" << shown << "from a copy of" << image.size() << "of" << m_fullSize;
    Q_EMIT morePixelsWanted();
}

void PicBox::startWorker(int index, const Request& request, const QImage& image, const QString& svg)
{
    Slot& slot = m_slots[index];
    const std::uint64_t generation = ++slot.generation;
    qCDebug(lcDisplay) << "preparing picture" << index << "at scale" << request.scale << request.svgTarget;
    slot.pendingRequest = request;
    ++m_workers;
    auto* watcher = new QFutureWatcher<std::optional<PicBoxPlan>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, index, generation, request] {
        --m_workers;
        takePlan(index, generation, request, watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([image, document = svg.toUtf8(), request]() -> std::optional<PicBoxPlan> {
        if (!document.isEmpty()) {
            const QImage rendered = core::SvgRenderer::render(document, request.svgTarget);
            return PicBoxPlan::make(rendered, 1.0, request.maxTextureSide);
        }
        return PicBoxPlan::make(image, request.scale, request.maxTextureSide);
    }));
}

void PicBox::takePlan(int index, std::uint64_t generation, const Request& request, std::optional<PicBoxPlan> plan)
{
    Slot& slot = m_slots[index];
    if (generation != slot.generation)
        return;
    slot.pendingRequest.reset();
    slot.plan = std::move(plan);
    slot.planRequest = request;
    qCDebug(lcDisplay) << "picture" << index << "prepared" << (slot.plan ? slot.plan->CopySize : QSize());
    update();
    placeAnimation();
    Q_EMIT planChanged();
}

void PicBox::clearSlot(int index)
{
    Slot& slot = m_slots[index];
    ++slot.generation;
    slot.pendingRequest.reset();
    slot.planRequest.reset();
    if (slot.plan) {
        slot.plan.reset();
        update();
    }
}

void PicBox::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    if (oldGeometry.width() <= 0 || oldGeometry.height() <= 0)
        polish();
    else
        scheduleSettledPlan();
    update();
    placeAnimation();
}

void PicBox::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged) {
        polish();
    } else if (change == ItemSceneChange && m_animation) {
        // Off screen the animation rests; back on screen it goes on where it was.
        m_animation->setRunning(value.window != nullptr && m_animation->player() != nullptr);
        Q_EMIT animatingChanged();
    }
}

QSGNode* PicBox::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    // Runs on the render thread while the GUI thread waits: the plans are read here, never written.
    learnTextureLimit(window());
    const int limit = effectiveMaxTextureSize();
    for (const Slot& slot : m_slots) {
        if (slot.planRequest && slot.planRequest->maxTextureSide > limit) {
            // Cut for a larger texture than the GPU takes: prepare it again.
            QMetaObject::invokeMethod(this, &QQuickItem::polish, Qt::QueuedConnection);
            break;
        }
    }

    const bool anything = m_slots[0].plan || m_slots[1].plan;
    if (!anything) {
        delete oldNode;
        return nullptr;
    }
    auto* node = static_cast<PicBoxNode*>(oldNode);
    // A new plan gets a new node: the renderers place nodes that join an existing subtree
    // unreliably (the software renderer loses the item's offset), so the subtree is replaced whole.
    if (node) {
        for (int i = 0; i < 2; ++i) {
            const std::uint64_t key = m_slots[i].plan ? m_slots[i].plan->Key : 0;
            if (node->slots[i].key != key) {
                delete node;
                node = nullptr;
                break;
            }
        }
    }
    if (!node)
        node = new PicBoxNode;

    const QRectF view = viewport();
    std::optional<Geometry::DrawRects> rects[2];
    if (!showsPair()) {
        if (m_slots[0].plan)
            rects[0] = Geometry::RenderImage(view, m_slots[0].plan->SourceSize);
    } else if (m_slots[0].plan && m_slots[1].plan) {
        if (const auto pair = Geometry::RenderImageSideBySide(
                view, m_slots[0].plan->SourceSize, m_slots[1].plan->SourceSize, m_secondaryImageWidth)) {
            rects[0] = pair->First;
            rects[1] = pair->Second;
        }
    }

    const auto filtering = smooth() ? QSGTexture::Linear : QSGTexture::Nearest;
    for (int i = 0; i < 2; ++i) {
        PicBoxNode::Slot& target = node->slots[i];
        const std::optional<PicBoxPlan>& plan = m_slots[i].plan;
        if (!plan || !rects[i]) {
            clearChildren(target.container);
            target.key = 0;
            continue;
        }
        if (target.key != plan->Key) {
            // A new plan: its textures are made once, here, and kept until the next plan.
            clearChildren(target.container);
            for (const QImage& tile : plan->Tiles) {
                QSGImageNode* image = window()->createImageNode();
                image->setTexture(window()->createTextureFromImage(tile));
                image->setOwnsTexture(true);
                target.container->appendChildNode(image);
            }
            target.key = plan->Key;
        }
        int index = 0;
        for (QSGNode* child = target.container->firstChild(); child; child = child->nextSibling(), ++index) {
            auto* image = static_cast<QSGImageNode*>(child);
            const auto part = Geometry::tileRects(*rects[i], plan->SourceSize, plan->CopySize, plan->TileRects[index]);
            image->setRect(part ? part->Destination : QRectF());
            image->setSourceRect(part ? part->Source : QRectF());
            image->setFiltering(filtering);
        }
    }
    return node;
}

void PicBox::CleanupResources()
{
    ++m_animationGeneration;
    m_animationKey.clear();
    if (m_animation && m_animation->player()) {
        m_animation->setRunning(false);
        m_animation->setPlayer(nullptr);
        m_animation->setVisible(false);
        Q_EMIT animatingChanged();
    }
}

void PicBox::updateAnimation()
{
    const bool animatedType
        = m_imageType == core::ImageType::AnimatedGif || m_imageType == core::ImageType::AnimatedWebp;
    const QImage still = bitmapOf(m_source);
    if (!animatedType || m_animationFilePath.trimmed().isEmpty() || still.isNull()) {
        CleanupResources();
        return;
    }
    // The player is made when what is shown changes, never on a redraw or a resize.
    const QString key = QStringLiteral("%1|%2|%3").arg(int(m_imageType)).arg(m_animationFilePath).arg(still.cacheKey());
    if (key == m_animationKey)
        return;
    m_animationKey = key;
    const std::uint64_t generation = ++m_animationGeneration;
    auto* watcher = new QFutureWatcher<std::shared_ptr<core::IGifInstance>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        takePlayer(generation, watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(&openPlayer, m_animationFilePath, m_imageType));
}

void PicBox::takePlayer(std::uint64_t generation, std::shared_ptr<core::IGifInstance> player)
{
    if (generation != m_animationGeneration) {
        if (player)
            player->Dispose();
        return;
    }
    if (!m_animation) {
        m_animation = new AnimatedImageItem(this);
        m_animation->setZ(1);
    }
    // The item disposes the player it replaces; frames travel as copies, so nothing drawn is freed.
    m_animation->setPlayer(player);
    m_animation->setVisible(player != nullptr);
    m_animation->setRunning(player != nullptr && window() != nullptr);
    placeAnimation();
    Q_EMIT animatingChanged();
}

void PicBox::placeAnimation()
{
    if (!m_animation)
        return;
    const QSizeF still = GetImageSize();
    const QRectF view = viewport();
    const QRectF target = still.isEmpty() ? view : Geometry::RenderImage(view, still).Destination;
    m_animation->setPosition(target.topLeft());
    m_animation->setSize(target.size());
}

} // namespace mervane::ui
