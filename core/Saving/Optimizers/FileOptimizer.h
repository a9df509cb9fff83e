// The optimise command on a file: its bytes made smaller without changing a pixel (LosslessOptimizer)
// and written back by the safe writer only when they are smaller and the file is still the one that
// was read. A file that does not get smaller, or that holds data the optimiser cannot carry over, is
// left exactly as it was: the same file, the same modification time. So is a damaged one, one whose
// optimisation would pass the memory budget, and one whose optimisation was stopped.
#pragma once

#include "core/FileHandling/WriteFailure.h"

#include <QString>

#include <functional>
#include <stop_token>

namespace mervane::core {

enum class FileOptimizeOutcome {
    Optimised, // written back smaller
    NotSmaller, // already as small as it can be made losslessly: left alone
    NotSupported, // a format without a lossless optimiser: left alone
    LeftAlone, // it holds data that would not survive the optimisation: left alone
    Damaged, // its structure is broken (a checksum, a cut-off end): left alone
    TooLarge, // it would take more memory or work than the optimiser may spend: left alone
    Stopped, // stopped before it was written (the program closes): left alone
    Failed, // no picture of its format, not read, or the smaller file not written: left alone
};

struct FileOptimizeResult
{
    FileOptimizeOutcome Outcome = FileOptimizeOutcome::Failed;
    qint64 SizeBefore = 0;
    qint64 SizeAfter = 0;
    // Why writing the smaller file failed, where the system told (a full disk).
    WriteProblem Problem = WriteProblem::None;

    // What the user is told, in the interface's language; nothing for a file written smaller (it is
    // shown again) or a stopped optimisation.
    QString message() const;
};

class FileOptimizer
{
public:
    // The format is told by the file's content. Runs on the calling thread; `stop` ends it at the
    // next check, before anything is written.
    static FileOptimizeResult optimize(const QString& path, std::stop_token stop = {});

    // A seam for tests: called with the path once the file was read and a smaller copy made, before
    // anything is written. Not for production use.
    static void setTestHook(std::function<void(const QString& path)> afterOptimising);
};

} // namespace mervane::core
