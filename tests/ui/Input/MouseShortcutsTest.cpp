// The wheel and side-button rules against a fake window: every row of the decision table with and
// without touch, for both turn directions and a zero delta.
#include "ui/Input/MouseShortcuts.h"
#include "core/Config/SettingsManager.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

using namespace mervane;
using namespace mervane::ui;

namespace {

// Records scroll steps and lets a test choose the state of the bar, which decides whether the
// wheel scrolls or navigates. The log pointer is set by the fixture and must be in place before a
// step is taken.
class FakeScrollViewer : public IImageScrollViewer
{
public:
    ScrollBarVisibility visibility = ScrollBarVisibility::Disabled;
    QStringList* log = nullptr;

    ScrollBarVisibility VerticalScrollBarVisibility() const override { return visibility; }
    void LineUp() override { log->append(QStringLiteral("line up")); }
    void LineDown() override { log->append(QStringLiteral("line down")); }
    void ScrollToHome() override { log->append(QStringLiteral("home")); }
    void ScrollToEnd() override { log->append(QStringLiteral("end")); }
};

// Answers the two questions that decide whether the wheel is handled at all, and logs what the
// rules ask of the window. By default the image view is current and no modal layer is open, so a
// test only sets what it wants to differ.
class FakeHost : public MouseInputHost
{
public:
    bool imageViewCurrent = true;
    bool modalOpen = false;
    QStringList* log = nullptr;

    bool isImageViewCurrent() const override { return imageViewCurrent; }
    bool isModalOpen() const override { return modalOpen; }
    // Never suspends, so the entry is already written when the call returns.
    QCoro::Task<void> navigate(bool next) override
    {
        log->append(next ? QStringLiteral("next") : QStringLiteral("previous"));
        co_return;
    }
    // The name is taken by value because a coroutine may go on after the caller's text is gone.
    QCoro::Task<void> callCommand(QString name) override
    {
        log->append(name);
        co_return;
    }
};

// Joins the viewer, the host and the zoom handlers to one log, so that any action of the rules
// shows up as text in one place.
class MouseRules : public testing::Test
{
protected:
    // The log pointers are set in the body, when all members exist; the log itself is declared
    // after the two fakes that point at it.
    MouseRules()
    {
        core::SettingsManager::SetDefaults();
        viewer.log = &log;
        host.log = &log;
        MouseShortcuts::InitializeMouseInputHelper(
            &imageView, &viewer, [this](const WheelEventInfo&) { log.append(QStringLiteral("zoom in")); },
            [this](const WheelEventInfo&) { log.append(QStringLiteral("zoom out")); });
        MouseShortcuts::setHost(&host);
    }
    // The registered handlers capture this fixture and the helper holds pointers to its members,
    // so the static state is dropped before they are destroyed.
    ~MouseRules() override
    {
        MouseShortcuts::resetState();
        core::SettingsManager::SetDefaults();
    }

    // What one wheel event does: "unhandled", "handled" (nothing) or the action taken.
    QString wheel(double delta, Qt::KeyboardModifiers modifiers = {}, bool touchPointer = false)
    {
        log.clear();
        // The return value says whether the event was taken, the log says what was done. Both are
        // needed, since an event can be taken without any action.
        const bool handled = MouseShortcuts::HandlePointerWheelChanged({ delta, modifiers, touchPointer, {} });
        // Lets queued work run before the log is read, so an action that is put off is counted for
        // the event that caused it.
        QCoreApplication::processEvents();
        // An event that is declined and still causes an action gets a text of its own, which
        // matches no expected value and so cannot pass for a plain "unhandled".
        if (!handled)
            return log.isEmpty() ? QStringLiteral("unhandled") : QStringLiteral("unhandled but ") + log.join(u',');
        return log.isEmpty() ? QStringLiteral("handled") : log.join(u',');
    }

