// The animated-image item: clock, player replacement and disposal while frames are drawn.
#include "core/Animation/GifInstance.h"
#include "ui/CustomControls/AnimatedImageItem.h"

#include <QBuffer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <semaphore>

using namespace mervane;
using namespace std::chrono_literals;

namespace {

// 4 x 4, two frames of 100 ms: red, then green; loops forever.
const QByteArray kRedGreenGif(
    "\x47\x49\x46\x38\x39\x61\x04\x00\x04\x00\x82\x00\x00\x00\x00\x00\xff\x00\x00\x00\xff\x00\x00\x00\xff\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x21\xff\x0b\x4e\x45\x54\x53\x43\x41\x50\x45\x32\x2e\x30\x03\x01\x00"
    "\x00\x00\x21\xf9\x04\x04\x0a\x00\x00\x00\x2c\x00\x00\x00\x00\x04\x00\x04\x00\x00\x03\x0a\x18\x11\x11\x81\x11"
    "\x11\x11\x18\x11\x91\x00\x21\xf9\x04\x04\x0a\x00\x00\x00\x2c\x00\x00\x00\x00\x04\x00\x04\x00\x00\x03\x0a\x28"
    "\x22\x22\x82\x22\x22\x22\x28\x22\x92\x00\x3b",
    119);
// qRgb sets alpha to 255, so none of these colours equals the 0 that centreOf gives for a missing
// frame.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kYellow = qRgb(255, 255, 0);

// The buffer and its bytes end with this function, so the player can work only from what its
// constructor has read.
std::shared_ptr<core::IGifInstance> redGreenPlayer()
{
    QByteArray bytes = kRedGreenGif;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    auto player = std::make_shared<core::GifInstance>(&stream);
    player->SetIterationCount(core::IterationCount::infinite());
    return player;
}

QRgb centreOf(const QImage& image)
{
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2);
}

// The parts of a player that these tests do not look at; subclasses give the frames.
class TestPlayerBase : public core::IGifInstance
{
public:
    core::IterationCount IterationCount() const override { return {}; }
    void SetIterationCount(core::IterationCount) override { }
    bool IsDisposed() const override { return false; }
    void Dispose() override { }
    int CurrentFrame() const override { return 0; }
    int CompletedLoops() const override { return 0; }
};

// A player whose frame is held back until the test lets it go; its frame is blue.
class HeldPlayer : public TestPlayerBase
{
public:
    // The flag is atomic because the test disposes the player while a worker may be inside it.
    bool IsDisposed() const override { return disposed.load(); }
    QSize PixelSize() const override { return { 4, 4 }; }
    std::optional<QImage> ProcessFrameTime(core::AnimationTicks) override
    {
        // Tells the test that a frame is in progress, then blocks until the test releases it; each
        // call needs a release of its own. The blue frame is returned even after Dispose, so it is
        // up to the item to drop it.
        entered.release();
        release.acquire();
        QImage frame(4, 4, QImage::Format_ARGB32_Premultiplied);
        frame.fill(kBlue);
        return frame;
    }
    void Dispose() override { disposed = true; }

    std::atomic<bool> disposed { false };
    std::binary_semaphore entered { 0 };
    std::binary_semaphore release { 0 };
};

// A still 2 x 2 frame with one colour per quadrant.
class QuadrantPlayer : public TestPlayerBase
{
public:
    QSize PixelSize() const override { return { 2, 2 }; }
    std::optional<QImage> ProcessFrameTime(core::AnimationTicks) override
    {
        // The colours are opaque, so the premultiplied format holds them unchanged.
        QImage frame(2, 2, QImage::Format_ARGB32_Premultiplied);
        frame.setPixel(0, 0, kRed);
        frame.setPixel(1, 0, kGreen);
        frame.setPixel(0, 1, kBlue);
        frame.setPixel(1, 1, kYellow);
        return frame;
    }
};

// Red before 100 ms, green from 200 ms; in between producing the frame fails.
class FailingPlayer : public TestPlayerBase
{
public:
    QSize PixelSize() const override { return { 4, 4 }; }
    std::optional<QImage> ProcessFrameTime(core::AnimationTicks elapsed) override
    {
        // The range is half open: the test's times of 0, 150 and 250 ms give red, a failure and
        // green.
        if (elapsed >= 100ms && elapsed < 200ms) {
            failures.fetch_add(1);
            throw std::runtime_error("corrupt frame");
        }
        QImage frame(4, 4, QImage::Format_ARGB32_Premultiplied);
        frame.fill(elapsed < 100ms ? kRed : kGreen);
        return frame;
    }

    // Counted so that the test can wait until a failure has really happened before it moves the
    // clock on.
    std::atomic<int> failures { 0 };
};

} // namespace

