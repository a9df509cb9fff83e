// Extracts the images of a 7z or CB7 archive that the built-in reader cannot open with the 7-Zip
// archiver installed on the system (7zz, 7z or 7za, in that order), found in the absolute folders of
// PATH and given its arguments as a list. Its listing is checked against the archive limits before
// anything is written, the extraction is flat (no inner folders, so no entry can name a place outside
// the destination), its output is drained, it is stopped after a time-out, and what it wrote is
// checked again afterwards. Synchronous: call it off the GUI thread.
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

    // The argument list of an extraction: the archive and the destination each one argument, then one
    // "*.ext" pattern per supported image extension.
    static QStringList extractArguments(
        const QString& archivePath, const QString& destinationFolder, const QStringList& patterns);
    static QStringList listArguments(const QString& archivePath);

    // What a listing says: the number of entries and the sizes of those that are images.
    struct Listing
    {
        qint64 entries = 0;
        QList<qint64> imageSizes;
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
