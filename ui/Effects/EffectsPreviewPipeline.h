// The live preview of the effects view: each change of the controls shows, adjusted, in the main
// window's picture.
//
//  - requestUpdate() restarts a wait of 60 ms; when it ends, the snapshot (a copy of the controls'
//    values) goes to a run. Runs go one at a time: a snapshot taken while a run works waits for it,
//    and a newer one takes its place.
//  - A run adjusts the picture on show at the preview's size: the display copy of a picture larger
//    than the screen (a full picture on show is brought down to that size once, on the worker),
//    never the full picture.
//  - A run whose picture is no longer on show when it ends (another picture or file, the effects
//    cleared, the view gone) publishes nothing. Otherwise its picture replaces the one on show and
//    its values go to OrvixerModel.EffectConfig (none for neutral values, which show the picture as
//    it was), so that saving, copying and the wallpaper compute the same adjustments at full size.
//  - The loading indicator is on while a run works and off once the last one has ended, failed or
//    been dropped. A failed run tells its message in the window.
//  - A view that goes while an adjusted picture is on show leaves it there (saving writes it at full
//    size); the picture as it was is kept aside for the next view, which goes on from there.
// GUI thread only.
#pragma once

#include "core/Effects/ImageEffectConfig.h"
#include "ui/Effects/IEffectsEngine.h"
#include "ui/Effects/IEffectsTimer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace mervane::ui {

class MainViewModel;

class EffectsPreviewPipeline : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DebounceInterval { 60 };

    // The controls' values at the moment the wait for quiet ends.
    using Snapshot = std::function<core::ImageEffectConfig()>;

    EffectsPreviewPipeline(MainViewModel* vm, std::shared_ptr<IEffectsEngine> engine,
        std::unique_ptr<IEffectsTimer> timer, Snapshot snapshot, QObject* parent = nullptr);
    ~EffectsPreviewPipeline() override;

    void requestUpdate();
    // The picture as it was shown before any adjustment (Clear effects): runs under way and waiting
    // are dropped. False when nothing was adjusted.
    bool showUnadjusted();
    // The view goes: nothing more is run or published; the indicator goes off.
    void detach();

    // A bitmap is on show that the effects can adjust.
    bool hasPicture() const;
    // The values of the adjusted picture on show that an earlier view left (its window closed with
    // the adjustments on show): the view goes on from them, and Clear effects still returns to the
    // picture as it was. None when the picture on show is unadjusted.
    std::optional<core::ImageEffectConfig> resumedValues() const { return m_resumed; }
    bool isRunning() const { return m_running; }
    bool isWaiting() const { return m_timer && m_timer->isActive(); }
    // Runs handed to the engine so far (tests).
    int runsStarted() const { return m_runsStarted; }

Q_SIGNALS:
    void hasPictureChanged();
    // Another picture took the place of the one on show (not one of this pipeline's).
    void pictureReplaced();
    void published();
    void runFailed(const QString& message);

private:
    void onImageSourceChanged();
    void onFileChanged();
    void newGeneration();
    void startOrPublish(const core::ImageEffectConfig& config);
    void publish(const QVariant& picture, const core::ImageEffectConfig& config);
    void finishRun(quint64 generation, QString path, core::ImageEffectConfig config, QFuture<EffectsRunResult> run);
    void setIndicator(bool shown);
    QString currentPath() const;

    QPointer<MainViewModel> m_vm;
    std::shared_ptr<IEffectsEngine> m_engine;
    std::unique_ptr<IEffectsTimer> m_timer;
    Snapshot m_snapshot;

    // The picture on show before any adjustment, and its copy at the preview's size once made.
    QVariant m_original;
    QImage m_base;
    // The picture this pipeline last put on show (its cache key), to tell it from others.
    qint64 m_publishedKey = 0;
    bool m_publishing = false;
    bool m_adjusted = false;
    quint64 m_generation = 0;
    std::stop_source m_stop;
    bool m_running = false;
    bool m_detached = false;
    std::optional<core::ImageEffectConfig> m_waiting;
    std::optional<core::ImageEffectConfig> m_resumed;
    int m_runsStarted = 0;
    // Since the wait for quiet ended for the run under way (the preview's latency, logged).
    QElapsedTimer m_sinceQuiet;
    QMetaObject::Connection m_imageWatch;
    QMetaObject::Connection m_fileWatch;
};

} // namespace mervane::ui
