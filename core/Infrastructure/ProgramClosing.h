// The program's closing, as one stop token for the work that ends with the main window: an
// optimisation, a batch, the decodes and thumbnails that would only be shown. The closing sequence
// requests it as it starts; a save the user started does not take it, and finishes before the
// process ends. Thread-safe.
#pragma once

#include <stop_token>

namespace mervane::core {

class ProgramClosing
{
public:
    static std::stop_token token();
    // The closing has started: every holder of the token sees its stop (its stop callbacks run on
    // the calling thread).
    static void begin();
    static bool begun();

    // A token not yet stopped again, for tests that close more than once in one process.
    static void resetForTests();
};

} // namespace mervane::core
