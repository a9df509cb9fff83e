#include "core/Preloading/PreLoader.h"

#include <QDir>
#include <QHash>
#include <QLoggingCategory>
#include <QRunnable>
#include <QtConcurrent/QtConcurrentRun>
#include <QtConcurrent/qtconcurrenttask.h>

#include <algorithm>
#include <latch>

Q_LOGGING_CATEGORY(lcPreload, "mervane.preload", QtWarningMsg)

namespace mervane::core {
namespace {

// Requests from the owner (an image it is about to show) go ahead of queued pass work.
constexpr int OwnerRequestPriority = 1;

std::int32_t listCount(const PreLoader::FileList& list)
{
    return static_cast<std::int32_t>(list.size());
}

bool isInside(std::int32_t index, const PreLoader::FileList& list)
{
    return index >= 0 && index < listCount(list);
}

// The full path by string work only: QFileInfo caches lazily inside data shared between copies, so
// copies used on several threads must not compute anything.
QString fullPath(const QFileInfo& file)
{
    const QString path = file.filePath();
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path);
}

// A remainder in 0 .. n - 1, also for negative values.
std::int32_t wrap(std::int64_t value, std::int32_t n)
{
    return static_cast<std::int32_t>(((value % n) + n) % n);
}

// One iteration of a pass loop. The hand-off lock makes the start of the work visible to race
// detectors as well (the thread pool's own locking lives inside Qt). It is reached without reading
// the runnable, so that nothing of it is read before the lock.
std::mutex loopHandOff;

class LoopWorker : public QRunnable
{
public:
    explicit LoopWorker(std::function<void()> work)
        : m_work(std::move(work))
    {
        std::lock_guard lock(loopHandOff);
    }

    void run() override
    {
        {
            std::lock_guard lock(loopHandOff);
        }
        m_work();
    }

private:
    const std::function<void()> m_work;
};

} // namespace

PreLoader::PreLoader(Loader loader, PreLoaderIterations iterations, int parallelism)
    : PreLoader([loader = std::move(loader)](const QFileInfo& file, std::stop_token token,
                    const FullResolutionAllowance&) { return loader(file, token); },
        iterations, std::numeric_limits<qint64>::max(), parallelism)
{ }

PreLoader::PreLoader(
    BudgetedLoader loader, PreLoaderIterations iterations, qint64 fullResolutionBudget, int parallelism)
    : m_loader(std::move(loader))
    , m_budget(std::max<qint64>(fullResolutionBudget, 0))
    , m_parallelism(std::max(parallelism, 1))
    , m_cache(iterations.Positive + iterations.Negative)
    , m_iterations(iterations)
{
    m_loadPool.setMaxThreadCount(m_parallelism);
    m_passPool.setMaxThreadCount(1);
}

PreLoader::~PreLoader()
{
    Dispose();
    cancelPass(true);
    m_passPool.waitForDone();
    m_loadPool.waitForDone();
}

void PreLoader::setIterations(PreLoaderIterations iterations)
{
    std::lock_guard lock(m_iterationsMutex);
    m_iterations = iterations;
}

PreLoaderIterations PreLoader::iterations() const
{
    std::lock_guard lock(m_iterationsMutex);
    return m_iterations;
}

QFuture<bool> PreLoader::AddAsync(std::int32_t index, const FileList& list, bool reverse, std::stop_token token)
{
    return QtConcurrent::task([this, index, list, reverse, token] { return loadIndex(index, list, reverse, token); })
        .onThreadPool(m_loadPool)
        .withPriority(OwnerRequestPriority)
        .spawn();
}

bool PreLoader::loadIndex(std::int32_t index, const FileList& list, bool reverse, std::stop_token token)
{
    return loadIndexRelativeTo(index, index, list, reverse, token);
}

