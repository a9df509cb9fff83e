/*
 * Exercises the preloader against a fake loader that logs which files it is asked for and can hold
 * or fail chosen ones. A typical test builds a numbered file list, starts a pass or a single load,
 * waits for its future and compares the cached indexes and the log with what is expected. Tests
 * that need a load in progress hold a file, wait until the loader has started on it and then act
 * while the gate is still closed. The budget tests use a decoder of their own, whose pictures have
 * a fixed byte size, so that the room for full pictures can be counted exactly.
 */
#include "core/Preloading/PreLoader.h"
#include "tests/core/Preloading/FakeLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

using mervane::core::ImageModelPtr;
using mervane::core::PreLoader;
using mervane::core::PreLoaderIterations;
using mervane::core::PreLoadPassResult;
using mervane::core::PreLoadValuePtr;
using mervane::test::fakeFileList;
using mervane::test::FakeLoader;
using mervane::test::fakeModel;

namespace {

// Upper bound for waits that should end much sooner: a woken waiter returns at once, so the full
// 20 seconds pass only when a wake-up is lost and the test would otherwise hang.
constexpr auto HangGuard = std::chrono::seconds(20);

// Builds the file name expected at a list index, padded to at least three digits: 7 gives
// img007.jpg. It is compared with the names from fakeFileList, so both have to number files alike.
QString name(int index)
{
    return QStringLiteral("img%1.jpg").arg(index, 3, 10, QLatin1Char('0'));
}

std::vector<QString> preloadNames(const std::vector<int>& indexes)
{
    std::vector<QString> result;
    for (int i : indexes)
        result.push_back(name(i));
    return result;
}

std::set<int> cachedIndexes(const PreLoader& preloader)
{
    std::set<int> keys;
    for (const auto& entry : preloader.entries())
        keys.insert(entry.first);
    return keys;
}

// One list, starting position and direction, with the outcome of a single pass. The direction only
// decides which side is loaded first; the reach stays six positions above the current one and four
// below.
struct PassOrderCase
{
    // Becomes part of the test's name through the generator below, so googletest needs it to be
    // unique and made of letters, digits or underscores.
    std::string name;
    int files;
    int current;
    bool reverse;
    std::vector<int> loads; // in the order the loader is called, with one worker
    std::set<int> cached;
};

class PassOrder : public testing::TestWithParam<PassOrderCase>
{ };

TEST_P(PassOrder, LoadsTheNearestPositionsInTheDirectionOfTravelFirst)
{
    const PassOrderCase& c = GetParam();
    FakeLoader fake;
    // One worker makes the order of the loader calls predictable; with more, neighbouring loads
    // could start in either order.
    PreLoader preloader(fake.loader(), PreLoaderIterations {}, 1);
    const auto list = fakeFileList(c.files);

    auto pass = preloader.PreLoadAsync(c.current, c.reverse, list);
    pass.waitForFinished();

    EXPECT_EQ(pass.result(), PreLoadPassResult::Completed);
    EXPECT_EQ(fake.started(), preloadNames(c.loads));
    EXPECT_EQ(cachedIndexes(preloader), c.cached);
    for (int index : c.cached) {
        const PreLoadValuePtr entry = preloader.Get(index, list);
        ASSERT_TRUE(entry);
        EXPECT_FALSE(entry->IsLoading());
        EXPECT_EQ(entry->ImageModel()->FileInfo->fileName(), name(index));
    }
}

// Positions wrap at the ends of the list: one step back from 0 in 100 files is 99. With three
// files the forward loop reaches 1, 2 and then 0 itself, and all further positions repeat these,
// so each file is loaded once.
INSTANTIATE_TEST_SUITE_P(Cases, PassOrder,
    testing::Values(PassOrderCase { "ForwardFromTheMiddle", 100, 50, false, { 51, 52, 53, 54, 55, 56, 49, 48, 47, 46 },
                        { 46, 47, 48, 49, 51, 52, 53, 54, 55, 56 } },
        PassOrderCase { "BackwardFromTheStartWraps", 100, 0, true, { 99, 98, 97, 96, 1, 2, 3, 4, 5, 6 },
            { 1, 2, 3, 4, 5, 6, 96, 97, 98, 99 } },
        PassOrderCase { "ThreeFilesAreEachDecodedOnce", 3, 0, false, { 1, 2, 0 }, { 0, 1, 2 } }),
    [](const testing::TestParamInfo<PassOrderCase>& info) { return info.param.name; });

// Three workers may start and finish loads in any order within one loop, so sets are compared
// instead of sequences: the first six starts must be 51 to 56 and the last four 46 to 49.
TEST(PreLoader, SecondLoopStartsOnlyAfterEveryLoadOfTheFirstHasEnded)
{
    FakeLoader fake;
    PreLoader preloader(fake.loader(), PreLoaderIterations {}, 3);
    const auto list = fakeFileList(100);

    preloader.PreLoadAsync(50, false, list).waitForFinished();

    const auto started = fake.started();
    ASSERT_EQ(started.size(), 10u);
    const std::set<QString> firstSix(started.begin(), started.begin() + 6);
    const std::set<QString> lastFour(started.begin() + 6, started.end());
    EXPECT_EQ(firstSix, (std::set<QString> { name(51), name(52), name(53), name(54), name(55), name(56) }));
    EXPECT_EQ(lastFour, (std::set<QString> { name(46), name(47), name(48), name(49) }));
    // Every forward load had finished before the first backward load started.
    const auto finished = fake.finished();
    const std::set<QString> firstFinished(finished.begin(), finished.begin() + 6);
    EXPECT_EQ(firstFinished, firstSix);
}

// The first window is 46 to 56. Jumping forward to 60 makes it 56 to 66, and backward to 40 makes
// it 36 to 46, so all but one of the old entries must go while none of the eleven new ones is
// lost.
TEST(PreLoader, APassAfterAJumpKeepsEveryImageOfItsWindow)
{
    // Counting evictions from each new index would let the backward loads evict the images just
    // loaded ahead (and parallel loads evict each other); the window must survive whole.
    for (const bool reverse : { false, true }) {
        FakeLoader fake;
        PreLoader preloader(fake.loader(), PreLoaderIterations {}, 3);
        const auto list = fakeFileList(100);
        preloader.Add(50, list, fakeModel(list[50]));
        preloader.PreLoadAsync(50, reverse, list).waitForFinished();
        ASSERT_EQ(preloader.entries().size(), 11u);

        const int current = reverse ? 40 : 60;
        preloader.Add(current, list, fakeModel(list[current]), reverse);
        preloader.PreLoadAsync(current, reverse, list).waitForFinished();

        std::set<int> window { current };
        for (int i = 1; i <= 6; ++i)
            window.insert(current + i);
        for (int i = 1; i <= 4; ++i)
            window.insert(current - i);
        EXPECT_EQ(cachedIndexes(preloader), window) << (reverse ? "moving backward" : "moving forward");
    }
}

TEST(PreLoader, ARequestDuringAPassStartsNothing)
{
    FakeLoader fake;
    fake.holdFiles({ name(51) });
    PreLoader preloader(fake.loader(), PreLoaderIterations {}, 1);
    const auto list = fakeFileList(100);

    auto first = preloader.PreLoadAsync(50, false, list);
    // With the only worker held on img051, the first pass is certainly still running when the next
    // request arrives, so the skip does not depend on timing.
    ASSERT_TRUE(fake.waitForStarted(1));
    auto second = preloader.PreLoadAsync(70, false, list);

    EXPECT_TRUE(second.isFinished());
    EXPECT_EQ(second.result(), PreLoadPassResult::Skipped);
    fake.openGate();
    first.waitForFinished();
    EXPECT_EQ(first.result(), PreLoadPassResult::Completed);
    const auto started = fake.started();
    // Index 71 would be the first load of a pass from 70, and the window around 50 ends at 56.
    EXPECT_TRUE(std::none_of(started.begin(), started.end(), [](const QString& n) { return n == name(71); }));

    // Once the pass has ended, the next request runs.
    auto third = preloader.PreLoadAsync(70, false, list);
    third.waitForFinished();
    EXPECT_EQ(third.result(), PreLoadPassResult::Completed);
    EXPECT_TRUE(preloader.Get(71, list));
}

// The single worker is held on the pass's first load while index 80 is requested, so the request
// and the rest of the pass both wait for it. The next start shows which goes first: img080, ahead
// of the pass's img052.
TEST(PreLoader, AnOwnerRequestOvertakesTheQueuedIterationsOfAPass)
{
    FakeLoader fake;
    fake.holdFiles({ name(51) });
    PreLoader preloader(fake.loader(), PreLoaderIterations {}, 1);
    const auto list = fakeFileList(100);

    auto pass = preloader.PreLoadAsync(50, false, list);
    ASSERT_TRUE(fake.waitForStarted(1));
    auto request = preloader.AddAsync(80, list);
    fake.openGate();
    pass.waitForFinished();
    request.waitForFinished();

    const auto started = fake.started();
    ASSERT_GE(started.size(), 2u);
    EXPECT_EQ(started[1], name(80));
    EXPECT_TRUE(request.result());
}

// A failing load must still release everyone who waits on its entry. The blocking wait and the
// future both complete, and the entry leaves the cache so that it is not mistaken for a picture.
TEST(PreLoader, WaitersAreWokenWhenTheLoadFails)
{
    FakeLoader fake;
    fake.holdFiles({ name(5) });
    fake.failFiles({ name(5) });
    PreLoader preloader(fake.loader(), PreLoaderIterations {}, 2);
    const auto list = fakeFileList(10);

    auto load = preloader.AddAsync(5, list);
    ASSERT_TRUE(fake.waitForStarted(1));

    // A cached entry, loading or not, is handed out at once.
    auto lookup = preloader.GetOrLoadAsync(5, list);
    // The gate is still closed, so asking an unfinished future for its result here would block the
    // test for good.
    ASSERT_TRUE(lookup.isFinished());
    const PreLoadValuePtr entry = lookup.result();
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->IsLoading());
    EXPECT_EQ(entry->ImageModel()->FileInfo->fileName(), name(5));
    QFuture<void> completion = entry->WaitForLoadingCompleteAsync();
    EXPECT_FALSE(completion.isFinished());

