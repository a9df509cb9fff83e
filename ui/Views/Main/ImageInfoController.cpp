/*
 * Keeps the image info view in step with the current file and writes the user's EXIF edits. A file
 * change starts a refresh, which reads the values into the EXIF view model and then records the
 * loaded texts together with a snapshot of the file. An edit is compared with that record, written
 * if needed, and followed by another refresh that renews it. Refreshes never overlap: later
 * requests join the running one and wait for it. Every coroutine tests that the controller still
 * exists before touching it after a wait.
 */
#include "ui/Views/Main/ImageInfoController.h"

#include "core/Exif/ExifFunctions.h"
#include "core/Exif/ExifWriter.h"
#include "core/FileHandling/FileExtensions.h"
#include "core/Infrastructure/Async.h"
#include "core/Localization/TranslationManager.h"
#include "core/Saving/ConversionHelper.h"
#include "core/Saving/FileSnapshot.h"
#include "core/ViewModels/ExifViewModel.h"
#include "ui/Navigation/NavigationManager.h"

#include <QHash>

#include <optional>
#include <utility>

namespace mervane::ui {

namespace {

// The fields typed in the view, by their property of the EXIF view model.
const QHash<QString, core::ExifTextField>& textFields()
{
    using F = core::ExifTextField;
    // The keys must match the property names of the EXIF view model exactly, since they are passed
    // to property() and setProperty(). The table also decides what can be written: editFieldAsync
    // ignores a name that is not in it.
    static const QHash<QString, F> fields { { QStringLiteral("Authors"), F::Authors },
        { QStringLiteral("Copyright"), F::Copyright }, { QStringLiteral("Software"), F::Software },
        { QStringLiteral("Subject"), F::Subject }, { QStringLiteral("Title"), F::Title },
        { QStringLiteral("Comment"), F::Comment }, { QStringLiteral("CompressedBitsPixel"), F::CompressedBitsPerPixel },
        { QStringLiteral("CameraMaker"), F::CameraMaker }, { QStringLiteral("CameraModel"), F::CameraModel },
        { QStringLiteral("FNumber"), F::FNumber }, { QStringLiteral("MaxAperture"), F::MaxAperture },
        { QStringLiteral("ExposureBias"), F::ExposureBias }, { QStringLiteral("ExposureTime"), F::ExposureTime },
        { QStringLiteral("ExposureProgram"), F::ExposureProgram }, { QStringLiteral("DigitalZoom"), F::DigitalZoom },
        { QStringLiteral("FocalLength"), F::FocalLength }, { QStringLiteral("FocalLength35Mm"), F::FocalLength35mm },
        { QStringLiteral("ISOSpeed"), F::IsoSpeed }, { QStringLiteral("MeteringMode"), F::MeteringMode },
        { QStringLiteral("Contrast"), F::Contrast }, { QStringLiteral("Saturation"), F::Saturation },
        { QStringLiteral("Sharpness"), F::Sharpness }, { QStringLiteral("WhiteBalance"), F::WhiteBalance },
        { QStringLiteral("FlashEnergy"), F::FlashEnergy }, { QStringLiteral("FlashMode"), F::FlashMode },
        { QStringLiteral("LightSource"), F::LightSource }, { QStringLiteral("Brightness"), F::Brightness },
        { QStringLiteral("PhotometricInterpretation"), F::PhotometricInterpretation },
        { QStringLiteral("LensMaker"), F::LensMaker }, { QStringLiteral("LensModel"), F::LensModel },
        { QStringLiteral("ExifVersion"), F::ExifVersion } };
    return fields;
}

// Suspends a caller of refreshAsync until the running pass ends (finishRefreshing resumes it).
struct RefreshWaiter
{
    std::vector<std::coroutine_handle<>>& waiters;
    // The wait always suspends; the caller has already seen that a pass is running.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) { waiters.push_back(waiter); }
    void await_resume() const noexcept { }
};

} // namespace

ImageInfoController::ImageInfoController(QObject* parent)
    : QObject(parent)
{ }

ImageInfoController::~ImageInfoController()
{
    // Whoever waits for the running refresh is answered: the window and its controller are going,
    // and a waiter left suspended would never end.
    finishRefreshing();
}

void ImageInfoController::setVm(MainViewModel* vm)
{
    if (vm == m_vm)
        return;
    // Without this, a change of file in the former view model would still start refreshes here.
    if (m_vm)
        disconnect(m_vm->Orvixer(), nullptr, this, nullptr);
    m_vm = vm;
    if (vm) {
        // The file signal goes out first, because the refresh finishes only later.
        connect(vm->Orvixer(), &OrvixerModel::FileInfoChanged, this, [this] {
            Q_EMIT fileChanged();
            refresh();
        });
        connect(vm->Orvixer(), &OrvixerModel::PixelWidthChanged, this, &ImageInfoController::pictureSizeChanged);
        connect(vm->Orvixer(), &OrvixerModel::PixelHeightChanged, this, &ImageInfoController::pictureSizeChanged);
        // The EXIF view model can be replaced, so its messages are connected again on each change.
        // The unique connection keeps a message from showing twice when the same object is
        // announced again.
        connect(vm, &MainViewModel::ExifChanged, this, [this] {
            if (core::ExifViewModel* model = exif())
                connect(model, &core::ExifViewModel::messageRaised, this, &ImageInfoController::showMessage,
                    Qt::UniqueConnection);
        });
        if (core::ExifViewModel* model = exif())
            connect(model, &core::ExifViewModel::messageRaised, this, &ImageInfoController::showMessage,
                Qt::UniqueConnection);
    }
    // Nothing is read here: the values load with the next file change or a call to refresh().
    Q_EMIT vmChanged();
    Q_EMIT fileChanged();
}

core::ExifViewModel* ImageInfoController::exif() const
{
    // Null without a main view model, or when its Exif object is of another type; callers test for
    // it.
    return m_vm ? qobject_cast<core::ExifViewModel*>(m_vm->Exif()) : nullptr;
}

QString ImageInfoController::fileName() const
{
    return hasFile() ? m_vm->Orvixer()->FileInfo().fileName() : QString();
}

QString ImageInfoController::folder() const
{
    return hasFile() ? m_vm->Orvixer()->FileInfo().absolutePath() : QString();
}

QString ImageInfoController::fullPath() const
{
    return hasFile() ? m_vm->Orvixer()->FileInfo().absoluteFilePath() : QString();
}

bool ImageInfoController::hasFile() const
{
    // This also covers a missing view model, so the three getters above can use m_vm once it
    // returns true.
    return m_vm && m_vm->Orvixer()->currentFile().has_value();
}

void ImageInfoController::showMessage(const QString& text)
{
    if (text.isEmpty())
        return;
    m_message = text;
    Q_EMIT messageShown();
}

void ImageInfoController::showResult(const core::ExifWriteResult& result)
{
    showMessage(result.message());
}

void ImageInfoController::setRefreshing(bool refreshing)
{
    if (refreshing == m_refreshing)
        return;
    m_refreshing = refreshing;
    Q_EMIT refreshingChanged();
}

void ImageInfoController::refresh()
{
    // The error callback may run after the view has closed, hence the guarded pointer instead of a
    // plain this.
    QPointer<ImageInfoController> self(this);
    core::runContained(
        refreshAsync(),
        [self](const QString& text) {
            if (self)
                self->showMessage(text);
        },
        core::TranslationManager::GetTranslation(QStringLiteral("UnexpectedError")));
}

QCoro::Task<void> ImageInfoController::refreshAsync()
{
    // Set before the test for a running pass, so that pass sees the request and goes round once
    // more. Three requests during one pass cost a single extra pass, not three.
    m_refreshPending = true;
    QPointer<ImageInfoController> self(this);
    if (m_refreshing) {
        // The running pass takes this request too.
        while (self && m_refreshing) {
            // The loop tests again after waking, because another waiter may have started a new
            // pass in the meantime.
            RefreshWaiter waiting { m_refreshWaiters };
            co_await waiting;
        }
        co_return;
    }
    setRefreshing(true);
    try {
        while (m_refreshPending) {
            // Cleared before the pass rather than after it; otherwise a request arriving during
            // the pass would be lost.
            m_refreshPending = false;
            QCoro::Task<void> pass = refreshOnce();
            co_await std::move(pass);
            // The view may have gone meanwhile.
            if (!self)
                co_return;
        }
    } catch (...) {
        // A failed pass must also release its waiters and clear the flag, or no later refresh
        // could start. The error then goes on to the caller.
        if (self)
            finishRefreshing();
        throw;
    }
    finishRefreshing();
}

void ImageInfoController::finishRefreshing()
{
    // The flag must fall before any waiter resumes: each one tests it in its loop and would queue
    // itself again if it were still set. This matters most in the destructor, where nothing would
    // wake it later.
    setRefreshing(false);
    // Taken first: a waiter that goes on may start the next pass, and wait for it anew.
    const std::vector<std::coroutine_handle<>> waiters = std::exchange(m_refreshWaiters, {});
    for (const std::coroutine_handle<> waiter : waiters)
        waiter.resume();
}

QCoro::Task<void> ImageInfoController::refreshOnce()
{
    QPointer<ImageInfoController> self(this);
    QPointer<MainViewModel> vm = m_vm;
    // The file is fixed for the whole pass. A switch to another one raises a new request, which
    // the loop in refreshAsync serves next.
    const std::optional<QFileInfo> file = vm ? vm->Orvixer()->currentFile() : std::nullopt;
    if (!file) {
        m_fileSizeText.clear();
        Q_EMIT fileSizeTextChanged();
        co_return;
    }
    // The decoded entry when it is in the cache; else what the view shows of it (no decode for this).
    core::ImageModelPtr model;
    if (const core::PreLoadValuePtr entry = NavigationManager::TryGetPreLoadValue(*file))
        model = entry->ImageModel();
    // A cached entry counts only if it describes this very path. Otherwise a new model is filled
    // with the size and orientation the view already has, which leaves the cached one untouched.
    if (!model || !model->FileInfo || model->FileInfo->absoluteFilePath() != file->absoluteFilePath()) {
        model = std::make_shared<core::ImageModel>();
        model->FileInfo = *file;
        model->PixelWidth = vm->Orvixer()->PixelWidth();
        model->PixelHeight = vm->Orvixer()->PixelHeight();
        model->ExifOrientation = vm->Orvixer()->ExifOrientation();
    }
    // What the file is like before its values are read: an edit compares with it later.
    const QString path = file->absoluteFilePath();
    // Taken on the pool to keep disk work off the GUI thread. Since it comes before the reading, a
    // change made during the reading shows later as a mismatch, and a confirmed edit is then
    // written instead of skipped.
    QCoro::Task<std::optional<core::FileSnapshot>> snapshotting
        = core::runOnPool(std::stop_token(), [path] { return core::FileSnapshot::TryCreate(path); });
    const std::optional<core::FileSnapshot> snapshot = co_await std::move(snapshotting);
    if (!self || !vm)
        co_return;
    if (core::ExifViewModel* values = exif()) {
        QCoro::Task<void> reading = values->UpdateExifValues(model);
        co_await std::move(reading);
    }
    if (!self || !vm)
        co_return;
    // QFileInfo caches what it has read, so a new one is made to get the size after a write.
    m_fileSizeText = core::FileExtensions::GetReadableFileSize(QFileInfo(file->absoluteFilePath()).size());
    Q_EMIT fileSizeTextChanged();
    vm->Orvixer()->setShouldOptimizeImageBeEnabled(
        core::ConversionHelper::DetermineIfOptimizeImageShouldBeEnabled(file));
    if (core::ExifViewModel* values = exif()) {
        const QString format = vm->Orvixer()->Format();
        // An empty format is passed as no format at all.
        values->setIsExifAvailable(
            core::ExifFunctions::IsExifImage(format.isEmpty() ? std::nullopt : std::optional(format)));
    }
    // This comes last, because it copies the values that the steps above have just loaded.
    rememberLoaded(snapshot);
}

void ImageInfoController::rememberLoaded(const std::optional<core::FileSnapshot>& snapshot)
{
    // Cleared even when there is no EXIF view model. With an empty record no text counts as
    // loaded, so an edit is not skipped on the strength of old values.
    m_loaded.clear();
    m_loadedSnapshot = snapshot;
    core::ExifViewModel* values = exif();
    if (!values)
        return;
    for (auto it = textFields().cbegin(); it != textFields().cend(); ++it)
        m_loaded.insert(it.key(), values->property(it.key().toLatin1().constData()).toString());
    m_loadedColorSpace = values->ColorRepresentation();
}

// Changes only the view model; nothing reaches the file until editField is called. The name must
// be a declared property, because Qt would otherwise quietly create a dynamic one.
void ImageInfoController::setFieldText(const QString& name, const QString& text)
{
    if (core::ExifViewModel* values = exif())
        values->setProperty(name.toLatin1().constData(), text);
}

void ImageInfoController::editField(const QString& name)
{
    QPointer<ImageInfoController> self(this);
    core::runContained(
        editFieldAsync(name),
        [self](const QString& text) {
            if (self)
                self->showMessage(text);
        },
        core::TranslationManager::GetTranslation(QStringLiteral("UnexpectedError")));
}

QCoro::Task<void> ImageInfoController::editFieldAsync(QString name)
{
    core::ExifViewModel* values = exif();
    const auto field = textFields().constFind(name);
    // Latitude, longitude and altitude are shown only.
    if (!values || !m_vm || field == textFields().cend())
        co_return;
    // Text and file are both fixed before the first wait, so a refresh or a switch to another
    // picture meanwhile cannot change what is written or where.
    const QString text = values->property(name.toLatin1().constData()).toString();
    const std::optional<QFileInfo> file = m_vm->Orvixer()->currentFile();
    QPointer<ImageInfoController> self(this);
    // The box shows what was read: nothing to write while the file is still as it was then. Once
    // another program has changed it, the value the user confirms is written.
    const bool asLoaded = m_loaded.contains(name) && m_loaded.value(name) == text;
    if (asLoaded) {
        QCoro::Task<bool> checking = fileUnchangedSinceRefresh(file);
        const bool fileAsRead = co_await std::move(checking);
        if (!self || fileAsRead)
            co_return;
    }
    QCoro::Task<core::ExifWriteResult> writing = core::ExifWriter::SetText(file, *field, text);
    const core::ExifWriteResult result = co_await std::move(writing);
    if (!self)
        co_return;
    // A shown text that is no value to write (a described number, "Soft") or that the file already
    // holds: the view catches up with the file instead.
    const bool shownOnly = asLoaded
        && (result.Status == core::ExifWriteStatus::Unchanged || result.Problem == core::ExifWriteProblem::InvalidValue
            || result.Problem == core::ExifWriteProblem::ValueOutOfRange);
    // A changed text that comes back as InvalidValue ends here with its message, and no refresh
    // replaces what was typed. The same result for a text left as loaded goes on to the refresh
    // without a message.
    if (!result.wasWritten() && !shownOnly) {
        showResult(result);
        co_return;
    }
    // The refresh also renews the record, so confirming the same text again writes nothing while
    // the file stays the same.
    QCoro::Task<void> refreshing = refreshAsync();
    co_await std::move(refreshing);
}

// Turns a stored colour space into a row of the list: 0 to 2 are their own rows, 65535 is row 3,
// and any other value gives -1, no row.
int ImageInfoController::colorRepresentationIndex(int colorSpace)
{
    switch (colorSpace) {
    case 0:
    case 1:
    case 2:
        return colorSpace;
    case 65535:
        return 3;
    default:
        return -1;
    }
}

// The inverse of colorRepresentationIndex, and the two must change together. Row 3 gives 65535;
// row 4 gives -1, which writeColorRepresentation refuses.
int ImageInfoController::colorSpaceOfIndex(int index)
{
    switch (index) {
    case 0:
    case 1:
    case 2:
        return index;
    case 3:
        return 65535;
    default:
        return -1;
    }
}

void ImageInfoController::writeColorRepresentation(int index)
{
    const int value = colorSpaceOfIndex(index);
    core::ExifViewModel* values = exif();
    if (!values || value < 0)
        return;
    // The view model takes the pick at once, so the later check has to compare with
    // m_loadedColorSpace, which still holds the value read from the file.
    values->setColorRepresentation(value);
    core::runContained(writeColorSpaceAsync(value), {}, QString());
}

QCoro::Task<bool> ImageInfoController::fileUnchangedSinceRefresh(std::optional<QFileInfo> file)
{
    const QString path = file ? file->absoluteFilePath() : QString();
    // The snapshot is copied into the task, so the pool thread never reads a member that the GUI
    // thread may be replacing. Nothing of the controller is used after the wait; callers test for
    // it themselves.
    QCoro::Task<bool> checking = core::runOnPool(std::stop_token(),
        [path, snapshot = m_loadedSnapshot] { return core::FileSnapshot::StillMatches(path, snapshot); });
    co_return co_await std::move(checking);
}

QCoro::Task<void> ImageInfoController::writeColorSpaceAsync(int value)
{
    if (!m_vm)
        co_return;
    QPointer<ImageInfoController> self(this);
    const std::optional<QFileInfo> file = m_vm->Orvixer()->currentFile();
    // The pick the file held when it was read writes nothing while the file is unchanged.
    if (value == m_loadedColorSpace) {
        QCoro::Task<bool> checking = fileUnchangedSinceRefresh(file);
        const bool fileAsRead = co_await std::move(checking);
        if (!self || fileAsRead)
            co_return;
    }
    // The cast loses nothing: the value comes from colorSpaceOfIndex and is 0, 1, 2 or 65535, the
    // largest 16-bit number.
    QCoro::Task<core::ExifWriteResult> writing
        = core::ExifWriter::AddColorSpace(file, static_cast<std::uint16_t>(value));
    const core::ExifWriteResult result = co_await std::move(writing);
    if (!self)
        co_return;
    if (!result.succeeded()) {
        showResult(result);
        co_return;
    }
    // Reads the file back, so the new colour space and snapshot become the record for the next
    // pick.
    QCoro::Task<void> refreshing = refreshAsync();
    co_await std::move(refreshing);
}

} // namespace mervane::ui
