/*
 * Holds the crop selection over a shown picture and saves or copies the part it covers. Gestures
 * change the selection in display units and end in setSelectionPosition, which lays out the
 * handles and shades again; pixelRect turns the selection into picture pixels through AspectRatio.
 * setGeometry has to come before InitializeLayout and before a save, because the sizes and the
 * permission to overwrite come from it. Both save commands lead to saveAndFinish, which runs one
 * save at a time and closes crop mode on success. The saving coroutines hold a QPointer to the
 * view model, because crop mode can close while they wait.
 */
#include "ui/ViewModels/ImageCropperViewModel.h"

#include "core/FileHandling/WriteFailure.h"
#include "core/Imaging/ImageProbe.h"
#include "core/Infrastructure/Async.h"
#include "core/Localization/FixedTexts.h"
#include "core/Localization/TranslationManager.h"
#include "core/Saving/CroppedImageWriter.h"
#include "core/Saving/SaveTargetDecision.h"
#include "core/Saving/SourceFrames.h"
#include "core/Saving/Tiff/TiffPictureWriter.h"
#include "ui/ViewModels/CropLayout.h"
#include "ui/ViewModels/CropResizer.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/SeenFile.h"
#include "ui/ViewModels/Services/ICopyFeedback.h"
#include "ui/ViewModels/Services/ICropService.h"
#include "ui/ViewModels/Services/INavigationService.h"
#include "ui/ViewModels/Services/ISaveTargetService.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>

#include <tuple>
#include <utility>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace mervane::ui {
namespace {

// Handles are 20 × 20 units.
const QSizeF cropHandleSize(20, 20);

// Gives an empty text while no translation is loaded, so callers need no null test.
QString cropText(core::LanguageKey key)
{
    const auto translation = core::TranslationManager::Translation();
    return translation ? translation->textOrEmpty(key) : QString();
}

// What an overwrite of the file does to its other frames or pages: an animation loses them, a TIFF
// keeps its other pages as they are. Any thread.
struct OverwriteOfFrames
{
    int frames = 1;
    bool pagesKept = false;
};

// Reads the file, so the callers run it on the pool. pagesKept can be true only for a file with
// more than one frame; a single picture has nothing to keep.
OverwriteOfFrames overwriteOfFrames(const QString& path)
{
    OverwriteOfFrames result;
    result.frames = core::SourceFrames::count(path);
    result.pagesKept = result.frames > 1
        && core::TiffPictureWriter::keepsOtherPages(
            path, core::ImageProbe::detectFormat(QFileInfo(path), core::ImageTrust::Trusted));
    return result;
}

QString otherPagesKeptNote()
{
    return core::FixedTexts::pick("The crop replaces the first page; the other pages stay as they are.",
        "裁剪结果替换第一页；其他页面保持不变。");
}

// Turns a length on screen into picture pixels: 300 units at a ratio of 0.5 are 600 pixels.
uint cropPixels(double displayUnits, double aspectRatio)
{
    const double quotient = displayUnits / aspectRatio;
    // Written as a negated range test so that not a number fails it too. A ratio of 0 gives
    // infinity or not a number, and converting either to uint would be undefined.
    if (!(quotient >= -0.5 && quotient <= double(std::numeric_limits<uint>::max()) + 0.5))
        throw std::overflow_error("The selection has no pixel size.");
    return uint(CropResizer::roundToEven(std::max(0.0, quotient)));
}

} // namespace

ImageCropperViewModel::ImageCropperViewModel(MainViewModel* vm, QVariant bitmap, QObject* parent)
    : QObject(parent)
    , m_vm(vm)
{
    m_SaveCroppedImageAsCommand = new core::Command(
        QStringLiteral("SaveCroppedImageAs"), [this](QVariant) { return SaveCroppedImageAsAsync(); }, this);
    m_OverwriteCropImageCommand = new core::Command(
        QStringLiteral("OverwriteCropImage"), [this](QVariant) { return OverwriteCroppedImageAsync(); }, this);
    m_CopyCropImageCommand = new core::Command(
        QStringLiteral("CopyCropImage"), [this](QVariant) { return CopyCroppedImageAsync(); }, this);
    m_CloseCropCommand = new core::Command(QStringLiteral("CloseCrop"), core::Command::sync([this](const QVariant&) {
        if (m_vm && m_vm->cropService())
            m_vm->cropService()->CloseCropControl();
    }),
        this);
    setBitmap(std::move(bitmap));
}

