// The slideshow: its interval, what starting and stopping do to the window, the gallery and the
// screen saver, and its steps.
#include "NavigationFixture.h"
#include "tests/support/TestTimeouts.h"

#include "ui/Navigation/Slideshow.h"

#include <QTimer>

using namespace mervane;
using namespace std::chrono_literals;
using test::awaitTask;
using ui::Slideshow;

namespace {

// Drives Slideshow as process-wide state. A test opens a folder, starts a show through start() and
// reads the effects from the recorded window calls, the platform's inhibition and release counters
// and the decoder's counts. The running state belongs to no single test and a second start stops a
// running show, so each show has to be stopped before the next one starts.
class SlideshowTest : public test::NavigationFixture
{
protected:
    // Stops the show before the base teardown, because StopSlideshow still needs vm. It also runs
    // when the test has already stopped the show or never started one.
    void TearDown() override
    {
        Slideshow::StopSlideshow(vm.get());
        NavigationFixture::TearDown();
    }

    // Waits for the start task to end, so the next line may check the state. With 0 the interval
    // comes from the settings.
    void start(int milliseconds) { awaitTask(Slideshow::StartSlideshow(vm.get(), milliseconds)); }
};

TEST_F(SlideshowTest, IntervalTable)
{
    const QStringList files = makeFiles(3);
    open(files.at(0));
    struct Case
    {
        const char* what;
        double setting;
        int menuMilliseconds;
        std::chrono::milliseconds expected;
    };
    // The setting counts seconds, the menu milliseconds: with 0 from the menu, 12.5 gives 12.5 *
    // 1000 = 12500 ms, while 2000 from the menu beats a setting of 7.
    const Case cases[] {
        { "the default setting", 5, 0, 5000ms },
        { "the menu's 2-second entry wins", 7, 2000, 2000ms },
        { "the menu's 120-second entry", 5, 120000, 120000ms },
        { "the main button passes 0: the setting", 12.5, 0, 12500ms },
        { "a setting that is no interval: 5 seconds", -3, 0, 5000ms },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::settings::ui().SlideShowTimer = c.setting;
        start(c.menuMilliseconds);
        ASSERT_TRUE(Slideshow::IsRunning());
        EXPECT_EQ(Slideshow::interval(), c.expected);
        // Without this stop the next case's start would end the running show instead of beginning
        // one.
        Slideshow::StopSlideshow(vm.get());
        EXPECT_FALSE(Slideshow::IsRunning());
    }
}

TEST_F(SlideshowTest, NothingStartsWithoutAList)
{
    start(1000);
    EXPECT_FALSE(Slideshow::IsRunning());
    // A refused start must leave no inhibition behind, as no stop follows to release it.
    EXPECT_EQ(platform.inhibitions, 0);
}

TEST_F(SlideshowTest, WindowModeIsRestoredAndTheScreenSaverReleased)
{
    const QStringList files = makeFiles(3);
    open(files.at(0));
    struct Case
    {
        const char* what;
        bool maximized;
        bool fullscreen;
        QStringList startCalls;
        QStringList stopCalls;
    };
    const Case cases[] {
        { "from a normal window", false, false, { QStringLiteral("Fullscreen 0") }, { QStringLiteral("Restore") } },
        { "from a maximised window", true, false, { QStringLiteral("Fullscreen 0") },
            { QStringLiteral("Maximize 0") } },
        { "from full screen", false, true, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::settings::window().Maximized = c.maximized;
        ui::settings::window().Fullscreen = c.fullscreen;
        // Held off so that the cases differ only in the two window flags.
        ui::settings::window().AutoFit = false;
        window.calls.clear();
        // The counters run on across the cases, so each case compares with its own starting
        // values.
        const int inhibitions = platform.inhibitions;
        const int releases = platform.releases;
        start(1000);
        EXPECT_EQ(window.calls, c.startCalls) << "full screen is never saved as the window mode";
        EXPECT_EQ(platform.inhibitions, inhibitions + 1);
        window.calls.clear();
        Slideshow::StopSlideshow(vm.get());
        EXPECT_EQ(window.calls, c.stopCalls);
        EXPECT_EQ(platform.releases, releases + 1);
    }
}

TEST_F(SlideshowTest, ASecondStartStopsItButAHeldKeyDoesNot)
{
    const QStringList files = makeFiles(3);
    open(files.at(0));
    start(1000);
    ASSERT_TRUE(Slideshow::IsRunning());
    keyHeld = true;
    start(1000);
    EXPECT_TRUE(Slideshow::IsRunning()) << "the repeats of a held key neither stop nor restart it";
    keyHeld = false;
    start(1000);
    EXPECT_FALSE(Slideshow::IsRunning());
    EXPECT_EQ(platform.releases, 1) << "stopped like StopSlideshow: the screen saver is released";
    EXPECT_TRUE(window.calls.contains(QStringLiteral("Restore")));
}

TEST_F(SlideshowTest, TicksStepForwardAndStopAtTheEndWithoutLooping)
{
    const QStringList files = makeFiles(3);
    open(files.at(0));
    start(1000);
    ASSERT_NE(Slideshow::timer(), nullptr);
    Slideshow::timer()->setInterval(30); // quicker steps for the test
    EXPECT_TRUE(mervane::test::waitFor([&] { return shown() == QStringLiteral("02.jpg"); }, 10000));
    // Counted once the last picture is shown; the 300 ms wait then spans about ten ticks of 30 ms,
    // none of which may decode again.
    const int decodes = decoder->count(QStringLiteral("02.jpg"));
    QTest::qWait(300);
    EXPECT_TRUE(Slideshow::IsRunning()) << "it keeps running at the last image";
    EXPECT_EQ(decoder->count(QStringLiteral("02.jpg")), decodes) << "but does not load it again at every tick";
}

TEST_F(SlideshowTest, GalleryModes)
{
    const QStringList files = makeFiles(3);
    open(files.at(0));
    vm->Gallery()->setIsFullGalleryOpen(true);
    start(1000);
    EXPECT_EQ(vm->Gallery()->GalleryMode(), ui::GalleryMode::BottomToClosed);
    vm->Gallery()->setIsFullGalleryOpen(false);
}

} // namespace
