// What an EXIF edit of a file came to: written, nothing to change, refused or failed, and why.
#pragma once

#include <QString>

namespace mervane::core {

enum class ExifWriteStatus {
    // The file now holds the new metadata.
    Written,
    // The file already held that value; nothing was written.
    Unchanged,
    // The edit was not made: the value or the file does not allow it. The file is untouched.
    Refused,
    // Reading or writing went wrong. The file is untouched.
    Failed,
};

enum class ExifWriteProblem {
    None,
    NoFile,
    MissingFile,
    NotARegularFile,
    ReadOnlyFile,
    ReadOnlyFolder,
    FileTooLarge,
    UnsupportedFormat,
    MultiPageFile,
    DamagedMetadata,
    InvalidValue,
    ValueOutOfRange,
    MetadataTooLarge,
    ChangedOnDisk,
    ImageDataWouldChange,
    MetadataNotKept,
    ReadFailed,
    WriteFailed,
    // No room left on the disk (or the quota used up). The file is untouched.
    DiskFull,
    // The file is one of the program's temporary copies (TemporaryCopies): a picture of an archive,
    // a download. Their sentences are those of the language files.
    InsideArchive,
    DownloadedCopy,
};

struct ExifWriteResult
{
    ExifWriteStatus Status = ExifWriteStatus::Failed;
    ExifWriteProblem Problem = ExifWriteProblem::None;

    static ExifWriteResult written() { return { ExifWriteStatus::Written, ExifWriteProblem::None }; }
    static ExifWriteResult unchanged() { return { ExifWriteStatus::Unchanged, ExifWriteProblem::None }; }
    static ExifWriteResult refused(ExifWriteProblem problem) { return { ExifWriteStatus::Refused, problem }; }
    static ExifWriteResult failed(ExifWriteProblem problem) { return { ExifWriteStatus::Failed, problem }; }

    bool wasWritten() const { return Status == ExifWriteStatus::Written; }
    // Written, or the file already held the value.
    bool succeeded() const { return Status == ExifWriteStatus::Written || Status == ExifWriteStatus::Unchanged; }

    // A short sentence for the user in the interface's language; empty when there is nothing to tell.
    // GUI thread (it reads the interface language).
    QString message() const;
    // The same sentence in English or Chinese (for a temporary copy: in the loaded language).
    static QString messageFor(ExifWriteProblem problem, bool chinese);

    friend bool operator==(const ExifWriteResult&, const ExifWriteResult&) = default;
};

} // namespace mervane::core
