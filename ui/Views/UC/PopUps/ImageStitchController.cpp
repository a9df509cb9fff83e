/*
 * Backs the image stitcher: it keeps an ordered list of picture files with one selected, joins
 * them into a single image and shows the written result in the viewer. The list edits share
 * listChanged, which brings the signals and the count text in line with m_files. Adding and saving
 * are coroutines that wait on a dialog and then check through a QPointer that the controller still
 * exists. The joining and writing run on a pool thread with copied inputs, and the outcome comes
 * back as a plain value. While open, the controller also holds a modal layer and a claim on room
 * in the main window, both given up in close.
 */
#include "ui/Views/UC/PopUps/ImageStitchController.h"

#include "core/ImageEditing/ImageStitchColor.h"
#include "core/ImageEditing/ImageStitchService.h"
#include "core/ImageEditing/StitchedImageWriter.h"
#include "core/Infrastructure/Async.h"
#include "ui/FileOperations/FilePicker.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"
#include "ui/ViewModels/Services/INavigationService.h"
#include "ui/ViewModels/Services/ISaveTargetService.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace mervane::ui {

namespace {

// What a save on the worker came to: written, refused by the writer, or failed with a message.
struct StitchOutcome
{
    bool written = false;
    // Stays empty unless an exception was caught; a refused write leaves it empty with written
    // false.
    QString error;
};

// Runs on a pool thread, so it takes all its input as arguments and touches no controller.
// Standard exceptions become text in the outcome, so the caller tells failures apart by reading
// the value.
StitchOutcome stitchAndWrite(const QStringList& files, const core::ImageStitchOptions& options, const QString& target)
{
    StitchOutcome outcome;
    try {
        const QImage joined = core::ImageStitchService::create(files, options);
        outcome.written = core::StitchedImageWriter::write(joined, target);
    } catch (const std::exception& error) {
        outcome.error = QString::fromUtf8(error.what());
    }
    return outcome;
}

} // namespace

ImageStitchController::ImageStitchController(QObject* parent)
    : QObject(parent)
    , m_texts(new ImageStitchTexts(ImageStitchTexts::interfaceIsChinese(), this))
    // In the shown picture's folder, in the stitcher's window.
    , m_selectFiles([this] { return FilePicker::SelectFiles(FilePicker::startFolderOf(m_vm), m_context); })
    , m_modal(core::DialogState::instance().openLayer())
{
    updateCount();
}

ImageStitchController::~ImageStitchController()
{
    // Covers destruction without close: the main window was given this object as the claim's
    // owner, so the claim must not outlive it.
    claimRoom(false);
}

// Without a view model this does nothing, so setVm can call it before and after the swap,
// whichever side is null.
void ImageStitchController::claimRoom(bool claimed)
{
    if (!m_vm)
        return;
    if (claimed)
        m_vm->MainWindow()->claimEditorRoom(this, neededViewSize());
    else
        m_vm->MainWindow()->releaseEditorRoom(this);
}

void ImageStitchController::setVm(MainViewModel* vm)
{
    if (m_vm == vm)
        return;
    // The release must come before the assignment, because claimRoom works on the main window of
    // whatever m_vm holds.
    claimRoom(false);
    m_vm = vm;
    if (!m_closed)
        claimRoom(true);
    if (vm && !m_addedCurrent) {
        // Set before the file is looked at, so the shown picture is considered only for the first
        // non-null view model, even if it had no file then.
        m_addedCurrent = true;
        const QFileInfo current = vm->Orvixer()->FileInfo();
        if (!current.filePath().isEmpty() && current.isFile()) {
            m_files.append(current.absoluteFilePath());
            Q_EMIT FilesChanged();
        }
        updateCount();
    }
    Q_EMIT vmChanged();
    Q_EMIT CanSaveChanged();
}

void ImageStitchController::setContext(QObject* context)
{
    if (m_context == context)
        return;
    m_context = context;
    Q_EMIT contextChanged();
}

