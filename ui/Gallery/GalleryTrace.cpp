/*
 * Prints timing lines to standard error, measured by one clock that the whole process shares.
 * open() restarts the clock and forgets the steps already reported; until it has run, the marks
 * print nothing and sinceOpen() gives -1.
 */
#include "ui/Gallery/GalleryTrace.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QSet>

#include <cstdio>

namespace mervane::ui {
namespace {

struct GalleryTraceState
{
    QElapsedTimer clock;
    QSet<QByteArray> once;
};

GalleryTraceState& galleryTraceState()
{
    static GalleryTraceState state;
    return state;
}

} // namespace

bool GalleryTrace::enabled()
{
    // Read once, at the first call: a later change to the environment has no effect, and a
    // variable set to nothing counts as off.
    static const bool on = !qEnvironmentVariableIsEmpty("MERVANE_GALLERY_TRACE");
    return on;
}

void GalleryTrace::open()
{
    if (!enabled())
        return;
    GalleryTraceState& state = galleryTraceState();
    state.clock.start();
    state.once.clear();
    mark("open");
}

void GalleryTrace::mark(const char* step)
{
    if (!enabled())
        return;
    const GalleryTraceState& state = galleryTraceState();
    if (!state.clock.isValid())
        return;
    // Nanoseconds become milliseconds: 12,340,000 ns prints as 12.3.
    std::fprintf(stderr, "gallery-trace %s %.1f\n", step, double(state.clock.nsecsElapsed()) / 1e6);
    std::fflush(stderr);
}

void GalleryTrace::markOnce(const char* step)
{
    if (!enabled())
        return;
    GalleryTraceState& state = galleryTraceState();
    if (!state.clock.isValid() || state.once.contains(step))
        return;
    state.once.insert(step);
    mark(step);
}

double GalleryTrace::sinceOpen()
{
    if (!enabled())
        return -1;
    const GalleryTraceState& state = galleryTraceState();
    return state.clock.isValid() ? double(state.clock.nsecsElapsed()) / 1e6 : -1;
}

} // namespace mervane::ui
