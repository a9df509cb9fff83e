/*
 * Holds the batch window's choices and turns them into one options snapshot that a pool thread
 * hands to the batch engine. The engine's callbacks travel back as queued calls on the application
 * object, where each is applied only if the view model still exists and its batch is the latest
 * one. A generation number identifies the batch and a shared stop source carries the request to
 * end it. File listing for an added folder takes the same route to a worker and back, but without
 * a generation check.
 */
#include "core/ViewModels/BatchResizeViewModel.h"

#include "core/Batch/BatchResizeEngine.h"
#include "core/Localization/TranslationManager.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace mervane::core {
namespace {

// Without a loaded translation the text is empty, so callers that need a visible word must supply
// their own.
QString batchText(LanguageKey key)
{
    const auto translation = TranslationManager::Translation();
    return translation ? translation->textOrEmpty(key) : QString();
}

} // namespace

BatchResizeViewModel::BatchResizeViewModel(FolderListing listing, QObject* parent)
    : QObject(parent)
    , m_listing(std::move(listing))
{
    // Selections are stored and passed on as positions in these lists, so reordering or inserting
    // an entry changes what an existing selection means.
    setConversionTargets({ batchText(LanguageKey::NoConversion), QStringLiteral("Png"), QStringLiteral("Jpg"),
        QStringLiteral("Webp"), QStringLiteral("Avif"), QStringLiteral("Heic"), QStringLiteral("Jxl") });
    setCompressionModes(
        { batchText(LanguageKey::None), batchText(LanguageKey::Lossless), batchText(LanguageKey::Lossy) });
    setResizeModes({ batchText(LanguageKey::NoResize), batchText(LanguageKey::Percentage),
        batchText(LanguageKey::WidthAndHeight), batchText(LanguageKey::Width), batchText(LanguageKey::Height) });
    // The entry's position equals the thumbnail count: 0 is the "none" text, and 1 to 7 match the
    // seven slots of m_thumbs.
    QStringList amounts { batchText(LanguageKey::None) };
    for (int i = 1; i <= 7; ++i)
        amounts << QString::number(i);
    setThumbnailAmounts(amounts);
    connect(this, &BatchResizeViewModel::FilterTextChanged, this, &BatchResizeViewModel::UpdateFilteredFiles);
    // The four quality properties are computed on demand and share one change signal, so each
    // input they depend on has to raise it. An input added to listQuality must be added here as
    // well.
    for (const auto changed :
        { &BatchResizeViewModel::IsQualityEnabledChanged, &BatchResizeViewModel::QualityValueChanged,
            &BatchResizeViewModel::SelectedConversionTargetChanged, &BatchResizeViewModel::SelectedFilesChanged })
        connect(this, changed, this, &BatchResizeViewModel::ShownQualityChanged);
}

// Fills just the option fields that affect the quality and leaves the others at their defaults.
// The quality getters call this each time, so nothing is cached that could go stale.
BatchResizeRules::ListQuality BatchResizeViewModel::listQuality() const
{
    BatchResizeOptions options;
    options.Files = SelectedFiles();
    options.SelectedConversionTarget = SelectedConversionTarget();
    options.IsQualityEnabled = IsQualityEnabled();
    options.QualityValue = QualityValue();
    return BatchResizeRules::listQuality(options);
}

int BatchResizeViewModel::ShownQuality() const
{
    return listQuality().Quality.value_or(100);
}

bool BatchResizeViewModel::QualityApplies() const
{
    return listQuality().Quality.has_value();
}

bool BatchResizeViewModel::QualityDiffersByFormat() const
{
    return listQuality().DiffersByFormat;
}

QString BatchResizeViewModel::QualityNote() const
{
    return QualityDiffersByFormat() ? TranslationManager::GetTranslation(QStringLiteral("QualityDiffersByFormat"))
                                    : QString();
}

BatchResizeViewModel::~BatchResizeViewModel()
{
    // Destruction asks a running batch to stop but does not wait for it; calls still queued find
    // the QPointer empty and do nothing.
    Dispose();
}

void BatchResizeViewModel::SelectResizeMode(int mode)
{
    // Out-of-range modes are pulled to the nearest valid one, so 7 becomes 4. The flags below then
    // compare against the limited value, which leaves at most one of them set, and none for mode
    // 0.
    mode = std::clamp(mode, 0, 4);
    setSelectedResizeMode(mode);
    setIsPercentageResizing(mode == int(ResizeMode::Percentage));
    setIsWidthAndHeightResizing(mode == int(ResizeMode::WidthAndHeight));
    setIsWidthResizing(mode == int(ResizeMode::Width));
    setIsHeightResizing(mode == int(ResizeMode::Height));
}

