#include "ui/FileOperations/FilePicker.h"

#include "core/FileHandling/SupportedFiles.h"
#include "core/Localization/TranslationManager.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/InterfaceState/MenuManager.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"

#include <QFileInfo>
#include <QPointer>
#include <QQmlEngine>
#include <QRandomGenerator>

#include <qcoro/qcorosignal.h>

namespace mervane::ui {

FilePicker::FilePicker(QObject* parent)
    : QObject(parent)
{ }

FilePicker& FilePicker::instance()
{
    static FilePicker* picker = new FilePicker();
    return *picker;
}

FilePicker* FilePicker::create(QQmlEngine*, QJSEngine*)
{
    FilePicker* picker = &instance();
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

void FilePicker::attachHost()
{
    ++m_hosts;
}

void FilePicker::detachHost()
{
    m_hosts = std::max(0, m_hosts - 1);
    if (m_open)
        answer(QString());
}

void FilePicker::answer(const QString& localPath)
{
    answerAll(localPath.isEmpty() ? QStringList() : QStringList { localPath });
}

void FilePicker::answerAll(const QStringList& localPaths)
{
    m_open = false;
    m_answers = localPaths;
    Q_EMIT answered(localPaths.value(0));
}

void FilePicker::answerUrl(const QUrl& url)
{
    answer(url.isLocalFile() ? url.toLocalFile() : QString());
}

void FilePicker::answerUrls(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    answerAll(paths);
}

QStringList FilePicker::selectFilesFilters()
{
    return openFileFilters().mid(1, 10);
}

QStringList FilePicker::saveFileFilters()
{
    QStringList filters = openFileFilters().mid(1, 11);
    return filters;
}

QString FilePicker::GetSuggestedFileName(const QString& path)
{
    if (path.trimmed().isEmpty()) {
        static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        QString name;
        for (int i = 0; i < 12; ++i)
            name += i == 8 ? QChar(u'.') : QChar(alphabet[QRandomGenerator::global()->bounded(36)]);
        return name;
    }
    return QFileInfo(path).fileName();
}

QCoro::Task<QString> FilePicker::ask(int kind)
{
    if (m_hosts == 0 || m_open)
        co_return QString();
    m_open = true;
    if (kind == 1) {
        Q_EMIT openFolderRequested(title("Folder"));
    } else if (kind == 3) {
        Q_EMIT openFilesRequested(title("SelectFiles"), selectFilesFilters());
    } else {
        Q_EMIT openFileRequested(title("OpenFileDialog"), openFileFilters());
    }
    // Named: GCC 12 destroys temporaries of a co_await expression twice.
    auto answer = qCoro(this, &FilePicker::answered);
    const QString chosen = co_await std::move(answer);
    co_return chosen;
}

QCoro::Task<std::optional<QString>> FilePicker::SelectFile()
{
    QCoro::Task<QString> asking = instance().ask(0);
    const QString chosen = co_await std::move(asking);
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen;
}

QCoro::Task<QStringList> FilePicker::SelectFiles()
{
    QCoro::Task<QString> asking = instance().ask(3);
    const QString first = co_await std::move(asking);
    co_return first.isEmpty() ? QStringList() : instance().m_answers;
}

QCoro::Task<QString> FilePicker::SelectDirectory()
{
    QCoro::Task<QString> asking = instance().ask(1);
    const QString chosen = co_await std::move(asking);
    co_return chosen;
}

QCoro::Task<void> FilePicker::SelectAndLoadFile(MainViewModel* vm)
{
    if (!vm)
        co_return;
    QPointer<MainViewModel> alive(vm);
    QCoro::Task<std::optional<QString>> selecting = SelectFile();
    const std::optional<QString> path = co_await std::move(selecting);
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
    QCoro::Task<QString> selecting = SelectDirectory();
    const QString path = co_await std::move(selecting);
    if (path.trimmed().isEmpty() || !alive)
        co_return;
    MenuManager::CloseMenus(alive);
    QCoro::Task<void> loading = NavigationManager::LoadPicFromStringAsync(path, alive);
    co_await std::move(loading);
}

} // namespace mervane::ui
