/*
 * Reads and changes which program the desktop opens a file type with. An extension is checked,
 * turned into a MIME type, and that type is looked up or edited in the mimeapps.list files through
 * MimeAppsList. Registering first makes sure that a desktop entry exists, since the list refers to
 * the program by the entry's id. The coroutine methods run the synchronous ones on the thread pool
 * with a copy of the service, and a process-wide mutex keeps changes apart.
 */
#include "core-linux/XdgFileAssociationService.h"

#include "core-linux/DesktopEntryText.h"
#include "core-linux/MimeAppsList.h"
#include "core/FileHandling/SupportedFiles.h"
#include "core/Infrastructure/Async.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSaveFile>

#include <mutex>

Q_LOGGING_CATEGORY(lcXdgAssociations, "mervane.associations.xdg", QtCriticalMsg)

namespace mervane::platform {

namespace {

// One change of the user's files at a time, across every instance.
std::mutex& writeMutex()
{
    // Static, so copies of the service made for the workers still share one lock.
    static std::mutex mutex;
    return mutex;
}

QString environmentOr(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    // A relative path counts as not set: "config" gives the fallback just as an empty variable
    // does.
    return value.isEmpty() || !QDir::isAbsolutePath(value) ? fallback : value;
}

QStringList absoluteList(const char* name, const QStringList& fallback)
{
    QStringList folders;
    // Keeps the order, which is the order of precedence. "/a:b::/c" gives /a and /c: the relative
    // and the empty part drop out. The fallback applies when nothing is left.
    for (const QString& folder : qEnvironmentVariable(name).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder))
            folders.append(folder);
    }
    return folders.isEmpty() ? fallback : folders;
}

} // namespace