QStringList ImageStitchController::PaletteColors()
{
    return { QStringLiteral("#FFFFFFFF"), QStringLiteral("#FF000000"), QStringLiteral("#FFF2F2F2"),
        QStringLiteral("#FF1E293B"), QStringLiteral("#FFFFF4D6"), QStringLiteral("#00000000") };
}

// The number of files and the colour are not part of this; SaveAsync checks them and reports them
// as status text.
bool ImageStitchController::CanSave() const
{
    return !IsSaving() && m_vm && m_vm->saveTargetService();
}

void ImageStitchController::select(int index)
{
    // m_files decides what becomes of the index, so the signal depends on the selection before and
    // after, not on the argument.
    const int before = m_files.selected();
    m_files.select(index);
    if (m_files.selected() != before)
        Q_EMIT SelectedIndexChanged();
}

// Callers must read the selection before editing the list and pass it in. Moving the picture at
// index 2 up to index 1 gives 2 against 1, so SelectedIndexChanged follows FilesChanged.
void ImageStitchController::listChanged(int selectedBefore)
{
    Q_EMIT FilesChanged();
    if (m_files.selected() != selectedBefore)
        Q_EMIT SelectedIndexChanged();
    updateCount();
}

void ImageStitchController::updateCount()
{
    setCountText(m_texts->count(m_files.count()));
}

void ImageStitchController::addFiles()
{
    core::runContained(AddFilesAsync(), {}, {});
}

QCoro::Task<void> ImageStitchController::AddFilesAsync()
{
    if (!m_selectFiles)
        co_return;
    const QPointer<ImageStitchController> self(this);
    QCoro::Task<QStringList> selecting = m_selectFiles();
    const QStringList chosen = co_await std::move(selecting);
    // The controller can be destroyed while the picker is open, so no member may be touched before
    // this check.
    if (!self)
        co_return;
    Q_EMIT dialogEnded();
    const int before = m_files.selected();
    for (const QString& path : chosen) {
        // Picked paths that name no existing file are left out; duplicates are kept.
        const QFileInfo file(path);
        if (!path.isEmpty() && file.isFile())
            m_files.append(file.absoluteFilePath());
    }
    listChanged(before);
}

void ImageStitchController::removeSelected()
{
    const int before = m_files.selected();
    if (m_files.removeSelected())
        listChanged(before);
}

void ImageStitchController::moveUp()
{
    const int before = m_files.selected();
    if (m_files.moveSelectedUp())
        listChanged(before);
}

void ImageStitchController::moveDown()
{
    const int before = m_files.selected();
    if (m_files.moveSelectedDown())
        listChanged(before);
}

// A palette pick goes through the same background text as typed input, so SaveAsync normalizes
// both alike.
void ImageStitchController::pickColor(const QString& colour)
{
    setBackgroundText(colour);
}

// Reads the user's locale first, then the C locale. "12.7" in an English locale gives 12, "-3"
// gives 0, and text that is no number gives 0.
int ImageStitchController::spacingFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || std::isnan(value))
        return 0;
    // Clamping comes before the cast, because converting a double outside the range of int is
    // undefined.
    return int(std::clamp(std::trunc(value), 0.0, double(SpacingLimit)));
}

// Only the last suffix is dropped: "trip.day1.jpg" suggests "trip.day1-stitched.png" in the same
// folder.
QString ImageStitchController::suggestedSavePath() const
{
    const QFileInfo current = m_vm ? m_vm->Orvixer()->FileInfo() : QFileInfo();
    if (current.filePath().trimmed().isEmpty())
        return QDir::homePath() + QStringLiteral("/Mervane-stitched.png");
    return current.absolutePath() + u'/' + current.completeBaseName() + QStringLiteral("-stitched.png");
}

void ImageStitchController::setStatus(const QString& text, bool error)
{
    setStatusText(text);
    setStatusIsError(error);
}

void ImageStitchController::save()
{
    core::runContained(SaveAsync(), {}, {});
}

