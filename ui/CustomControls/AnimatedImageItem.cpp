#include "ui/CustomControls/AnimatedImageItem.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <exception>

namespace mervane::ui {

namespace {

Q_LOGGING_CATEGORY(lcAnimation, "mervane.anim", QtCriticalMsg)

// About one frame of a 60 Hz display; the frame shown follows the elapsed time, not the ticks.
constexpr int kTickMilliseconds = 16;

core::AnimationTicks steadyNow()
{
    return std::chrono::duration_cast<core::AnimationTicks>(std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace

AnimatedImageItem::AnimatedImageItem(QQuickItem* parent)
    : QQuickItem(parent)
    , m_clock(&steadyNow)
{
    setFlag(ItemHasContents, true);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTickMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &AnimatedImageItem::advance);
    connect(&m_watcher, &QFutureWatcher<FrameResult>::finished, this, &AnimatedImageItem::frameReady);
}

// A frame still being produced holds its own reference to the player, so the player outlives it.
AnimatedImageItem::~AnimatedImageItem() = default;

void AnimatedImageItem::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    if (running)
        m_lastTime.reset(); // the time spent stopped is not counted
    updateTimer();
    Q_EMIT runningChanged();
}

void AnimatedImageItem::setPlayer(std::shared_ptr<core::IGifInstance> player)
{
    if (m_player == player)
        return;
    if (m_player)
        m_player->Dispose();
    m_player = std::move(player);
    ++m_generation;
    m_elapsed = core::AnimationTicks { 0 };
    updateTimer();
    requestFrame();
}

void AnimatedImageItem::setClock(Clock clock)
{
    m_clock = std::move(clock);
    m_lastTime.reset();
}

void AnimatedImageItem::advance()
{
    if (m_running) {
        const core::AnimationTicks now = m_clock();
        if (m_lastTime)
            m_elapsed += now - *m_lastTime;
        m_lastTime = now;
    }
    requestFrame();
}

void AnimatedImageItem::updateTimer()
{
    if (m_running && m_player)
        m_timer.start();
    else
        m_timer.stop();
}

void AnimatedImageItem::requestFrame()
{
    if (!m_player || m_player->IsDisposed()) {
        showFrame(QImage());
        return;
    }
    // One frame at a time; a request that arrives meanwhile is served with the newest time.
    if (m_watcher.isRunning()) {
        m_requestPending = true;
        return;
    }
    m_requestPending = false;
    m_requestGeneration = m_generation;
    m_watcher.setFuture(QtConcurrent::run([player = m_player, elapsed = m_elapsed]() -> FrameResult {
        try {
            return FrameResult { player->ProcessFrameTime(elapsed), false };
        } catch (const std::exception& error) {
            // A frame that cannot be produced leaves the last one on screen; later ticks go on.
            qCWarning(lcAnimation) << "Cannot produce an animation frame:" << error.what();
            return FrameResult { std::nullopt, true };
        }
    }));
}

void AnimatedImageItem::frameReady()
{
    if (m_requestGeneration == m_generation) {
        const FrameResult result = m_watcher.result();
        if (!result.failed)
            showFrame(result.frame ? *result.frame : QImage());
    }
    if (m_requestPending || m_requestGeneration != m_generation)
        requestFrame();
}

void AnimatedImageItem::showFrame(const QImage& frame)
{
    if (frame.cacheKey() == m_frame.cacheKey() && frame.isNull() == m_frame.isNull())
        return;
    m_frame = frame;
    m_textureDirty = true;
    update();
    Q_EMIT frameChanged();
}

void AnimatedImageItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
}

QSGNode* AnimatedImageItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    // Runs on the render thread while the GUI thread waits: m_frame is read here, never written.
    auto* node = static_cast<QSGImageNode*>(oldNode);
    if (m_frame.isNull() || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        m_textureDirty = true;
    }
    if (m_textureDirty) {
        QSGTexture* texture = window()->createTextureFromImage(m_frame);
        QSGTexture* previous = node->texture();
        node->setOwnsTexture(false);
        node->setTexture(texture);
        node->setOwnsTexture(true);
        delete previous;
        node->setSourceRect(QRectF(QPointF(0, 0), texture->textureSize()));
        m_textureDirty = false;
    }
    node->setFiltering(QSGTexture::Linear);
    node->setRect(boundingRect());
    return node;
}

} // namespace mervane::ui
