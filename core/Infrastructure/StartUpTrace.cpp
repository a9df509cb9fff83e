/*
 * Collects named times in one shared state and turns them into a JSON line. mark() adds to the
 * list, json() reads it through marks(), and finish() marks, then prints. The functions that reach
 * the state lock its mutex themselves, so none of them may be called with it held.
 */
#include "core/Infrastructure/StartUpTrace.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace mervane::core {
namespace {

struct TraceState
{
    std::mutex lock;
    // Invalid until the first mark starts it, which makes that mark's time close to 0.
    QElapsedTimer clock;
    QList<QPair<QByteArray, double>> marks;
    bool printed = false;
};

TraceState& traceState()
{
    static TraceState state;
    return state;
}

std::atomic<int>& keepFlag()
{
    // -1: not read yet.
    static std::atomic<int> flag { -1 };
    return flag;
}

} // namespace

bool StartUpTrace::enabled()
{
    // Relaxed order is enough: threads that race here read the same variable and store the same
    // answer.
    int keep = keepFlag().load(std::memory_order_relaxed);
    if (keep < 0) {
        keep = qEnvironmentVariableIsEmpty("MERVANE_STARTUP_TRACE") ? 0 : 1;
        keepFlag().store(keep, std::memory_order_relaxed);
    }
    return keep == 1;
}

void StartUpTrace::mark(const char* phase)
{
    if (!enabled())
        return;
    TraceState& state = traceState();
    // Held across both the clock reading and the append, so the list stays in time order.
    const std::lock_guard guard(state.lock);
    if (!state.clock.isValid())
        state.clock.start();
    state.marks.append({ QByteArray(phase), double(state.clock.nsecsElapsed()) / 1e6 });
}

bool StartUpTrace::has(const char* phase)
{
    if (!enabled())
        return false;
    TraceState& state = traceState();
    const std::lock_guard guard(state.lock);
    return std::any_of(
        state.marks.cbegin(), state.marks.cend(), [phase](const auto& mark) { return mark.first == phase; });
}

QList<QPair<QByteArray, double>> StartUpTrace::marks()
{
    TraceState& state = traceState();
    const std::lock_guard guard(state.lock);
    return state.marks;
}

QByteArray StartUpTrace::json()
{
    QJsonObject phases;
    for (const auto& [phase, ms] : marks()) {
        // A phase met twice keeps its first time.
        const QString name = QString::fromUtf8(phase);
        // Rounded to a tenth: 12.3456 becomes 123.456, then 123, then 12.3. QJsonObject sorts its
        // keys, so phases print by name, not by time.
        if (!phases.contains(name))
            phases.insert(name, qRound(ms * 10.0) / 10.0);
    }
    return QJsonDocument(QJsonObject { { QStringLiteral("startup"), phases } }).toJson(QJsonDocument::Compact);
}

void StartUpTrace::finish(const char* phase)
{
    if (!enabled())
        return;
    mark(phase);
    {
        TraceState& state = traceState();
        const std::lock_guard guard(state.lock);
        // Testing and setting under one lock lets a single caller go on to print. The lock ends
        // with this block because json() takes it again.
        if (std::exchange(state.printed, true))
            return;
    }
    const QByteArray line = json() + '\n';
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
}

void StartUpTrace::resetForTesting(bool keep)
{
    // Replaces whatever the environment said, or would have said if not read yet.
    keepFlag().store(keep ? 1 : 0);
    TraceState& state = traceState();
    const std::lock_guard guard(state.lock);
    state.marks.clear();
    state.clock.invalidate();
    state.printed = false;
}

} // namespace mervane::core
