/*
 * Holds the size, quality and format choices for resizing the current image and saves the result
 * through SaveImageHandler. A new view model or a changed file runs followCurrentFile, which
 * refills the boxes and restarts the quality rule. Both save paths end in doSave: save passes the
 * current path, while chooseAndSaveAs first obtains a path through chooseTarget. Work that waits
 * runs as coroutines, which hold QPointers and test them after waiting, since the controller or
 * view model may be gone by then.
 */
#include "ui/Views/Main/SingleImageResizeController.h"

#include "core/Batch/BatchResizeRules.h"
#include "core/Imaging/ImageAnalyzer.h"
#include "core/Infrastructure/Async.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "core/Sizing/AspectRatioHelper.h"
#include "ui/FileOperations/FilePicker.h"
#include "ui/Navigation/SaveImageHandler.h"
#include "ui/ViewModels/Services/ISaveTargetService.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace mervane::ui {
namespace {

QString resizeExtensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot in first place starts a hidden file's name, not an extension: ".png" gives an empty
    // string and "a.png" gives ".png".
    return dot > 0 ? name.mid(dot) : QString();
}

bool resizeIsQualityFormat(const QString& extension)
{
    const QString lower = extension.toLower();
    return lower == QLatin1String(".jpg") || lower == QLatin1String(".jpeg") || lower == QLatin1String(".png");
}

std::optional<int> resizeParseSide(const QString& text)
{
    bool ok = false;
    // The user's locale is tried first, so "1,920" reads as 1920 where the comma groups digits.
    // The plain parse after it covers the form that QString::number writes into the boxes. Text
    // that neither accepts, or a number too large for int, gives nothing.
    const int value = QLocale().toInt(text.trimmed(), &ok);
    if (!ok) {
        const int plain = text.trimmed().toInt(&ok);
        return ok ? std::optional<int>(plain) : std::nullopt;
    }
    return value;
}

} // namespace

SingleImageResizeController::SingleImageResizeController(QObject* parent)
    : QObject(parent)
{ }

void SingleImageResizeController::setVm(MainViewModel* vm)
{
    if (m_vm == vm)
        return;
    // Dropping the old connection keeps a previous view model's file changes from refilling the
    // boxes.
    if (m_fileWatch)
        disconnect(m_fileWatch);
    m_vm = vm;
    if (vm)
        m_fileWatch = connect(vm->Orvixer(), &OrvixerModel::FileInfoChanged, this, [this] { followCurrentFile(); });
    followCurrentFile();
    Q_EMIT vmChanged();
}

QString SingleImageResizeController::currentPath() const
{
    // An empty result stands for "no file", and the saving methods stop on it.
    if (!m_vm || m_vm->Orvixer()->FileInfo().filePath().isEmpty())
        return {};
    return m_vm->Orvixer()->FileInfo().absoluteFilePath();
}

double SingleImageResizeController::ratio() const
{
    // The fallback of 1 avoids a division by zero before an image has a size. Both sides are
    // converted first, as integer division would turn 1920 / 1080 into 1 instead of about 1.78.
    if (!m_vm || m_vm->Orvixer()->PixelHeight() <= 0)
        return 1;
    return double(m_vm->Orvixer()->PixelWidth()) / double(m_vm->Orvixer()->PixelHeight());
}

void SingleImageResizeController::followCurrentFile()
{
    if (!m_vm)
        return;
    setWidthText(QString::number(m_vm->Orvixer()->PixelWidth()));
    setHeightText(QString::number(m_vm->Orvixer()->PixelHeight()));
    // Runs up to its first wait at once; a quality read from the file can arrive after this method
    // has returned.
    core::runContained(applyQualityRule(), {}, {});
    setIsChanged(false);
}

QCoro::Task<void> SingleImageResizeController::applyQualityRule()
{
    const int index = ConversionIndex();
    // A chosen JPEG or PNG target starts at 75 whatever the source holds. Otherwise the source's
    // own extension decides, and its stored quality is read on a worker.
    if (index == int(core::ConversionTarget::Jpg) || index == int(core::ConversionTarget::Png)) {
        setIsQualityEnabled(true);
        setQuality(75);
        co_return;
    }
    const QString path = currentPath();
    if (path.isEmpty() || !resizeIsQualityFormat(resizeExtensionOf(path))) {
        setIsQualityEnabled(false);
        co_return;
    }
    setIsQualityEnabled(true);
    const QPointer<SingleImageResizeController> self(this);
    QCoro::Task<quint32> reading
        = core::runOnPool({}, [path] { return core::ImageAnalyzer::GetCompressionQuality(path); });
    const quint32 quality = co_await std::move(reading);
    // The file may have changed during the read, so a result for another path is dropped. 0 is
    // ignored too and leaves the quality as it was.
    if (self && quality > 0 && currentPath() == path)
        setQuality(std::clamp(int(quality), 1, 100));
}

