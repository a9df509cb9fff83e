/*
 * Converts durations for animations and plays the copy feedback as numbered coroutine runs.
 * CopyAnimation files a promise under a new number, announces it with copyRunStarted and waits;
 * copyRunFinished, called from QML or by the timeout, takes the promise out and finishes it, which
 * lets the coroutine complete. An overlay must be attached first, or no run starts.
 */
#include "AnimationsHelper.h"

#include "core/Infrastructure/Async.h"

#include <QJSEngine>
#include <QQmlEngine>

#include <QPromise>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace mervane::ui {

namespace {
// A run whose rectangle never reports back (its overlay went away) ends after this.
constexpr std::chrono::milliseconds copyRunTimeout { 5000 };
} // namespace

AnimationsHelper::AnimationsHelper(QObject* parent)
    : QObject(parent)
{ }

AnimationsHelper* AnimationsHelper::instance()
{
    // Never deleted: QML and running copy feedbacks may use it until the process ends.
    static AnimationsHelper* const helper = [] {
        auto* created = new AnimationsHelper;
        QJSEngine::setObjectOwnership(created, QJSEngine::CppOwnership);
        return created;
    }();
    return helper;
}

AnimationsHelper* AnimationsHelper::create(QQmlEngine*, QJSEngine*)
{
    return instance();
}

int AnimationsHelper::millisecondsFromSeconds(double seconds)
{
    // NaN compares false with everything, so the range check below would let it through to the
    // cast. Infinity is caught there.
    if (std::isnan(seconds))
        throw std::invalid_argument("A duration must be a number.");
    // Rounding comes before the range check, so -0.0004 s becomes 0 and passes, while 1.2346 s
    // gives 1235.
    const double milliseconds = std::round(seconds * 1000.0);
    if (milliseconds < 0 || milliseconds > std::numeric_limits<int>::max())
        throw std::invalid_argument("A duration must lie between zero and about 24 days.");
    return static_cast<int>(milliseconds);
}

int AnimationsHelper::durationFromSeconds(double seconds)
{
    try {
        return millisecondsFromSeconds(seconds);
    } catch (const std::invalid_argument& error) {
        if (QJSEngine* engine = qjsEngine(this))
            engine->throwError(QJSValue::RangeError, QString::fromLatin1(error.what()));
        return 0;
    }
}

QCoro::Task<> AnimationsHelper::CopyAnimation()
{
    if (m_overlays == 0)
        co_return;
    const int run = m_nextRun++;
    auto ended = std::make_shared<QPromise<void>>();
    ended->start();
    // Filed before copyRunStarted goes out, so a listener that reports back at once still finds
    // its run.
    m_pendingRuns.insert(run, ended);
    QTimer::singleShot(copyRunTimeout, this, [this, run] { copyRunFinished(run); });
    Q_EMIT copyRunCountChanged();
    Q_EMIT copyRunStarted(run);
    auto endedDone = core::awaitFuture(ended->future());
    co_await std::move(endedDone);
}

void AnimationsHelper::playCopyAnimation()
{
    // Nothing in it can fail, so the task is left to run on its own.
    (void)CopyAnimation();
}

int AnimationsHelper::copyRunCount() const
{
    return static_cast<int>(m_pendingRuns.size());
}

void AnimationsHelper::attachOverlay()
{
    ++m_overlays;
}

void AnimationsHelper::detachOverlay()
{
    if (m_overlays > 0)
        --m_overlays;
}

void AnimationsHelper::copyRunFinished(int run)
{
    // take hands out a run once: whichever comes second, the rectangle's report or the timeout,
    // gets a null pointer and returns below, so no promise is finished twice.
    const auto ended = m_pendingRuns.take(run);
    if (!ended)
        return;
    ended->finish();
    Q_EMIT copyRunCountChanged();
    Q_EMIT copyRunEnded(run);
}

} // namespace mervane::ui