// Tests the item from outside: a test sets m_now, calls advance() and looks at the item's frame or
// at a grab of the window. Frames are produced on a worker, so colours are awaited with QTRY_
// macros, while elapsed() is compared at once.
class tst_AnimatedImageItem : public QObject
{
    Q_OBJECT

private:
    core::AnimationTicks m_now { 0 };

    // The clock reads m_now at each call, so a test moves time by assigning to it. The reset to 0
    // keeps one test's time out of the next.
    void useManualClock(ui::AnimatedImageItem& item)
    {
        m_now = core::AnimationTicks { 0 };
        item.setClock([this] { return m_now; });
    }

private Q_SLOTS:
    void newPlayerStartsAtFrameZero()
    {
        ui::AnimatedImageItem item;
        useManualClock(item);
        auto first = redGreenPlayer();
        item.setPlayer(first);
        item.setRunning(true);
        // This tick only records the time 0; the next one, at 150 ms, adds 150 ms and lands in the
        // second frame, which lasts from 100 to 200 ms.
        item.advance();
        m_now = 150ms;
        item.advance();
        QCOMPARE(item.elapsed(), core::AnimationTicks(150ms));
        QTRY_COMPARE(centreOf(item.currentFrame()), kGreen);

        auto second = redGreenPlayer();
        item.setPlayer(second);
        QVERIFY(first->IsDisposed());
        // The clock still stands at 150 ms here, so the zero comes from the change of player and
        // not from the clock.
        QCOMPARE(item.elapsed(), core::AnimationTicks(0));
        QTRY_COMPARE(centreOf(item.currentFrame()), kRed);
        QCOMPARE(second->CurrentFrame(), 0);
    }

    void timeWhileStoppedDoesNotCount()
    {
        ui::AnimatedImageItem item;
        useManualClock(item);
        item.setPlayer(redGreenPlayer());
        QSignalSpy runningChanged(&item, &ui::AnimatedImageItem::runningChanged);
        item.setRunning(true);
        QCOMPARE(runningChanged.count(), 1);
        item.advance();
        m_now = 40ms;
        item.advance();
        QCOMPARE(item.elapsed(), core::AnimationTicks(40ms));

        item.setRunning(false);
        m_now = 5s;
        item.advance();
        QCOMPARE(item.elapsed(), core::AnimationTicks(40ms));

        item.setRunning(true);
        item.advance(); // the first tick after a start only takes the time
        QCOMPARE(item.elapsed(), core::AnimationTicks(40ms));
        // Only the 80 ms since the restart tick are added: 40 + 80 = 120 ms, in the green frame.
        // Had the pause counted, the total would be 5080 ms, which is 80 ms into a 200 ms loop and
        // so red.
        m_now = 5s + 80ms;
        item.advance();
        QCOMPARE(item.elapsed(), core::AnimationTicks(120ms));
        QTRY_COMPARE(centreOf(item.currentFrame()), kGreen);
    }

    void aFrameThatFailsLeavesTheLastFrameShown()
    {
        ui::AnimatedImageItem item;
        useManualClock(item);
        auto player = std::make_shared<FailingPlayer>();
        std::vector<QRgb> shown;
        // Connected before the player is set, so that the very first frame is recorded too and
        // shown.front() means what it says.
        connect(
            &item, &ui::AnimatedImageItem::frameChanged, this, [&] { shown.push_back(centreOf(item.currentFrame())); });
        item.setPlayer(player);
        item.setRunning(true);
        item.advance();
        QTRY_COMPARE(centreOf(item.currentFrame()), kRed);

        m_now = 150ms;
        item.advance();
        // Without this wait the clock could reach 250 ms before the failing frame was asked for,
        // and the test would pass without testing anything.
        QTRY_VERIFY(player->failures.load() >= 1);
        m_now = 250ms;
        item.advance();
        QTRY_COMPARE(centreOf(item.currentFrame()), kGreen);
        // Never a blank between the two: the failure kept red on screen.
        QVERIFY(std::find(shown.begin(), shown.end(), QRgb(0)) == shown.end());
        QCOMPARE(shown.front(), kRed);
        QCOMPARE(shown.back(), kGreen);
    }

