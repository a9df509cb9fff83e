/*
 * Carries out what the image-information view asks of the current file: move or convert it, resize
 * it, strip its EXIF profile or set one of its times. rename, resize, removeImageData and
 * setFileTime each start a coroutine that checks its input on the GUI thread, hands the slow work
 * to a worker or writer, and then updates the view model or the view. The view model, the
 * controller and this object can be gone after a co_await, which is why they are held in
 * QPointers. adjustAspectRatio and targetPath only compute and write nothing.
 */
#include "ui/Views/Main/ImageInfoFileActions.h"

#include "ui/Navigation/SaveImageHandler.h"

#include "core/Config/Rules/LanguageTag.h"
#include "core/Config/SettingsManager.h"
#include "core/Exif/ExifDateTime.h"
#include "core/Exif/ExifWriter.h"
#include "core/FileHandling/TemporaryCopies.h"
#include "core/FileHandling/WriteFailure.h"
#include "core/Infrastructure/Async.h"
#include "core/Localization/TranslationManager.h"
#include "core/Saving/ConversionHelper.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "core/Sizing/AspectRatioFormatter.h"
#include "core/Sizing/AspectRatioHelper.h"
#include "core/Sizing/PrintSizing.h"
#include "core/ViewModels/ExifViewModel.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/SeenFile.h"
#include "ui/ViewModels/Services/ISaveTargetService.h"
#include "ui/Views/Main/RenameOperation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace mervane::ui {