void ImageCropperViewModel::setGeometry(double imageWidth, double imageHeight, double aspectRatio, bool canOverwrite)
{
    setImageWidth(imageWidth);
    setImageHeight(imageHeight);
    setAspectRatio(aspectRatio);
    setCanOverwriteOriginal(canOverwrite);
    const QFileInfo current = m_vm ? m_vm->Orvixer()->FileInfo() : QFileInfo();
    // The record and the frame count matter only for a file that may be overwritten; other
    // pictures are cut from the image on show.
    if (canOverwrite && !current.filePath().isEmpty()) {
        // The file whose picture the overlay shows, as it was when that picture was read.
        m_seenPath = current.absoluteFilePath();
        m_seenSource = m_vm->Orvixer()->seenSnapshotOf(m_seenPath);
        // Runs on in the background: the overwrite warning and note get their values when the
        // count is done, not when this method returns.
        core::runContained(countSourceFrames(current.absoluteFilePath()), {}, {});
    }
}

// Gives the record of the file as the user saw it, against which a save checks that the file is
// still the same one.
QCoro::Task<std::optional<core::FileSnapshot>> ImageCropperViewModel::seenSourceAsync(QString path)
{
    if (path == m_seenPath && m_seenSource)
        co_return m_seenSource;
    // A save before crop start took its record of the file (see countSourceFrames): the file now.
    const QPointer<ImageCropperViewModel> self(this);
    QCoro::Task<std::optional<core::FileSnapshot>> taking
        = core::runOnPool({}, [path] { return core::FileSnapshot::TryCreate(path); });
    const std::optional<core::FileSnapshot> now = co_await std::move(taking);
    // countSourceFrames may have stored a record during the wait; the one already there stays.
    if (self && path == self->m_seenPath && !self->m_seenSource)
        self->m_seenSource = now;
    co_return now;
}

QCoro::Task<void> ImageCropperViewModel::countSourceFrames(QString path)
{
    const QPointer<ImageCropperViewModel> self(this);
    // Without a record from the picture's read, the file as it is at crop start stands for the one seen.
    const bool needsSnapshot = !m_seenSource;
    // The record and the count are both file work, done in one pool task so that the interface
    // does not wait for the disk.
    QCoro::Task<std::pair<std::optional<core::FileSnapshot>, OverwriteOfFrames>> counting
        = core::runOnPool({}, [path, needsSnapshot] {
              std::optional<core::FileSnapshot> now
                  = needsSnapshot ? core::FileSnapshot::TryCreate(path) : std::optional<core::FileSnapshot>();
              return std::pair { std::move(now), overwriteOfFrames(path) };
          });
    const auto [now, outcome] = co_await std::move(counting);
    if (!self)
        co_return;
    // setGeometry may have moved on to another file while this one was counted, so the path is
    // compared before the record is kept.
    if (now && path == m_seenPath && !m_seenSource)
        m_seenSource = now;
    // An animation of ten frames sets the loss flag and leaves the note empty; a TIFF of three
    // pages that are kept does the reverse.
    setOverwriteLosesFrames(outcome.frames > 1 && !outcome.pagesKept);
    setOverwriteNote(outcome.pagesKept ? otherPagesKeptNote() : QString());
}

// Sets the width on screen and the same width in picture pixels together. It needs a positive
// AspectRatio: with 0, cropPixels throws.
void ImageCropperViewModel::SetSelectionWidth(uint width)
{
    setSelectionWidth(double(width));
    setPixelSelectionWidth(cropPixels(double(width), AspectRatio()));
}

void ImageCropperViewModel::SetSelectionHeight(uint height)
{
    setSelectionHeight(double(height));
    setPixelSelectionHeight(cropPixels(double(height), AspectRatio()));
}

