/*
 * Computes the adjusted picture of the file on show at full size, either to hand it back as an
 * image or to write it to disk. The values come from the main view model through adjustmentsOf;
 * decoding, rendering and writing run on a pool thread, and the coroutine then goes on to report
 * or show the result. Saving over the file and saving as ask their question first and then go
 * through SaveAsync. Paths are copied before a wait, and the view model, and where it matters the
 * file, are checked again after it, because the user can go on working meanwhile.
 */
#include "ui/Effects/EffectsRendering.h"

#include "core/Effects/EffectBuffers.h"
#include "core/Effects/EffectedImageWriter.h"
#include "core/FileHandling/WriteFailure.h"
#include "core/Imaging/ImageProbe.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/ProgramClosing.h"
#include "core/Localization/FixedTexts.h"
#include "core/Localization/TranslationManager.h"
#include "core/Navigation/FilePaths.h"
#include "core/Saving/LargePictureSave.h"
#include "core/Saving/SaveTargetDecision.h"
#include "core/Saving/SourceFrames.h"
#include "core/Saving/Tiff/TiffPictureWriter.h"
#include "core/Saving/TruncatedSource.h"
#include "ui/ImageViewing/RotationNavigation.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/ISaveTargetService.h"

#include <QFileInfo>

#include <cmath>
#include <tuple>