namespace {

QString translated(const char* key)
{
    return core::TranslationManager::GetTranslation(QString::fromLatin1(key));
}

bool interfaceIsChinese()
{
    const auto& ui = core::SettingsManager::Settings().UIProperties;
    return ui && core::isChineseLanguageTag(ui->UserLanguage);
}

QString localTime(const QDateTime& moment)
{
    return moment.isValid() ? core::ExifDateTime::toIso(core::ExifDateTime::fromMoment(moment)) : QString();
}

// The whole number of a size box (white space and a sign allowed), when there is one.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    // QLocale() reads by the program's default locale, so in an English one "1,200" gives 1200,
    // while "12.5" or an empty box fails and gives no number.
    const int value = QLocale().toInt(text.trimmed(), &ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

ImageInfoFileActions::ImageInfoFileActions(QObject* parent)
    : QObject(parent)
{ }

void ImageInfoFileActions::setVm(MainViewModel* vm)
{
    if (vm == m_vm)
        return;
    // The old model is disconnected while m_vm still names it; otherwise its FileInfoChanged would
    // go on calling readTimes here.
    if (m_vm)
        disconnect(m_vm->Orvixer(), nullptr, this, nullptr);
    m_vm = vm;
    if (vm)
        connect(vm->Orvixer(), &OrvixerModel::FileInfoChanged, this, &ImageInfoFileActions::readTimes);
    Q_EMIT vmChanged();
    // Called for a null view model as well: readTimes then clears the three times left from the
    // old one.
    readTimes();
}

void ImageInfoFileActions::setController(ImageInfoController* controller)
{
    if (controller == m_controller)
        return;
    m_controller = controller;
    Q_EMIT controllerChanged();
}

void ImageInfoFileActions::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void ImageInfoFileActions::tell(const QString& text)
{
    if (m_controller)
        m_controller->showMessage(text);
}

QString ImageInfoFileActions::targetPath(int box, const QString& text) const
{
    const std::optional<QFileInfo> file = m_vm ? m_vm->Orvixer()->currentFile() : std::nullopt;
    if (!file || text.trimmed().isEmpty())
        return {};
    // A rooted second part takes the place of the first, as paths are joined.
    const auto join = [](const QString& first, const QString& second) {
        return QDir::isAbsolutePath(second) ? QDir::cleanPath(second)
                                            : QDir::cleanPath(first + QLatin1Char('/') + second);
    };
    switch (box) {
    case FileNameBox:
        // A name within the file's folder, never a path.
        if (text.contains(u'/') || text == QLatin1String(".") || text == QLatin1String(".."))
            return {};
        return join(file->absolutePath(), text);
    case FolderBox:
        return join(text, file->fileName());
    default:
        // Also taken for a box value outside the enum. For /a/b/cat.jpg, "/c/dog.png" is used as
        // it is and "dog.png" becomes /a/b/dog.png.
        return QDir::cleanPath(QDir::isAbsolutePath(text) ? text : join(file->absolutePath(), text));
    }
}

void ImageInfoFileActions::rename(int box, const QString& text)
{
    // The handler holds a QPointer because the coroutine can outlast this object; a message
    // arriving after that is dropped.
    core::runContained(
        renameAsync(box, text),
        [self = QPointer<ImageInfoFileActions>(this)](const QString& message) {
            if (self)
                self->tell(message);
        },
        translated("UnexpectedError"));
}

// The text comes by value, since a reference parameter could dangle once the coroutine has
// suspended. The order is: check, mark busy, work on a worker, follow the outcome, then undo the
// busy state before an exception goes on.
QCoro::Task<void> ImageInfoFileActions::renameAsync(int box, QString text)
{
    QPointer<ImageInfoFileActions> self(this);
    QPointer<MainViewModel> vm = m_vm;
    if (!vm || !vm->Orvixer()->currentFile() || text.trimmed().isEmpty())
        co_return;
    // The name box renames within the folder by the rename box's rules (a separator, "." or ".."
    // refused with its message); the folder and full-path boxes move the file.
    const bool nameOnly = box == FileNameBox;
    // The name box passes its raw text on, because targetPath would answer an unfit name with an
    // empty path and the coroutine would end without a message.
    const QString target = nameOnly ? text : targetPath(box, text);
    if (target.isEmpty())
        co_return;
    const QString source = vm->Orvixer()->FileInfo().absoluteFilePath();
    setBusy(true);
    vm->MainWindow()->setIsLoadingIndicatorShown(true);
    // A failure is kept here rather than thrown at once, so that the loading indicator and the
    // busy state are reset first.
    std::exception_ptr failure;
    bool moved = false;
    try {
        // The worker gets copies of the strings and the flag, not this object, which could be
        // deleted while it runs.
        QCoro::Task<RenameOutcome> work = core::runOnPool(std::stop_token(), [source, target, nameOnly] {
            return nameOnly ? RenameOperation::run(source, target) : RenameOperation::runToPath(source, target);
        });
        const RenameOutcome outcome = co_await std::move(work);
        if (vm && outcome.result == RenameOutcome::Result::Convert) {
            // Written by the safe writer; the old file goes to the trash and the new one is shown.
            QCoro::Task<bool> converting = SaveImageHandler::SaveImageWithPossibleNavigation(
                vm, source, outcome.newPath, true, outcome.extension);
            moved = co_await std::move(converting);
        } else if (vm && outcome.result == RenameOutcome::Result::Moved) {
            moved = true;
            // The old path leaves the preloader and the model takes the new one before
            // QuickReload, so the reload starts with the model already on the new name.
            NavigationManager::RemoveItemFromPreLoader(source);
            vm->Orvixer()->setFileInfo(QFileInfo(outcome.newPath));
            QCoro::Task<void> reload = NavigationManager::QuickReload();
            co_await std::move(reload);
        } else if (self && !outcome.message.isEmpty()) {
            tell(outcome.message);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (vm)
        vm->MainWindow()->setIsLoadingIndicatorShown(false);
    if (self) {
        setBusy(false);
        // An exception thrown before the move was confirmed also lands here with moved false,
        // while one from the reload after a move does not emit pathKept.
        if (!moved)
            Q_EMIT pathKept();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void ImageInfoFileActions::resize(bool widthDrives, const QString& widthText, const QString& heightText)
{
    core::runContained(
        resizeAsync(widthDrives, widthText, heightText),
        [self = QPointer<ImageInfoFileActions>(this)](const QString& message) {
            if (self)
                self->tell(message);
        },
        translated("UnexpectedError"));
}

QString ImageInfoFileActions::resizeNote(QSize now, QSize target)
{
    const auto size = [](QSize s) { return QStringLiteral("%1 \u00D7 %2").arg(s.width()).arg(s.height()); };
    return (interfaceIsChinese() ? QStringLiteral("图片将调整为 %1 像素（当前为 %2）。")
                                 : QStringLiteral("The picture is resized to %1 pixels (now %2)."))
        .arg(size(target), size(now));
}

QCoro::Task<void> ImageInfoFileActions::resizeAsync(bool widthDrives, QString widthText, QString heightText)
{
    QPointer<ImageInfoFileActions> self(this);
    QPointer<MainViewModel> vm = m_vm;
    const std::optional<QFileInfo> file = vm ? vm->Orvixer()->currentFile() : std::nullopt;
    if (!file)
        co_return;
    bool ok = false;
    const double size = QLocale().toDouble((widthDrives ? widthText : heightText).trimmed(), &ok);
    // Only the box that had the focus counts; the other side follows the picture's proportions.
    const QSize now(vm->Orvixer()->PixelWidth(), vm->Orvixer()->PixelHeight());
    // Side 0 stands for no usable size: a blank, unreadable, zero or negative text ends in the
    // test below.
    const std::uint32_t side = ok && size > 0 ? core::ConversionHelper::toUInt32(size) : 0;
    // Exactly one side is given and the other left to be computed: 1600 by 1200 with width 800
    // asks for 800 by 600.
    const QSize target
        = core::SaveImageFileHelper::targetSize(now, widthDrives ? std::optional<std::uint32_t>(side) : std::nullopt,
            widthDrives ? std::nullopt : std::optional<std::uint32_t>(side));
    // The file is replaced in place: once asked, with the size it gets. The same size rewrites nothing.
    ISaveTargetService* service = vm->saveTargetService();
    if (side == 0 || now.isEmpty() || target == now || !service)
        co_return;
    // A picture of an archive or a download keeps its size: its file is a temporary copy.
    if (const QString refusal = core::TemporaryCopies::refusal(file->absoluteFilePath()); !refusal.isEmpty()) {
        tell(refusal);
        Q_EMIT sizeKept();
        co_return;
    }
    QCoro::Task<bool> asking = service->ConfirmReplace(file->absoluteFilePath(), resizeNote(now, target), this);
    const bool agreed = co_await std::move(asking);
    if (!self || !vm)
        co_return;
    if (!agreed) {
        // The file keeps its size, and so do the boxes.
        Q_EMIT sizeKept();
        co_return;
    }
    // Only the file whose picture the user sees is resized.
    QCoro::Task<bool> checking = SeenFile::checkAsync(vm, file->absoluteFilePath());
    // Checked after the answer, not before, so that a file replaced while the question stood open
    // is noticed.
    const bool seen = co_await std::move(checking);
    if (!self || !vm)
        co_return;
    if (!seen) {
        Q_EMIT sizeKept();
        co_return;
    }
    setBusy(true);
    std::exception_ptr failure;
    bool resized = false;
    try {
        // A path, not the QFileInfo, crosses to the worker; a full disk is said so.
        QCoro::Task<std::pair<bool, core::WriteProblem>> work
            = core::runOnPool({}, [path = file->absoluteFilePath(), widthDrives, size] {
                  // The watch is made before the resize and asked after it in the same job, so
                  // that the problem it reports belongs to this write.
                  const core::WriteFailure::Watch write;
                  const bool done = widthDrives ? core::ConversionHelper::resizeByWidth(QFileInfo(path), size)
                                                : core::ConversionHelper::resizeByHeight(QFileInfo(path), size);
                  return std::pair(done, done ? core::WriteProblem::None : write.problem());
              });
        core::WriteProblem problem = core::WriteProblem::None;
        std::tie(resized, problem) = co_await std::move(work);
        if (resized) {
            QCoro::Task<void> reload = NavigationManager::QuickReload();
            co_await std::move(reload);
        } else if (self) {
            tell(core::WriteFailure::messageOr(problem, translated("SavingFileFailed")));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        setBusy(false);
        if (!resized)
            Q_EMIT sizeKept();
    }
    if (failure)
        std::rethrow_exception(failure);
}

// The result has two stages: answered means the box texts can be used, hasFigures that the
// megapixels, print sizes and ratio are filled too.
TypedSizeFigures ImageInfoFileActions::adjustAspectRatio(
    bool widthEdited, const QString& widthText, const QString& heightText)
{
    TypedSizeFigures result;
    if (!m_vm)
        return result;
    const int pixelWidth = m_vm->Orvixer()->PixelWidth();
    const int pixelHeight = m_vm->Orvixer()->PixelHeight();
    // The casts keep the fraction, as 1200 by 1600 would give 0 in whole numbers instead of 0.75;
    // a height of 0 gives ratio 0 instead of a division by zero.
    const double ratio = pixelHeight != 0 ? double(pixelWidth) / double(pixelHeight) : 0;
    const core::AspectRatioHelper::Boxes boxes = core::AspectRatioHelper::SetAspectRatioForTextBox(
        widthText, heightText, widthEdited, ratio, pixelWidth, pixelHeight);
    result.answered = true;
    result.width = boxes.Width;
    result.height = boxes.Height;
    const std::optional<int> width = wholeNumber(boxes.Width);
    const std::optional<int> height = wholeNumber(boxes.Height);
    // While a box is empty or half typed, its text is still returned, but without figures. Past
    // this test both sides are at least 1, so the common divisor is not zero.
    if (!width || !height || *width < 1 || *height < 1)
        return result;
    const core::ExifViewModel* exif = m_vm->Exif();
    // Without a recorded resolution the print sizes stay empty; the megapixels still follow.
    const core::PrintSizes sizes
        = core::PrintSizing::GetPrintSizes(*width, *height, exif ? exif->DpiX() : 0, exif ? exif->DpiY() : 0);
    result.hasFigures = true;
    result.sizeMp = sizes.SizeMp;
    result.printSizeCm = sizes.PrintSizeCm;
    result.printSizeInch = sizes.PrintSizeInch;
    const std::int64_t divisor = core::AspectRatioFormatter::greatestCommonDivisor(*width, *height);
    // For 1600 by 1200 the divisor is 400, which reduces the sides to 4 and 3.
    result.aspectRatio = core::AspectRatioFormatter::GetFormattedAspectRatio(divisor, *width, *height);
    return result;
}

void ImageInfoFileActions::removeImageData()
{
    core::runContained(
        removeImageDataAsync(),
        [self = QPointer<ImageInfoFileActions>(this)](const QString& message) {
            if (self)
                self->tell(message);
        },
        translated("UnexpectedError"));
}

QCoro::Task<void> ImageInfoFileActions::removeImageDataAsync()
{
    QPointer<ImageInfoFileActions> self(this);
    if (!m_vm)
        co_return;
    const std::optional<QFileInfo> file = m_vm->Orvixer()->currentFile();
    const QString path = file ? file->absoluteFilePath() : QString();
    // Taken before the write, because followOwnChangeAsync needs the state the user saw and the
    // write changes the file.
    const std::optional<core::FileSnapshot> seen = m_vm->Orvixer()->seenSnapshotOf(path);
    // The data of the picture the user sees, not of a file that took its place.
    QCoro::Task<bool> checking = SeenFile::checkAsync(m_vm, path);
    // The operands run left to right: the wait comes first, then self, and only then m_vm, a
    // member that may not be read once this object is gone.
    if (!co_await std::move(checking) || !self || !m_vm)
        co_return;
    QCoro::Task<core::ExifWriteResult> writing = core::ExifWriter::RemoveExifProfile(file);
    const core::ExifWriteResult result = co_await std::move(writing);
    if (!self || !m_controller)
        co_return;
    if (!result.wasWritten()) {
        m_controller->showResult(result);
        co_return;
    }
    // The picture is as it was: its file stays the one seen.
    QCoro::Task<void> following = SeenFile::followOwnChangeAsync(m_vm, path, seen);
    co_await std::move(following);
    if (!self || !m_controller)
        co_return;
    // refreshAsync waits out a refresh already running and starts a new one, so the values shown
    // are read after the removal.
    QCoro::Task<void> refreshing = m_controller->refreshAsync();
    co_await std::move(refreshing);
}

void ImageInfoFileActions::readTimes()
{
    const std::optional<QFileInfo> file = m_vm ? m_vm->Orvixer()->currentFile() : std::nullopt;
    if (!file) {
        for (QString& time : m_times)
            time.clear();
    } else {
        // A QFileInfo caches what it read, so a new one is made from the path; the model's could
        // still give the times from before setFileTimeAsync wrote them.
        const QFileInfo fresh(file->absoluteFilePath());
        // Where the file system reports no birth time, the metadata change time is shown instead,
        // which on Unix also moves when permissions or another time are set.
        m_times[Creation] = localTime(fresh.birthTime().isValid() ? fresh.birthTime() : fresh.metadataChangeTime());
        m_times[LastWrite] = localTime(fresh.lastModified());
        m_times[LastAccess] = localTime(fresh.lastRead());
    }
    Q_EMIT timesChanged();
}

void ImageInfoFileActions::setFileTime(int which, const QString& value)
{
    core::runContained(setFileTimeAsync(which, value), {}, QString());
}

// Static and free of member state, so setFileTimeAsync can run it on a worker. Creation is turned
// down along with any unknown value.
bool ImageInfoFileActions::writeFileTime(const QString& path, int which, const QDateTime& moment)
{
    if (which != LastWrite && which != LastAccess)
        return false;
    // Read-only and existing only: a file that has gone meanwhile is not made again, and a file the
    // user may not write still takes its owner's new time. One stamp changes; the other stays.
    QFile target(path);
    if (!target.open(QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return false;
    return target.setFileTime(
        moment, which == LastWrite ? QFileDevice::FileModificationTime : QFileDevice::FileAccessTime);
}

QCoro::Task<void> ImageInfoFileActions::setFileTimeAsync(int which, QString value)
{
    const std::optional<QFileInfo> file = m_vm ? m_vm->Orvixer()->currentFile() : std::nullopt;
    const std::optional<QDateTime> reading = core::ExifDateTime::fromIso(value);
    // An unreadable value, a missing file or a number outside 0 to 2 ends here without a message.
    if (!file || !reading || which < Creation || which > LastAccess)
        co_return;
    const std::optional<QDateTime> moment = core::ExifDateTime::toMoment(*reading);
    // The times of a temporary copy are no times of the picture the user sees.
    if (const QString refusal = core::TemporaryCopies::refusal(file->absoluteFilePath()); !refusal.isEmpty()) {
        tell(refusal);
        readTimes();
        co_return;
    }
    bool done = false;
    // For Creation, or a reading without a moment, done stays false and the matching message
    // follows below.
    if (moment && which != Creation) {
        // The file system may be slow (a network share): the write runs on a worker.
        QPointer<ImageInfoFileActions> self(this);
        const QString path = file->absoluteFilePath();
        const std::optional<core::FileSnapshot> seen = m_vm->Orvixer()->seenSnapshotOf(path);
        QCoro::Task<std::pair<bool, bool>> writing = core::runOnPool({}, [path, which, at = *moment, seen] {
            // Compared before the write, since the write itself changes the file's times and could
            // make it look like another file.
            const bool wasSeen = seen && SeenFile::stillSeen(path, seen);
            return std::pair { writeFileTime(path, which, at), wasSeen };
        });
        const auto [written, wasSeen] = co_await std::move(writing);
        done = written;
        if (!self)
            co_return;
        // New times are no new picture: the file stays the one seen.
        if (done && wasSeen) {
            // Skipped when the file was already another one than the picture shown: following it
            // would mark that file as seen.
            QCoro::Task<void> following = SeenFile::followOwnChangeAsync(m_vm, path, seen);
            co_await std::move(following);
            if (!self)
                co_return;
        }
    }
    if (!done) {
        if (which == Creation)
            tell(interfaceIsChinese() ? QStringLiteral("此系统无法更改创建时间。")
                                      : QStringLiteral("The creation time cannot be changed on this system."));
        else
            tell(interfaceIsChinese() ? QStringLiteral("无法更改文件的时间。")
                                      : QStringLiteral("The file's time could not be changed."));
    }
    // Read again on success and on failure, so the view shows the times the file really has.
    readTimes();
}

} // namespace mervane::ui
