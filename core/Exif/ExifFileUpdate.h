// Changes the EXIF metadata of an image file in place without touching its picture.
//
// One update, on the calling thread (a worker):
//  1. The file must exist, be a regular file (a link is followed to its target), writable, in a
//     writable folder (a file or folder without any write permission counts as read-only, also for
//     the administrator), of a format whose metadata can be written (JPEG, PNG, WebP, single-page TIFF).
//  2. The whole file is read and its metadata parsed; the edit changes the document.
//  3. An edit that changes nothing writes nothing (Unchanged).
//  4. The new file is made in memory and checked: its picture data must be the same bytes as
//     before (ImageDataSignature) and its EXIF must read back as the edit left it, value for value
//     (ExifProfile::sameContent). A PNG keeps its EXIF in its eXIf chunk (PngMetadataChunks).
//  5. It is written beside the original (without a name where the file system allows, so that an
//     edit that dies leaves nothing; else under a listed temporary name that the next start or save
//     removes: StagedFile) and put in its place, only while the original is still as it was when it
//     was read. A failure at any step leaves the original as it was.
// Updates of one file run one after another, also from several threads.
#pragma once

#include "core/Exif/ExifProfile.h"
#include "core/Exif/ExifWriteResult.h"

#include <QString>

#include <functional>
#include <optional>

namespace mervane::core {

// What an edit sees and changes.
struct ExifDocument
{
    // The file's EXIF profile, empty when it has none.
    ExifProfile Exif;
    // The file's XMP rating, when its XMP holds one.
    std::optional<int> XmpRating;
    // The file is a TIFF: its main directory holds the picture's own layout tags.
    bool IsTiff = false;
};

// Changes the document; ExifWriteProblem::None to go on, anything else refuses the edit.
using ExifEdit = std::function<ExifWriteProblem(ExifDocument& document)>;

class ExifFileUpdate
{
public:
    // Files above this size are refused.
    static constexpr qint64 MaxFileBytes = qint64(2) * 1024 * 1024 * 1024;

    static ExifWriteResult apply(const QString& path, const ExifEdit& edit);

    // A seam for tests: called with the target once the new content is written, just before the
    // check that the target is still as it was read. Not for production use.
    static void setBeforeCommitHook(std::function<void(const QString& target)> hook);
};

} // namespace mervane::core
