// Whether a path may receive a save: a new file, an existing file that the user must agree to
// replace, or a target that is refused (with the reason, and a message for the user).
//
// Refused: no file name, a name that ends with a dot or is only an extension (".png"); a folder that
// does not exist or is read-only; a link (the safe writer never writes through one), a folder, FIFO,
// device or socket at the path; a read-only file; an extension the program cannot write, or one
// outside the formats the caller writes. "Read-only" goes by the permission bits as well as by access for the
// current user, so that a file the user marked read-only is kept even for an administrator. A target
// in one of the program's own temporary folders (TemporaryCopies: an archive's extracted pictures, a
// download) is refused too: the program removes it, and a save there would be lost.
#pragma once

#include <QString>
#include <QStringList>

namespace mervane::core {

enum class SaveTargetVerdict {
    NewFile,
    // An existing regular file: replaced only after the user agreed.
    Replace,
    Refused,
};

enum class SaveTargetProblem {
    None,
    NoName,
    MissingFolder,
    ReadOnlyFolder,
    Link,
    NotARegularFile,
    ReadOnlyFile,
    UnwritableExtension,
    // "x.": a name cannot end with a dot.
    NameEndsWithDot,
    // ".png": nothing before the extension.
    OnlyExtension,
    // An extension the program writes, but not one of the formats asked for.
    ExtensionNotOfFormat,
    // In a temporary folder of the program's, which it removes.
    TemporaryFolder,
};

struct SaveTargetDecision
{
    SaveTargetVerdict Verdict = SaveTargetVerdict::Refused;
    SaveTargetProblem Problem = SaveTargetProblem::NoName;

    // writableExtensions: the extensions (with their dots, any letter case) the caller can write;
    // empty: every image format the program writes.
    static SaveTargetDecision decide(const QString& path, const QStringList& writableExtensions = {});

    // Whether the program's image writer produces this format (".png", ".jxl"...).
    static bool canWriteImageExtension(const QString& extension);
    // The extensions named by "Name (*.a *.b)" filters, with their dots, lower case; "*" and "*.*"
    // name none.
    static QStringList extensionsOfFilters(const QStringList& nameFilters);
    // The extension of a path's file name, with its dot ("" when there is none).
    static QString extensionOf(const QString& path);
    // A file name that ends with a dot, or that is a dot and an extension alone (".png"): no name an
    // extension may be added to, and none to save under.
    static bool endsWithDot(const QString& fileName);
    static bool isOnlyExtension(const QString& fileName);
    // A file or folder that the user marked read-only, or that the current user may not write.
    static bool isReadOnly(const QString& path);

    // The message for a refusal of the file `fileName`, in the interface's language; `extensions`:
    // those of the formats asked for (named by ExtensionNotOfFormat).
    static QString messageFor(SaveTargetProblem problem, const QString& fileName, const QStringList& extensions = {});
    // "<name> already exists. Replace it?"
    static QString replaceQuestion(const QString& fileName);
    // The button that agrees to the replacement.
    static QString replaceButtonText();
    // The note of a save that would keep only the first frame or page of the file.
    static QString framesLostNote(bool pages);
};

} // namespace mervane::core
