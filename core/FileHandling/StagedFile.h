// The new content of a file, written in its folder and moved into its place only once complete.
//
// Where the file system offers it, the content has no name at all until then (UnnamedFiles): a save
// that dies in the middle leaves nothing. It is linked in under the destination's name when that is
// free; over an existing file it takes a temporary name for the instant of the rename. Where the file
// system offers no unnamed files it is written under the temporary name from the start
// (TemporaryFileName). A named temporary is listed in the process's record while it exists
// (StagedFileRecords), so that the next start or save removes what a killed run left.
#pragma once

#include "core/FileHandling/StagedFileRecords.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace mervane::core {

class StagedFile
{
public:
    // absoluteDestination: the file the content is for.
    explicit StagedFile(QString absoluteDestination);
    // Content that has not taken its place goes.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Makes the content and writes bytes, brought to the disk; false when it cannot be made or
    // written whole. Once only.
    bool write(const QByteArray& bytes);
    // What the file holds now, read from it.
    std::optional<QByteArray> readBack();
    // A path that opens the content while it is staged (for checks in tests).
    QString path() const;
    bool isUnnamed() const { return m_unnamed; }

    // Takes the place of the existing destination in one step, with its permission bits.
    bool replaceExisting();
    // Takes the destination's name, which must still be free (a file that appeared there meanwhile
    // makes it fail).
    bool moveToNewName();

    // A seam for tests: called with the destination when the content, written whole, is about to
    // take its place. Not for production use.
    static void setBeforeCommitHook(std::function<void(const QString& destination)> hook);

private:
    void runBeforeCommitHook() const;
    // Unnamed content under the temporary name (listed in the record), or a named copy of it where
    // it cannot be linked in.
    bool takeTemporaryName();
    bool nameOrCopy(const QString& name);

    QString m_destination;
    QFile m_file;
    QString m_temporary;
    std::unique_ptr<StagedFileRecords::Claim> m_claim;
    bool m_unnamed = false;
    bool m_named = false;
    bool m_committed = false;
};

} // namespace mervane::core