    void drawsTheFrameScaledIntoTheItem()
    {
        // The window is declared before the item so that the item is destroyed first; a window
        // that went first would delete its content item's children, and this one lives on the
        // stack.
        QQuickWindow window;
        window.resize(40, 40);
        ui::AnimatedImageItem item(window.contentItem());
        item.setSize(QSizeF(40, 40));
        useManualClock(item);
        item.setPlayer(redGreenPlayer());
        window.show();
        // The first frame appears although the item is not running yet.
        QTRY_COMPARE(centreOf(item.currentFrame()), kRed);
        // The point (30, 30) lies far outside an unscaled 4 x 4 frame, so red there shows that the
        // frame was stretched.
        QTRY_COMPARE(window.grabWindow().pixel(30, 30), kRed);

        // The next frame replaces the texture.
        item.setRunning(true);
        item.advance();
        m_now = 150ms;
        item.advance();
        QTRY_COMPARE(window.grabWindow().pixel(30, 30), kGreen);
    }

    void drawsTheWholeFrameIntoTheItemsBounds()
    {
        QQuickWindow window;
        window.resize(60, 40);
        window.setColor(Qt::white);
        ui::AnimatedImageItem item(window.contentItem());
        item.setPosition(QPointF(10, 10));
        // The item covers x from 10 to 49 and y from 10 to 29, so each quadrant is 20 x 10 and
        // they meet at (30, 20). The points checked below lie nearer the item's corners than the
        // centres of the enlarged pixels, where smooth scaling does not mix colours.
        item.setSize(QSizeF(40, 20));
        item.setPlayer(std::make_shared<QuadrantPlayer>());
        window.show();
        QTRY_VERIFY(!item.currentFrame().isNull());
        // Repeated until the frame has been drawn; the remaining colours are then read from a
        // single grab.
        QTRY_COMPARE(window.grabWindow().pixel(15, 12), kRed);
        const QImage drawn = window.grabWindow();
        QCOMPARE(drawn.pixel(45, 12), kGreen);
        QCOMPARE(drawn.pixel(15, 27), kBlue);
        QCOMPARE(drawn.pixel(45, 27), kYellow);
        // This point and the next lie outside the item, so the window's white must show there.
        QCOMPARE(drawn.pixel(5, 5), qRgb(255, 255, 255));
        QCOMPARE(drawn.pixel(55, 35), qRgb(255, 255, 255));
    }

    void disposingThePlayerWhileFramesAreDrawnIsSafe()
    {
        QQuickWindow window;
        window.resize(40, 40);
        window.setColor(Qt::white);
        ui::AnimatedImageItem item(window.contentItem());
        item.setSize(QSizeF(40, 40));
        useManualClock(item);
        auto player = redGreenPlayer();
        item.setPlayer(player);
        item.setRunning(true);
        window.show();
        item.advance();
        QTRY_VERIFY(!item.currentFrame().isNull());

        // The owner disposes the player between ticks while frames are produced and drawn.
        for (int step = 1; step <= 40; ++step) {
            // Each step is one frame long, so every tick calls for the other colour and production
            // stays busy.
            m_now += 100ms;
            item.advance();
            // Dispose is called on the player directly, so the item is not told; 20 more ticks and
            // grabs follow with the disposed player still set.
            if (step == 20)
                player->Dispose();
            const QImage drawn = window.grabWindow();
            QVERIFY(!drawn.isNull());
        }
        // In the end the item must give up its last frame, which uncovers the white window.
        QTRY_VERIFY(item.currentFrame().isNull());
        QCOMPARE(window.grabWindow().pixel(20, 20), qRgb(255, 255, 255));
    }

    void replacingAPlayerWhoseFrameIsInProgressDropsThatFrame()
    {
        QQuickWindow window;
        window.resize(40, 40);
        ui::AnimatedImageItem item(window.contentItem());
        item.setSize(QSizeF(40, 40));
        useManualClock(item);
        window.show();

        auto held = std::make_shared<HeldPlayer>();
        item.setPlayer(held);
        // This works only because frames are produced on another thread: on this one, the player
        // would wait for a release that comes further down.
        held->entered.acquire(); // the worker is inside the held player now
        std::vector<QRgb> shown;
        connect(
            &item, &ui::AnimatedImageItem::frameChanged, this, [&] { shown.push_back(centreOf(item.currentFrame())); });
        // The replacement happens while the held player is still blocked, so setPlayer must return
        // without waiting for its frame.
        item.setPlayer(redGreenPlayer());
        QVERIFY(held->IsDisposed());
        // Released only after the replacement, so the blue frame arrives late, and the worker is
        // free to go on to the new player.
        held->release.release();

        QTRY_COMPARE(centreOf(item.currentFrame()), kRed);
        // By the time red is on screen the late blue frame has had its chance to appear, so the
        // record can be searched for it.
        QTRY_COMPARE(window.grabWindow().pixel(20, 20), kRed);
        QVERIFY(!shown.empty());
        QVERIFY(std::find(shown.begin(), shown.end(), kBlue) == shown.end());
    }
};

QTEST_MAIN(tst_AnimatedImageItem)
#include "tst_AnimatedImageItem.moc"