void SingleImageResizeController::widthEdited(const QString& text)
{
    setWidthText(text);
    if (!IsLinked() || !m_vm)
        return;
    // The flag names the edited side: true for the width here, false in heightEdited. Both boxes
    // are then written back from the result, so the helper may also change the text just typed.
    const core::AspectRatioHelper::Boxes boxes = core::AspectRatioHelper::SetAspectRatioForTextBox(
        text, HeightText(), true, ratio(), m_vm->Orvixer()->PixelWidth(), m_vm->Orvixer()->PixelHeight());
    setWidthText(boxes.Width);
    setHeightText(boxes.Height);
    setIsChanged(true);
}

void SingleImageResizeController::heightEdited(const QString& text)
{
    setHeightText(text);
    if (!IsLinked() || !m_vm)
        return;
    const core::AspectRatioHelper::Boxes boxes = core::AspectRatioHelper::SetAspectRatioForTextBox(
        WidthText(), text, false, ratio(), m_vm->Orvixer()->PixelWidth(), m_vm->Orvixer()->PixelHeight());
    setWidthText(boxes.Width);
    setHeightText(boxes.Height);
    setIsChanged(true);
}

void SingleImageResizeController::toggleAspectRatio()
{
    setIsLinked(!IsLinked());
    // Linking again treats the present width as freshly typed, so the height is worked out from it
    // and an unlinked height is replaced.
    if (IsLinked())
        widthEdited(WidthText());
    setIsChanged(true);
}

void SingleImageResizeController::selectConversion(int index)
{
    setConversionIndex(std::clamp(index, 0, 6));
    // Has to follow the new index, which applyQualityRule reads first.
    core::runContained(applyQualityRule(), {}, {});
    setIsChanged(true);
}

void SingleImageResizeController::qualityMoved(int value)
{
    setQuality(std::clamp(value, 1, 100));
    setIsChanged(true);
}

void SingleImageResizeController::reset()
{
    setConversionIndex(0);
    setIsLinked(true);
    // Comes last because the quality rule inside it depends on the conversion index reset above.
    followCurrentFile();
}

QString SingleImageResizeController::targetExtension(
    int conversionIndex, const QString& currentExtension, QString& destination)
{
    // destination is both input and output: with ".jpg" chosen, "/a/photo.png" becomes
    // "/a/photo.jpg". Without a chosen format it stays untouched and the current extension is
    // returned.
    const std::optional<QString> chosen = core::BatchResizeRules::conversionExtension(conversionIndex);
    if (!chosen)
        return currentExtension;
    const QFileInfo file(destination);
    const QString name = file.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    // A bare name gets no folder, since QFileInfo::path() would answer "." for it. A name such as
    // ".png" counts as all base and becomes ".png.jpg".
    destination = (!destination.contains(u'/') ? QString() : file.path() + u'/') + base + *chosen;
    return *chosen;
}

std::optional<std::uint32_t> SingleImageResizeController::qualityFor(
    bool enabled, int value, const QString& extension, const QString& destination)
{
    if (!enabled)
        return std::nullopt;
    const QString target = resizeExtensionOf(destination).toLower();
    // Only a JPEG target gets a quality, recognised by the extension or by the destination's own
    // ending; other formats return nothing even while the quality is enabled.
    if (extension.toLower() == QLatin1String(".jpg") || target == QLatin1String(".jpg")
        || target == QLatin1String(".jpeg"))
        return std::uint32_t(std::max(0, value));
    return std::nullopt;
}

void SingleImageResizeController::save()
{
    // Saving in place is for an unconverted image only; a conversion would give the file another
    // name.
    if (ConversionIndex() != 0 || currentPath().isEmpty())
        return;
    core::runContained(doSave(currentPath()), {}, {});
}

QString SingleImageResizeController::suggestedSavePath() const
{
    QString path = currentPath();
    if (path.isEmpty())
        return {};
    // Called for its effect on path, which it rewrites to the chosen format; the returned
    // extension is not needed.
    targetExtension(ConversionIndex(), resizeExtensionOf(path), path);
    return path;
}

void SingleImageResizeController::saveAs(const QString& path)
{
    if (path.trimmed().isEmpty())
        return;
    core::runContained(doSave(path), {}, {});
}

