/*
 * Saves the current picture in the chosen format, either in place of the current file or under a
 * picked name. Both ways work out a destination, an extension and whether the source is replaced,
 * then meet in doSave, which hands them to the save handler. IsSaving lets one save run at a time.
 * The coroutines can outlive the controller, so they test a QPointer to it after each wait.
 */
#include "ui/Views/Main/ConvertController.h"

#include "core/Batch/BatchResizeRules.h"
#include "core/Infrastructure/Async.h"
#include "ui/Navigation/SaveImageHandler.h"
#include "ui/Views/Main/SingleImageResizeController.h"

#include <QFileInfo>

namespace mervane::ui {
namespace {

// Gives the extension with its dot: "a.tar.gz" gives ".gz". A name whose only dot comes first,
// such as ".hidden", counts as having none.
QString convertExtensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.mid(dot) : QString();
}

} // namespace

ConvertController::ConvertController(QObject* parent)
    : QObject(parent)
{ }

void ConvertController::setVm(MainViewModel* vm)
{
    if (m_vm == vm)
        return;
    m_vm = vm;
    Q_EMIT vmChanged();
}

QString ConvertController::currentPath() const
{
    // An empty path is tested first, because it means that no file is open; callers take the empty
    // result as "nothing to save".
    if (!m_vm || m_vm->Orvixer()->FileInfo().filePath().isEmpty())
        return {};
    return m_vm->Orvixer()->FileInfo().absoluteFilePath();
}

void ConvertController::save()
{
    const QString source = currentPath();
    if (source.isEmpty())
        return;
    // The destination starts as the source, and targetExtension may change it to suit the target
    // format. The save counts as replacing the source in either case, hence the fixed true below.
    QString destination = source;
    const QString extension
        = SingleImageResizeController::targetExtension(ConversionIndex(), convertExtensionOf(source), destination);
    core::runContained(doSave(destination, true, extension), {}, {});
}

QString ConvertController::suggestedSavePath() const
{
    QString path = currentPath();
    if (path.isEmpty())
        return {};
    // Only the path that the call leaves behind matters here; the returned extension is not
    // needed.
    SingleImageResizeController::targetExtension(ConversionIndex(), convertExtensionOf(path), path);
    return path;
}

void ConvertController::saveAs(const QString& path)
{
    const QString source = currentPath();
    if (source.isEmpty() || path.trimmed().isEmpty())
        return;
    const QString destination = QFileInfo(path).absoluteFilePath();
    // A conversion index without an extension of its own gives an empty string, which goes on to
    // the save handler as it is.
    const QString extension = core::BatchResizeRules::conversionExtension(ConversionIndex()).value_or(QString());
    // Picking the current file again counts as replacing it. Case is ignored, so "C:/Pics/A.PNG"
    // matches "C:/pics/a.png".
    core::runContained(doSave(destination, destination.compare(source, Qt::CaseInsensitive) == 0, extension), {}, {});
}

void ConvertController::chooseAndSaveAs()
{
    const QString suggested = suggestedSavePath();
    if (suggested.isEmpty() || IsSaving())
        return;
    const QString extension = core::BatchResizeRules::conversionExtension(ConversionIndex()).value_or(QString());
    core::runContained(saveAsChosen(suggested, extension), {}, {});
}

// The arguments are taken by value because the coroutine still needs them after its caller has
// returned.
QCoro::Task<void> ConvertController::saveAsChosen(QString suggested, QString extension)
{
    const QPointer<ConvertController> self(this);
    QCoro::Task<std::optional<QString>> choosing
        = SingleImageResizeController::chooseTarget(m_vm, this, suggested, extension);
    const std::optional<QString> chosen = co_await std::move(choosing);
    // A cancelled dialog gives no path, and the controller may be gone by the time the dialog
    // closes.
    if (chosen && self)
        saveAs(*chosen);
}

QCoro::Task<void> ConvertController::doSave(QString destination, bool replaces, QString extension)
{
    const QString source = currentPath();
    if (!m_vm || source.isEmpty() || IsSaving())
        co_return;
    const QPointer<ConvertController> self(this);
    // Set before the first wait, so a second request on the GUI thread meets the test above and
    // ends without saving.
    setIsSaving(true);
    QCoro::Task<bool> saving = SaveImageHandler::SaveImageWithPossibleNavigation(
        m_vm, source, destination, replaces, extension, {}, {}, {}, true);
    co_await std::move(saving);
    if (self)
        setIsSaving(false);
}

} // namespace mervane::ui