    std::atomic<bool> blockingWaiterWoke { false };
    // The thread uses locals by reference, so it is joined before they go out of scope. The wait
    // reports completion and not success: it returns true although the load fails, and also if the
    // load has ended before the thread gets going.
    std::thread waiter([&] { blockingWaiterWoke = entry->waitForLoadingComplete(HangGuard); });
    fake.openGate();
    waiter.join();
    load.waitForFinished();

    EXPECT_TRUE(blockingWaiterWoke);
    completion.waitForFinished();
    EXPECT_TRUE(completion.isFinished());
    EXPECT_FALSE(entry->IsLoading());
    EXPECT_FALSE(load.result());
    EXPECT_FALSE(preloader.Get(5, list));
}

TEST(PreLoader, AFinishedEntryIsAlreadyComplete)
{
    FakeLoader fake;
    PreLoader preloader(fake.loader(), PreLoaderIterations {});
    const auto list = fakeFileList(4);
    ASSERT_TRUE(preloader.Add(2, list, fakeModel(list[2])));

    const PreLoadValuePtr entry = preloader.Get(2, list);
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->IsLoading());
    EXPECT_TRUE(entry->WaitForLoadingCompleteAsync().isFinished());
    EXPECT_TRUE(entry->waitForLoadingComplete(std::chrono::milliseconds(0)));
}