bool PreLoader::loadIndexRelativeTo(
    std::int32_t index, std::int32_t evictionReference, const FileList& list, bool reverse, std::stop_token token)
{
    if (!isInside(index, list))
        return false;
    // A private QFileInfo for the worker thread (see fullPath).
    const QFileInfo file(fullPath(list.at(index)));
    PreLoadValuePtr entry;
    PreLoadValuePtr evicted;
    {
        std::lock_guard lock(m_placeholderMutex);
        if (m_cache.ContainsKey(index))
            return true;
        if (token.stop_requested())
            return false;
        auto placeholder = std::make_shared<ImageModel>();
        placeholder->FileInfo = file;
        entry = std::make_shared<PreLoadValue>(std::move(placeholder), true);
        m_cache.tryAddRelativeTo(index, entry, evictionReference, listCount(list), reverse, evicted);
    }
    // Dropping the evicted entry releases its pixels unless someone still shows them.
    evicted.reset();

    bool loaded = false;
    try {
        ImageModelPtr model
            = m_loader(file, token, [this, index](qint64 bytes) { return reserveFullResolution(index, bytes); });
        if (model && !token.stop_requested()) {
            entry->setImageModel(std::move(model));
            loaded = true;
        }
    } catch (const std::exception& error) {
        qCDebug(lcPreload) << "loading" << file.filePath() << "failed:" << error.what();
    } catch (...) {
        qCDebug(lcPreload) << "loading" << file.filePath() << "failed";
    }
    // A failed load drops its own entry only, under whatever index Resynchronize has moved it to;
    // another entry stored under the index since stays.
    if (!loaded) {
        std::lock_guard lock(m_placeholderMutex);
        m_cache.removeValue(entry);
    }
    entry->setIsLoading(false);
    releaseReservation(index);
    // Another load may have been allowed room that this one now takes, or the other way round.
    if (loaded)
        trimToBudget();
    return loaded;
}

bool PreLoader::Add(std::int32_t index, const FileList& list, ImageModelPtr model, bool reverse)
{
    if (!isInside(index, list) || !model)
        return false;
    PreLoadValuePtr evicted;
    m_cache.TryAdd(index, std::make_shared<PreLoadValue>(std::move(model)), listCount(list), reverse, evicted);
    evicted.reset();
    trimToBudget();
    return true;
}

PreLoadValuePtr PreLoader::Get(std::int32_t index, const FileList& list) const
{
    Q_UNUSED(list);
    PreLoadValuePtr entry;
    m_cache.TryGetValue(index, entry);
    return entry;
}

PreLoadValuePtr PreLoader::Get(const QFileInfo& file, const FileList& list) const
{
    if (file.filePath().isEmpty() || list.isEmpty())
        return nullptr;
    const QString path = fullPath(file);
    for (std::int32_t i = 0; i < listCount(list); ++i) {
        if (fullPath(list.at(i)) == path)
            return Get(i, list);
    }
    return nullptr;
}

QFuture<PreLoadValuePtr> PreLoader::GetOrLoadAsync(std::int32_t index, const FileList& list)
{
    if (!isInside(index, list))
        return QtFuture::makeReadyFuture(PreLoadValuePtr());
    if (PreLoadValuePtr cached = Get(index, list))
        return QtFuture::makeReadyFuture(std::move(cached));
    return QtConcurrent::task([this, index, list]() -> PreLoadValuePtr {
        if (!loadIndex(index, list) || !isInside(index, list))
            return nullptr;
        return Get(index, list);
    })
        .onThreadPool(m_loadPool)
        .withPriority(OwnerRequestPriority)
        .spawn();
}

QFuture<PreLoadValuePtr> PreLoader::GetOrLoadAsync(const QFileInfo& file, const FileList& list)
{
    if (file.filePath().isEmpty() || list.isEmpty())
        return QtFuture::makeReadyFuture(PreLoadValuePtr());
    const QString path = fullPath(file);
    std::optional<std::int32_t> index = cachedIndexOf(path);
    for (std::int32_t i = 0; !index && i < listCount(list); ++i) {
        if (fullPath(list.at(i)) == path)
            index = i;
    }
    if (!index)
        return QtFuture::makeReadyFuture(PreLoadValuePtr());
    return GetOrLoadAsync(*index, list);
}

bool PreLoader::Remove(std::int32_t index, const FileList& list)
{
    if (!isInside(index, list))
        return false;
    PreLoadValuePtr removed;
    return m_cache.Remove(index, removed);
}

bool PreLoader::Remove(const QString& path, const FileList& list)
{
    if (path.isEmpty())
        return false;
    const std::optional<std::int32_t> index = cachedIndexOf(fullPath(QFileInfo(path)));
    return index && Remove(*index, list);
}

void PreLoader::Resynchronize(const FileList& list)
{
    if (list.isEmpty() || m_cache.Count() == 0)
        return;
    cancelPass(false);
    // No load ends (and drops its entry) while entries are out of the cache between the two steps.
    std::lock_guard lock(m_placeholderMutex);

    QHash<QString, std::int32_t> indexByPath;
    indexByPath.reserve(list.size());
    for (std::int32_t i = 0; i < listCount(list); ++i)
        indexByPath.insert(fullPath(list.at(i)), i);

    // Take every entry that has to move out first, then put them back under their new indexes, so
    // that no entry that still has to move is overwritten by one arriving at its old index.
    std::vector<Entry> moves;
    for (const auto& [index, entry] : m_cache.Entries()) {
        if (!entry)
            continue;
        const ImageModelPtr model = entry->ImageModel();
        const auto found
            = model && model->FileInfo ? indexByPath.constFind(fullPath(*model->FileInfo)) : indexByPath.constEnd();
        if (found == indexByPath.constEnd()) {
            m_cache.removeIfSame(index, entry);
            continue;
        }
        if (found.value() != index && m_cache.removeIfSame(index, entry))
            moves.emplace_back(found.value(), entry);
    }
    for (auto& [index, entry] : moves) {
        PreLoadValuePtr evicted;
        m_cache.TryAdd(index, std::move(entry), listCount(list), false, evicted);
    }
}

