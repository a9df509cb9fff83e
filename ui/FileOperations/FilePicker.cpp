/*
 * Asks the user for files or a folder through a window's OpenDialogController and passes the
 * answer on. The Select methods and openFor all go through choose, which finds the host and waits
 * for it. SelectAndLoadFile and SelectAndLoadDirectory load the answer into the main view, while
 * openFor gives it to a script callback. Windows and view models can go away while a dialog is
 * open, so QPointer guards are checked again after the wait.
 */
#include "ui/FileOperations/FilePicker.h"

#include "core/FileHandling/SupportedFiles.h"
#include "core/Infrastructure/Async.h"
#include "core/Localization/TranslationManager.h"
#include "ui/FileOperations/DialogPaths.h"
#include "ui/FileOperations/OpenDialogController.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/InterfaceState/MenuManager.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QFileInfo>
#include <QPointer>
#include <QQmlEngine>
#include <QRandomGenerator>

#include <QJSEngine>

namespace mervane::ui {

FilePicker::FilePicker(QObject* parent)
    : QObject(parent)
{ }

FilePicker& FilePicker::instance()
{
    // Created on first use and not deleted here, so the reference stays valid whichever engine
    // comes or goes.
    static FilePicker* picker = new FilePicker();
    return *picker;
}

FilePicker* FilePicker::create(QQmlEngine*, QJSEngine* engine)
{
    FilePicker* picker = &instance();
    // openFor needs the engine to convert its result; with several engines the last one to call
    // create() is kept.
    picker->m_engine = engine;
    // Otherwise the engine could delete the object that instance() goes on returning.
    QQmlEngine::setObjectOwnership(picker, QQmlEngine::CppOwnership);
    return picker;
}

QString FilePicker::title(const char* key)
{
    return ServiceCalls::Text(key) + QStringLiteral(" - Mervane");
}

QStringList FilePicker::openFileFilters()
{
    const auto filter = [](const QString& name, const QStringList& patterns) {
        return name + QStringLiteral(" (") + patterns.join(u' ') + u')';
    };
    QStringList filters;
    // The order matters, because the two lists below are cut out by position: 0 is "Image", 1 "All
    // Images", 2 to 11 the single formats from ".jpg" to ".svg", 12 the archives. A new entry
    // shifts those cuts.
    filters << filter(ServiceCalls::Text("Image"), core::SupportedFiles::ConvertFilesToGlobFormat())
            << filter(QStringLiteral("All Images"), { "*.png", "*.jpg", "*.jpeg", "*.gif", "*.bmp", "*.webp" })
            << filter(QStringLiteral(".jpg"), { "*.jpg", "*.jpeg", "*.jfif" })
            << filter(QStringLiteral(".png"), { "*.png" }) << filter(QStringLiteral(".gif"), { "*.gif" })
            << filter(QStringLiteral(".bmp"), { "*.bmp" }) << filter(QStringLiteral(".webp"), { "*.webp" })
            << filter(QStringLiteral(".tiff"), { "*.tiff", "*.tif" }) << filter(QStringLiteral(".avif"), { "*.avif" })
            << filter(QStringLiteral(".heic"), { "*.heic" }) << filter(QStringLiteral(".heif"), { "*.heif" })
            << filter(QStringLiteral(".svg"), { "*.svg" })
            << filter(core::TranslationManager::GetTranslation(QStringLiteral("Archives")),
                   core::SupportedFiles::ConvertArchivesToGlobFormat());
    return filters;
}

QStringList FilePicker::selectFilesFilters()
{
    // Positions 1 to 10, that is "All Images" to ".heif".
    return openFileFilters().mid(1, 10);
}

QStringList FilePicker::saveFileFilters()
{
    // Positions 1 to 11, so ".svg" is the last one; the archives stay out.
    QStringList filters = openFileFilters().mid(1, 11);
    return filters;
}

QString FilePicker::GetSuggestedFileName(const QString& path)
{
    if (path.trimmed().isEmpty()) {
        static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        QString name;
        // Position 8 is the dot, which leaves eight characters before it and three after, as in
        // "k3x9a0qz.b7m". bounded(36) gives 0 to 35, so the array's closing null is never picked.
        for (int i = 0; i < 12; ++i)
            name += i == 8 ? QChar(u'.') : QChar(alphabet[QRandomGenerator::global()->bounded(36)]);
        return name;
    }
    return QFileInfo(path).fileName();
}

QString FilePicker::startFolderOf(MainViewModel* vm)
{
    const QFileInfo shown = vm ? vm->Orvixer()->FileInfo() : QFileInfo();
    // Without a shown file an empty text goes in, which startFolder answers with the home folder.
    return DialogPaths::startFolder(shown.filePath().isEmpty() ? QString() : shown.absolutePath());
}

QCoro::Task<QStringList> FilePicker::choose(
    int kind, QString title, QStringList filters, QString startFolder, QObject* context)
{
    OpenDialogController* host = OpenDialogController::hostFor(context);
    // The caller gets an empty list, just as for a cancelled dialog.
    if (!host || host->IsOpen())
        co_return QStringList();
    QPointer<OpenDialogController> alive(host);
    QCoro::Task<QStringList> choosing
        = host->choose(OpenDialogController::Kinds(kind), std::move(title), std::move(filters), std::move(startFolder));
    const QStringList chosen = co_await std::move(choosing);
    // The answer is dropped when the host was destroyed during the wait.
    co_return alive ? chosen : QStringList();
}

QCoro::Task<std::optional<QString>> FilePicker::SelectFile(QString startFolder, QObject* context)
{
    QCoro::Task<QStringList> asking
        = choose(OpenDialogController::OneFile, title("OpenFileDialog"), openFileFilters(), startFolder, context);
    const QStringList chosen = co_await std::move(asking);
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen.first();
}

QCoro::Task<QStringList> FilePicker::SelectFiles(QString startFolder, QObject* context)
{
    QCoro::Task<QStringList> asking
        = choose(OpenDialogController::SeveralFiles, title("SelectFiles"), selectFilesFilters(), startFolder, context);
    co_return co_await std::move(asking);
}

QCoro::Task<QString> FilePicker::SelectDirectory(QString startFolder, QObject* context, QString title)
{
    // The parameter hides the function title(), hence the class name in front of the call.
    QCoro::Task<QStringList> asking = choose(OpenDialogController::OneFolder,
        title.isEmpty() ? FilePicker::title("Folder") : title, {}, startFolder, context);
    const QStringList chosen = co_await std::move(asking);
    // value(0) gives an empty string for an empty list, where first() must not be called.
    co_return chosen.value(0);
}

void FilePicker::openFor(
    QObject* context, int kind, const QString& titleKey, const QString& startFolder, const QJSValue& chosen)
{
    const QString shownTitle = title(titleKey.toLatin1().constData());
    const QStringList filters = kind == OpenDialogController::OneFolder ? QStringList()
        : kind == OpenDialogController::SeveralFiles                    ? selectFilesFilters()
                                                                        : openFileFilters();
    QPointer<QObject> asker(context);
    // The lambda captures nothing and takes everything by value: parameters are copied into the
    // coroutine, while captures would die with the lambda when openFor returns, with the dialog
    // still open.
    auto run = [](int kind, QString title, QStringList filters, QString start, QPointer<QObject> asker,
                   QPointer<QJSEngine> engine, QJSValue chosen) -> QCoro::Task<void> {
        QCoro::Task<QStringList> asking = choose(kind, title, filters, start, asker);
        const QStringList paths = co_await std::move(asking);
        // The callback runs only while both the asking object and its engine exist.
        if (paths.isEmpty() || !asker || !engine || !chosen.isCallable())
            co_return;
        chosen.call({ engine->toScriptValue(paths) });
    };
    // openFor returns without waiting for the choice; the callback brings it later.
    core::runContained(run(kind, shownTitle, filters, startFolder, asker, m_engine, chosen), {}, {});
}

QCoro::Task<void> FilePicker::SelectAndLoadFile(MainViewModel* vm)
{
    if (!vm)
        co_return;
    QPointer<MainViewModel> alive(vm);
    // No context is given, so the dialog belongs to the focused window, else to the main one.
    QCoro::Task<std::optional<QString>> selecting = SelectFile(startFolderOf(vm));
    const std::optional<QString> path = co_await std::move(selecting);
    // From here on `alive` is used, not `vm`, which may dangle after the wait.
    if (!path || !alive)
        co_return;
    MenuManager::CloseMenus(alive);
    QCoro::Task<void> loading = NavigationManager::LoadPicFromStringAsync(*path, alive);
    co_await std::move(loading);
}

QCoro::Task<void> FilePicker::SelectAndLoadDirectory(MainViewModel* vm)
{
    if (!vm)
        co_return;
    QPointer<MainViewModel> alive(vm);
    QCoro::Task<QString> selecting = SelectDirectory(startFolderOf(vm));
    const QString path = co_await std::move(selecting);
    if (path.trimmed().isEmpty() || !alive)
        co_return;
    // Reached only after a choice, so cancelling leaves the menus as they were.
    MenuManager::CloseMenus(alive);
    QCoro::Task<void> loading = NavigationManager::LoadPicFromStringAsync(path, alive);
    co_await std::move(loading);
}

} // namespace mervane::ui
