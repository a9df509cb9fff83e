// The state and actions of the batch window (MainViewModel.BatchResizeViewModel while it is open):
// the list of files with its filter, the output folder, the options, and the progress and log of the
// running batch. Start copies the options and runs the batch engine off the GUI thread; the engine's
// rows and progress come back queued. GUI thread only.
#pragma once

#include "core/Batch/BatchResizeOptions.h"
#include "core/Batch/BatchResizeRules.h"
#include "core/Infrastructure/Property.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <stop_token>

namespace mervane::core {

struct BatchResizeResult;

class BatchResizeViewModel : public QObject
{
    Q_OBJECT

    MERVANE_PROPERTY(QString, OutputFolder)
    // Full paths, in list order.
    MERVANE_READONLY_PROPERTY(QStringList, SelectedFiles)
    MERVANE_READONLY_PROPERTY(QStringList, FilteredFiles)
    MERVANE_PROPERTY(QString, FilterText)
    MERVANE_READONLY_PROPERTY(bool, IsFiltering, false)
    MERVANE_READONLY_PROPERTY(QStringList, ConversionTargets)
    MERVANE_PROPERTY(int, SelectedConversionTarget, 0)
    MERVANE_READONLY_PROPERTY(QStringList, CompressionModes)
    MERVANE_PROPERTY(int, SelectedCompressionMode, 1)
    MERVANE_PROPERTY(bool, IsQualityEnabled, false)
    MERVANE_PROPERTY(int, QualityValue, 75)
    // What the quality row shows: the quality the lossy outputs of the list are written at (the
    // chosen one, or their encoder's default while the quality is off); 100 when every output is
    // lossless and has none to choose (QualityApplies false). Without conversion every listed file's
    // own format counts: when the defaults of its lossy formats differ (JPEG 92, WebP 75),
    // QualityDiffersByFormat is true and QualityNote says so in place of one number.
    Q_PROPERTY(int ShownQuality READ ShownQuality NOTIFY ShownQualityChanged FINAL)
    Q_PROPERTY(bool QualityApplies READ QualityApplies NOTIFY ShownQualityChanged FINAL)
    Q_PROPERTY(bool QualityDiffersByFormat READ QualityDiffersByFormat NOTIFY ShownQualityChanged FINAL)
    Q_PROPERTY(QString QualityNote READ QualityNote NOTIFY ShownQualityChanged FINAL)
    MERVANE_READONLY_PROPERTY(QStringList, ResizeModes)
    // The resize-mode list writes it back; the rows of the chosen mode show (SelectResizeMode).
    Q_PROPERTY(
        int SelectedResizeMode READ SelectedResizeMode WRITE SelectResizeMode NOTIFY SelectedResizeModeChanged FINAL)
    MERVANE_PROPERTY_ACCESSORS_(int, SelectedResizeMode)
private:
    int m_SelectedResizeMode { 0 };
    MERVANE_READONLY_PROPERTY(bool, IsPercentageResizing, false)
    MERVANE_READONLY_PROPERTY(bool, IsWidthAndHeightResizing, false)
    MERVANE_READONLY_PROPERTY(bool, IsWidthResizing, false)
    MERVANE_READONLY_PROPERTY(bool, IsHeightResizing, false)
    MERVANE_PROPERTY(double, PercentageValue, 100)
    MERVANE_PROPERTY(int, WidthValue, 0)
    MERVANE_PROPERTY(int, HeightValue, 0)
    MERVANE_PROPERTY(int, SingleWidthValue, 0)
    MERVANE_PROPERTY(int, SingleHeightValue, 0)
    MERVANE_PROPERTY(bool, IsKeepingAspectRatio, true)
    MERVANE_READONLY_PROPERTY(QStringList, ThumbnailAmounts)
    MERVANE_PROPERTY(int, ThumbnailCount, 0)
    MERVANE_READONLY_PROPERTY(bool, IsRunning, false)
    MERVANE_READONLY_PROPERTY(bool, IsIndeterminate, true)
    MERVANE_READONLY_PROPERTY(bool, IsFinished, false)
    MERVANE_READONLY_PROPERTY(double, Progress, 0)
    MERVANE_READONLY_PROPERTY(double, ProgressMaximum, 0)
    // The log, one text form per row ("Photos/a.jpg 2 MB -> 500 KB").
    MERVANE_READONLY_PROPERTY(QStringList, ProcessedFiles)
    // Files of the last batch that failed (their rows end in "--").
    MERVANE_READONLY_PROPERTY(int, FailedCount, 0)

public:
    // The supported images of a folder in the current sort order; called off the GUI thread.
    using FolderListing = std::function<QStringList(const QString& folder)>;

    explicit BatchResizeViewModel(FolderListing listing = {}, QObject* parent = nullptr);
    ~BatchResizeViewModel() override;

    // Resize mode 0..4 with its four flags.
    Q_INVOKABLE void SelectResizeMode(int mode);
    // One thumbnail slot (0..6): its sub-folder and size (kind 0 percent, 1 width, 2 height).
    Q_INVOKABLE void SetThumb(int slot, const QString& subFolder, int kind, double value);
    const std::array<BatchThumb, 7>& BatchThumbs() const { return m_thumbs; }

    int ShownQuality() const;
    bool QualityApplies() const;
    bool QualityDiffersByFormat() const;
    QString QualityNote() const;

    Q_INVOKABLE void Start();
    Q_INVOKABLE void Cancel();
    Q_INVOKABLE void CloseProgress();
    Q_INVOKABLE void Reset();
    Q_INVOKABLE void ToggleAspectRatio() { setIsKeepingAspectRatio(!IsKeepingAspectRatio()); }
    Q_INVOKABLE void ClearFilter() { setFilterText(QString()); }
    Q_INVOKABLE void RemoveFileFromList(int index);
    Q_INVOKABLE void RemoveAll();
    // The pickers' answers (blank answers change nothing).
    Q_INVOKABLE void PickOutputFolder(const QString& folder);
    Q_INVOKABLE void SelectAndAddFile(const QString& file);
    Q_INVOKABLE void SelectAndAddFolder(const QString& folder);
    // The window's start: the current folder's files and the current image's size.
    void fill(const QStringList& files, const QString& outputFolder, int width, int height);

    void UpdateFilteredFiles();
    // Ends a running batch: no further file starts.
    void Dispose();

    // The options of a batch as they are now.
    BatchResizeOptions options() const;

Q_SIGNALS:
    void ShownQualityChanged();
    // A batch ended (finished, cancelled or stopped).
    void batchEnded();

private:
    void finish(const BatchResizeResult& result, int generation);
    BatchResizeRules::ListQuality listQuality() const;

    FolderListing m_listing;
    std::array<BatchThumb, 7> m_thumbs {};
    std::shared_ptr<std::stop_source> m_stop;
    int m_generation = 0;
};

} // namespace mervane::core
