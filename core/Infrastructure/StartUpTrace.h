// Start-up phases with their times, for finding where the first paint spends its time.
//
// With MERVANE_STARTUP_TRACE set, each mark is kept with the milliseconds since the process's
// clock started (the first mark, made at the top of main) and the whole list is printed once, as
// one JSON line on standard error, when the first picture has been drawn. Without it a mark costs
// one test of a flag.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace mervane::core {

class StartUpTrace
{
public:
    // Whether marks are kept (read from the environment once).
    static bool enabled();
    // Keeps `phase` with the time now. Any thread.
    static void mark(const char* phase);
    // Whether `phase` has been marked.
    static bool has(const char* phase);
    // The marks kept so far, in order.
    static QList<QPair<QByteArray, double>> marks();
    // The marks as one JSON object: {"startup":{"PHASE":MS,...}}.
    static QByteArray json();
    // Marks `phase` and prints the line once; later calls do nothing.
    static void finish(const char* phase);

    // For tests: turns keeping on or off and forgets the marks.
    static void resetForTesting(bool keep);
};

} // namespace mervane::core