void BatchResizeViewModel::SetThumb(int slot, const QString& subFolder, int kind, double value)
{
    if (slot < 0 || slot >= int(m_thumbs.size()))
        return;
    // Starts from a fresh slot so that a size of another kind set earlier does not remain beside
    // the new one. An unknown kind stores the sub-folder with no size.
    BatchThumb thumb;
    thumb.SubFolder = subFolder;
    if (kind == 0)
        thumb.Percentage = value;
    else if (kind == 1)
        thumb.Width = value;
    else if (kind == 2)
        thumb.Height = value;
    m_thumbs[std::size_t(slot)] = thumb;
}

// Reads the properties and translations into a plain value that the worker can use without
// touching this object. It must run on the GUI thread, like the rest of the class.
BatchResizeOptions BatchResizeViewModel::options() const
{
    BatchResizeOptions o;
    o.OutputFolder = OutputFolder();
    o.Files = SelectedFiles();
    o.SelectedConversionTarget = SelectedConversionTarget();
    o.SelectedCompressionMode = SelectedCompressionMode();
    o.IsQualityEnabled = IsQualityEnabled();
    o.QualityValue = QualityValue();
    o.IsPercentageResizing = IsPercentageResizing();
    o.IsWidthAndHeightResizing = IsWidthAndHeightResizing();
    o.IsWidthResizing = IsWidthResizing();
    o.IsHeightResizing = IsHeightResizing();
    o.PercentageValue = PercentageValue();
    o.WidthValue = WidthValue();
    o.HeightValue = HeightValue();
    o.SingleWidthValue = SingleWidthValue();
    o.SingleHeightValue = SingleHeightValue();
    o.IsKeepingAspectRatio = IsKeepingAspectRatio();
    o.ThumbnailCount = ThumbnailCount();
    o.BatchThumbs = m_thumbs;
    o.BackupFolderPrefix
        = QStringLiteral("Mervane ") + batchText(LanguageKey::BatchResize) + QStringLiteral(" backup ");
    const QString thumbnail = batchText(LanguageKey::Thumbnail);
    // An empty translation falls back to the English word, so the text is not blank.
    o.ThumbnailText = thumbnail.isEmpty() ? QStringLiteral("Thumbnail") : thumbnail;
    o.Language = TranslationManager::Translation();
    return o;
}

void BatchResizeViewModel::Start()
{
    // A blank output folder or a batch still marked as running makes this do nothing, without any
    // signal.
    if (IsRunning() || OutputFolder().trimmed().isEmpty())
        return;
    setIsRunning(true);
    setIsFinished(false);
    setFailedCount(0);
    // A stop request cannot be withdrawn, so each batch gets a new source. Shared ownership lets
    // the worker keep it after this object is gone or has started another batch.
    m_stop = std::make_shared<std::stop_source>();
    // Raised before the worker starts, so whatever an earlier batch still has queued no longer
    // matches and is dropped.
    const int generation = ++m_generation;
    const BatchResizeOptions batch = options();
    const std::shared_ptr<std::stop_source> stop = m_stop;
    const QPointer<BatchResizeViewModel> self(this);

    // Rows and progress are posted to the GUI thread; those of an older batch are dropped there.
    auto post = [self, generation](std::function<void(BatchResizeViewModel&)> change) {
        // The application object is the receiver because the view model may be destroyed while the
        // worker runs; self is tested only once the call arrives on the GUI thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, change = std::move(change)] {
                if (self && self->m_generation == generation)
                    change(*self);
            },
            Qt::QueuedConnection);
    };
    BatchResizeCallbacks callbacks;
    callbacks.started = [post](int total) {
        post([total](BatchResizeViewModel& vm) {
            vm.setProgress(0);
            vm.setProgressMaximum(total);
            vm.setProcessedFiles({});
            vm.setIsIndeterminate(false);
        });
    };
    callbacks.logged = [post](const BatchLogEntry& row) {
        // The text and the failure flag are taken from the row now, since the reference need not
        // outlive the callback.
        post([text = row.text(), failed = row.NewSize == QStringLiteral("--")](BatchResizeViewModel& vm) {
            QStringList rows = vm.ProcessedFiles();
            rows.push_back(text);
            vm.setProcessedFiles(rows);
            if (failed)
                vm.setFailedCount(vm.FailedCount() + 1);
        });
    };
    callbacks.progressed = [post](int done) { post([done](BatchResizeViewModel& vm) { vm.setProgress(done); }); };

    // The engine waits for its own workers; the waiting happens on one pool thread, never here.
    (void)QtConcurrent::run([batch, stop, callbacks, post, generation] {
        // Blocks this pool thread until the batch is over, and only then posts the result.
        const BatchResizeResult result = BatchResizeEngine::run(batch, stop->get_token(), callbacks);
        post([result, generation](BatchResizeViewModel& vm) { vm.finish(result, generation); });
    });
}