void PreLoader::Clear()
{
    cancelPass(true);
    std::vector<PreLoadValuePtr> released = m_cache.Values();
    m_cache.Clear();
    // The snapshot goes last, outside every lock; pixels that a view still holds stay valid.
    released.clear();
}

QFuture<PreLoadPassResult> PreLoader::PreLoadAsync(std::int32_t currentIndex, bool reverse, const FileList& list)
{
    if (list.isEmpty())
        return QtFuture::makeReadyFuture(PreLoadPassResult::Completed);
    int idle = 0;
    if (!m_running.compare_exchange_strong(idle, 1))
        return QtFuture::makeReadyFuture(PreLoadPassResult::Skipped);
    setCurrent(currentIndex, reverse, listCount(list));
    std::stop_token token;
    {
        std::lock_guard lock(m_stopMutex);
        if (!m_stopSource || m_stopSource->stop_requested())
            m_stopSource.emplace();
        token = m_stopSource->get_token();
    }
    // lifetime: on the preloader's own pool, which its destructor waits for
    return QtConcurrent::run(&m_passPool, [this, currentIndex, reverse, list, token] {
        PreLoadPassResult result = PreLoadPassResult::Cancelled;
        try {
            result = runPass(currentIndex, reverse, list, token);
        } catch (...) {
            qCDebug(lcPreload) << "preload pass failed";
        }
        m_running.store(0);
        return result;
    });
}

PreLoadPassResult PreLoader::runPass(
    std::int32_t currentIndex, bool reverse, const FileList& list, std::stop_token token)
{
    const std::int32_t n = listCount(list);
    const std::int32_t next = wrap(std::int64_t(currentIndex) + 1, n);
    const std::int32_t previous = wrap(std::int64_t(currentIndex) + n - 1, n);
    const PreLoaderIterations counts = iterations();
    const auto ahead = [&](int i) { return wrap(std::int64_t(next) + i, n); };
    const auto behind = [&](int i) { return wrap(std::int64_t(previous) - i, n); };
    // Evictions count from the front of the window in the direction of travel: what lies farthest
    // behind it is outside the window, so loads of this pass never evict each other, whatever order
    // the workers insert them in and also after a jump.
    const std::int32_t front = reverse ? wrap(std::int64_t(currentIndex) - std::max(counts.Negative, 0), n)
                                       : wrap(std::int64_t(currentIndex) + std::max(counts.Positive, 0), n);

    bool finished;
    if (reverse) {
        finished = runLoop(counts.Negative, behind, front, list, reverse, token)
            && runLoop(counts.Positive, ahead, front, list, reverse, token);
    } else {
        finished = runLoop(counts.Positive, ahead, front, list, reverse, token)
            && runLoop(counts.Negative, behind, front, list, reverse, token);
    }
    return finished ? PreLoadPassResult::Completed : PreLoadPassResult::Cancelled;
}

bool PreLoader::runLoop(int count, const std::function<std::int32_t(int)>& indexOf, std::int32_t front,
    const FileList& list, bool reverse, std::stop_token token)
{
    if (token.stop_requested())
        return false;
    if (count <= 0)
        return true;
    // One task per iteration, queued in increasing order: the nearest positions start first, at most
    // `parallelism` run at once, and a request of the owner (queued at a higher priority) overtakes
    // the iterations still waiting.
    std::latch done(count);
    for (int i = 0; i < count; ++i) {
        m_loadPool.start(new LoopWorker([&, i] {
            if (!token.stop_requested())
                loadIndexRelativeTo(indexOf(i), front, list, reverse, token);
            done.count_down();
        }));
    }
    done.wait();
    return !token.stop_requested();
}

void PreLoader::cancelPass(bool forgetSource)
{
    std::lock_guard lock(m_stopMutex);
    if (!m_stopSource)
        return;
    m_stopSource->request_stop();
    if (forgetSource)
        m_stopSource.reset();
}

void PreLoader::Dispose()
{
    if (!m_disposed.exchange(true))
        Clear();
}

std::vector<PreLoader::Entry> PreLoader::entries() const
{
    return m_cache.Entries();
}

