// What the rename box does with the name typed for the file that was shown when editing began.
//
// A rename keeps the file in its folder: the typed text is a name, and a text with a path separator
// (folder parts, a full path) or the names "." and ".." is refused. The same extension, compared
// without regard to case, moves the file; another extension converts the image to that format under
// the new name. Nothing is
// ever written over another file: a target that exists is refused, except a change of letter case
// only, which is a rename of the same file and is left to the non-replacing move (on a file system
// that tells letter case apart, "A.jpg" may be another file; the move then refuses it). A name that
// ends in white space or a dot is refused with what is wrong with it, before its extension is read.
#pragma once

#include <QString>

#include <functional>

namespace mervane::ui {

struct RenameDecision
{
    enum class Kind {
        Unchanged, // the same name, or an empty one: close the box, touch nothing
        Move,
        Convert,
        TargetExists, // refused with a message
        UnsupportedFormat, // the new extension names no format the image can be written in
        NotAName, // a path separator, "." or "..": refused with a message
        EndsWithSpace, // a name that ends in white space (a slip of the keyboard): refused, said so
        EndsWithDot, // a name that ends in a dot (no extension after it): refused, said so
    };

    Kind kind = Kind::Unchanged;
    QString targetPath;
    // With its dot; set for Convert.
    QString targetExtension;

    struct Probe
    {
        std::function<bool(const QString& path)> exists;
        // True when an image can be written in the format of the extension (with its dot).
        std::function<bool(const QString& extension)> canWrite;
    };

    static RenameDecision decide(const QString& sourcePath, const QString& typedName, const Probe& probe);
    // The same rules for a full target path, which may lie in another folder: the image-information
    // view's path boxes move files where the rename box only renames them.
    static RenameDecision decideTarget(const QString& sourcePath, const QString& targetPath, const Probe& probe);

    // The part of a file name that the box selects when it opens: up to the last dot.
    // "holiday.2024.jpg" -> 12; "noext" -> 5; ".png" -> 0.
    static qsizetype stemLength(const QString& fileName);
};

} // namespace mervane::ui
