// The preview's wait for quiet on a QTimer of the GUI thread.
#pragma once

#include "ui/Effects/IEffectsTimer.h"

#include <QTimer>

namespace mervane::ui {

class EffectsTimer : public IEffectsTimer
{
public:
    EffectsTimer();

    void start(std::chrono::milliseconds interval, std::function<void()> fire) override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer m_timer;
    std::function<void()> m_fire;
};

} // namespace mervane::ui
