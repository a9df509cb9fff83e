// Plays an animated image: keeps the animation clock while running, asks the player for the
// frame of the current time on a worker thread and draws that frame as a texture.
//
// Frames travel as QImage values: the render thread draws its own copy, so replacing or
// disposing the player never frees a frame that is being drawn.
#pragma once

#include "core/Animation/IGifInstance.h"

#include <QFutureWatcher>
#include <QImage>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace mervane::ui {

class AnimatedImageItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged FINAL)

public:
    using Clock = std::function<core::AnimationTicks()>;

    explicit AnimatedImageItem(QQuickItem* parent = nullptr);
    ~AnimatedImageItem() override;

    // Start (true) and stop (false): time spent stopped does not advance the animation.
    bool running() const { return m_running; }
    void setRunning(bool running);

    // Disposes the current player, takes the new one and restarts the clock at 0.
    void setPlayer(std::shared_ptr<core::IGifInstance> player);
    std::shared_ptr<core::IGifInstance> player() const { return m_player; }

    core::AnimationTicks elapsed() const { return m_elapsed; }
    // The frame that is drawn; null when nothing is.
    QImage currentFrame() const { return m_frame; }

    // Reads the clock, advances the animation time while running and asks for its frame.
    void advance();
    // Replaces the monotonic clock (tests drive time by hand).
    void setClock(Clock clock);

Q_SIGNALS:
    void runningChanged();
    void frameChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // What a worker brings back: the frame to draw (none: draw nothing), or a failure, after
    // which the frame already shown stays.
    struct FrameResult
    {
        std::optional<QImage> frame;
        bool failed = false;
    };

    void requestFrame();
    void frameReady();
    void showFrame(const QImage& frame);
    void updateTimer();

    Clock m_clock;
    QTimer m_timer;
    std::shared_ptr<core::IGifInstance> m_player;
    quint64 m_generation = 0; // counts players, so a frame of a replaced one is dropped
    quint64 m_requestGeneration = 0;
    QFutureWatcher<FrameResult> m_watcher;
    bool m_requestPending = false;

    bool m_running = false;
    core::AnimationTicks m_elapsed { 0 };
    std::optional<core::AnimationTicks> m_lastTime;

    QImage m_frame;
    bool m_textureDirty = false;
};

} // namespace mervane::ui
