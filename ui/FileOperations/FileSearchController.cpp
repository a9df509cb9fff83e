#include "ui/FileOperations/FileSearchController.h"

#include "core/Infrastructure/Async.h"
#include "ui/FileOperations/FileSearchResultsModel.h"
#include "ui/Navigation/ImageLoader.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorotimer.h>

namespace mervane::ui {

namespace {

// The pop-up's results: the one model the current-image model holds, made when first needed.
FileSearchResultsModel* resultsOf(MainViewModel* vm)
{
    if (!vm)
        return nullptr;
    auto* model = qobject_cast<FileSearchResultsModel*>(vm->Orvixer()->FilteredFileInfos());
    if (!model) {
        model = new FileSearchResultsModel(vm->Orvixer());
        vm->Orvixer()->setFilteredFileInfos(model);
    }
    return model;
}

// Searches run on a thread of their own: a key stroke never waits behind long work (decoding,
// listing) on the shared pool. A superseded search stops early, so one thread is enough.
QThreadPool& searchPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

QCoro::Task<void> waitMs(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

} // namespace

FileSearchController::FileSearchController(QObject* parent)
    : QObject(parent)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(DebounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &FileSearchController::searchNow);
}

FileSearchController::~FileSearchController()
{
    m_preparing.request_stop();
    if (m_run)
        m_run->request_stop();
    if (FileSearchResultsModel* model = results())
        model->clear();
}

void FileSearchController::setVm(MainViewModel* vm)
{
    if (m_vm == vm)
        return;
    disconnect(m_fileWatch);
    m_vm = vm;
    if (vm) {
        resultsOf(vm)->clear();
        m_fileWatch
            = connect(vm->Orvixer(), &OrvixerModel::FileInfoChanged, this, &FileSearchController::closeRequested);
    }
    Q_EMIT vmChanged();
}

void FileSearchController::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    setPending(!text.trimmed().isEmpty());
    m_debounce.start();
}

void FileSearchController::setPending(bool pending)
{
    if (m_pending == pending)
        return;
    m_pending = pending;
    Q_EMIT pendingChanged();
}

void FileSearchController::flush()
{
    if (m_debounce.isActive())
        searchNow();
}

void FileSearchController::prepare()
{
    const QList<QFileInfo> files = NavigationManager::GetCollection();
    if (files.isEmpty() || m_indexes->holds(files))
        return;
    // On the search thread, so that a search typed meanwhile finds the names folded.
    (void)QtConcurrent::run(&searchPool(),
        [files, indexes = m_indexes, stop = m_preparing.get_token()] { (void)indexes->indexFor(files, stop); });
}

bool FileSearchController::isPrepared() const
{
    return m_indexes->holds(NavigationManager::GetCollection());
}

FileSearchResultsModel* FileSearchController::results() const
{
    return m_vm ? qobject_cast<FileSearchResultsModel*>(m_vm->Orvixer()->FilteredFileInfos()) : nullptr;
}

void FileSearchController::searchNow()
{
    m_debounce.stop();
    if (m_run)
        m_run->request_stop();
    m_run = std::make_unique<std::stop_source>();
    core::runContained(run(m_text, m_run->get_token()), {}, QString());
}

QCoro::Task<void> FileSearchController::run(QString query, std::stop_token stop)
{
    QPointer<FileSearchController> alive(this);
    if (query.trimmed().isEmpty()) {
        if (FileSearchResultsModel* model = results())
            model->clear();
        setPending(false);
        co_return;
    }
    // A copy of the list taken now: the navigation may change its own meanwhile.
    const QList<QFileInfo> files = NavigationManager::GetCollection();
    // The last complete hits narrow the next query that extends it (typing on), on the same index only.
    auto searching = core::runOnPool(
        stop,
        [files, indexes = m_indexes, lastIndex = m_lastIndex, last = m_last, query](std::stop_token token) -> Searched {
            std::shared_ptr<const core::FileSearchIndex> used = indexes->indexFor(files, token);
            auto found = std::make_shared<const core::FileSearchIndex::Hits>(
                used->find(query, token, used == lastIndex ? last.get() : nullptr));
            return { std::move(used), std::move(found) };
        },
        &searchPool());
    const Searched searched = co_await std::move(searching);
    if (!alive)
        co_return;
    const std::shared_ptr<const core::FileSearchIndex> index = searched.first;
    if (searched.second->complete) {
        m_lastIndex = index;
        m_last = searched.second;
    }
    // A text typed on while this one was searched makes its results stale: showing them would end
    // the pending state that keys wait on before the last text's results are in.
    if (stop.stop_requested() || !index->isComplete() || query != m_text)
        co_return;
    const core::FileSearchIndex::Hits& found = *searched.second;
    FileSearchResultsModel* model = results();
    if (!model)
        co_return;
    // Each result is made when it is shown: the first batch now, the rest as they trickle in.
    QList<core::FileSearchResult> first;
    for (std::size_t i = 0; i < found.files.size() && i < std::size_t(FirstBatch); ++i)
        first.append(index->resultOf(found, found.files[i]));
    model->replace(first);
    setPending(false);
    Q_EMIT published();
    for (std::size_t i = FirstBatch; i < found.files.size(); ++i) {
        QCoro::Task<void> waiting = waitMs(TrickleMs);
        co_await std::move(waiting);
        if (!alive || stop.stop_requested())
            co_return;
        if (FileSearchResultsModel* current = results())
            current->append(index->resultOf(found, found.files[i]));
    }
}

std::optional<int> FileSearchController::jumpTarget(const QString& text, int count)
{
    if (text.trimmed().isEmpty() || count <= 0)
        return std::nullopt;
    QString number = text.trimmed();
    bool negative = false;
    if (number.startsWith(u'+') || number.startsWith(u'-')) {
        negative = number.startsWith(u'-');
        number.remove(0, 1);
    }
    if (number.isEmpty())
        return std::nullopt;
    for (const QChar c : number) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong n = number.toULongLong(&ok);
    if (!ok || n > 0xFFFFFFFFULL || (negative && n != 0))
        return std::nullopt;
    if (n == 0)
        return 0;
    return int(std::min<qulonglong>(n - 1, qulonglong(count - 1)));
}

bool FileSearchController::enterPressed()
{
    const std::optional<int> target = jumpTarget(m_text, NavigationManager::GetCount());
    if (!target)
        return false;
    core::runContained(
        ImageLoader::CheckCancellationAndStartIterateToIndex(*target, NavigationManager::CurrentIterator()), {},
        QString());
    return true;
}

void FileSearchController::openResult(const QString& path)
{
    if (m_vm && !path.isEmpty())
        core::runContained(NavigationManager::LoadPicFromFile(path, m_vm, QFileInfo(path)), {}, QString());
}

} // namespace mervane::ui