// A wait that runs out of time or is stopped returns false without ending the load, so the same
// entry can be waited for again and completes once the gate opens.
TEST(PreLoader, AWaiterGivesUpAtItsTimeLimitOrStopRequest)
{
    FakeLoader fake;
    fake.holdFiles({ name(1) });
    PreLoader preloader(fake.loader(), PreLoaderIterations {}, 1);
    const auto list = fakeFileList(3);
    auto load = preloader.AddAsync(1, list);
    ASSERT_TRUE(fake.waitForStarted(1));
    const PreLoadValuePtr entry = preloader.Get(1, list);
    ASSERT_TRUE(entry);

    EXPECT_FALSE(entry->waitForLoadingComplete(std::chrono::milliseconds(1)));
    std::stop_source stop;
    // The stop is requested before the wait begins, so the call has to notice a token that is
    // already stopped instead of sitting through the whole HangGuard.
    stop.request_stop();
    EXPECT_FALSE(entry->waitForLoadingComplete(HangGuard, stop.get_token()));

    fake.openGate();
    EXPECT_TRUE(entry->waitForLoadingComplete(HangGuard));
    load.waitForFinished();
    EXPECT_TRUE(load.result());
}

// Valid indexes run from 0 to the list size minus one, so with four files both 4 and -1 are
// refused, as is a null model, and a refused call leaves the cache unchanged.
TEST(PreLoader, AddChecksItsArguments)
{
    FakeLoader fake;
    PreLoader preloader(fake.loader(), PreLoaderIterations {});
    const auto list = fakeFileList(4);

    EXPECT_FALSE(preloader.Add(4, list, fakeModel(list[0])));
    EXPECT_FALSE(preloader.Add(-1, list, fakeModel(list[0])));
    EXPECT_FALSE(preloader.Add(1, list, nullptr));
    EXPECT_TRUE(preloader.entries().empty());

    const ImageModelPtr model = fakeModel(list[1]);
    EXPECT_TRUE(preloader.Add(1, list, model));
    EXPECT_EQ(preloader.Get(1, list)->ImageModel(), model);
    EXPECT_EQ(preloader.Get(list[1], list)->ImageModel(), model);
    EXPECT_FALSE(preloader.Get(QFileInfo(), list));
    EXPECT_FALSE(preloader.AddAsync(9, list).result());
    EXPECT_TRUE(fake.started().empty());
}