QCoro::Task<void> ImageStitchController::SaveAsync()
{
    if (IsSaving())
        co_return;
    if (m_files.count() < 2) {
        setStatus(m_texts->tooFewImages(), true);
        co_return;
    }
    // The colour is fixed here, before the dialog; direction, spacing and the file list are read
    // after it.
    const std::optional<QString> colour = core::ImageStitchColor::normalize(BackgroundText());
    if (!colour) {
        setStatus(m_texts->invalidColor(), true);
        co_return;
    }
    ISaveTargetService* targets = m_vm ? m_vm->saveTargetService() : nullptr;
    if (!targets)
        co_return;
    // Everything the rest needs is copied now: the stitcher may close while the save runs.
    const QPointer<ImageStitchController> self(this);
    const QPointer<MainViewModel> vm = m_vm;
    const QPointer<ImageStitchTexts> texts = m_texts;
    SaveTargetRequest request;
    request.suggestedPath = suggestedSavePath();
    request.title = m_texts->Save() + QStringLiteral(" - Mervane");
    request.context = m_context;
    QCoro::Task<std::optional<QString>> choosing = targets->ChooseSaveTarget(request);
    const std::optional<QString> chosen = co_await std::move(choosing);
    if (!self)
        co_return;
    Q_EMIT dialogEnded();
    if (!chosen || chosen->trimmed().isEmpty())
        co_return;
    // Checked again because another save may have started while this one waited in its dialog.
    // Nothing suspends between here and setIsSaving, so two saves cannot both pass.
    if (IsSaving())
        co_return;
    const QString target = QFileInfo(*chosen).absoluteFilePath();
    setIsSaving(true);
    Q_EMIT CanSaveChanged();
    setStatus(m_texts->rendering(), false);
    core::ImageStitchOptions options;
    options.Direction = IsHorizontal() ? core::ImageStitchDirection::Horizontal : core::ImageStitchDirection::Vertical;
    options.Spacing = std::uint32_t(std::clamp(Spacing(), 0, SpacingLimit));
    options.BackgroundColor = *colour;
    const QStringList files = m_files.files();

    // The lambda captures copies, so later list edits or the controller's destruction cannot
    // affect the running job.
    QCoro::Task<StitchOutcome> working
        = core::runOnPool({}, [files, options, target] { return stitchAndWrite(files, options, target); });
    const StitchOutcome outcome = co_await std::move(working);

    QString status;
    bool error = true;
    if (!outcome.error.isEmpty()) {
        status = texts ? texts->stitchFailed(outcome.error) : QString();
    } else if (!outcome.written) {
        // An exception whose message is empty also ends up here, since written is still false.
        status = texts ? texts->saveFailed() : QString();
    } else {
        status = texts ? texts->saved(target) : QString();
        error = false;
    }
    if (self) {
        setStatus(status, error);
        setIsSaving(false);
        Q_EMIT CanSaveChanged();
    }
    // This does not depend on self: a finished file is opened even if the stitcher is gone, as
    // long as the view model lives.
    if (!outcome.written || !vm)
        co_return;
    // The viewer shows the written file, never an older copy of it from the preload cache.
    NavigationManager::RemoveItemFromPreLoader(target);
    if (INavigationService* navigation = vm->navigationService()) {
        try {
            QCoro::Task<void> loading = navigation->LoadPicFromFile(target);
            co_await std::move(loading);
        } catch (const std::exception& failure) {
            // The file is already written here, so this replaces the saved message with the reason
            // it could not be loaded.
            if (self)
                setStatus(m_texts->stitchFailed(QString::fromUtf8(failure.what())), true);
        }
    }
}

// During a save the key is left unhandled and the stitcher stays open; close itself makes no such
// check.
bool ImageStitchController::escapePressed()
{
    if (IsSaving())
        return false;
    close();
    return true;
}

void ImageStitchController::close()
{
    m_modal.release();
    if (m_closed)
        return;
    // Makes closeRequested fire once, and keeps a later setVm from claiming room again.
    m_closed = true;
    claimRoom(false);
    Q_EMIT closeRequested();
}

} // namespace mervane::ui