    QQuickItem imageView;
    FakeScrollViewer viewer;
    FakeHost host;
    QStringList log;
};

// Other is everything but Ctrl alone and Shift alone: no modifier, Alt, and Ctrl together with
// Shift.
enum class Modifiers { Other, Ctrl, Shift };
// The first two differ when scrolling is possible and in what counts as touch; the last two differ
// in whether touch input holds the zoom back.
enum class Expect { ScrollOrNavigate, NavigateUnlessTouch, ZoomUnlessTouch, Zoom };

// The decision table, row by row.
Expect tableRow(bool scroll, Modifiers modifiers, bool ctrlZoom)
{
    // With scrolling on, CtrlZoom swaps the roles of the two keys. If it is on, Ctrl scrolls and
    // Shift navigates; if it is off, Ctrl navigates and Shift zooms.
    if (scroll) {
        if (modifiers == Modifiers::Other)
            return Expect::ScrollOrNavigate;
        if (modifiers == Modifiers::Ctrl)
            return ctrlZoom ? Expect::ScrollOrNavigate : Expect::NavigateUnlessTouch;
        return ctrlZoom ? Expect::NavigateUnlessTouch : Expect::Zoom;
    }
    // With scrolling off, Shift makes no difference and shares the last line with Other. With
    // CtrlZoom off the plain wheel therefore zooms, and Ctrl is the way to navigate.
    if (modifiers == Modifiers::Ctrl)
        return ctrlZoom ? Expect::ZoomUnlessTouch : Expect::NavigateUnlessTouch;
    return ctrlZoom ? Expect::NavigateUnlessTouch : Expect::Zoom;
}

TEST_F(MouseRules, FollowEveryRowOfTheDecisionTable)
{
    // The rows for Ctrl with Shift and for Alt make sure that a combination is not taken for one
    // of its single keys.
    const std::pair<Modifiers, Qt::KeyboardModifiers> modifierSets[] {
        { Modifiers::Other, Qt::NoModifier },
        { Modifiers::Other, Qt::ControlModifier | Qt::ShiftModifier },
        { Modifiers::Other, Qt::AltModifier },
        { Modifiers::Ctrl, Qt::ControlModifier },
        { Modifiers::Shift, Qt::ShiftModifier },
    };
    // A reference to the live settings, so the values set in the innermost loop are those the
    // rules read for the next event.
    core::Zoom& zoom = *core::SettingsManager::Settings().Zoom;
    // Runs the full product: six on/off conditions, five modifier sets and three deltas, 64 * 5 *
    // 3 = 960 events. Values that should not matter in a row are varied too, which shows that they
    // really have no effect.
    for (const bool scroll : { false, true }) {
        for (const bool ctrlZoom : { false, true }) {
            for (const auto& [kind, modifiers] : modifierSets) {
                for (const bool touchPad : { false, true }) {
                    for (const bool touchPointer : { false, true }) {
                        for (const bool barVisible : { false, true }) {
                            for (const bool reverse : { false, true }) {
                                for (const double delta : { -120.0, 0.0, 120.0 }) {
                                    zoom.ScrollEnabled = scroll;
                                    zoom.CtrlZoom = ctrlZoom;
                                    zoom.IsUsingTouchPad = touchPad;
                                    zoom.HorizontalReverseScroll = reverse;
                                    viewer.visibility = barVisible ? IImageScrollViewer::ScrollBarVisibility::Auto
                                                                   : IImageScrollViewer::ScrollBarVisibility::Hidden;
                                    // A delta of zero is not below zero, so it is treated like a
                                    // turn up.
                                    const bool down = delta < 0;
                                    const bool touch = touchPad || touchPointer;
                                    // A touch pad takes the event without navigating, while a
                                    // touch pointer alone does not stop it here. Otherwise the
                                    // direction depends on the reverse setting: for delta -120,
                                    // down is true, so reverse on gives "next" and reverse off
                                    // gives "previous".
                                    const QString navigation = touchPad ? QStringLiteral("handled")
                                        : (down == reverse)             ? QStringLiteral("next")
                                                                        : QStringLiteral("previous");
                                    const QString zoomText
                                        = down ? QStringLiteral("zoom out") : QStringLiteral("zoom in");
                                    QString expected;
                                    switch (tableRow(scroll, kind, ctrlZoom)) {
                                    case Expect::ScrollOrNavigate:
                                        // A visible bar wins over navigation, and touch input
                                        // makes no difference to the scrolling.
                                        expected = barVisible
                                            ? (down ? QStringLiteral("line down") : QStringLiteral("line up"))
                                            : navigation;
                                        break;
                                    case Expect::NavigateUnlessTouch:
                                        // Here either kind of touch is enough to hold back the
                                        // action, unlike in the navigation text above, which looks
                                        // at the touch pad only.
                                        expected = touch ? QStringLiteral("handled") : navigation;
                                        break;
                                    case Expect::ZoomUnlessTouch:
                                        expected = touch ? QStringLiteral("handled") : zoomText;
                                        break;
                                    case Expect::Zoom:
                                        expected = zoomText;
                                        break;
                                    }
                                    EXPECT_EQ(wheel(delta, modifiers, touchPointer), expected)
                                        << "scroll=" << scroll << " ctrlZoom=" << ctrlZoom
                                        << " modifiers=" << modifiers.toInt() << " touchPad=" << touchPad
                                        << " touchPointer=" << touchPointer << " bar=" << barVisible
                                        << " reverse=" << reverse << " delta=" << delta;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

// Pins the defaults themselves: a turn down gives "next", which by the rule in the table test
// means that the reverse setting is on from the start.
TEST_F(MouseRules, WithTheDefaultsTheWheelNavigatesAndCtrlZooms)
{
    EXPECT_EQ(wheel(-120), QStringLiteral("next"));
    EXPECT_EQ(wheel(120), QStringLiteral("previous"));
    EXPECT_EQ(wheel(0), QStringLiteral("previous"));
    EXPECT_EQ(wheel(120, Qt::ControlModifier), QStringLiteral("zoom in"));
    EXPECT_EQ(wheel(-120, Qt::ControlModifier), QStringLiteral("zoom out"));
    EXPECT_EQ(wheel(-120, Qt::ShiftModifier), QStringLiteral("next"));
    EXPECT_EQ(wheel(-120, Qt::ControlModifier | Qt::ShiftModifier), QStringLiteral("next"));
    // The keypad flag is where a key sits, not a modifier.
    EXPECT_EQ(wheel(-120, Qt::ControlModifier | Qt::KeypadModifier), QStringLiteral("zoom out"));
}

// The event is declined, not merely ignored, so it stays free for whatever lies under the pointer.
// The modal case uses Ctrl to show that zooming is blocked as well as navigation.
TEST_F(MouseRules, NothingHappensOverAnotherViewOrWithAModalLayer)
{
    host.imageViewCurrent = false;
    EXPECT_EQ(wheel(-120), QStringLiteral("unhandled"));
    host.imageViewCurrent = true;
    host.modalOpen = true;
    EXPECT_EQ(wheel(-120, Qt::ControlModifier), QStringLiteral("unhandled"));
    // Without a host there is nothing to ask about the view, and the event is declined in the same
    // way.
    MouseShortcuts::setHost(nullptr);
    EXPECT_EQ(wheel(-120), QStringLiteral("unhandled"));
}

TEST_F(MouseRules, AZoomWithoutHandlerOrAScrollWithoutViewerDoesNothing)
{
    // A second registration replaces the viewer and both handlers of the fixture.
    MouseShortcuts::InitializeMouseInputHelper(&imageView, nullptr, {}, {});
    // The zoom rule still takes the event although there is no handler to call.
    EXPECT_EQ(wheel(120, Qt::ControlModifier), QStringLiteral("handled"));
    core::SettingsManager::Settings().Zoom->ScrollEnabled = true;
    EXPECT_FALSE(MouseShortcuts::IsVerticalScrollBarVisible());
    // With no viewer the bar counts as not visible, so the scroll rule falls back to navigation
    // instead of doing nothing.
    EXPECT_EQ(wheel(120), QStringLiteral("previous"));
}

TEST_F(MouseRules, TheVerticalBarCountsAsVisibleWhenAutoOrVisible)
{
    using V = IImageScrollViewer::ScrollBarVisibility;
    const std::pair<V, bool> cases[] { { V::Disabled, false }, { V::Auto, true }, { V::Hidden, false },
        { V::Visible, true } };
    for (const auto& [visibility, visible] : cases) {
        viewer.visibility = visibility;
        EXPECT_EQ(MouseShortcuts::IsVerticalScrollBarVisible(), visible) << int(visibility);
    }
}

// File history comes before folders: with both settings on, the forward button gives the history
// command. With neither on, or with another button, no command is called.
TEST_F(MouseRules, SideButtonsFollowTheNavigationSettings)
{
    core::Navigation& navigation = *core::SettingsManager::Settings().Navigation;
    struct Case
    {
        bool history;
        bool folders;
        Qt::MouseButton button;
        const char* expected;
    };
    const Case cases[] {
        { true, false, Qt::BackButton, "OpenPreviousFileHistoryEntry" },
        { true, true, Qt::ForwardButton, "OpenNextFileHistoryEntry" },
        { false, true, Qt::BackButton, "PrevFolder" },
        { false, true, Qt::ForwardButton, "NextFolder" },
        { false, false, Qt::BackButton, "" },
        { true, false, Qt::LeftButton, "" },
        { true, false, Qt::MiddleButton, "" },
    };
    for (const Case& c : cases) {
        navigation.IsNavigatingFileHistory = c.history;
        navigation.IsNavigatingBetweenDirectories = c.folders;
        log.clear();
        // The log is read straight after the press without processing events, so the command has
        // to be called during the press itself.
        MouseShortcuts::MainWindow_PointerPressed(c.button);
        EXPECT_EQ(log.join(u','), QString::fromLatin1(c.expected)) << c.history << c.folders << int(c.button);
    }
}

} // namespace
