// What follows the end of a JPEG's picture (a motion photo's video, the further pictures of a
// multi-picture file, a gain map) and what keeps it found when the first picture is rewritten with
// another length: the bytes after the end stay as they are, so offsets counted from the end of the
// file stay right; the multi-picture index in the first picture's APP2 segment counts from its own
// header, so its offsets move by what the first picture gained or lost.
//
// Every length, offset and count read from the file is checked against the bytes that are there
// before it is used; the work is linear in the file's size.
#pragma once

#include <QByteArray>

namespace mervane::core {

class JpegTrailer
{
public:
    // Whether `original` (a first picture of `originalEnd` bytes, the rest after it) can have its
    // first picture replaced by `rewritten` with the rest appended unchanged: true when nothing
    // counts the first picture's length, or when `rewritten`'s multi-picture index was moved to
    // match (in place); false when an index or directory would be left wrong, or cannot be read.
    static bool carryOver(const QByteArray& original, qsizetype originalEnd, QByteArray& rewritten);

    // Whether the XMP of the picture's segments holds a container directory whose primary item
    // gives a length (other than 0), or one too malformed to tell.
    static bool directoryCountsThePrimary(const QByteArray& jpeg);
};

} // namespace mervane::core
