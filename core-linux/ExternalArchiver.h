// Extracts the images of a 7z or CB7 archive that the built-in reader cannot open with the 7-Zip
// archiver installed on the system (7zz, 7z or 7za, in that order), found in the absolute folders of
// PATH and given its arguments as a list. The archive's listing decides what is extracted: only the
// entries that are files with an image's name (never a folder, whatever its name: "d.jpg/" holds
// what it holds), each named exactly in a list file (no pattern matching), checked against the
// archive limits and the built-in route's byte budget before anything is written. The extraction is
// flat (no inner folders, so no entry can name a place outside the destination), its output is
// drained, it is stopped after a time-out, and what it wrote is checked again afterwards.
// Synchronous: call it off the GUI thread.
#pragma once

#include "core-linux/ICommandRunner.h"
#include "core/FileHandling/ArchiveLimits.h"

#include <QString>
#include <QStringList>

namespace mervane::platform {

class ExternalArchiver
{
public:
    explicit ExternalArchiver(ICommandRunner& runner, core::ArchiveLimits limits = {}, int timeoutMs = 300000);

    // The archiver's path; empty when none is installed.
    QString find() const;

    // True when an archiver was found, the archive stays within the limits, the archiver ended with
    // code 0 and the destination holds only images within the limits. On failure what was written
    // stays in the destination (the caller removes its folder).
    bool Extract(const QString& archivePath, const QString& destinationFolder);

    // The argument list of an extraction: the archive and the destination each one argument; the
    // entries to extract are the lines of listFile, names taken as they are.
    static QStringList extractArguments(
        const QString& archivePath, const QString& destinationFolder, const QString& listFile);
    static QStringList listArguments(const QString& archivePath);

    // What a listing says: the number of entries, and the pictures among them (files, not folders,
    // with an image's name that no folder of the archive shares) with their sizes.
    struct Picture
    {
        QString path;
        qint64 size = 0;

        bool operator==(const Picture&) const = default;
    };
    struct Listing
    {
        qint64 entries = 0;
        QList<Picture> pictures;
    };
    static Listing parseListing(const QByteArray& output);

private:
    bool withinLimits(const Listing& listing, const QString& destinationFolder) const;
    bool checkWritten(const QString& destinationFolder) const;

    ICommandRunner& m_runner;
    core::ArchiveLimits m_limits;
    int m_timeoutMs;
};

} // namespace mervane::platform
