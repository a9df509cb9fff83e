// The optimise command on a file: its bytes made smaller without changing a pixel (LosslessOptimizer)
// and written back by the safe writer only when they are smaller. A file that does not get smaller
// is left exactly as it was: the same file, the same modification time.
#pragma once

#include <QString>

namespace mervane::core {

enum class FileOptimizeOutcome {
    Optimised, // written back smaller
    NotSmaller, // already as small as it can be made losslessly: left alone
    NotSupported, // a format without a lossless optimiser: left alone
    Failed, // no picture of its format, not read, or the smaller file not written: left alone
};

struct FileOptimizeResult
{
    FileOptimizeOutcome Outcome = FileOptimizeOutcome::Failed;
    qint64 SizeBefore = 0;
    qint64 SizeAfter = 0;

    // What the user is told, in the interface's language; nothing for a file written smaller (it is
    // shown again).
    QString message() const;
};

class FileOptimizer
{
public:
    // The format is told by the file's content. Runs on the calling thread.
    static FileOptimizeResult optimize(const QString& path);
};

} // namespace mervane::core