void ImageCropperViewModel::InitializeLayout()
{
    const QRectF first = CropResizer::initialSelection(QSizeF(ImageWidth(), ImageHeight()));
    // Without a first selection or a usable ratio nothing is set, which also keeps the two size
    // setters below from throwing.
    if (first.isNull() || AspectRatio() <= 0)
        return;
    // The size comes before the position, because setSelectionPosition lays everything out from
    // the size it finds. The conversion drops fractions: a width of 120.7 becomes 120.
    SetSelectionWidth(uint(first.width()));
    SetSelectionHeight(uint(first.height()));
    setSelectionPosition(first.x(), first.y());
}

// Keeps the place twice: SelectionLeft and SelectionTop hold it exactly, for the layout and the
// next gesture, while SelectionX and SelectionY hold it rounded, for pixelRect. The layout runs
// last because it reads the new place.
void ImageCropperViewModel::setSelectionPosition(double left, double top)
{
    setSelectionLeft(left);
    setSelectionTop(top);
    setSelectionX(int(CropResizer::roundToEven(left)));
    setSelectionY(int(CropResizer::roundToEven(top)));
    updateLayout();
}

// Works everything out from the selection and the image size alone, with nothing carried over from
// the previous layout, so it can be called after any change.
void ImageCropperViewModel::updateLayout()
{
    const CropLayout layout
        = CropLayout::compute(QRectF(SelectionLeft(), SelectionTop(), SelectionWidth(), SelectionHeight()),
            QSizeF(ImageWidth(), ImageHeight()), cropHandleSize);
    QVariantList handles;
    for (const QPointF& place : layout.handles)
        handles.push_back(place);
    setHandlePositions(handles);
    setSizeLabelPosition(layout.sizeLabel);
    setTopShade(layout.top);
    setBottomShade(layout.bottom);
    setLeftShade(layout.left);
    setRightShade(layout.right);
}

// Remembers where the pointer and the selection were at the press. The moves that follow are
// measured from there, not from the previous move.
void ImageCropperViewModel::beginDrag(QPointF point)
{
    m_startPoint = point;
    m_startRect = QRectF(SelectionLeft(), SelectionTop(), SelectionWidth(), SelectionHeight());
    m_dragging = true;
}

void ImageCropperViewModel::dragMove(QPointF point)
{
    if (!m_dragging)
        return;
    // The offset covers the whole way since the press: a pointer that went from 100 to 130 and
    // back to 110 passes 30 and then 10, so rounding errors do not add up over a long drag.
    const QPointF place = CropResizer::dragTo(m_startRect.topLeft(), point - m_startPoint,
        QSizeF(SelectionWidth(), SelectionHeight()), QSizeF(ImageWidth(), ImageHeight()));
    setSelectionPosition(place.x(), place.y());
}

void ImageCropperViewModel::beginResize(int mode, QPointF point)
{
    // The mode arrives as a plain number, so one outside the enumeration is turned away before the
    // cast and no resize begins.
    if (mode < 0 || mode > int(CropResizeMode::Bottom))
        return;
    m_mode = CropResizeMode(mode);
    m_startPoint = point;
    m_startRect = QRectF(SelectionLeft(), SelectionTop(), SelectionWidth(), SelectionHeight());
    m_resizing = true;
}

void ImageCropperViewModel::resizeMove(QPointF point, bool square)
{
    if (!m_resizing || ImageWidth() < 1 || ImageHeight() < 1)
        return;
    // Starts from the rectangle at the press, as dragMove does, so turning the square option on or
    // off during the gesture takes effect from the original shape.
    const QRectF next
        = CropResizer::resize(m_startRect, point - m_startPoint, m_mode, square, QSizeF(ImageWidth(), ImageHeight()));
    // Both sizes are set before the position, so that the single layout at the end sees the
    // finished rectangle.
    SetSelectionWidth(uint(CropResizer::roundToEven(next.width())));
    SetSelectionHeight(uint(CropResizer::roundToEven(next.height())));
    setSelectionPosition(next.x(), next.y());
}

void ImageCropperViewModel::endGestures()
{
    m_dragging = false;
    m_resizing = false;
}

