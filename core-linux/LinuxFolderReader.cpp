/*
 * Lists the files of a folder, and on request of its subfolders, as QFileInfo objects. kindOf
 * sorts each directory entry first; a file's name is then decoded, offered to the caller's filter
 * and checked by leaveOut before a QFileInfo is made. readFolder calls itself for subfolders, and
 * all levels append to one list and share one stop token and one counter. A folder that cannot be
 * opened adds nothing, and a stop request gives back the files found so far.
 */
#include "core-linux/LinuxFolderReader.h"

#include "core/FileHandling/FileNameRules.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

namespace mervane::platform {

namespace {

enum class EntryKind { Other, File, Folder };

// Links are followed to see what they name, but a link to a folder is not descended into.
EntryKind kindOf(int folderFd, const dirent& entry)
{
    if (entry.d_type == DT_REG)
        return EntryKind::File;
    if (entry.d_type == DT_DIR)
        return EntryKind::Folder;
    // Sockets, pipes and devices end here without a further system call.
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return EntryKind::Other;
    struct stat status
    { };
    // Flags of 0 follow the link, so a dangling link fails here and counts as Other.
    if (::fstatat(folderFd, entry.d_name, &status, 0) != 0)
        return EntryKind::Other;
    if (S_ISREG(status.st_mode))
        return EntryKind::File;
    // A link that leads to a folder falls through to Other, so the recursion cannot run in a
    // circle through links.
    if (S_ISDIR(status.st_mode) && entry.d_type == DT_UNKNOWN) {
        // Unknown type: a folder only when the entry itself is no link.
        struct stat own
        { };
        if (::fstatat(folderFd, entry.d_name, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(own.st_mode))
            return EntryKind::Folder;
    }
    return EntryKind::Other;
}

bool isDotEntry(const char* name)
{
    // Only "." and ".." match: hidden names such as ".config" or "..." are listed like the rest.
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// A name that cannot be held as text would be listed as another file's (or none's): it is left out.
bool leaveOut(const char* stored, const QString& name, std::atomic<int>* leftOut)
{
    if (!core::FileNameRules::mayBeMisread(name) || core::FileNameRules::isRepresentable(stored))
        return false;
    if (leftOut)
        ++*leftOut;
    return true;
}

void readFolder(const QString& folder, bool recursive, const core::IFolderReader::NameFilter& accept,
    const std::stop_token& stop, std::atomic<int>* leftOut, QList<QFileInfo>& files)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    // Owned by dir and closed with it by closedir; it must not be closed on its own.
    const int fd = ::dirfd(dir);
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QStringList subfolders;
    while (const dirent* entry = ::readdir(dir)) {
        if (stop.stop_requested())
            break;
        if (isDotEntry(entry->d_name))
            continue;
        const EntryKind kind = kindOf(fd, *entry);
        if (kind == EntryKind::Other || (kind == EntryKind::Folder && !recursive))
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (kind == EntryKind::Folder) {
            // No counter is passed: leftOut counts files, not folders.
            if (!leaveOut(entry->d_name, name, nullptr))
                subfolders.append(prefix + name);
            continue;
        }
        // The filter goes first, so a file it refuses is never counted as left out.
        if (accept(name) && !leaveOut(entry->d_name, name, leftOut))
            files.append(QFileInfo(prefix + name));
    }
    ::closedir(dir);
    // Descends only after closedir, so one directory handle is open at a time however deep the
    // tree is.
    for (const QString& subfolder : subfolders) {
        if (stop.stop_requested())
            return;
        readFolder(subfolder, recursive, accept, stop, leftOut, files);
    }
}

} // namespace

QList<QFileInfo> LinuxFolderReader::filesIn(const QString& folder, bool recursive, const NameFilter& accept,
    std::stop_token stop, std::atomic<int>* leftOut) const
{
    QList<QFileInfo> files;
    readFolder(folder, recursive, accept, stop, leftOut, files);
    return files;
}

} // namespace mervane::platform
