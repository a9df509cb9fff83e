// Extracts the images of an archive into a new temporary folder so that it can be browsed like any
// folder, remembers that folder and the archive, and removes the folder again.
#pragma once

#include "core/FileHandling/ArchiveLimits.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <stop_token>

namespace mervane::core {

class ArchiveExtraction
{
public:
    // Extracts an archive with a program installed on the system (the platform service's
    // ExtractWithLocalSoftwareAsync); true on success.
    using ExternalExtractor = std::function<QCoro::Task<bool>(QString archivePath, QString destinationFolder)>;

    // False when the path is empty or names no regular file. Otherwise makes a new private folder
    // under the temporary folder (TempFolderPath, set at once) and writes the archive's supported
    // images below it with their inner paths; true when at least one image was written, and
    // ArchivePath is then the archive (unless a later extraction has been recorded since). A 7z or CB7 archive that the
    // built-in reader cannot open goes to externalExtractor when one is given. Any failure, a breach of the limits
    // included, yields false (see LastError); what was written stays until Cleanup. A stop requested on token ends the
    // extraction within one 64 KiB chunk and the task with OperationCanceled (the entry being written is removed,
    // earlier ones stay until Cleanup). Callers run Cleanup before a new extraction.
    static QCoro::Task<bool> ExtractArchiveAsync(QString archivePath, ExternalExtractor externalExtractor = {},
        std::stop_token token = {}, ArchiveLimits limits = {});

    // Deletes the extraction folder with everything in it (failures ignored) and forgets both paths.
    static void Cleanup();

    // The folder of the current extraction; empty when none.
    static QString TempFolderPath();
    // The archive whose extraction succeeded; empty until then and after Cleanup.
    static QString ArchivePath();
    // Why the last extraction failed; empty after a success.
    static QString LastError();

    // Records an extraction again as the current one (its folder and archive), for a loader that
    // went back to the archive it showed before a failed extraction. Deletes nothing.
    static void RestoreExtraction(const QString& tempFolderPath, const QString& archivePath);
};

} // namespace mervane::core