// The selection in pixels of the full picture. At a ratio of 0.5 a selection at x 51 starts at
// pixel 102; the sizes were already converted when they were set. Without a positive ratio the
// rectangle is empty, and the save and copy paths then write nothing.
QRect ImageCropperViewModel::pixelRect() const
{
    if (AspectRatio() <= 0)
        return {};
    return QRect(int(CropResizer::roundToEven(SelectionX() / AspectRatio())),
        int(CropResizer::roundToEven(SelectionY() / AspectRatio())), int(PixelSelectionWidth()),
        int(PixelSelectionHeight()));
}

// Gives nothing when the bitmap is not a QImage; a save then works only if the pixels can come
// from the file.
std::optional<QImage> ImageCropperViewModel::pictureForCrop() const
{
    if (Bitmap().typeId() != QMetaType::QImage)
        return std::nullopt;
    return Bitmap().value<QImage>();
}

// Puts the crop word between name and extension: "/a/photo.jpg" with "Crop" becomes "/a/photo -
// Crop.jpg". A dot in first place does not start an extension, so ".hidden" becomes ".hidden -
// Crop". A blank path gives the picture text with ".png", and a path without a slash gives a bare
// file name.
QString ImageCropperViewModel::GetSuggestedCroppedFileName(
    const QString& path, const QString& cropTextValue, const QString& cropPictureText)
{
    if (path.trimmed().isEmpty())
        return cropPictureText + QStringLiteral(".png");
    const QFileInfo file(path);
    const QString name = file.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString fileName = base + QStringLiteral(" - ") + cropTextValue + extension;
    const QString folder = path.contains(u'/') ? file.path() : QString();
    return folder.trimmed().isEmpty() ? fileName : QDir(folder).filePath(fileName);
}

QCoro::Task<void> ImageCropperViewModel::SaveCroppedImageAsAsync()
{
    if (!m_vm)
        co_return;
    const QFileInfo current = m_vm->Orvixer()->FileInfo();
    const bool fromFile = CanOverwriteOriginal() && current.exists();
    // A picture that is not an overwritable file has no name to build on, so it gets the crop word
    // and a random number from 0 to 9998, such as "Crop 4821.png".
    const QString suggested = fromFile ? GetSuggestedCroppedFileName(current.absoluteFilePath(),
                                  cropText(core::LanguageKey::Crop), cropText(core::LanguageKey::CropPicture))
                                       : cropText(core::LanguageKey::Crop) + u' '
            + QString::number(QRandomGenerator::global()->bounded(9999)) + QStringLiteral(".png");
    ISaveTargetService* service = m_vm->saveTargetService();
    if (!service)
        co_return;
    const QPointer<ImageCropperViewModel> self(this);
    SaveTargetRequest request;
    request.suggestedPath = suggested;
    request.title = cropText(core::LanguageKey::SaveAs) + QStringLiteral(" - Mervane");
    QCoro::Task<std::optional<QString>> choosing = service->ChooseSaveTarget(request);
    const std::optional<QString> chosen = co_await std::move(choosing);
    // Crop mode may have closed meanwhile: this view model went with it.
    if (chosen && self)
        SaveTo(*chosen);
}

void ImageCropperViewModel::SaveTo(const QString& path)
{
    if (path.trimmed().isEmpty())
        return;
    // The save runs on after this method returns. The failure handler holds the main view model
    // and not this object, so it can still show its message when crop mode has closed.
    core::runContained(
        saveAndFinish(path, false),
        [vm = m_vm](const QString& message) { TooltipHelper::ShowTooltipMessage(vm, message, false); },
        cropText(core::LanguageKey::SavingFileFailed));
}