// The path is compared with the files of the cached models and not with the position of an entry:
// the path of list[1] removes the entry at index 3, whose model names that file, and leaves the
// one at index 1.
TEST(PreLoader, RemoveByPath)
{
    FakeLoader fake;
    PreLoader preloader(fake.loader(), PreLoaderIterations {});
    const auto list = fakeFileList(6);
    // The same file cached under two indexes: only the first found goes.
    preloader.Add(3, list, fakeModel(list[1]));
    preloader.Add(1, list, fakeModel(list[1]));
    preloader.Add(2, list, fakeModel(list[2]));

    EXPECT_FALSE(preloader.Remove(QString(), list));
    EXPECT_FALSE(preloader.Remove(QStringLiteral("/fake/other.jpg"), list));
    EXPECT_TRUE(preloader.Remove(list[1].filePath(), list));
    EXPECT_EQ(cachedIndexes(preloader), (std::set<int> { 1, 2 }));
    EXPECT_FALSE(preloader.Remove(7, list));
    EXPECT_TRUE(preloader.Remove(2, list));
    EXPECT_FALSE(preloader.Remove(2, list));
}

// The cache is keyed by list index, so after a change of the list each entry has to move to where
// its file now stands, with the same model, and entries whose file is gone have to be dropped.
TEST(PreLoader, ResynchronizeFollowsFilesToTheirNewIndexes)
{
    FakeLoader fake;
    PreLoader preloader(fake.loader(), PreLoaderIterations {});
    const auto oldList = fakeFileList(20);
    std::map<QString, ImageModelPtr> models;
    for (int index : { 0, 1, 2, 3, 4, 12, 16, 17, 18, 19 }) {
        models[name(index)] = fakeModel(oldList[index]);
        preloader.Add(index, oldList, models[name(index)]);
    }

    // A file arrives at the top; img012 and img019 (the old last index, beyond the new end) disappear.
    auto newList = oldList;
    // The higher index is removed first; taking out 12 beforehand would shift img019 down to 18.
    newList.removeAt(19);
    newList.removeAt(12);
    newList.prepend(QFileInfo(QStringLiteral("/fake/aaa-new.jpg")));
    const ImageModelPtr stillShown = models[name(19)];

    preloader.Resynchronize(newList);

    std::set<int> expected;
    for (int old : { 0, 1, 2, 3, 4 })
        expected.insert(old + 1);
    for (int old : { 16, 17, 18 })
        expected.insert(old); // one up for the new file, one down for the removed img012
    EXPECT_EQ(cachedIndexes(preloader), expected);
    for (int index : expected) {
        const ImageModelPtr model = preloader.Get(index, newList)->ImageModel();
        EXPECT_EQ(model->FileInfo->filePath(), newList[index].filePath());
        EXPECT_EQ(model, models[newList[index].fileName()]);
    }
    // Dropping an entry never frees pixels that someone still holds.
    EXPECT_FALSE(stillShown->Image.isNull());
}