QStringList SingleImageResizeController::filtersFor(const QString& extension)
{
    const QString lower = extension.toLower();
    if (lower.isEmpty())
        return {};
    // ".webp" gives "WEBP (*.webp)". The two spellings of JPEG and TIFF share their patterns, so
    // ".jpeg" gives "JPEG (*.jpg *.jpeg)".
    QStringList patterns { u'*' + lower };
    if (lower == u".jpg" || lower == u".jpeg")
        patterns = { QStringLiteral("*.jpg"), QStringLiteral("*.jpeg") };
    else if (lower == u".tif" || lower == u".tiff")
        patterns = { QStringLiteral("*.tif"), QStringLiteral("*.tiff") };
    return { lower.mid(1).toUpper() + QStringLiteral(" (") + patterns.join(u' ') + u')' };
}

QCoro::Task<std::optional<QString>> SingleImageResizeController::chooseTarget(
    MainViewModel* vm, QObject* context, QString suggested, QString extension)
{
    ISaveTargetService* service = vm ? vm->saveTargetService() : nullptr;
    if (!service || suggested.isEmpty())
        co_return std::nullopt;
    QPointer<QObject> where(context);
    // Guards the view model through the wait. The service was obtained from it, so this is tested
    // before the service is used again.
    const QPointer<MainViewModel> alive(vm);
    SaveTargetRequest request;
    request.suggestedPath = suggested;
    request.title = FilePicker::title("SaveAs");
    request.nameFilters = filtersFor(extension);
    request.context = context;
    QCoro::Task<std::optional<QString>> choosing = service->ChooseSaveTarget(request);
    const std::optional<QString> chosen = co_await std::move(choosing);
    // A window closed while the dialog was open writes nothing.
    if (!chosen || !alive)
        co_return std::nullopt;
    // The file is written under the target's extension: a name typed with another one (".jpeg" for
    // ".jpg") names another file, which is replaced only after its own question.
    const QString typed = QFileInfo(*chosen).absoluteFilePath();
    const QString written = extension.isEmpty() ? typed : core::SaveImageFileHelper::replaceExtension(typed, extension);
    if (written != typed && QFileInfo::exists(written)) {
        QCoro::Task<bool> asking = service->ConfirmReplace(written, QString(), where);
        if (!co_await std::move(asking))
            co_return std::nullopt;
    }
    co_return written;
}

void SingleImageResizeController::chooseAndSaveAs()
{
    QString suggested = currentPath();
    if (suggested.isEmpty() || IsSaving())
        return;
    const QString extension = targetExtension(ConversionIndex(), resizeExtensionOf(suggested), suggested);
    // The suggested path already carries the new extension, because targetExtension has rewritten
    // it.
    core::runContained(saveAsChosen(suggested, extension), {}, {});
}

QCoro::Task<void> SingleImageResizeController::saveAsChosen(QString suggested, QString extension)
{
    const QPointer<SingleImageResizeController> self(this);
    QCoro::Task<std::optional<QString>> choosing = chooseTarget(m_vm, this, suggested, extension);
    const std::optional<QString> chosen = co_await std::move(choosing);
    // self is tested before the member call, as the controller may have been destroyed while the
    // dialog was open.
    if (chosen && self)
        saveAs(*chosen);
}

// The destination is taken by value because the coroutine outlives the call that started it, and
// it is rewritten below.
QCoro::Task<void> SingleImageResizeController::doSave(QString destination)
{
    const std::optional<int> width = resizeParseSide(WidthText());
    const std::optional<int> height = resizeParseSide(HeightText());
    const QString source = currentPath();
    // An unreadable side ends the save without a message. IsSaving is tested here as well as
    // before the dialog, since another save may have begun while it was open.
    if (!width || !height || !m_vm || source.isEmpty() || IsSaving())
        co_return;
    const QString extension = targetExtension(ConversionIndex(), resizeExtensionOf(source), destination);
    const std::optional<std::uint32_t> quality = qualityFor(IsQualityEnabled(), Quality(), extension, destination);
    // Compared after targetExtension has rewritten the destination: "/a/photo.png" saved as JPEG
    // becomes "/a/photo.jpg" and so does not count as replacing its source.
    const bool replaces = QFileInfo(destination).absoluteFilePath() == source;
    const QPointer<SingleImageResizeController> self(this);
    setIsSaving(true);
    QCoro::Task<bool> saving = SaveImageHandler::SaveImageWithPossibleNavigation(m_vm, source,
        QFileInfo(destination).absoluteFilePath(), replaces, extension, std::uint32_t(std::max(0, *width)),
        std::uint32_t(std::max(0, *height)), quality, IsLinked());
    co_await std::move(saving);
    // The flag is cleared whatever the save returned, so a failed one does not block the next.
    if (self)
        setIsSaving(false);
}

} // namespace mervane::ui