// Applies the outcome on the GUI thread. IsRunning stays as it is, so after a completed batch
// Start refuses another one until CloseProgress, Cancel or Reset clears it. Each outcome emits
// batchEnded, including those that leave the progress untouched.
void BatchResizeViewModel::finish(const BatchResizeResult& result, int generation)
{
    if (generation != m_generation)
        return;
    switch (result.outcome) {
    case BatchResizeResult::Outcome::Finished:
        setIsFinished(true);
        break;
    case BatchResizeResult::Outcome::Cancelled:
        setProgress(0);
        break;
    case BatchResizeResult::Outcome::Stopped:
        break;
    }
    Q_EMIT batchEnded();
}

void BatchResizeViewModel::Cancel()
{
    // This only requests the stop. The generation is unchanged, so rows and the outcome of this
    // batch are still applied as they arrive, unless a new Start comes first.
    if (m_stop)
        m_stop->request_stop();
    setIsFinished(false);
    setIsRunning(false);
}

void BatchResizeViewModel::CloseProgress()
{
    setIsFinished(false);
    setIsRunning(false);
}

void BatchResizeViewModel::Reset()
{
    setIsKeepingAspectRatio(true);
    setProgress(0);
    setProgressMaximum(100);
    setIsRunning(false);
    setSelectedConversionTarget(0);
    setSelectedCompressionMode(1);
    setIsQualityEnabled(false);
    setQualityValue(75);
    setSelectedResizeMode(0);
}

// The index counts in the full list, not in the filtered one, so a row picked from the filtered
// view has to be translated first. An index out of range is ignored.
void BatchResizeViewModel::RemoveFileFromList(int index)
{
    QStringList files = SelectedFiles();
    if (index < 0 || index >= files.size())
        return;
    files.removeAt(index);
    setSelectedFiles(files);
    // The filter is connected to changes of its text only, so the matches are refreshed here to
    // drop the removed file.
    UpdateFilteredFiles();
}

void BatchResizeViewModel::RemoveAll()
{
    setSelectedFiles({});
    UpdateFilteredFiles();
}

void BatchResizeViewModel::PickOutputFolder(const QString& folder)
{
    if (!folder.trimmed().isEmpty())
        setOutputFolder(folder);
}

void BatchResizeViewModel::SelectAndAddFile(const QString& file)
{
    if (file.trimmed().isEmpty())
        return;
    // Made absolute because the list holds full paths; a file already listed is added again.
    setSelectedFiles(SelectedFiles() << QFileInfo(file).absoluteFilePath());
}

void BatchResizeViewModel::SelectAndAddFolder(const QString& folder)
{
    if (folder.trimmed().isEmpty() || !m_listing)
        return;
    const QPointer<BatchResizeViewModel> self(this);
    // A copy for the worker, which must not reach into this object from another thread.
    const FolderListing listing = m_listing;
    // The listing reads the disk: on a worker, appended when it is done.
    (void)QtConcurrent::run([self, listing, folder] {
        const QStringList found = listing(folder);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, found] {
                // The list is read on arrival, not when the folder was picked, so files added or
                // removed in the meantime are respected.
                if (self)
                    self->setSelectedFiles(self->SelectedFiles() + found);
            },
            Qt::QueuedConnection);
    });
}

void BatchResizeViewModel::fill(const QStringList& files, const QString& outputFolder, int width, int height)
{
    setSelectedFiles(files);
    setOutputFolder(outputFolder);
    setWidthValue(width);
    setHeightValue(height);
    // The single-side modes have their own values, so both sets start from the same image size.
    setSingleWidthValue(width);
    setSingleHeightValue(height);
}

void BatchResizeViewModel::UpdateFilteredFiles()
{
    if (FilterText().trimmed().isEmpty()) {
        setFilteredFiles({});
        setIsFiltering(false);
        return;
    }
    QStringList matches;
    for (const QString& file : SelectedFiles()) {
        // Only the file name is searched, not the folder, and case is ignored. The filter text is
        // used untrimmed, so a leading or trailing space must match too.
        if (QFileInfo(file).fileName().contains(FilterText(), Qt::CaseInsensitive))
            matches << file;
    }
    setFilteredFiles(matches);
    setIsFiltering(true);
}

void BatchResizeViewModel::Dispose()
{
    // Repeating the request has no further effect, so calling this before the destructor does is
    // fine.
    if (m_stop)
        m_stop->request_stop();
}

} // namespace mervane::core
