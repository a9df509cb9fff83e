// File associations on Linux desktops, by the XDG rules: an extension maps to its MIME type
// (QMimeDatabase); associating makes the program's desktop entry the user's default for that type in
// $XDG_CONFIG_HOME/mimeapps.list (and the head of its added associations); removing takes it out of
// both again. When no desktop entry of the program is installed, one for the running executable is
// written to the user's applications folder first, as the program's registration. Extensions must be
// letters and digits only: anything else is refused before it reaches a file. The work runs on the
// thread pool, one change at a time.
#pragma once

#include "core/Platform/IFileAssociationService.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace mervane::platform {

class XdgFileAssociationService : public core::IFileAssociationService
{
public:
    struct Folders
    {
        QString configHome;
        QStringList configDirs;
        QString dataHome;
        QStringList dataDirs;
        // XDG_CURRENT_DESKTOP, lower-cased: "<desktop>-mimeapps.list" files come first.
        QStringList currentDesktops;
    };
    // The XDG folders of the environment, with the standard defaults.
    static Folders fromEnvironment();

    XdgFileAssociationService(Folders folders, QString executablePath, QString desktopId);

    QCoro::Task<bool> RegisterFileAssociation(QString extension, QString description) override;
    QCoro::Task<bool> UnregisterFileAssociation(QString extension) override;
    QCoro::Task<bool> IsFileAssociated(QString extension) override;

    // The same, synchronous.
    bool registerExtension(const QString& extension);
    bool unregisterExtension(const QString& extension);
    bool isAssociated(const QString& extension) const;

    // The extension without one leading "."; none unless the rest is letters and digits only.
    static std::optional<QString> normalizedExtension(const QString& extension);
    // The MIME type the system gives files with the extension; empty when it knows none.
    static QString mimeTypeFor(const QString& extension);
    // The MIME types of every image and archive extension the program opens, sorted, each once.
    static QStringList supportedMimeTypes();
    // The types the program's desktop entry claims, sorted, each once: those of the image extensions
    // whose pictures this system reads and of the comic-book archives. General archives and disc
    // images (zip, tar, ISO...) belong to the desktop's archivers; the program takes them only when
    // the user associates them.
    static QStringList desktopEntryMimeTypes();
    // A desktop entry that starts executablePath with the opened file, every value written by the
    // Desktop Entry rules; none for a path with a line break or another control character.
    static std::optional<QString> desktopEntryText(const QString& executablePath, const QStringList& mimeTypes);
    // One argument of a desktop entry's Exec line, quoted where it needs to be (the Exec rules; the
    // string escapes of the whole value come on top).
    static QString quoteExecArgument(const QString& argument);

    // The mimeapps.list this service writes.
    QString userMimeAppsPath() const;
    // The program's desktop entry in the data folders; empty when none is installed.
    QString installedDesktopEntry() const;

private:
    bool ensureDesktopEntry() const;

    Folders m_folders;
    QString m_executablePath;
    QString m_desktopId;
};

} // namespace mervane::platform