// The gate stays closed until the pass has ended, so the pass has to finish through cancellation
// and not because the held decode of img003 completed.
TEST(PreLoader, ClearCancelsTheRunningPassAndEmptiesTheCache)
{
    FakeLoader fake;
    fake.holdFiles({ name(3) });
    PreLoader preloader(fake.loader(), PreLoaderIterations {}, 2);
    const auto list = fakeFileList(30);
    const ImageModelPtr shown = fakeModel(list[0]);
    preloader.Add(0, list, shown);

    auto pass = preloader.PreLoadAsync(0, false, list);
    ASSERT_TRUE(fake.waitForStarted(3));
    preloader.Clear();
    pass.waitForFinished();

    EXPECT_EQ(pass.result(), PreLoadPassResult::Cancelled);
    EXPECT_FALSE(preloader.Get(3, list)); // the cancelled load dropped its entry
    EXPECT_FALSE(shown->Image.isNull());
    // A fresh pass runs after the cancelled one.
    fake.openGate();
    auto next = preloader.PreLoadAsync(10, false, list);
    next.waitForFinished();
    EXPECT_EQ(next.result(), PreLoadPassResult::Completed);
    EXPECT_EQ(cachedIndexes(preloader), (std::set<int> { 6, 7, 8, 9, 11, 12, 13, 14, 15, 16 }));
}

// Even an unchanged list cancels the pass. With one worker, img001 was finished before the held
// img002 started, so it alone remains; img002 loses its entry.
TEST(PreLoader, ResynchronizeCancelsTheRunningPass)
{
    FakeLoader fake;
    fake.holdFiles({ name(2) });
    PreLoader preloader(fake.loader(), PreLoaderIterations {}, 1);
    const auto list = fakeFileList(30);

    auto pass = preloader.PreLoadAsync(0, false, list);
    ASSERT_TRUE(fake.waitForStarted(2));
    preloader.Resynchronize(list);
    pass.waitForFinished();

    EXPECT_EQ(pass.result(), PreLoadPassResult::Cancelled);
    EXPECT_EQ(cachedIndexes(preloader), (std::set<int> { 1 }));
}

TEST(PreLoader, ALoadEndedByResynchronizeLeavesNoEmptyEntryAtItsNewIndex)
{
    FakeLoader fake;
    fake.holdFiles({ name(2) });
    // A load that obeyed the stop could end before the gate opens. Ignoring it lets the decode run
    // on until its entry has moved.
    fake.ignoreStopRequests();
    PreLoader preloader(fake.loader(), PreLoaderIterations {}, 1);
    const auto list = fakeFileList(30);

    auto pass = preloader.PreLoadAsync(0, false, list);
    ASSERT_TRUE(fake.waitForStarted(2));
    const PreLoadValuePtr loading = preloader.Get(2, list);
    ASSERT_TRUE(loading);

    // A file arrives at the top while img002 is still decoding: its entry moves to index 3, and the
    // cancelled load must take it out from there.
    auto newList = list;
    newList.prepend(QFileInfo(QStringLiteral("/fake/aaa-new.jpg")));
    preloader.Resynchronize(newList);
    // It is the same entry object, found where its file stands in the new list. Index 2 now
    // belongs to img001, so a cleanup that went by the load's old index would drop the wrong
    // picture.
    EXPECT_EQ(preloader.Get(3, newList), loading);
    fake.openGate();
    pass.waitForFinished();

    EXPECT_EQ(pass.result(), PreLoadPassResult::Cancelled);
    EXPECT_FALSE(loading->IsLoading());
    EXPECT_EQ(cachedIndexes(preloader), (std::set<int> { 2 })); // img001, one index higher

    // So the next pass decodes img002 again instead of taking the empty entry for a cached image.
    preloader.PreLoadAsync(0, false, newList).waitForFinished();
    const PreLoadValuePtr reloaded = preloader.Get(3, newList);
    ASSERT_TRUE(reloaded);
    ASSERT_TRUE(reloaded->ImageModel());
    EXPECT_FALSE(reloaded->ImageModel()->Image.isNull());
    EXPECT_EQ(reloaded->ImageModel()->FileInfo->fileName(), name(2));
}

// A second request for an index that is already loading starts no further decode. It finishes with
// true while the first is still held, so it can be waited for before the gate opens; true here
// means that an entry exists, not that its picture is ready.
TEST(PreLoader, OneIndexIsNeverLoadedTwiceAtOnce)
{
    FakeLoader fake;
    fake.holdFiles({ name(4) });
    PreLoader preloader(fake.loader(), PreLoaderIterations {}, 3);
    const auto list = fakeFileList(8);

    auto first = preloader.AddAsync(4, list);
    ASSERT_TRUE(fake.waitForStarted(1));
    auto second = preloader.AddAsync(4, list);
    second.waitForFinished();
    fake.openGate();
    first.waitForFinished();

    EXPECT_TRUE(first.result());
    EXPECT_TRUE(second.result());
    EXPECT_EQ(fake.started(), preloadNames({ 4 }));
}

