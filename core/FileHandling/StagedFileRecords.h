// The temporary files that saves write under a name in the user's folders ("." + name + ".mervane-" +
// 32 hex digits + extension; see TemporaryFileName), so that what a killed run leaves behind is
// found again and removed, and nothing else ever is.
//
// While this process holds such a file, its path is listed in the process's record ("saving" in the
// program's private data folder: a list of paths and a lock of the process beside it, both there
// only while something is listed). A record
// whose lock is free belongs to a run that has ended: the files it lists that are still there,
// regular files of exactly that form of name, are left-overs. The next start removes them; so does
// every save before it writes (another instance may have been killed meanwhile). A record whose
// process still runs is left alone, and so are the files it lists: two instances may save in one
// folder at once. A file of that form that no record lists is never removed, however old: the
// program cannot tell it from a user's own.
#pragma once

#include <QString>

namespace mervane::core {

class StagedFileRecords
{
public:
    // Lists path in this process's record while the claim lives (before the file is made, so that
    // no kill can leave it unlisted). Any thread.
    class Claim
    {
    public:
        explicit Claim(const QString& path);
        ~Claim();
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;

    private:
        QString m_path;
    };

    // Removes the files listed by the records of ended runs, and those records; returns how many
    // files went. Synchronous: the start-up runs it on a worker.
    static int removeLeftoversOfEndedRuns();

    // What a save of destination (an absolute path) clears first: the left-overs of ended runs (and
    // nothing that no record lists). Returns how many went.
    static int removeLeftoversBefore(const QString& destination);

    // Whether a running process (this one or another) lists path.
    static bool isListedByARunningProcess(const QString& path);
};

} // namespace mervane::core
