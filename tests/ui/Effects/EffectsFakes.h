// Stand-ins for the effects view's engine and its wait for quiet: the engine records each run and
// lets the test end it (with a picture or a failure) when it chooses; the timer fires when the
// test's clock has moved far enough.
#pragma once

#include "core/Infrastructure/Async.h"
#include "ui/Effects/IEffectsEngine.h"
#include "ui/Effects/IEffectsTimer.h"

#include <QCoreApplication>
#include <QPromise>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

namespace mervane::test {

// A clock the test moves; timers made on it fire as it passes their time.
class FakeEffectsClock
{
public:
    std::chrono::milliseconds now { 0 };

    class Timer : public ui::IEffectsTimer
    {
    public:
        explicit Timer(FakeEffectsClock& clock)
            : m_clock(clock)
        {
            m_clock.m_timers.push_back(this);
        }
        ~Timer() override { std::erase(m_clock.m_timers, this); }
        void start(std::chrono::milliseconds interval, std::function<void()> fire) override
        {
            m_due = m_clock.now + interval;
            m_fire = std::move(fire);
            m_active = true;
        }
        void stop() override { m_active = false; }
        bool isActive() const override { return m_active; }

        void fireIfDue()
        {
            if (m_active && m_due <= m_clock.now) {
                m_active = false;
                m_fire();
            }
        }

    private:
        FakeEffectsClock& m_clock;
        std::chrono::milliseconds m_due { 0 };
        std::function<void()> m_fire;
        bool m_active = false;
    };

    std::unique_ptr<ui::IEffectsTimer> makeTimer() { return std::make_unique<Timer>(*this); }

    // Moves the clock in steps of a millisecond, firing what falls due.
    void advance(std::chrono::milliseconds by)
    {
        const auto end = now + by;
        while (now < end) {
            now += std::chrono::milliseconds(1);
            for (Timer* timer : std::vector<Timer*>(m_timers))
                timer->fireIfDue();
        }
    }

private:
    std::vector<Timer*> m_timers;
};

class FakeEffectsEngine : public ui::IEffectsEngine
{
public:
    struct Run
    {
        QImage shown;
        QSize baseSize;
        core::ImageEffectConfig config;
        double pixelScale = 1;
        std::stop_token stop;
        std::shared_ptr<QPromise<ui::EffectsRunResult>> promise;
        bool ended = false;
    };
    std::vector<Run> runs;

    QFuture<ui::EffectsRunResult> run(
        QImage shown, QSize baseSize, core::ImageEffectConfig config, double pixelScale, std::stop_token stop) override
    {
        auto promise = std::make_shared<QPromise<ui::EffectsRunResult>>();
        promise->start();
        runs.push_back({ shown, baseSize, config, pixelScale, stop, promise, false });
        return promise->future();
    }

    int open() const
    {
        int count = 0;
        for (const Run& r : runs)
            count += r.ended ? 0 : 1;
        return count;
    }

    // Ends run i with `adjusted` (a picture of the base size filled with one colour by default).
    void finish(std::size_t i, QImage adjusted = QImage())
    {
        Run& r = runs.at(i);
        if (adjusted.isNull()) {
            adjusted = QImage(r.baseSize.isEmpty() ? r.shown.size() : r.baseSize, QImage::Format_RGB32);
            adjusted.fill(qRgb(200, 10, 10));
        }
        ui::EffectsRunResult result;
        result.Base = r.shown.size() == r.baseSize ? r.shown : r.shown.scaled(r.baseSize);
        result.Adjusted = adjusted;
        r.promise->addResult(result);
        r.promise->finish();
        r.ended = true;
        settle();
    }
    void fail(std::size_t i, std::exception_ptr error)
    {
        Run& r = runs.at(i);
        r.promise->setException(error);
        r.promise->finish();
        r.ended = true;
        settle();
    }

    // Lets the watchers of ended runs report.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

} // namespace mervane::test
