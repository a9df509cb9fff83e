#include "ui/FileOperations/FileSearchController.h"

#include "core/Infrastructure/Async.h"
#include "ui/FileOperations/FileSearchResultsModel.h"
#include "ui/Navigation/ImageLoader.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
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
    using Searched = std::pair<std::shared_ptr<const core::FileSearchIndex>, std::vector<core::FileSearchIndex::Hit>>;
    // Named: GCC 12 destroys temporaries of a co_await expression twice.
    QFuture<Searched> searching = QtConcurrent::run([files, index = m_index, query, stop]() -> Searched {
        std::shared_ptr<const core::FileSearchIndex> used = index;
        if (!used || !used->isFor(files))
            used = std::make_shared<const core::FileSearchIndex>(files, stop);
        std::vector<core::FileSearchIndex::Hit> found = used->hits(query, stop);
        return { std::move(used), std::move(found) };
    });
    const Searched searched = co_await searching;
    if (!alive)
        co_return;
    const std::shared_ptr<const core::FileSearchIndex> index = searched.first;
    if (index && index->isComplete())
        m_index = index;
    if (stop.stop_requested() || !index)
        co_return;
    const std::vector<core::FileSearchIndex::Hit>& found = searched.second;
    FileSearchResultsModel* model = results();
    if (!model)
        co_return;
    // Each result is made when it is shown: the first batch now, the rest as they trickle in.
    QList<core::FileSearchResult> first;
    for (std::size_t i = 0; i < found.size() && i < std::size_t(FirstBatch); ++i)
        first.append(index->resultOf(found[i], query));
    model->replace(first);
    setPending(false);
    Q_EMIT published();
    for (std::size_t i = FirstBatch; i < found.size(); ++i) {
        QCoro::Task<void> waiting = waitMs(TrickleMs);
        co_await std::move(waiting);
        if (!alive || stop.stop_requested())
            co_return;
        if (FileSearchResultsModel* current = results())
            current->append(index->resultOf(found[i], query));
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