void PreLoader::setCurrent(std::int32_t index, bool reverse, std::int32_t count)
{
    {
        std::lock_guard lock(m_positionMutex);
        m_position = Position { index, reverse, count };
    }
    trimToBudget();
}

PreLoader::Position PreLoader::position() const
{
    std::lock_guard lock(m_positionMutex);
    return m_position;
}

std::int64_t PreLoader::rankOf(std::int32_t index, const Position& at)
{
    if (at.index < 0 || at.count <= 0 || index == at.index)
        return 0;
    const std::int64_t n = at.count;
    const std::int64_t ahead = ((std::int64_t(index) - at.index) % n + n) % n;
    const std::int64_t behind = ((std::int64_t(at.index) - index) % n + n) % n;
    // Ahead in the direction of travel comes first at equal distance.
    const std::int64_t forward = at.reverse ? behind : ahead;
    const std::int64_t backward = at.reverse ? ahead : behind;
    return std::min(2 * forward - 1, 2 * backward);
}

std::vector<FullResolutionRule::Holding> PreLoader::holdings(std::int32_t except, bool withReservations) const
{
    const Position at = position();
    std::vector<FullResolutionRule::Holding> found;
    for (const auto& [key, entry] : m_cache.Entries()) {
        const ImageModelPtr model = entry && key != except ? entry->ImageModel() : nullptr;
        if (model && model->fullResolutionBytes() > 0)
            found.push_back({ key, rankOf(key, at), model->fullResolutionBytes(), false });
    }
    // The reservations are read under m_reservationMutex, which the caller holds.
    if (withReservations) {
        for (const auto& [index, bytes] : m_reserved) {
            if (index != except)
                found.push_back({ index, rankOf(index, at), bytes, true });
        }
    }
    return found;
}

void PreLoader::dropFullResolution(const std::vector<std::int32_t>& indexes)
{
    for (const std::int32_t index : indexes) {
        PreLoadValuePtr entry;
        if (!m_cache.TryGetValue(index, entry) || !entry)
            continue;
        const ImageModelPtr model = entry->ImageModel();
        if (model && model->fullResolutionBytes() > 0)
            entry->replaceImageModel(model, withoutFullResolution(model));
    }
}

bool PreLoader::reserveFullResolution(std::int32_t index, qint64 bytes)
{
    std::lock_guard lock(m_reservationMutex);
    const FullResolutionRule::Admission admission = FullResolutionRule::admit(
        m_budget, m_covered.load(), rankOf(index, position()), bytes, holdings(index, true));
    if (!admission.Allowed)
        return false;
    // The room is given back before the decode that takes it allocates anything.
    dropFullResolution(admission.Dropped);
    m_reserved[index] = bytes;
    return true;
}

void PreLoader::releaseReservation(std::int32_t index)
{
    std::lock_guard lock(m_reservationMutex);
    m_reserved.erase(index);
}

FullResolutionAllowance PreLoader::fullResolutionAllowance(std::int32_t index) const
{
    // The room as it is now: the allowance may be asked on a worker after the preloader is gone. The
    // owner's load is stored with Add, whose trim then drops what lies farther.
    std::vector<FullResolutionRule::Holding> others;
    {
        std::lock_guard lock(m_reservationMutex);
        others = holdings(index, true);
    }
    const std::int64_t rank = rankOf(index, position());
    std::erase_if(others,
        [rank](const FullResolutionRule::Holding& holding) { return !holding.Decoding && holding.Rank > rank; });
    return [budget = m_budget, covered = m_covered.load(), rank, others = std::move(others)](
               qint64 bytes) { return FullResolutionRule::admit(budget, covered, rank, bytes, others).Allowed; };
}

qint64 PreLoader::fullResolutionBytes() const
{
    qint64 held = 0;
    for (const auto& [key, entry] : m_cache.Entries()) {
        if (const ImageModelPtr model = entry ? entry->ImageModel() : nullptr)
            held += model->fullResolutionBytes();
    }
    return held;
}

void PreLoader::setPictureCovered(bool covered)
{
    m_covered.store(covered);
    trimToBudget();
}

void PreLoader::trimToBudget()
{
    std::lock_guard lock(m_trimMutex);
    dropFullResolution(FullResolutionRule::excess(m_budget, m_covered.load(), holdings(-1, false)));
}

std::optional<std::int32_t> PreLoader::cachedIndexOf(const QString& path) const
{
    for (const auto& [index, entry] : m_cache.Entries()) {
        if (!entry)
            continue;
        const ImageModelPtr model = entry->ImageModel();
        if (model && model->FileInfo && fullPath(*model->FileInfo) == path)
            return index;
    }
    return std::nullopt;
}

} // namespace mervane::core
