// Stepping through a folder with the navigation manager and the iterator: the step tables, side by
// side pairs, the held-key pace, the preload cache's use and the dropping of overtaken results.
#include "NavigationFixture.h"
#include "tests/support/TestTimeouts.h"

#include "core/Infrastructure/DialogState.h"
#include "core/Navigation/NavigateTo.h"
#include "ui/FileOperations/FileDropArea.h"

#include <QtConcurrent/QtConcurrentRun>

#include <limits>
#include <thread>

using namespace mervane;
using namespace std::chrono_literals;
using test::awaitTask;
using ui::NavigationManager;

namespace {

// Steps through temporary folders by way of NavigationManager and checks the index, the file name
// and the picture that reach the view model. A step takes its picture from the preload cache or
// has it decoded, and the fixture's decoder counts decodes by file name, which tells the two
// apart. Holding a name in the decoder keeps that decode unfinished until it is released, so the
// tests of overlapping work control the order of events. Settings are shared by the whole program,
// so tests assign those they depend on, mostly before opening a folder.
class ImageIteratorTest : public test::NavigationFixture
{
protected:
    enum class Step { Next, Previous, First, Last, Next10, Previous10, Next100, Previous100 };

    // Waits for the step to finish, so steps made this way never overlap. Tests that need one
    // navigation to overtake another call Navigate themselves and keep the task.
    void step(Step kind)
    {
        switch (kind) {
        case Step::Next:
            awaitTask(NavigationManager::Navigate(true, vm.get()));
            break;
        case Step::Previous:
            awaitTask(NavigationManager::Navigate(false, vm.get()));
            break;
        case Step::First:
            awaitTask(NavigationManager::NavigateFirstOrLast(false, vm.get()));
            break;
        case Step::Last:
            awaitTask(NavigationManager::NavigateFirstOrLast(true, vm.get()));
            break;
        case Step::Next10:
            // The first flag is the direction; the other two choose ten or a hundred, and one of
            // them is set in each call here.
            awaitTask(NavigationManager::NavigateIncrements(vm.get(), true, true, false));
            break;
        case Step::Previous10:
            awaitTask(NavigationManager::NavigateIncrements(vm.get(), false, true, false));
            break;
        case Step::Next100:
            awaitTask(NavigationManager::NavigateIncrements(vm.get(), true, false, true));
            break;
        case Step::Previous100:
            awaitTask(NavigationManager::NavigateIncrements(vm.get(), false, false, true));
            break;
        }
    }
};

// Pads to two digits, so 7 gives 07.jpg and the order by name equals the order by number up to 99.
QString name(int index)
{
    return QStringLiteral("%1.jpg").arg(index, 2, 10, QLatin1Char('0'));
}

TEST_F(ImageIteratorTest, StepTable)
{
    struct Case
    {
        const char* what;
        int count;
        int from;
        Step step;
        bool looping;
        int expected;
    };
    // Without looping a long step stops at the end: 5 + 10 in 7 files gives 6. With looping it
    // wraps by the number of files: 2 - 10 is -8, plus 14 gives 6; 0 + 100 less 98 gives 2; in 30
    // files 12 + 100 less 90 gives 22.
    const Case cases[] {
        { "next", 7, 5, Step::Next, false, 6 },
        { "previous", 7, 5, Step::Previous, false, 4 },
        { "next at the last stays", 7, 6, Step::Next, false, 6 },
        { "next at the last looping", 7, 6, Step::Next, true, 0 },
        { "previous at the first looping", 7, 0, Step::Previous, true, 6 },
        { "previous at the first stays", 7, 0, Step::Previous, false, 0 },
        { "first", 7, 5, Step::First, false, 0 },
        { "last", 7, 2, Step::Last, false, 6 },
        { "forward 10 clamps", 7, 5, Step::Next10, false, 6 },
        { "back 10 clamps", 7, 5, Step::Previous10, false, 0 },
        { "back 10 looping", 7, 2, Step::Previous10, true, 6 },
        { "forward 100 looping", 7, 0, Step::Next100, true, 2 },
        { "forward 10 in 30", 30, 12, Step::Next10, false, 22 },
        { "back 100 in 30", 30, 12, Step::Previous100, false, 0 },
        { "forward 100 in 30 looping", 30, 12, Step::Next100, true, 22 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavigationManager::reset();
        // The cases differ in the number of files, so each needs a folder of its own.
        test::TempFolder own;
        for (int i = 0; i < c.count; ++i)
            own.write(name(i), "x");
        ui::settings::ui().Looping = c.looping;
        open(own.filePath(name(c.from)));
        // Makes sure that the step starts where the case says, or the expected index would mean
        // nothing.
        ASSERT_EQ(currentIndex(), c.from);
        step(c.step);
        EXPECT_EQ(currentIndex(), c.expected);
        EXPECT_EQ(shown(), name(c.expected));
        // The name and the picture reach the view as separate values, so a right name over another
        // file's picture is caught here.
        EXPECT_EQ(shownPicture(), name(c.expected));
        EXPECT_EQ(vm->Orvixer()->Index(), c.expected);
        // GetIndex counts from one for display, while Index is the zero-based place in the list.
        EXPECT_EQ(vm->Orvixer()->GetIndex(), c.expected + 1);
        EXPECT_EQ(vm->Orvixer()->Maximum(), c.count);
    }
}

TEST_F(ImageIteratorTest, NoStepFiresAtTheEndWithoutLooping)
{
    const QStringList files = makeFiles(3);
    open(files.last());
    // Taken after the file was shown, so any further decode comes from the steps below.
    const int decodes = decoder->count(name(2));
    for (int i = 0; i < 5; ++i)
        step(Step::Next);
    EXPECT_EQ(shown(), name(2));
    EXPECT_EQ(decoder->count(name(2)), decodes);
}

// The walk goes from 2 to 1, 4, 3 and back to 4. Single steps set the direction; the jump to the
// last keeps the one before it.
TEST_F(ImageIteratorTest, DirectionAndHistory)
{
    const QStringList files = makeFiles(5);
    open(files.at(2));
    const auto iterator = NavigationManager::CurrentIterator();
    step(Step::Previous);
    EXPECT_TRUE(iterator->IsMovingBackwards());
    step(Step::Last);
    EXPECT_TRUE(iterator->IsMovingBackwards()) << "first and last leave the direction";
    step(Step::Previous);
    step(Step::Next);
    EXPECT_FALSE(iterator->IsMovingBackwards());
    EXPECT_EQ(history.entries.last(), files.at(4));
    // The taskbar is given the zero-based index, so the last of five files reads 4/5.
    EXPECT_EQ(window.taskbar, QStringLiteral("4/5"));
}

TEST_F(ImageIteratorTest, SideBySidePairs)
{
    const QStringList files = makeFiles(7);
    ui::settings::imageScaling().ShowImageSideBySide = true;
    open(files.at(0));
    struct Expect
    {
        Step step;
        int first;
        QString second;
    };
    // Seven files, stepped in twos: 0, 2, 4, and then 6 would stand alone, so the step settles on
    // 5 with 6. Going back from there gives 3 with 4, so the pairs no longer begin at even
    // numbers.
    const Expect walk[] {
        { Step::Next, 2, name(3) },
        { Step::Next, 4, name(5) },
        // The last picture has no partner without looping: the step shows the last pair, never a
        // picture alone in a side-by-side window.
        { Step::Next, 5, name(6) },
        { Step::Next, 5, name(6) }, // and no further
        { Step::Previous, 3, name(4) },
        { Step::First, 0, name(1) },
        { Step::Last, 5, name(6) }, // the last pair
        { Step::Previous, 3, name(4) },
    };
    for (const Expect& e : walk) {
        step(e.step);
        EXPECT_EQ(currentIndex(), e.first);
        EXPECT_EQ(shownPicture(), name(e.first));
        EXPECT_EQ(secondPicture(), e.second);
    }
    // Both files of a pair go into the history.
    EXPECT_TRUE(history.entries.contains(files.at(3)));
    // The pair 03 and 04 is reached only by stepping back from the last pair. Its second file, 04,
    // must be recorded as well as the first.
    EXPECT_TRUE(history.entries.contains(files.at(4)));

    ui::settings::ui().Looping = true;
    // Goes to the end again under the new setting, so that the next step is one that has to wrap.
    step(Step::Last);
    step(Step::Next);
    EXPECT_EQ(currentIndex(), 0) << "looping: the first pair after the last";
    EXPECT_EQ(secondPicture(), name(1));
}

TEST_F(ImageIteratorTest, HeldKeysAdvanceAtMostOncePerInterval)
{
    const QStringList files = makeFiles(10);
    open(files.at(0));
    ui::settings::ui().NavSpeed = 60; // far longer than the test
    keyHeld = true;
    // The first step of a held key goes through and starts the interval. The next two fall within
    // it, hence index 1 and not 3.
    step(Step::Next);
    step(Step::Next);
    step(Step::Next);
    EXPECT_EQ(currentIndex(), 1) << "repeats within the interval are dropped";
    keyHeld = false;
    step(Step::Next);
    EXPECT_EQ(currentIndex(), 2) << "a released key is not paced";
}

TEST_F(ImageIteratorTest, AHeldKeyWaitsForTheImageItAskedFor)
{
    const QStringList files = makeFiles(6);
    ui::settings::navigation().PositiveIterations = 1;
    ui::settings::navigation().NegativeIterations = 0;
    open(files.at(0));
    // Opening may already have preloaded 01. With the cache emptied, the step below has to wait
    // for a decode.
    NavigationManager::CurrentIterator()->Clear();
    // No interval between repeats, so the pace cannot be what drops them: only the unfinished
    // image can.
    ui::settings::ui().NavSpeed = 0;
    keyHeld = true;
    decoder->hold(name(1));
    // The task is kept and not awaited, since it cannot finish before 01 is released below.
    auto first = NavigationManager::Navigate(true, vm.get());
    EXPECT_TRUE(mervane::test::waitFor([&] { return decoder->count(name(1)) >= 1; }, 10000));
    // Auto-repeats while 01 is still decoding are dropped rather than cancelling it.
    for (int i = 0; i < 5; ++i)
        awaitTask(NavigationManager::Navigate(true, vm.get()));
    // The index moves on as soon as the step begins, before its picture is there. It stands at 1
    // and not 6, so the five repeats had no effect.
    EXPECT_EQ(currentIndex(), 1);
    decoder->release(name(1));
    awaitTask(std::move(first));
    EXPECT_EQ(shownPicture(), name(1)) << "the held key's image is shown, not abandoned";
    keyHeld = false;
}

TEST_F(ImageIteratorTest, CachedImagesAreShownWithoutDecoding)
{
    const QStringList files = makeFiles(6);
    open(files.at(0));
    const auto iterator = NavigationManager::CurrentIterator();
    // The preload pass after the step decodes the neighbours.
    EXPECT_TRUE(
        mervane::test::waitFor([&] { return decoder->count(name(1)) == 1 && decoder->count(name(2)) == 1; }, 10000));
    // A decode that was counted may not have finished, so the entry itself is asked whether it is
    // still loading. Stepping earlier would test waiting instead of the cache.
    EXPECT_TRUE(mervane::test::waitFor(
        [&] {
            const auto entry = iterator->GetPreLoadValue(1);
            return entry && !entry->IsLoading();
        },
        10000));
    step(Step::Next);
    EXPECT_EQ(shownPicture(), name(1));
    EXPECT_EQ(decoder->count(name(1)), 1);
}

TEST_F(ImageIteratorTest, StepsTakenDuringALongPassArePreloadedForOnceItEnds)
{
    const QStringList files = makeFiles(10);
    // The first pass around 00 (01, 02 ahead) is held at the far end of its window.
    decoder->hold(name(2));
    open(files.at(0));
    // The first pass must have reached 02 and be stuck there before the step is made, or the two
    // passes would not overlap.
    ASSERT_TRUE(mervane::test::waitFor([&] { return decoder->count(name(2)) >= 1; }, 10000));
    // The step asks for a pass around 01 while the first one runs.
    step(Step::Next);
    ASSERT_EQ(shownPicture(), name(1));
    // Gives a pass started too early the time to reach 03, so that the count of zero below means
    // something.
    QTest::qWait(50);
    EXPECT_EQ(decoder->count(name(3)), 0) << "beyond the first window";
    decoder->release(name(2));
    // Without another step, the window around 01 (02, 03) fills once the first pass has ended.
    EXPECT_TRUE(mervane::test::waitFor([&] { return decoder->count(name(3)) >= 1; }, 10000));
    // Being decoded is not enough: the result must also have been put into the cache of the
    // current iterator.
    EXPECT_TRUE(mervane::test::waitFor(
        [&] { return NavigationManager::CurrentIterator()->GetPreLoadValue(3) != nullptr; }, 10000));
}

TEST_F(ImageIteratorTest, ThePreloadDepthIsClampedWhereItIsRead)
{
    struct Case
    {
        const char* name;
        int positive;
        int negative;
        int expectedAhead;
    };
    // The largest int is there because any sum with it would overflow if it were used unclamped. A
    // negative number counts as none ahead.
    const Case cases[] {
        { "the largest number", std::numeric_limits<int>::max(), 4, core::PreLoaderIterations::MaxIterations },
        { "far more than the folder", 1000, 0, core::PreLoaderIterations::MaxIterations },
        { "negative ahead", -5, 2, 0 },
    };
    // The last check asks about the file just past the deepest window, so the folder has to hold
    // more files than that window.
    const QStringList files = makeFiles(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavigationManager::reset();
        ui::settings::navigation().PositiveIterations = c.positive;
        ui::settings::navigation().NegativeIterations = c.negative;
        open(files.at(0));
        EXPECT_EQ(shownPicture(), name(0)) << "the image is shown";
        const auto iterator = NavigationManager::CurrentIterator();
        ASSERT_TRUE(iterator);
        // Asks the preloader what it works with, as the setting itself still holds the number
        // given.
        EXPECT_EQ(iterator->Preloader().iterations().Positive, c.expectedAhead);
        // The pass ends within the window: the files beyond it are never decoded.
        EXPECT_TRUE(mervane::test::waitFor(
            [&] { return decoder->count(name(c.expectedAhead)) >= 1 || c.expectedAhead == 0; }, 10000));
        // Leaves time for a pass that runs too far to show itself before the count is read.
        QTest::qWait(50);
        EXPECT_EQ(decoder->count(name(core::PreLoaderIterations::MaxIterations + 1)), 0);
    }
}

TEST_F(ImageIteratorTest, OvertakenResultsAreDropped)
{
    const QStringList files = makeFiles(5);
    ui::settings::navigation().PositiveIterations = 1;
    ui::settings::navigation().NegativeIterations = 0;
    open(files.at(0));
    // 03 decodes slowly; the user moves on to 04 before it is done.
    decoder->hold(name(3));
    // Kept unfinished while the next navigation runs, and awaited only after 03 is released.
    auto slow = NavigationManager::Navigate(3, vm.get());
    // Moving on before 03 has reached the decoder would only test a navigation that never got
    // going.
    EXPECT_TRUE(mervane::test::waitFor([&] { return decoder->count(name(3)) >= 1; }, 10000));
    // Switched on by hand, so that the check below shows the newer navigation switching it off.
    vm->MainWindow()->setIsLoadingIndicatorShown(true);
    awaitTask(NavigationManager::Navigate(4, vm.get()));
    EXPECT_EQ(shown(), name(4));
    EXPECT_EQ(shownPicture(), name(4));
    // The newer navigation's indicator is its own: hidden when it showed its image.
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
    // Switched on again after the newer navigation is done. If the overtaken one switched it off
    // on its way out, the last check of the indicator would fail.
    vm->MainWindow()->setIsLoadingIndicatorShown(true);
    decoder->release(name(3));
    awaitTask(std::move(slow));
    EXPECT_EQ(shown(), name(4)) << "the late result never reaches the view";
    EXPECT_EQ(shownPicture(), name(4));
    EXPECT_EQ(vm->Orvixer()->Index(), 4);
    EXPECT_TRUE(vm->MainWindow()->IsLoadingIndicatorShown()) << "and does not touch the indicator";
    EXPECT_EQ(currentIndex(), 4);
}

TEST_F(ImageIteratorTest, AnImageStillPreloadingIsAwaitedThenDecodedDirectly)
{
    const QStringList files = makeFiles(4);
    open(files.at(0));
    const auto iterator = NavigationManager::CurrentIterator();
    // Short enough to run out well before 02 is released, so the step has to stop waiting for the
    // preloader.
    ui::ImageIterator::setPreloadWaitLimit(300ms);
    // Let the preloader start on 02 and hold it there.
    decoder->hold(name(2));
    NavigationManager::reset();
    open(files.at(1));
    // Held by the test so that its entries can be watched: the reset put an end to the first
    // iterator's folder and cache.
    const auto fresh = NavigationManager::CurrentIterator();
    // The new iterator's own preload of 02 (the first one's may have reached the decoder before).
    EXPECT_TRUE(mervane::test::waitFor(
        [&] {
            const auto preload = fresh->GetPreLoadValue(2);
            return preload && preload->IsLoading() && decoder->count(name(2)) >= 1;
        },
        10000));
    const auto entry = fresh->GetPreLoadValue(2);
    // If the preload had finished by now, the step would be served from the cache and the wait
    // limit would not be reached.
    ASSERT_TRUE(entry && entry->IsLoading());
    // The step waits 300 ms for the preloader, then decodes the file itself.
    // Released from a thread of its own: the pool's threads may all be busy with the decodes.
    std::thread releaser([d = decoder] {
        // 1500 ms is far beyond the 300 ms limit, so the step gives up waiting while 02 is still
        // held. Its own decode asks for the same held name and needs this release to finish.
        QThread::msleep(1500);
        d->release(name(2));
    });
    awaitTask(NavigationManager::Navigate(true, vm.get()));
    // A std::thread that is still joinable when destroyed ends the program, so it is joined before
    // the checks.
    releaser.join();
    EXPECT_EQ(shownPicture(), name(2));
    // One decode by the preloader and one by the step itself. There may be more, as the first
    // iterator could have started on 02 too.
    EXPECT_GE(decoder->count(name(2)), 2);
    // The limit belongs to the class and not to one iterator, so a short one would carry over into
    // the tests that run after this.
    ui::ImageIterator::setPreloadWaitLimit(60s);
    Q_UNUSED(iterator);
}

TEST_F(ImageIteratorTest, GuardsStopNavigation)
{
    const QStringList files = makeFiles(3);
    open(files.at(0));
    vm->MainWindow()->setIsEditableTitlebarOpen(true);
    EXPECT_FALSE(NavigationManager::CanNavigate(vm.get()));
    step(Step::Next);
    EXPECT_EQ(currentIndex(), 0);
    vm->MainWindow()->setIsEditableTitlebarOpen(false);
    {
        // The layer counts as an open dialog for as long as this object lives. The end of the
        // block closes it, which is why navigation is allowed again right after.
        const core::DialogState::Layer dialog = core::DialogState::instance().openLayer();
        step(Step::Last);
        EXPECT_EQ(currentIndex(), 0);
    }
    EXPECT_TRUE(NavigationManager::CanNavigate(vm.get()));
    EXPECT_FALSE(NavigationManager::CanNavigate(nullptr));
}

TEST_F(ImageIteratorTest, AccessorsWithoutAnIterator)
{
    // Before any folder is opened, counts and indexes are -1, lookups give nothing, and the
    // collection counts as empty.
    EXPECT_EQ(NavigationManager::GetCount(), -1);
    EXPECT_EQ(NavigationManager::GetCurrentIndex(), -1);
    EXPECT_EQ(NavigationManager::GetNextIndex(), -1);
    EXPECT_EQ(NavigationManager::GetNonZeroIndex(), -1);
    EXPECT_TRUE(NavigationManager::IsCollectionEmpty());
    EXPECT_EQ(NavigationManager::GetFileNameAt(0), std::nullopt);
    EXPECT_EQ(NavigationManager::GetCurrentPreLoadValue(), nullptr);
    EXPECT_FALSE(NavigationManager::CanNavigate(vm.get()));

    const QStringList files = makeFiles(3);
    open(files.at(2));
    EXPECT_EQ(NavigationManager::GetFileNameAt(3), std::nullopt);
    EXPECT_EQ(NavigationManager::GetFileNameAt(-1), std::nullopt);
    EXPECT_EQ(NavigationManager::GetNextIndex(), 2) << "no looping: the last stays";
    EXPECT_EQ(NavigationManager::GetNextFileName(), files.at(2));
    // A file that differs only in letter case is another file.
    awaitTask(NavigationManager::Navigate(QFileInfo(folder.filePath(QStringLiteral("00.JPG"))), vm.get()));
    // 00.JPG is not in the list, so asking for it leaves the index at 2. The exact name then goes
    // to 0.
    EXPECT_EQ(currentIndex(), 2);
    awaitTask(NavigationManager::Navigate(QFileInfo(files.at(0)), vm.get()));
    EXPECT_EQ(currentIndex(), 0);

    awaitTask(NavigationManager::DisposeImageIteratorAsync());
    EXPECT_TRUE(NavigationManager::IsCollectionEmpty());
    // After disposal the count is 0 and not the -1 given before a folder was opened, so the two
    // states can be told apart.
    EXPECT_EQ(NavigationManager::GetCount(), 0);
    EXPECT_FALSE(NavigationManager::CanNavigate(vm.get()));
}

// A picture dragged over the window previews from the preload cache when the cache holds it, and
// only then: an uncached or still loading file gives nothing, and looking never decodes.
TEST_F(ImageIteratorTest, ADraggedPictureIsTakenFromThePreloadCacheOnlyWhenCached)
{
    const QStringList files = makeFiles(3);
    open(files.at(0));
    const auto iterator = NavigationManager::CurrentIterator();
    // The picture has to be present and fully decoded, since an entry that is still loading gives
    // no preview.
    ASSERT_TRUE(mervane::test::waitFor(
        [&] {
            return iterator->GetPreLoadValue(QFileInfo(files.at(1))) != nullptr
                && !iterator->GetPreLoadValue(QFileInfo(files.at(1)))->IsLoading();
        },
        10000));
    const QImage cached = ui::FileDropArea::cachedPictureOf(files.at(1));
    ASSERT_FALSE(cached.isNull());
    // The text under "file" names the file a picture was decoded from, so this shows that the
    // cache gave the right one.
    EXPECT_EQ(cached.text(QStringLiteral("file")), QStringLiteral("01.jpg"));

    // Compared again after the lookups: asking for a file outside the open folder must not start a
    // decode.
    const int decodes = decoder->count(QStringLiteral("elsewhere.jpg"));
    test::TempFolder other;
    const QString outside = other.write(QStringLiteral("elsewhere.jpg"), "x");
    EXPECT_TRUE(ui::FileDropArea::cachedPictureOf(outside).isNull());
    EXPECT_TRUE(ui::FileDropArea::cachedPictureOf(QString()).isNull());
    EXPECT_EQ(decoder->count(QStringLiteral("elsewhere.jpg")), decodes);

    NavigationManager::reset();
    // The same path gave a picture above, so it is the closed folder that makes the result null,
    // not the file.
    EXPECT_TRUE(ui::FileDropArea::cachedPictureOf(files.at(1)).isNull()) << "no folder open";
}

} // namespace