// A picture stored over a loading placeholder must outlive that load's failure: the cleanup may
// remove only the load's own entry, not whatever sits at the index by then.
TEST(PreLoader, AFailedLoadKeepsAnEntryStoredOverItsPlaceholder)
{
    FakeLoader fake;
    fake.holdFiles({ name(4) });
    fake.failFiles({ name(4) });
    PreLoader preloader(fake.loader(), PreLoaderIterations {}, 1);
    const auto list = fakeFileList(8);

    auto load = preloader.AddAsync(4, list);
    ASSERT_TRUE(fake.waitForStarted(1));
    const PreLoadValuePtr placeholder = preloader.Get(4, list);
    const ImageModelPtr decoded = fakeModel(list[4]);
    ASSERT_TRUE(preloader.Add(4, list, decoded));
    fake.openGate();
    load.waitForFinished();

    EXPECT_FALSE(load.result());
    EXPECT_FALSE(placeholder->IsLoading()); // its waiters were woken
    ASSERT_TRUE(preloader.Get(4, list));
    EXPECT_EQ(preloader.Get(4, list)->ImageModel(), decoded);
}

// A miss goes to the loader, a repeated request returns the very same entry, and a file or index
// outside the list gives an empty result. The log confirms that only the miss was decoded.
TEST(PreLoader, GetOrLoadByFileLoadsWhatIsNotCached)
{
    FakeLoader fake;
    PreLoader preloader(fake.loader(), PreLoaderIterations {});
    const auto list = fakeFileList(5);

    const PreLoadValuePtr loaded = preloader.GetOrLoadAsync(list[3], list).result();
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->IsLoading());
    EXPECT_EQ(loaded->ImageModel()->FileInfo->fileName(), name(3));
    EXPECT_EQ(preloader.GetOrLoadAsync(list[3], list).result(), loaded);
    EXPECT_FALSE(preloader.GetOrLoadAsync(QFileInfo(QStringLiteral("/fake/none.jpg")), list).result());
    EXPECT_FALSE(preloader.GetOrLoadAsync(7, list).result());
    EXPECT_EQ(fake.started(), preloadNames({ 3 }));
}

// Only a window that is empty on both sides is refused; the next test works with { 0, 4 } and { 2,
// 0 }.
TEST(PreLoader, RefusesAnEmptyPreloadWindow)
{
    FakeLoader fake;
    EXPECT_THROW(PreLoader(fake.loader(), PreLoaderIterations { 0, 0 }), std::out_of_range);
}

// The first setting counts positions above the current one and the second those below it. From 10,
// { 0, 4 } loads 9 down to 6; after the change to { 2, 0 }, 11 and 12 are added to the log, which
// keeps the earlier starts.
TEST(PreLoader, TheWindowFollowsTheIterationSettings)
{
    FakeLoader fake;
    PreLoader preloader(fake.loader(), PreLoaderIterations { 0, 4 }, 1);
    const auto list = fakeFileList(20);

    preloader.PreLoadAsync(10, false, list).waitForFinished();
    EXPECT_EQ(fake.started(), preloadNames({ 9, 8, 7, 6 }));

    preloader.setIterations(PreLoaderIterations { 2, 0 });
    preloader.PreLoadAsync(10, false, list).waitForFinished();
    EXPECT_EQ(fake.started(), preloadNames({ 9, 8, 7, 6, 11, 12 }));
}

TEST(PreLoader, DisposeOnAnIdlePreloaderIsHarmlessAndIdempotent)
{
    FakeLoader fake;
    PreLoader preloader(fake.loader(), PreLoaderIterations {});
    const auto list = fakeFileList(3);
    preloader.Add(1, list, fakeModel(list[1]));
    preloader.Dispose();
    EXPECT_TRUE(preloader.entries().empty());
    preloader.Dispose();
    EXPECT_TRUE(preloader.entries().empty());
}

} // namespace

