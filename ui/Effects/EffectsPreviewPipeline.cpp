/*
 * Keeps an adjusted preview on show in the view model while the user changes effect settings. A
 * request waits on a timer, then the settings are read and either the untouched picture is put
 * back or an engine run is started. One run is in progress at a time, with at most one newer set
 * of settings waiting behind it. A generation number marks results that a new picture or file has
 * made stale, and a flag keeps the pipeline from taking its own writes for a new picture.
 */
#include "ui/Effects/EffectsPreviewPipeline.h"

#include "core/Imaging/DisplayCopy.h"
#include "core/Infrastructure/Async.h"
#include "core/Localization/TranslationManager.h"
#include "core/Navigation/FilePaths.h"
#include "ui/ImageViewing/DisplayCopies.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QFutureWatcher>
#include <QLoggingCategory>

#include <utility>

namespace mervane::ui {

Q_LOGGING_CATEGORY(lcEffects, "mervane.effects", QtWarningMsg)

namespace {

// The picture as it was under an adjusted picture that a view left on show, for the next view.
struct KeptPreview
{
    QVariant Original;
    // The cacheKey of the adjusted image; 0 marks an empty slot.
    qint64 AdjustedKey = 0;
};

// One slot for the whole process, without a lock, so pipelines must be made and detached on one
// thread.
KeptPreview& keptPreview()
{
    static KeptPreview kept;
    return kept;
}

} // namespace

EffectsPreviewPipeline::EffectsPreviewPipeline(MainViewModel* vm, std::shared_ptr<IEffectsEngine> engine,
    std::unique_ptr<IEffectsTimer> timer, Snapshot snapshot, QObject* parent)
    : QObject(parent)
    , m_vm(vm)
    , m_engine(std::move(engine))
    , m_timer(std::move(timer))
    , m_snapshot(std::move(snapshot))
{
    if (!m_vm)
        return;
    m_original = m_vm->Orvixer()->ImageSource();
    const QVariant values = m_vm->Orvixer()->EffectConfig();
    // Emptied whether or not it matches, so a kept picture is offered to one successor only.
    KeptPreview kept = std::exchange(keptPreview(), KeptPreview {});
    // Resumes only if the picture on show is the very image that was kept. The test for 0 matters
    // because a null QImage also has the key 0 and would match an empty slot.
    if (values.metaType() == QMetaType::fromType<core::ImageEffectConfig>() && kept.AdjustedKey != 0
        && m_original.value<QImage>().cacheKey() == kept.AdjustedKey) {
        m_resumed = values.value<core::ImageEffectConfig>();
        m_publishedKey = kept.AdjustedKey;
        m_original = kept.Original;
        m_adjusted = true;
    }
    m_imageWatch = connect(
        m_vm->Orvixer(), &OrvixerModel::ImageSourceChanged, this, &EffectsPreviewPipeline::onImageSourceChanged);
    m_fileWatch
        = connect(m_vm->Orvixer(), &OrvixerModel::FileInfoChanged, this, &EffectsPreviewPipeline::onFileChanged);
}

EffectsPreviewPipeline::~EffectsPreviewPipeline()
{
    detach();
}

bool EffectsPreviewPipeline::hasPicture() const
{
    // The exact type is checked because value<QImage>() would also convert, for instance, a
    // pixmap.
    return m_original.metaType() == QMetaType::fromType<QImage>() && !m_original.value<QImage>().isNull();
}

QString EffectsPreviewPipeline::currentPath() const
{
    return m_vm ? core::fullPathOf(m_vm->Orvixer()->FileInfo()) : QString();
}

// Makes the run in progress stale and drops the waiting settings. A stop request cannot be taken
// back, so later runs need a fresh stop source. m_running stays set until the old run reports to
// finishRun.
void EffectsPreviewPipeline::newGeneration()
{
    ++m_generation;
    m_stop.request_stop();
    m_stop = std::stop_source();
    m_waiting.reset();
}

void EffectsPreviewPipeline::onImageSourceChanged()
{
    if (m_publishing || m_detached)
        return;
    const QVariant shown = m_vm->Orvixer()->ImageSource();
    // The pipeline's own image set again is not a new picture; without this the adjusted result
    // would become the original and be adjusted twice.
    if (shown.metaType() == QMetaType::fromType<QImage>() && m_publishedKey != 0
        && shown.value<QImage>().cacheKey() == m_publishedKey)
        return;
    // Another picture: it is what the adjustments start from now.
    const bool had = hasPicture();
    newGeneration();
    m_original = shown;
    // Cleared so that the next run scales the new picture instead of reusing the old base.
    m_base = QImage();
    m_publishedKey = 0;
    m_adjusted = false;
    if (m_timer)
        m_timer->stop();
    // A stale run may still be working; finishRun then hides the indicator.
    if (!m_running)
        setIndicator(false);
    if (had != hasPicture())
        Q_EMIT hasPictureChanged();
    Q_EMIT pictureReplaced();
}

void EffectsPreviewPipeline::onFileChanged()
{
    if (m_detached)
        return;
    // Runs for the file that was shown are dropped; a preview of it still on show goes.
    newGeneration();
    if (m_timer)
        m_timer->stop();
    if (m_adjusted)
        publish(m_original, core::ImageEffectConfig {});
    if (!m_running)
        setIndicator(false);
}

void EffectsPreviewPipeline::requestUpdate()
{
    if (m_detached || !m_timer)
        return;
    m_timer->start(DebounceInterval, [this] {
        if (m_detached)
            return;
        // Read when the timer fires, not at the request, so the run gets the latest values.
        const core::ImageEffectConfig config = m_snapshot ? m_snapshot() : core::ImageEffectConfig {};
        m_sinceQuiet.start();
        // Overwrites earlier waiting settings: if B and then C arrive while A runs, only C
        // follows.
        if (m_running)
            m_waiting = config;
        else
            startOrPublish(config);
    });
}

bool EffectsPreviewPipeline::showUnadjusted()
{
    if (m_detached)
        return false;
    // Read before the steps below drop what is waiting; likewise, changed is read before publish
    // resets m_adjusted. The result tells whether there was a preview or pending work to take
    // back.
    const bool busy = m_running || isWaiting();
    newGeneration();
    if (m_timer)
        m_timer->stop();
    const bool changed = m_adjusted;
    if (m_adjusted)
        publish(m_original, core::ImageEffectConfig {});
    if (!m_running)
        setIndicator(false);
    return changed || busy;
}

void EffectsPreviewPipeline::detach()
{
    if (m_detached)
        return;
    // Set first, so that any later callback returns early. The destructor calls detach again,
    // which then does nothing.
    m_detached = true;
    newGeneration();
    if (m_timer)
        m_timer->stop();
    disconnect(m_imageWatch);
    disconnect(m_fileWatch);
    // Hands the original on only while the adjusted image is still on show; otherwise a successor
    // would have nothing to match it with.
    if (m_adjusted && m_vm && m_vm->Orvixer()->ImageSource().value<QImage>().cacheKey() == m_publishedKey)
        keptPreview() = KeptPreview { m_original, m_publishedKey };
    setIndicator(false);
}

void EffectsPreviewPipeline::setIndicator(bool shown)
{
    if (m_vm)
        m_vm->MainWindow()->setIsLoadingIndicatorShown(shown);
}

void EffectsPreviewPipeline::startOrPublish(const core::ImageEffectConfig& config)
{
    if (!hasPicture() || !m_engine) {
        setIndicator(false);
        return;
    }
    if (config.isNeutral()) {
        if (m_adjusted)
            publish(m_original, config);
        setIndicator(false);
        return;
    }
    // The first run starts from the original; once one has succeeded, its scaled base is reused
    // and the scaling is not repeated.
    const QImage shown = m_base.isNull() ? m_original.value<QImage>() : m_base;
    QSize baseSize = shown.size();
    if (m_base.isNull()) {
        if (const std::optional<QSize> copy = core::DisplayCopy::sizeFor(shown.size(), DisplayCopies::shownSize()))
            baseSize = *copy;
    }
    const int fullWidth = m_vm->Orvixer()->PixelWidth();
    // A base 1600 wide from a picture 6400 wide gives 0.25. The scale is capped at 1, and an
    // unknown width also gives 1.
    const double pixelScale = fullWidth > 0 ? std::min(1.0, double(baseSize.width()) / fullWidth) : 1.0;

    m_running = true;
    ++m_runsStarted;
    setIndicator(true);
    QFuture<EffectsRunResult> run = m_engine->run(shown, baseSize, config, pixelScale, m_stop.get_token());
    auto* watcher = new QFutureWatcher<EffectsRunResult>(this);
    // Generation and path are captured at the start, for finishRun to compare with those in force
    // at the end.
    const quint64 generation = m_generation;
    const QString path = currentPath();
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, path, config] {
        watcher->deleteLater();
        finishRun(generation, path, config, watcher->future());
    });
    // Set after connecting, so that the finish of a very short run is not missed.
    watcher->setFuture(run);
}

