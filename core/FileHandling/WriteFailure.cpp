/*
 * Turns system errors into a WriteProblem and remembers one per thread. The note functions all end
 * in note(WriteProblem), which ignores None, so only clear() takes a noted reason back.
 */
#include "core/FileHandling/WriteFailure.h"

#include "core/Localization/FixedTexts.h"

#include <QFileDevice>

#include <cerrno>

namespace mervane::core {

namespace {

// One value per thread: saves running side by side cannot mix their reasons, but the reason must
// be read on the thread that wrote.
thread_local WriteProblem noted = WriteProblem::None;

} // namespace

WriteProblem WriteFailure::problemOf(int systemError)
{
#ifdef EDQUOT
    // Guarded because not every platform defines EDQUOT.
    if (systemError == EDQUOT)
        return WriteProblem::DiskFull;
#endif
    return systemError == ENOSPC ? WriteProblem::DiskFull : WriteProblem::None;
}

WriteProblem WriteFailure::problemOf(const std::error_code& error)
{
    // An error number has a meaning only within its category; the same number from another one,
    // such as iostream's, is not an errno value.
    return error.category() == std::generic_category() || error.category() == std::system_category()
        ? problemOf(error.value())
        : WriteProblem::None;
}

void WriteFailure::noteLastSystemError()
{
    note(problemOf(errno));
}

void WriteFailure::note(const std::error_code& error)
{
    note(problemOf(error));
}

void WriteFailure::noteFile(const QFileDevice& file)
{
    // Qt tells a full disk apart (ResourceError); a used-up quota only by the system's error.
    const int systemError = errno;
    // errno was copied first, so that no call made here can change it before it is looked at.
    note(file.error() == QFileDevice::ResourceError ? WriteProblem::DiskFull : problemOf(systemError));
}

void WriteFailure::note(WriteProblem problem)
{
    // A later, vaguer failure of the same write (removing what it had begun) keeps the reason.
    if (problem != WriteProblem::None)
        noted = problem;
}

WriteProblem WriteFailure::last()
{
    return noted;
}

void WriteFailure::clear()
{
    noted = WriteProblem::None;
}

QString WriteFailure::message(WriteProblem problem)
{
    // Without a default case, a compiler that checks enum switches can point here when a problem
    // is added.
    switch (problem) {
    case WriteProblem::None:
        break;
    case WriteProblem::DiskFull:
        return FixedTexts::pick("The disk is full: nothing was changed.", "磁盘已满：未做任何更改。");
    }
    return {};
}

QString WriteFailure::messageOr(WriteProblem problem, const QString& fallback)
{
    const QString text = message(problem);
    return text.isEmpty() ? fallback : text;
}

} // namespace mervane::core
