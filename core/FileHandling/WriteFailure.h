// Why a write of a file failed, as the system told it, so that every save route can name the
// reason instead of only saying that the file was not saved.
//
// The writers (StagedFile, ReplaceFile, FileSync) note the reason where the system reports it; it is
// kept for the thread that wrote, until the next write on that thread begins (SafeOverwrite clears
// it), so that a route reads it right after its save's result, on the thread the save ran on.
#pragma once

#include <QString>

#include <system_error>

class QFileDevice;

namespace mervane::core {

enum class WriteProblem {
    None,
    // No room left on the disk, or the user's quota used up (ENOSPC, EDQUOT).
    DiskFull,
};

class WriteFailure
{
public:
    // The reason of a system error number or error code; None for any reason not told apart.
    static WriteProblem problemOf(int systemError);
    static WriteProblem problemOf(const std::error_code& error);

    // Notes the reason of the last failed system call of this thread (errno), right after it failed.
    static void noteLastSystemError();
    static void note(const std::error_code& error);
    // After a failed write, flush or sync of file: its device's error, else the system's.
    static void noteFile(const QFileDevice& file);
    static void note(WriteProblem problem);

    // The reason noted on this thread since clear(); None when none was.
    static WriteProblem last();
    static void clear();

    // Clears what was noted on this thread, for a route about to save; problem() is then the reason
    // its save failed.
    class Watch
    {
    public:
        Watch() { WriteFailure::clear(); }
        WriteProblem problem() const { return WriteFailure::last(); }
    };

    // What the user is told, in the interface's language; empty for None.
    static QString message(WriteProblem problem);
    // The message of problem, else fallback.
    static QString messageOr(WriteProblem problem, const QString& fallback);
};

} // namespace mervane::core