void EffectsPreviewPipeline::finishRun(
    quint64 generation, QString path, core::ImageEffectConfig config, QFuture<EffectsRunResult> run)
{
    // Cleared for stale and failed runs too, otherwise later settings would wait forever.
    m_running = false;
    if (m_detached)
        return;
    const bool current = generation == m_generation && path == currentPath();
    if (current) {
        try {
            // Throws here whatever the worker threw; the catch below shows the message, or stays
            // silent if it is empty.
            const EffectsRunResult result = run.result();
            if (m_base.isNull())
                m_base = result.Base;
            publish(QVariant(result.Adjusted), config);
            qCDebug(lcEffects).nospace() << "preview of " << result.Adjusted.width() << "x" << result.Adjusted.height()
                                         << " published " << m_sinceQuiet.elapsed() << " ms after the wait for quiet";
        } catch (...) {
            const QString message = core::errorMessageFor(
                std::current_exception(), core::TranslationManager::GetTranslation(QStringLiteral("UnexpectedError")));
            if (!message.isEmpty()) {
                qCDebug(lcEffects) << "an effect run failed:" << message;
                Q_EMIT runFailed(message);
                TooltipHelper::ShowTooltipMessage(m_vm, message, false);
            }
        }
    }
    // Done even after a stale run: newGeneration cleared older waiting settings, so these belong
    // to the present picture.
    if (m_waiting) {
        const core::ImageEffectConfig next = *m_waiting;
        m_waiting.reset();
        startOrPublish(next);
        return;
    }
    setIndicator(false);
}

// Puts a picture and its settings on show together. The flag is up during both setters, because
// setImageSource leads back into onImageSourceChanged.
void EffectsPreviewPipeline::publish(const QVariant& picture, const core::ImageEffectConfig& config)
{
    if (!m_vm)
        return;
    m_publishing = true;
    m_publishedKey = picture.value<QImage>().cacheKey();
    m_adjusted = !config.isNeutral();
    m_vm->Orvixer()->setImageSource(picture);
    // Neutral settings are stored as an invalid QVariant, which the constructor's type check reads
    // as nothing to resume.
    m_vm->Orvixer()->setEffectConfig(m_adjusted ? QVariant::fromValue(config) : QVariant());
    m_publishing = false;
    Q_EMIT published();
}

} // namespace mervane::ui