namespace {

// A decoder for budget tests: 100 x 100 pictures (40,000 bytes) with a 10 x 10 display copy; the full
// picture is kept only when the preloader allows it.
mervane::core::ImageModelPtr budgetedModel(
    const QFileInfo& file, std::stop_token, const mervane::core::FullResolutionAllowance& keep)
{
    auto model = fakeModel(file);
    model->Image = QImage(100, 100, QImage::Format_RGB32);
    model->Image.fill(Qt::green);
    model->DisplayCopy = QImage(10, 10, QImage::Format_RGB32);
    model->DisplayCopy.fill(Qt::green);
    model->PixelWidth = 100;
    model->PixelHeight = 100;
    // An empty allowance means no limit, so tests that decode by hand pass {} and get the full
    // picture. Otherwise the preloader is asked with the picture's byte size, and a refusal leaves
    // only the display copy.
    if (keep && !keep(model->Image.sizeInBytes()))
        model->Image = QImage();
    return model;
}

// RGB32 takes four bytes a pixel, so a full test picture has 40,000 bytes, the size budgetedModel
// reports. The budgets below are multiples of it.
constexpr qint64 PictureBytes = 100 * 100 * 4;

std::set<int> fullPictures(const PreLoader& preloader)
{
    std::set<int> full;
    for (const auto& [index, entry] : preloader.entries()) {
        const ImageModelPtr model = entry->ImageModel();
        EXPECT_TRUE(model && model->hasImage()) << "every entry keeps at least its copy: " << index;
        // The EXPECT above does not leave the function, so a null model has to be ruled out again
        // before it is used.
        if (model && !model->Image.isNull())
            full.insert(index);
    }
    return full;
}

} // namespace

// The budget is 100,000 bytes: two pictures take 80,000 and a third would make 120,000, so at most
// two stay full however many positions are cached.
TEST(PreLoaderBudget, FullPicturesGoToTheNearestPositionsAsFarAsTheBudgetReaches)
{
    // Room for two and a half pictures; three ahead and one behind.
    PreLoader preloader(&budgetedModel, PreLoaderIterations { 3, 1 }, PictureBytes * 5 / 2, 1);
    const auto list = fakeFileList(30);
    preloader.PreLoadAsync(10, false, list).waitForFinished();
    EXPECT_EQ(cachedIndexes(preloader), (std::set<int> { 9, 11, 12, 13 }));
    // Nearest first, ahead before behind: 11, then 9, then 12.
    EXPECT_EQ(fullPictures(preloader), (std::set<int> { 9, 11 }));
    EXPECT_LE(preloader.fullResolutionBytes(), preloader.fullResolutionBudget());

    // The shown picture, decoded by the owner, comes first of all.
    EXPECT_TRUE(preloader.fullResolutionAllowance(10)(PictureBytes));
    // With 10 stored, three pictures would exceed the budget, so 9 falls back to its copy while
    // 11, next ahead, keeps its pixels.
    preloader.Add(10, list, budgetedModel(list.at(10), {}, {}));
    EXPECT_EQ(fullPictures(preloader), (std::set<int> { 10, 11 }));

    // Moving on: what is farthest behind gives its full picture up first, and the next one is allowed.
    preloader.setCurrent(12, false, 30);
    EXPECT_TRUE(preloader.fullResolutionAllowance(13)(PictureBytes));
    EXPECT_FALSE(preloader.fullResolutionAllowance(9)(PictureBytes));
    preloader.Add(12, list, budgetedModel(list.at(12), {}, {}));
    // Index 13 is nearer than 10 but has had only its copy since the first pass; asking for its
    // allowance does not bring the pixels back.
    EXPECT_EQ(fullPictures(preloader), (std::set<int> { 11, 12 }));
    EXPECT_EQ(cachedIndexes(preloader), (std::set<int> { 9, 10, 11, 12, 13 })) << "the depth stays as it was";
}

// A budget of zero refuses full pictures but does not shrink the window: { 2, 1 } around 5 still
// caches 4, 6 and 7 as copies.
TEST(PreLoaderBudget, WithoutRoomOnlyCopiesAreKept)
{
    PreLoader preloader(&budgetedModel, PreLoaderIterations { 2, 1 }, 0, 1);
    const auto list = fakeFileList(10);
    preloader.PreLoadAsync(5, true, list).waitForFinished();
    EXPECT_EQ(cachedIndexes(preloader), (std::set<int> { 4, 6, 7 }));
    EXPECT_TRUE(fullPictures(preloader).empty());
    EXPECT_EQ(preloader.fullResolutionBytes(), 0);
    // A picture no larger than the screen has no copy: it is its own, and costs no budget.
    EXPECT_TRUE(preloader.Add(5, list, fakeModel(list.at(5))));
    EXPECT_FALSE(preloader.Get(5, list)->ImageModel()->Image.isNull());
}