QCoro::Task<void> ImageCropperViewModel::OverwriteCroppedImageAsync()
{
    // Tested before any question is put to the user, so a second request during a save ends
    // silently. saveAndFinish tests again, since a save can start while the question is open.
    if (!m_vm || !CanOverwriteOriginal() || IsSaving())
        co_return;
    const QFileInfo current = m_vm->Orvixer()->FileInfo();
    if (current.filePath().isEmpty() || !current.exists())
        co_return;
    const QString path = current.absoluteFilePath();
    const QPointer<ImageCropperViewModel> self(this);
    const QPointer<MainViewModel> vm = m_vm;
    // A file that may not be replaced is said so, as every save of the program does.
    const core::SaveTargetDecision target = core::SaveTargetDecision::decide(path);
    if (target.Verdict == core::SaveTargetVerdict::Refused) {
        TooltipHelper::ShowTooltipMessage(
            vm, core::SaveTargetDecision::messageFor(target.Problem, current.fileName()), false);
        co_return;
    }
    // The crop is one still picture: the other frames of an animation would be lost; a TIFF keeps its
    // other pages, as the warning said.
    QCoro::Task<OverwriteOfFrames> counting = core::runOnPool({}, [path] { return overwriteOfFrames(path); });
    const OverwriteOfFrames outcome = co_await std::move(counting);
    if (!self || !vm)
        co_return;
    // A file with one frame, or a TIFF whose other pages stay, is overwritten without a question.
    if (outcome.frames > 1 && !outcome.pagesKept) {
        ISaveTargetService* service = vm->saveTargetService();
        if (!service)
            co_return;
        const QString note = core::SaveTargetDecision::framesLostNote(core::SourceFrames::isPaged(path));
        QCoro::Task<ISaveTargetService::ReplaceAnswer> asking = service->AskReplaceOrSaveAs(path, note, nullptr);
        const ISaveTargetService::ReplaceAnswer answer = co_await std::move(asking);
        if (!self || answer == ISaveTargetService::ReplaceAnswer::Cancel)
            co_return;
        if (answer == ISaveTargetService::ReplaceAnswer::SaveAs) {
            // Choosing another name starts the ordinary save with its own dialog, and the original
            // path is not written from here.
            QCoro::Task<void> savingAs = SaveCroppedImageAsAsync();
            co_await std::move(savingAs);
            co_return;
        }
    }
    QCoro::Task<void> saving = saveAndFinish(path, true);
    co_await std::move(saving);
}

