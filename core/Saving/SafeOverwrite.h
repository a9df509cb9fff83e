// The one way images (and printed documents) reach a destination file: written beside it under a
// temporary name, read back, and moved into place only while the destination is still as it was
// when the save began.
//
//  1. The destination's folder must exist; a destination that is a link, no regular file, or
//     read-only (or in a read-only folder) is refused.
//  2. The bytes go to a file in the same folder that has no name where the file system allows it
//     (nothing is left behind if the program dies), else to "." + name without extension +
//     ".mervane-" + 32 hex digits + extension, created exclusively (never through an existing name
//     or link) and listed so that the next start or save removes it after a kill (StagedFile).
//     What killed saves left beside the destination is removed first.
//  3. The temporary file must decode to a picture of at least one pixel.
//  4. Immediately before the commit, the destination must match its snapshot (same length, write
//     time and link flag, or still absent).
//  5. Commit: an existing destination is replaced by an atomic rename (the new file first takes over
//     the old file's permission bits; an unnamed file gets the temporary name for that instant); a
//     new one is linked into place, which fails if a file has appeared there.
// Any failure leaves the destination untouched and removes the temporary file; why it failed, where
// the system told (a full disk), is WriteFailure::last() on the calling thread afterwards.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <stop_token>

namespace mervane::core {

class SafeOverwrite
{
public:
    // Produces the file's bytes; the extension (with its dot, possibly empty) names the format.
    using Encoder = std::function<std::optional<QByteArray>(const QString& extension)>;

    // True when the encoded image now lies at the destination.
    static bool write(const QString& destination, const Encoder& encode, std::stop_token token = {});
    // The same for a document that is no picture (a printed PDF): step 3 reads back exactly the
    // bytes that were written.
    static bool writeDocument(const QString& destination, const Encoder& encode, std::stop_token token = {});

    // The temporary file name for an absolute destination path.
    static QString temporaryPathFor(const QString& absoluteDestination);

    // Seams for tests: called with a path that opens the written file (its temporary name, or a path
    // to the unnamed file) after it was written, and with the destination just before the snapshot
    // check. Not for production use.
    struct TestHooks
    {
        std::function<void(const QString& temporaryPath)> afterWrite;
        std::function<void(const QString& destination)> beforeCommitCheck;
    };
    static void setTestHooks(TestHooks hooks);

private:
    enum class Check { Decodes, SameBytes };
    static bool writeChecked(const QString& destination, const Encoder& encode, Check check, std::stop_token token);
};

} // namespace mervane::core