// Giving up the farther picture only when the nearer one is stored would keep both in memory for a
// while, 80,000 bytes against a budget of 40,000.
TEST(PreLoaderBudget, ANearerLoadFindsTheRoomOfFartherPicturesFreeBeforeItDecodes)
{
    // Room for one picture; the full bytes the cache holds, seen by each load when it is allowed its
    // full picture.
    std::vector<qint64> heldWhenAllowed;
    // Set after construction, because the constructor needs the loader before there is a preloader
    // to point to. No load may run until then.
    PreLoader* owner = nullptr;
    std::mutex seen;
    const auto loader
        = [&](const QFileInfo& file, std::stop_token token, const mervane::core::FullResolutionAllowance& keep) {
              const auto recording = [&](qint64 bytes) {
                  // The allowance is asked first, because the farther picture must have been given
                  // up by the time it is granted; the bytes read right after it show whether that
                  // happened.
                  const bool allowed = keep(bytes);
                  if (allowed) {
                      std::lock_guard lock(seen);
                      heldWhenAllowed.push_back(owner->fullResolutionBytes());
                  }
                  return allowed;
              };
              return budgetedModel(file, token, recording);
          };
    PreLoader preloader(loader, PreLoaderIterations { 3, 3 }, PictureBytes, 1);
    owner = &preloader;
    const auto list = fakeFileList(30);
    preloader.setCurrent(10, false, 30);
    preloader.Add(11, list, budgetedModel(list.at(11), {}, {}));
    ASSERT_EQ(fullPictures(preloader), (std::set<int> { 11 }));

    // Travelling back: 11 is far ahead now, and 7 (next in the direction of travel) takes its room.
    preloader.setCurrent(8, true, 30);
    ASSERT_EQ(fullPictures(preloader), (std::set<int> { 11 })) << "it still fits while nothing nearer wants it";
    heldWhenAllowed.clear();
    ASSERT_TRUE(preloader.loadIndex(7, list, true));
    EXPECT_EQ(fullPictures(preloader), (std::set<int> { 7 }));
    // Without this check the loop below would pass without testing anything if no full picture had
    // been allowed.
    ASSERT_FALSE(heldWhenAllowed.empty());
    for (const qint64 held : heldWhenAllowed)
        EXPECT_EQ(held, 0) << "the farther picture was given up before the nearer one was decoded";
    EXPECT_LE(preloader.fullResolutionBytes(), preloader.fullResolutionBudget());
}

TEST(PreLoaderBudget, ACoveredPictureKeepsNoFullPicturesUntilItIsShownAgain)
{
    PreLoader preloader(&budgetedModel, PreLoaderIterations { 2, 1 }, PictureBytes * 3, 1);
    const auto list = fakeFileList(20);
    preloader.PreLoadAsync(5, false, list).waitForFinished();
    ASSERT_EQ(fullPictures(preloader), (std::set<int> { 4, 6, 7 }));

    // The full gallery opens: the full pictures go at once, the copies stay.
    preloader.setPictureCovered(true);
    EXPECT_TRUE(preloader.isPictureCovered());
    EXPECT_TRUE(fullPictures(preloader).empty());
    EXPECT_EQ(cachedIndexes(preloader), (std::set<int> { 4, 6, 7 }));
    // Loads and the owner's own decodes keep only copies meanwhile.
    EXPECT_FALSE(preloader.fullResolutionAllowance(5)(PictureBytes));
    ASSERT_TRUE(preloader.loadIndex(8, list));
    EXPECT_TRUE(fullPictures(preloader).empty());

    // Closed again: the room is there for what is loaded next.
    preloader.setPictureCovered(false);
    EXPECT_TRUE(preloader.fullResolutionAllowance(5)(PictureBytes));
    ASSERT_TRUE(preloader.loadIndex(5, list));
    // Indexes 4, 6 and 7 still have only their copies: uncovering gives back the room and not the
    // pixels, which return when a position is loaded again.
    EXPECT_EQ(fullPictures(preloader), (std::set<int> { 5 }));
}
