/*
 * Binds the rules of RepeatClickLogic to a real QTimer and to QML. Key and pointer reports pass
 * straight to the logic, which starts and stops the timer through the Timer adapter; a timeout
 * comes back to onTick, which asks the logic whether to emit repeated. The adapter emits
 * runningChanged itself, because running is read from the timer and not stored.
 */
#include "RepeatClick.h"

namespace mervane::ui {

// The timer is made on the first press, as a button that is never held needs none.
class RepeatClick::Timer : public RepeatTimer
{
public:
    explicit Timer(RepeatClick* owner)
        : m_owner(owner)
    { }

    bool isActive() const override { return m_timer && m_timer->isActive(); }
    int interval() const override { return m_timer ? m_timer->interval() : 0; }
    void setInterval(int milliseconds) override { ensure().setInterval(milliseconds); }
    void start() override
    {
        ensure().start();
        Q_EMIT m_owner->runningChanged();
    }
    void stop() override
    {
        // Releases also arrive when nothing repeats; without this check m_timer could be null here
        // and runningChanged would fire for no change.
        if (!isActive())
            return;
        m_timer->stop();
        Q_EMIT m_owner->runningChanged();
    }

private:
    QTimer& ensure()
    {
        if (!m_timer) {
            m_timer = std::make_unique<QTimer>();
            // Qt's default coarse timer may be off by about 5 percent; a precise one keeps the
            // repeats even.
            m_timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(m_timer.get(), &QTimer::timeout, m_owner, &RepeatClick::onTick);
        }
        return *m_timer;
    }

    RepeatClick* m_owner;
    std::unique_ptr<QTimer> m_timer;
};

// The logic keeps a reference to the timer, so m_timer must stay declared before m_logic: built
// first, destroyed last.
RepeatClick::RepeatClick(QObject* parent)
    : QObject(parent)
    , m_timer(std::make_unique<Timer>(this))
    , m_logic(*m_timer)
{ }

// Defined here because unique_ptr needs the complete Timer type to delete it.
RepeatClick::~RepeatClick() = default;

int RepeatClick::interval() const
{
    return m_logic.interval();
}

void RepeatClick::setInterval(int milliseconds)
{
    if (m_logic.interval() == milliseconds)
        return;
    m_logic.setInterval(milliseconds);
    Q_EMIT intervalChanged();
}

int RepeatClick::delay() const
{
    return m_logic.delay();
}

void RepeatClick::setDelay(int milliseconds)
{
    if (m_logic.delay() == milliseconds)
        return;
    m_logic.setDelay(milliseconds);
    Q_EMIT delayChanged();
}

bool RepeatClick::isRepeatEnabled() const
{
    return m_logic.isRepeatEnabled();
}

void RepeatClick::setRepeatEnabled(bool enabled)
{
    if (m_logic.isRepeatEnabled() == enabled)
        return;
    m_logic.setRepeatEnabled(enabled);
    Q_EMIT isRepeatEnabledChanged();
}

bool RepeatClick::running() const
{
    return m_timer->isActive();
}

void RepeatClick::keyDown(int key)
{
    m_logic.keyDown(key);
}

void RepeatClick::keyUp()
{
    m_logic.keyUp();
}

void RepeatClick::pointerPressed(int button)
{
    m_logic.pointerPressed(static_cast<Qt::MouseButton>(button));
}

void RepeatClick::pointerReleased(int button)
{
    m_logic.pointerReleased(static_cast<Qt::MouseButton>(button));
}

void RepeatClick::pressedChanged(bool pressed)
{
    m_logic.pressedChanged(pressed);
}

void RepeatClick::onTick()
{
    if (m_logic.tick())
        Q_EMIT repeated();
}

} // namespace mervane::ui