// Decides where the pixels come from, writes the crop on the pool, then reports a failure or
// closes crop mode and loads the result. With sameFile the target must still be the file on show.
QCoro::Task<void> ImageCropperViewModel::saveAndFinish(QString target, bool sameFile)
{
    int idle = 0;
    // Only the caller that turns 0 into 1 goes on; a second save leaves without a message. Every
    // way out from here has to set it back to 0, or no later save could start.
    if (!m_saving.compare_exchange_strong(idle, 1))
        co_return;
    setIsSaving(true);
    const QPointer<ImageCropperViewModel> self(this);
    const QPointer<MainViewModel> vm = m_vm;
    const QFileInfo current = vm ? vm->Orvixer()->FileInfo() : QFileInfo();
    const QString source = current.filePath().isEmpty() ? QString() : current.absoluteFilePath();
    const QString absoluteTarget = QFileInfo(target).absoluteFilePath();
    // Another file may have come on show while the overwrite question was open. The path agreed to
    // is then no longer the source, so nothing is written.
    if (sameFile && absoluteTarget != source) {
        m_saving.exchange(0);
        setIsSaving(false);
        co_return;
    }
    // Pixels come from the file when the shown image is one; otherwise from the picture on show.
    const bool fromFile = !source.isEmpty() && QFileInfo::exists(source) && CanOverwriteOriginal();
    // The writer gets either the file or a picture: with a file to read from, the picture stays
    // empty.
    std::optional<QImage> picture = fromFile ? std::nullopt : pictureForCrop();
    QRect region = pixelRect();
    if (picture && vm && vm->Orvixer()->PixelWidth() > 0 && picture->width() != vm->Orvixer()->PixelWidth()) {
        // A display copy holds fewer pixels than the picture: the region is scaled to it.
        const double factor = double(picture->width()) / vm->Orvixer()->PixelWidth();
        // With a picture 4000 pixels wide and a copy 1000 wide the factor is 0.25, so a region at
        // x 400 with a width of 800 becomes x 100 with a width of 200.
        region = QRectF(region.x() * factor, region.y() * factor, region.width() * factor, region.height() * factor)
                     .toRect();
    }
    bool written = false;
    QString refusal;
    // An empty region or a missing picture skips the write and leaves the refusal empty, so the
    // general failure text is shown below.
    if (!region.isEmpty() && (fromFile || picture)) {
        std::optional<core::FileSnapshot> seen;
        if (fromFile) {
            QCoro::Task<std::optional<core::FileSnapshot>> seeing = seenSourceAsync(source);
            seen = co_await std::move(seeing);
        }
        // Fetched before the pool task, which gets copies of all it needs and never touches this
        // view model, as that may be destroyed meanwhile.
        const QString changed = SeenFile::editorChangedMessage();
        // A crop that cannot be written says why before anything is written.
        QCoro::Task<std::pair<bool, QString>> writing = core::runOnPool(
            {}, [absoluteTarget, source, picture, region, fromFile, seen, changed]() -> std::pair<bool, QString> {
                // The cut is of the picture the user sees, never of a file that took its place.
                if (fromFile && !SeenFile::stillSeen(source, seen))
                    return { false, changed };
                QString reason = core::CroppedImageWriter::refusalFor(absoluteTarget, source, picture, region);
                if (!reason.isEmpty())
                    return { false, reason };
                // A full disk says so as a refusal does.
                const core::WriteFailure::Watch write;
                // The watch above has to exist before the write starts, because its problem is
                // read after a failed one.
                if (core::CroppedImageWriter::write(
                        absoluteTarget, source, picture, region, {}, fromFile ? seen : std::nullopt))
                    return { true, QString() };
                // Replaced while it was cut.
                if (fromFile && !SeenFile::stillSeen(source, seen))
                    return { false, changed };
                return { false, core::WriteFailure::message(write.problem()) };
            });
        std::tie(written, refusal) = co_await std::move(writing);
    }
    // The flag belongs to the view model, so once that is gone there is nothing left to release.
    if (self) {
        m_saving.exchange(0);
        setIsSaving(false);
    }
    if (!vm)
        co_return;
    // After a failure crop mode stays open with its selection, so the user can try again or choose
    // another name.
    if (!written) {
        TooltipHelper::ShowTooltipMessageEachTime(
            vm, refusal.isEmpty() ? cropText(core::LanguageKey::SavingFileFailed) : refusal, false);
        co_return;
    }
    // Crop mode ends (this view model goes with it) before the written file is shown.
    if (vm->cropService())
        vm->cropService()->CloseCropControl();
    // Both files leave the preloader before the load, so that a picture kept from before the save
    // is not shown in place of the new one. Only local values are used here, since closing crop
    // mode may have destroyed this object.
    if (INavigationService* navigation = vm->navigationService()) {
        if (!source.isEmpty())
            navigation->RemoveItemFromPreLoader(source);
        navigation->RemoveItemFromPreLoader(absoluteTarget);
        QCoro::Task<void> loading = navigation->LoadPicFromFile(absoluteTarget);
        co_await std::move(loading);
    }
}

// Copies from the picture on show and not from the file, so a display copy with fewer pixels gives
// a smaller result than a save from the file would.
QCoro::Task<void> ImageCropperViewModel::CopyCroppedImageAsync()
{
    if (!m_vm)
        co_return;
    const QVariant shown = m_vm->Orvixer()->ImageSource();
    if (shown.typeId() != QMetaType::QImage)
        co_return;
    const QImage picture = shown.value<QImage>();
    QRect region = pixelRect();
    if (m_vm->Orvixer()->PixelWidth() > 0 && picture.width() != m_vm->Orvixer()->PixelWidth()) {
        // The region counts pixels of the full picture and is scaled down to a smaller copy, as in
        // saveAndFinish.
        const double factor = double(picture.width()) / m_vm->Orvixer()->PixelWidth();
        region = QRectF(region.x() * factor, region.y() * factor, region.width() * factor, region.height() * factor)
                     .toRect();
    }
    // QImage::copy fills any part outside the picture with blank pixels, so the region is limited
    // to the picture first.
    const QRect inside = core::CroppedImageWriter::clampRegion(region, picture.size());
    if (inside.isEmpty())
        co_return;
    QGuiApplication::clipboard()->setImage(picture.copy(inside));
    // The feedback is optional and plays only once the clipboard has the picture.
    if (m_copyFeedback) {
        QCoro::Task<> playing = m_copyFeedback->CopyAnimation();
        co_await std::move(playing);
    }
}

} // namespace mervane::ui
