// Timestamps of the steps between the key that opens the gallery and the gallery being complete on
// screen (the list arriving, the tiles made, the first picture delivered, the fade done, each frame),
// for finding what opening the gallery waits for.
//
// With MERVANE_GALLERY_TRACE set, each mark prints one line "gallery-trace STEP MS" on standard error,
// MS counted from the last "open" mark. Without it a mark costs one test of a flag. GUI thread.
#pragma once

namespace mervane::ui {

class GalleryTrace
{
public:
    static bool enabled();
    // Starts the clock again: the key that opens the gallery.
    static void open();
    // Prints `step` with the time since open(); nothing before the first open().
    static void mark(const char* step);
    // Prints `step` only the first time after the last open().
    static void markOnce(const char* step);
    // Milliseconds since the last open(), or a negative number when not tracing.
    static double sinceOpen();
};

} // namespace mervane::ui
