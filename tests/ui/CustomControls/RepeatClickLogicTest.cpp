// The repeat of a held button, on a simulated clock: when the repeated clicks come for each way of
// holding, releasing and reconfiguring the button.
#include "ui/CustomControls/RepeatClickLogic.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace mervane::ui;

namespace {

// A periodic timer on a simulated clock; changing the interval of a running timer restarts it.
class FakeTimer : public RepeatTimer
{
public:
    bool isActive() const override { return m_active; }
    int interval() const override { return m_interval; }
    void setInterval(int milliseconds) override
    {
        m_interval = milliseconds;
        m_startedAt = m_now;
    }
    void start() override
    {
        m_active = true;
        m_startedAt = m_now;
    }
    void stop() override { m_active = false; }

    // Moves the clock to `time`, ticking on the way; `onTick` runs at each tick's time.
    void advanceTo(int time, const std::function<void(int)>& onTick)
    {
        while (m_active && m_startedAt + m_interval <= time) {
            m_now = m_startedAt + m_interval;
            m_startedAt = m_now;
            onTick(m_now);
        }
        m_now = time;
    }

private:
    bool m_active = false;
    int m_interval = 0;
    int m_startedAt = 0;
    int m_now = 0;
};

// One step of a scenario: at `time`, `action` is applied to the logic.
struct Step
{
    int time;
    std::function<void(RepeatClickLogic&)> action;
};

struct Scenario
{
    const char* name;
    std::vector<Step> steps;
    int endTime;
    std::vector<int> expectedClicks;
};

std::vector<int> run(const Scenario& scenario)
{
    FakeTimer timer;
    RepeatClickLogic logic(timer);
    std::vector<int> clicks;
    const auto onTick = [&](int now) {
        if (logic.tick())
            clicks.push_back(now);
    };
    for (const Step& step : scenario.steps) {
        timer.advanceTo(step.time, onTick);
        step.action(logic);
    }
    timer.advanceTo(scenario.endTime, onTick);
    return clicks;
}

const auto leftPress = [](RepeatClickLogic& l) { l.pointerPressed(Qt::LeftButton); };
const auto leftRelease = [](RepeatClickLogic& l) {
    l.pointerReleased(Qt::LeftButton);
    l.pressedChanged(false);
};
const auto spaceDown = [](RepeatClickLogic& l) { l.keyDown(Qt::Key_Space); };

const Scenario scenarios[] = {
    { "LeftHeldOneSecond", { { 0, leftPress }, { 1000, leftRelease } }, 2000,
        { 300, 400, 500, 600, 700, 800, 900, 1000 } },
    { "ReleaseBeforeTheDelay", { { 0, leftPress }, { 299, leftRelease } }, 2000, {} },
    { "RightHeld",
        { { 0, [](RepeatClickLogic& l) { l.pointerPressed(Qt::RightButton); } },
            { 1000, [](RepeatClickLogic& l) { l.pointerReleased(Qt::RightButton); } } },
        2000, {} },
    { "RightReleaseDoesNotStopALeftHold",
        { { 0, leftPress }, { 350, [](RepeatClickLogic& l) { l.pointerReleased(Qt::RightButton); } },
            { 500, leftRelease } },
        1000, { 300, 400, 500 } },
    // The keyboard repeats key-down while Space is held: the delay is not restarted.
    { "SpaceHeldWithRepeatedKeyDowns",
        { { 0, spaceDown }, { 30, spaceDown }, { 60, spaceDown }, { 250, spaceDown }, { 450, spaceDown },
            { 650, [](RepeatClickLogic& l) { l.keyUp(); } } },
        2000, { 300, 400, 500, 600 } },
    { "OtherKeyDownDoesNotStart", { { 0, [](RepeatClickLogic& l) { l.keyDown(Qt::Key_Return); } } }, 1000, {} },
    { "AnyKeyUpStops", { { 0, spaceDown }, { 420, [](RepeatClickLogic& l) { l.keyUp(); } } }, 2000, { 300, 400 } },
    { "RepeatOff", { { 0, [](RepeatClickLogic& l) { l.setRepeatEnabled(false); } }, { 0, leftPress } }, 2000, {} },
    { "RepeatSwitchedOffDuringHold",
        { { 0, leftPress }, { 450, [](RepeatClickLogic& l) { l.setRepeatEnabled(false); } }, { 1000, leftRelease } },
        2000, { 300, 400 } },
    { "RepeatSwitchedOnDuringHoldThatBeganOff",
        { { 0, [](RepeatClickLogic& l) { l.setRepeatEnabled(false); } }, { 0, leftPress },
            { 200, [](RepeatClickLogic& l) { l.setRepeatEnabled(true); } }, { 1000, leftRelease }, { 1100, leftPress },
            { 1450, leftRelease } },
        3000, { 1400 } },
    // The tick after a change still comes at the old interval and sets the new one.
    { "IntervalChangedDuringHold",
        { { 0, leftPress }, { 450, [](RepeatClickLogic& l) { l.setInterval(50); } }, { 700, leftRelease } }, 2000,
        { 300, 400, 500, 550, 600, 650, 700 } },
    { "DelayAndIntervalOfTheButton",
        { { 0,
              [](RepeatClickLogic& l) {
                  l.setDelay(500);
                  l.setInterval(250);
              } },
            { 0, leftPress }, { 1300, leftRelease } },
        2000, { 500, 750, 1000, 1250 } },
    // An interval or delay of 0 (a navigation speed of 0 in the settings file) still repeats at the
    // floor, not on every turn of the event loop.
    { "ZeroIntervalRepeatsAtTheFloor",
        { { 0,
              [](RepeatClickLogic& l) {
                  l.setDelay(0);
                  l.setInterval(0);
              } },
            { 0, leftPress }, { 260, leftRelease } },
        1000, { 50, 100, 150, 200, 250 } },
    // A new press after a release starts again with the delay.
    { "SecondPressStartsWithTheDelay",
        { { 0, leftPress }, { 350, leftRelease }, { 400, leftPress }, { 800, leftRelease } }, 2000, { 300, 700, 800 } },
    { "PressedStateEndingStops", { { 0, leftPress }, { 320, [](RepeatClickLogic& l) { l.pressedChanged(false); } } },
        2000, { 300 } },
};

class RepeatClickScenario : public ::testing::TestWithParam<Scenario>
{ };

} // namespace

TEST_P(RepeatClickScenario, ClicksComeAtTheExpectedTimes)
{
    EXPECT_EQ(run(GetParam()), GetParam().expectedClicks);
}

INSTANTIATE_TEST_SUITE_P(RepeatClick, RepeatClickScenario, ::testing::ValuesIn(scenarios),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

TEST(RepeatClickLogic, Defaults)
{
    FakeTimer timer;
    RepeatClickLogic logic(timer);
    EXPECT_EQ(logic.interval(), 100);
    EXPECT_EQ(logic.delay(), 300);
    EXPECT_TRUE(logic.isRepeatEnabled());
    EXPECT_FALSE(timer.isActive());
}