namespace mervane::ui {
namespace {

QString text(const char* key)
{
    return core::TranslationManager::GetTranslation(QString::fromLatin1(key));
}

void say(MainViewModel* vm, const char* key)
{
    if (vm)
        TooltipHelper::ShowTooltipMessage(vm, text(key), false);
}

// The indicator on for the life of a full-size computation.
class BusyIndicator
{
public:
    // Tied to a scope, so that the indicator also goes off when the worker's exception leaves the
    // block. The pointer is guarded because the view model can be destroyed while the coroutine is
    // suspended inside that block.
    explicit BusyIndicator(MainViewModel* vm)
        : m_vm(vm)
    {
        if (m_vm)
            m_vm->MainWindow()->setIsLoadingIndicatorShown(true);
    }
    ~BusyIndicator()
    {
        if (m_vm)
            m_vm->MainWindow()->setIsLoadingIndicatorShown(false);
        // Full-size pictures are not kept for the preview's next run.
        core::EffectBuffers::release();
    }
    // A copy would switch the indicator off and release the buffers when it died, with the
    // computation still under way.
    BusyIndicator(const BusyIndicator&) = delete;
    BusyIndicator& operator=(const BusyIndicator&) = delete;

private:
    QPointer<MainViewModel> m_vm;
};

} // namespace

// Neutral values count as no adjustments, so callers need a single test for whether there is
// anything to render or save.
std::optional<core::ImageEffectConfig> EffectsRendering::adjustmentsOf(MainViewModel* vm)
{
    if (!vm || vm->Orvixer()->FileInfo().filePath().isEmpty())
        return std::nullopt;
    const QVariant values = vm->Orvixer()->EffectConfig();
    // The type is compared first because value() on a variant of another type would give a
    // default-constructed config and hide the difference.
    if (values.metaType() != QMetaType::fromType<core::ImageEffectConfig>())
        return std::nullopt;
    const core::ImageEffectConfig config = values.value<core::ImageEffectConfig>();
    return config.isNeutral() ? std::nullopt : std::optional(config);
}

QCoro::Task<QImage> EffectsRendering::FullPictureAsync(MainViewModel* vm)
{
    const std::optional<core::ImageEffectConfig> config = adjustmentsOf(vm);
    if (!config)
        co_return QImage();
    QPointer<MainViewModel> alive(vm);
    const QString path = core::fullPathOf(vm->Orvixer()->FileInfo());
    // Declared outside the block, so that the indicator is already off and the buffers released
    // when the checks below run.
    QImage picture;
    {
        const BusyIndicator busy(vm);
        // Drawn for the clipboard, the wallpaper or the printer: closing the program stops it.
        auto rendering = core::runOnPool(core::ProgramClosing::token(), [path, values = *config](std::stop_token stop) {
            return core::EffectedImageWriter::render(path, values, stop);
        });
        picture = co_await std::move(rendering);
    }
    // Outdated pixels are dropped without a message: if a slider goes from 10 to 20 while the
    // picture for 10 is rendered, the values differ and the caller gets a null image.
    if (!alive || core::fullPathOf(alive->Orvixer()->FileInfo()) != path || adjustmentsOf(alive) != config)
        co_return QImage();
    if (picture.isNull())
        say(alive, "UnableToRender");
    co_return picture;
}

// Refusals that need no rendering come first, then the worker renders and writes, then a failure
// is told. Values, turn and mirror are read before the wait, so a later change in the view does
// not alter what is written.
QCoro::Task<bool> EffectsRendering::SaveAsync(QString source, QString destination, MainViewModel* vm)
{
    const std::optional<core::ImageEffectConfig> config = adjustmentsOf(vm);
    if (!config || source.isEmpty() || destination.trimmed().isEmpty())
        co_return false;
    QPointer<MainViewModel> alive(vm);
    // The view's turn in whole quarters, as every save writes it.
    const int rotation = int(std::lround(vm->Orvixer()->RotationAngle() / 90.0)) * 90;
    const bool mirror = vm->Orvixer()->ScaleX() == -1;
    // A picture too large for the format, or for the memory, is refused before it is rendered.
    QSize size(vm->Orvixer()->PixelWidth(), vm->Orvixer()->PixelHeight());
    // The size is checked as it will be written: a 6000 x 4000 picture turned by 90 or 270 counts
    // as 4000 x 6000, while one turned by 180 keeps its size.
    if (rotation % 180 != 0)
        size.transpose();
    // The format is taken from the last suffix of the target: "photo.edited.png" gives ".png".
    const QString dot = u'.' + QFileInfo(destination).suffix();
    if (const QString refusal = core::LargePictureSave::refusal(size, size, dot); !refusal.isEmpty()) {
        TooltipHelper::ShowTooltipMessageEachTime(vm, refusal, false);
        co_return false;
    }
    // A target that cannot take the picture (read-only, in a read-only folder, no regular file) says
    // why before anything is rendered.
    if (const core::SaveTargetDecision target = core::SaveTargetDecision::decide(destination);
        target.Verdict == core::SaveTargetVerdict::Refused) {
        TooltipHelper::ShowTooltipMessageEachTime(
            vm, core::SaveTargetDecision::messageFor(target.Problem, QFileInfo(destination).fileName()), false);
        co_return false;
    }
    bool saved = false;
    core::WriteProblem problem = core::WriteProblem::None;
    QString cut;
    {
        const BusyIndicator busy(vm);
        // Unlike the rendering in FullPictureAsync, this work gets an empty stop token, so closing
        // the program does not ask it to stop halfway through a save.
        auto saving = core::runOnPool({}, [source, destination, values = *config, rotation, mirror] {
            // The rows a cut file lacks would be written as if the picture were whole.
            if (QString refusal = core::TruncatedSource::refusalFor(source); !refusal.isEmpty())
                return std::tuple(false, core::WriteProblem::None, refusal);
            // Created before the rendering and writing it watches, and asked for the problem only
            // once they have failed.
            const core::WriteFailure::Watch write;
            const QImage picture = core::EffectedImageWriter::render(source, values);
            const bool written
                = !picture.isNull() && core::EffectedImageWriter::write(picture, source, destination, rotation, mirror);
            return std::tuple(written, written ? core::WriteProblem::None : write.problem(), QString());
        });
        std::tie(saved, problem, cut) = co_await std::move(saving);
    }
    // The most exact reason wins: the text about a cut source, then the message for the write
    // problem, with the general failure text as the fallback.
    if (!saved && alive)
        TooltipHelper::ShowTooltipMessageEachTime(
            alive, !cut.isEmpty() ? cut : core::WriteFailure::messageOr(problem, text("SavingFileFailed")), false);
    co_return saved;
}

// Inspects the file on a worker, asks the question that fits it, saves, and shows the saved file.
// True means that a save succeeded, which after the answer Save as can be to another file.
QCoro::Task<bool> EffectsRendering::SaveOverAsync(MainViewModel* vm, QPointer<QObject> context)
{
    if (!vm || !vm->saveTargetService() || !adjustmentsOf(vm))
        co_return false;
    QPointer<MainViewModel> alive(vm);
    const QString path = core::fullPathOf(vm->Orvixer()->FileInfo());
    // The adjusted picture is one still image: an animation would lose its other frames, which the
    // question says, offering Save as instead; a TIFF keeps its other pages as they are.
    // The effects work at 8 bits a channel: deeper samples lose their precision, which it says too.
    auto counting = core::runOnPool({}, [path] {
        // The format is looked at only for files with more than one frame; for a single image
        // pagesKept is false and nothing hangs on it.
        const int frames = core::SourceFrames::count(path);
        const bool pagesKept = frames > 1
            && core::TiffPictureWriter::keepsOtherPages(
                path, core::ImageProbe::detectFormat(QFileInfo(path), core::ImageTrust::Trusted));
        return std::tuple(frames, pagesKept, core::EffectedImageWriter::losesPrecision(path));
    });
    const auto [frames, pagesKept, precisionLost] = co_await std::move(counting);
    const QString precisionNote = precisionLost
        ? core::FixedTexts::pick("The effects work at 8 bits a channel: the picture's 16-bit precision is reduced.",
            "效果以每通道 8 位处理：图片的 16 位精度会降低。")
        : QString();
    // Joins the two notes: neither gives an empty text, one stands alone, and both are put on
    // separate lines.
    const auto withPrecision = [&precisionNote](const QString& note) {
        return precisionNote.isEmpty() ? note : note.isEmpty() ? precisionNote : note + u'\n' + precisionNote;
    };
    if (!alive || !alive->saveTargetService())
        co_return false;
    // An animation of 12 frames takes this branch. A three-page TIFF whose pages are kept and a
    // single image both take the plain question below, the TIFF with its note about pages.
    if (frames > 1 && !pagesKept) {
        const QString note = withPrecision(core::SaveTargetDecision::framesLostNote(core::SourceFrames::isPaged(path)));
        QCoro::Task<ISaveTargetService::ReplaceAnswer> asking
            = alive->saveTargetService()->AskReplaceOrSaveAs(path, note, context);
        const ISaveTargetService::ReplaceAnswer answer = co_await std::move(asking);
        if (!alive || answer == ISaveTargetService::ReplaceAnswer::Cancel)
            co_return false;
        // Save as asks for its own target and checks the file again, so its result is passed on as
        // it is and this file is not written here.
        if (answer == ISaveTargetService::ReplaceAnswer::SaveAs) {
            QCoro::Task<bool> savingAs = SaveAsAsync(alive, context);
            co_return co_await std::move(savingAs);
        }
    } else {
        const QString note = pagesKept ? core::FixedTexts::pick("The changes go onto the first page; the other pages "
                                                                "stay as they are.",
                                 "更改只作用于第一页；其他页面保持不变。")
                                       : QString();
        QCoro::Task<bool> asking = alive->saveTargetService()->ConfirmReplace(path, withPrecision(note), context);
        if (!co_await std::move(asking))
            co_return false;
    }
    // The question can stay open for long, and a yes given for one file must not write another.
    // The values are not compared, since SaveAsync reads those on show at this moment.
    if (!alive || core::fullPathOf(alive->Orvixer()->FileInfo()) != path)
        co_return false;
    // Source and target are the same file; that works because SaveAsync has the whole rendered
    // picture in memory before it starts to write.
    QCoro::Task<bool> saving = SaveAsync(path, path, alive);
    if (!co_await std::move(saving))
        co_return false;
    // The save counts even when the window has gone meanwhile; just the showing is left out, as
    // showSaved needs a live view model.
    if (alive) {
        // Named: GCC 12 destroys temporaries of a co_await expression twice.
        QCoro::Task<void> showing = showSaved(alive, path);
        co_await std::move(showing);
    }
    co_return true;
}

// Leaves the preview as it is after saving to another file; only a save onto the file on show
// leads to a reload.
QCoro::Task<bool> EffectsRendering::SaveAsAsync(MainViewModel* vm, QPointer<QObject> context)
{
    if (!vm || !vm->saveTargetService() || !adjustmentsOf(vm))
        co_return false;
    QPointer<MainViewModel> alive(vm);
    const QString path = core::fullPathOf(vm->Orvixer()->FileInfo());
    SaveTargetRequest request;
    request.suggestedPath = path;
    request.title = text("SaveAs");
    request.context = context;
    QCoro::Task<std::optional<QString>> choosing = vm->saveTargetService()->ChooseSaveTarget(request);
    const std::optional<QString> target = co_await std::move(choosing);
    // No target means that nothing was chosen. A file changed behind the dialog ends the save too,
    // because the target was picked for the earlier picture.
    if (!target || !alive || core::fullPathOf(alive->Orvixer()->FileInfo()) != path)
        co_return false;
    QCoro::Task<bool> saving = SaveAsync(path, *target, alive);
    const bool saved = co_await std::move(saving);
    // Both paths go through fullPathOf, so that the chosen target is compared in the same form as
    // the file on show.
    if (saved && alive && core::fullPathOf(QFileInfo(*target)) == path) {
        QCoro::Task<void> showing = showSaved(alive, path);
        co_await std::move(showing);
    }
    co_return saved;
}

// The caller makes sure that vm is not null. Without the reset a file written with a turn of 90
// would be shown turned by another 90, at 180 in all.
QCoro::Task<void> EffectsRendering::showSaved(MainViewModel* vm, QString path)
{
    // The file now holds the adjustments and the view's turn: it is shown as it is, unturned, and the
    // view starts again from it.
    if (vm->Orvixer()->RotationAngle() != 0 || vm->Orvixer()->ScaleX() == -1)
        RotationNavigation::ResetTurn(vm);
    // Removed before the reload, so that the reload does not find an entry made from the file's
    // former content.
    NavigationManager::RemoveItemFromPreLoader(path);
    QCoro::Task<void> reloading = NavigationManager::QuickReload();
    co_await std::move(reloading);
}

} // namespace mervane::ui
