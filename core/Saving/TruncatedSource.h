// A source file whose picture data ends early (a half-copied JPEG from a card, a cut download). The
// viewer shows the rows that arrived, but a save made of it would write the cut picture as if it were
// whole: every save, conversion, resize, turn, crop and optimisation that reads such a file refuses
// before anything is written, and says why. (An EXIF edit keeps the picture's bytes as they are.)
#pragma once

#include <QString>

namespace mervane::core {

class TruncatedSource
{
public:
    // True for a JPEG file whose data ends before its picture does.
    static bool isCut(const QString& sourcePath);
    // Why a save from the file is refused, in the interface's language; empty for a whole file.
    static QString refusalFor(const QString& sourcePath);
};

} // namespace mervane::core