XdgFileAssociationService::Folders XdgFileAssociationService::fromEnvironment()
{
    const QString home = QDir::homePath();
    Folders folders;
    folders.configHome = environmentOr("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    folders.configDirs = absoluteList("XDG_CONFIG_DIRS", { QStringLiteral("/etc/xdg") });
    folders.dataHome = environmentOr("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    folders.dataDirs
        = absoluteList("XDG_DATA_DIRS", { QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share") });
    // The order is kept here too, as the first desktop's list is read first: "ubuntu:GNOME" gives
    // ubuntu, then gnome.
    for (const QString& desktop :
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders.currentDesktops.append(desktop.toLower());
    return folders;
}

// Takes the values as they are, without touching the disk. desktopId is the file name of the
// desktop entry and also the id written into the lists.
XdgFileAssociationService::XdgFileAssociationService(Folders folders, QString executablePath, QString desktopId)
    : m_folders(std::move(folders))
    , m_executablePath(std::move(executablePath))
    , m_desktopId(std::move(desktopId))
{ }

std::optional<QString> XdgFileAssociationService::normalizedExtension(const QString& extension)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9]+$"));
    // Takes off one dot at most: ".jpg" becomes "jpg", while "..jpg" keeps a dot and is refused,
    // as are "tar.gz" and an empty extension.
    const QString bare = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
    if (!allowed.match(bare).hasMatch())
        return std::nullopt;
    return bare;
}

QString XdgFileAssociationService::mimeTypeFor(const QString& extension)
{
    const std::optional<QString> bare = normalizedExtension(extension);
    if (!bare)
        return {};
    // MatchExtension goes by the name alone, so no file called "file.jpg" has to exist.
    const QMimeType type
        = QMimeDatabase().mimeTypeForFile(QStringLiteral("file.") + *bare, QMimeDatabase::MatchExtension);
    // The database answers an unknown extension with its default type, application/octet-stream.
    // Passing that on would tie the program to unknown files in general, so it counts as no type.
    return type.isValid() && !type.isDefault() ? type.name() : QString();
}

namespace {

// Image extensions of the program's list that no imaging library of Debian 12 reads (FlashPix, FLIF,
// Enhanced Metafile, QOI): such a file shows the unreadable-picture message.
bool unreadableHere(std::string_view extension)
{
    return extension == ".fpx" || extension == ".flif" || extension == ".emf" || extension == ".qoi";
}

// The MIME types of the image extensions `takeImage` accepts and of the archive extensions
// `takeArchive` accepts.
QStringList mimeTypesOf(bool (*takeImage)(std::string_view), bool (*takeArchive)(std::string_view))
{
    QStringList types;
    auto add = [&types](std::string_view extension) {
        const QString type = XdgFileAssociationService::mimeTypeFor(
            QString::fromLatin1(extension.data(), static_cast<qsizetype>(extension.size())));
        // Several extensions can share one type, as jpg and jpeg share image/jpeg; the type is
        // listed once. Extensions the system has no type for are left out.
        if (!type.isEmpty() && !types.contains(type))
            types.append(type);
    };
    for (const std::string_view extension : core::SupportedFiles::ImageExtensions()) {
        if (takeImage(extension))
            add(extension);
    }
    for (const std::string_view extension : core::SupportedFiles::ArchiveExtensions()) {
        if (takeArchive(extension))
            add(extension);
    }
    // Makes the result independent of the order in which the extensions are listed.
    types.sort();
    return types;
}

} // namespace

QStringList XdgFileAssociationService::supportedMimeTypes()
{
    return mimeTypesOf([](std::string_view) { return true; }, [](std::string_view) { return true; });
}

QStringList XdgFileAssociationService::desktopEntryMimeTypes()
{
    // Pictures this system reads, and comic books: archives of pictures, read page by page.
    return mimeTypesOf([](std::string_view extension) { return !unreadableHere(extension); },
        [](std::string_view extension) {
            // Other archive extensions are left out of the entry, though supportedMimeTypes still
            // includes their types.
            return extension == ".cbz" || extension == ".cbr" || extension == ".cb7" || extension == ".cbt";
        });
}

QString XdgFileAssociationService::quoteExecArgument(const QString& argument)
{
    // Characters that force quotes: white space, quotes, the backslash and those with a meaning to
    // a shell. The percent sign is not among them, because doubling it is enough.
    static const QRegularExpression reserved(QStringLiteral("[\\s\"'\\\\><~|&;$*?#()`]"));
    QString text = argument;
    // A literal percent sign is written twice in an Exec line.
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // "/opt/50%" leaves here as "/opt/50%%", without quotes.
    if (!reserved.match(text).hasMatch())
        return text;
    QString quoted;
    for (const QChar c : std::as_const(text)) {
        // Inside double quotes these four keep a special meaning and need a backslash; the others
        // are covered by the quotes. A folder named a$ b becomes "a\$ b", with the quotes around
        // it.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted.append(QLatin1Char('\\'));
        quoted.append(c);
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

std::optional<QString> XdgFileAssociationService::desktopEntryText(
    const QString& executablePath, const QStringList& mimeTypes)
{
    // The Exec line's own quoting first, then the string escapes every value gets.
    const std::optional<QString> exec = DesktopEntryText::escapeString(quoteExecArgument(executablePath) + " %f");
    // The empty path needs its own test: with " %f" behind it the text is no longer empty, and the
    // line would name no program.
    if (!exec || executablePath.isEmpty())
        return std::nullopt;
    QString types;
    for (const QString& type : mimeTypes) {
        const std::optional<QString> item = DesktopEntryText::escapeListItem(type);
        // One type that cannot be written refuses the whole entry, so no shortened list is ever
        // returned.
        if (!item)
            return std::nullopt;
        // Each item ends with a semicolon, the last one too: "image/jpeg;image/png;".
        types += *item + QLatin1Char(';');
    }
    // Both values go in with a single arg call. Two calls in a row would search the inserted path
    // as well, and a "%2" in a folder name would be replaced by the types.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Mervane\n"
                          "GenericName=Image Viewer\n"
                          "Comment=View images and make light edits\n"
                          "Exec=%1\n"
                          "Icon=org.mervane.Mervane\n"
                          "Terminal=false\n"
                          "Categories=Graphics;Viewer;2DGraphics;RasterGraphics;\n"
                          "MimeType=%2\n")
        .arg(*exec, types);
}

QString XdgFileAssociationService::userMimeAppsPath() const
{
    return m_folders.configHome + QStringLiteral("/mimeapps.list");
}

QString XdgFileAssociationService::installedDesktopEntry() const
{
    // The user's folder comes first, so an entry there is found before one of the same name
    // installed for the whole system.
    const QStringList folders = QStringList { m_folders.dataHome } + m_folders.dataDirs;
    for (const QString& folder : folders) {
        const QString path = folder + QStringLiteral("/applications/") + m_desktopId;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

bool XdgFileAssociationService::ensureDesktopEntry() const
{
    // An entry that is already there is left as it is, even if it starts another executable than
    // m_executablePath.
    if (!installedDesktopEntry().isEmpty())
        return true;
    // A path no escape can make safe (a line break would start a line of its own) is refused.
    const std::optional<QString> text = desktopEntryText(m_executablePath, desktopEntryMimeTypes());
    if (!text) {
        qCWarning(lcXdgAssociations) << "the program's path cannot stand in a desktop entry:" << m_executablePath;
        return false;
    }
    const QString folder = m_folders.dataHome + QStringLiteral("/applications");
    if (!QDir().mkpath(folder))
        return false;
    // QSaveFile writes to a temporary file and puts it in place on commit, so a desktop never
    // reads half an entry.
    QSaveFile file(folder + QLatin1Char('/') + m_desktopId);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text->toUtf8();
    // After a short write commit is not reached, and the file is dropped without replacing
    // anything.
    return file.write(bytes) == bytes.size() && file.commit();
}

bool XdgFileAssociationService::registerExtension(const QString& extension)
{
    // Asked separately because mimeTypeFor returns an empty type both for a malformed extension,
    // which is a failure, and for an unknown one, which is not.
    if (!normalizedExtension(extension))
        return false;
    const QString type = mimeTypeFor(extension);
    if (type.isEmpty()) {
        // The system knows no type for it: there is nothing to choose a program for.
        qCDebug(lcXdgAssociations) << "no MIME type for" << extension;
        return true;
    }
    // Held from loading to saving: two workers that loaded the same list would otherwise each save
    // their own change, and the later one would undo the other. It covers this process only.
    const std::lock_guard lock(writeMutex());
    // The entry comes before the list, so that the list is not changed to name an id without an
    // entry behind it.
    if (!ensureDesktopEntry())
        return false;
    MimeAppsList list = MimeAppsList::load(userMimeAppsPath());
    // The list is saved only if the change succeeded; otherwise the file stays as it was.
    return list.setDefault(type, m_desktopId) && list.save(userMimeAppsPath());
}

bool XdgFileAssociationService::unregisterExtension(const QString& extension)
{
    if (!normalizedExtension(extension))
        return false;
    const QString type = mimeTypeFor(extension);
    // Without a type registerExtension wrote nothing, so there is nothing to take back.
    if (type.isEmpty())
        return true;
    const std::lock_guard lock(writeMutex());
    // Without a list there is no association to remove, and none is created for it. The desktop
    // entry is not removed here in any case.
    if (!QFileInfo::exists(userMimeAppsPath()))
        return true;
    MimeAppsList list = MimeAppsList::load(userMimeAppsPath());
    const QString before = list.text();
    if (!list.remove(type, m_desktopId))
        return false;
    // When the text is unchanged, the type was not associated with the program: this counts as
    // success and the file is not rewritten.
    return list.text() == before || list.save(userMimeAppsPath());
}

bool XdgFileAssociationService::isAssociated(const QString& extension) const
{
    // A malformed extension also ends up with an empty type and is reported as not associated. No
    // lock is taken, since nothing is written.
    const QString type = mimeTypeFor(extension);
    if (type.isEmpty())
        return false;
    // The lists in the order the XDG rules read them; the first default for the type decides.
    QStringList lists;
    // With gnome as the desktop, each folder gives gnome-mimeapps.list and then mimeapps.list. The
    // user's folder goes before the system's, and all configuration folders go before the data
    // folders.
    for (const QString& folder : QStringList { m_folders.configHome } + m_folders.configDirs) {
        for (const QString& desktop : m_folders.currentDesktops)
            lists.append(folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list"));
        lists.append(folder + QStringLiteral("/mimeapps.list"));
    }
    for (const QString& folder : QStringList { m_folders.dataHome } + m_folders.dataDirs) {
        for (const QString& desktop : m_folders.currentDesktops)
            lists.append(folder + QStringLiteral("/applications/") + desktop + QStringLiteral("-mimeapps.list"));
        lists.append(folder + QStringLiteral("/applications/mimeapps.list"));
    }
    for (const QString& path : std::as_const(lists)) {
        const QStringList defaults = MimeAppsList::load(path).entries(QLatin1String(MimeAppsList::DefaultGroup), type);
        // Another program's entry ends the search as well: a later list that names this program
        // has no effect. Only the first id in the entry is compared.
        if (!defaults.isEmpty())
            return defaults.constFirst() == m_desktopId;
    }
    return false;
}

// The workers take a copy of the service (its folders and names): it may go while they run.
QCoro::Task<bool> XdgFileAssociationService::RegisterFileAssociation(QString extension, QString)
{
    // The description is not used, as the desktop takes the type's name from its MIME database.
    // The lambda is mutable because registerExtension is not const and service is a captured copy.
    auto work
        = core::runOnPool({}, [service = *this, extension]() mutable { return service.registerExtension(extension); });
    co_return co_await std::move(work);
}

QCoro::Task<bool> XdgFileAssociationService::UnregisterFileAssociation(QString extension)
{
    auto work = core::runOnPool(
        {}, [service = *this, extension]() mutable { return service.unregisterExtension(extension); });
    co_return co_await std::move(work);
}

QCoro::Task<bool> XdgFileAssociationService::IsFileAssociated(QString extension)
{
    // Runs on the pool as well, because it may load a whole series of list files.
    auto work = core::runOnPool({}, [service = *this, extension]() mutable { return service.isAssociated(extension); });
    co_return co_await std::move(work);
}

} // namespace mervane::platform
