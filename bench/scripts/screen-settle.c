// screen-settle: times how long the screen takes to reach its final look after a key press or the
// start of a program, by pixel. Compiled by gallery-memory.sh: cc -O2 -o screen-settle screen-settle.c -lX11 -lXtst
//
// Usage: screen-settle [-k KEYSYM] [-g STEP] [-t TOL] [-b ROWS] [-q QUIET_MS] [-T TIMEOUT_MS] [-p PID_FILE]
//                      [-- COMMAND...]
//   Time 0 is just before the key press (sent with XTest to the focused window) or, with a command,
//   just before it is started (the command is left running; its process id goes to PID_FILE).
//   The screen is sampled on a grid of STEP pixels (default 16) every few milliseconds; a sample
//   that moved by more than TOL (default 12) in a channel is a change. The run ends once nothing
//   changed for QUIET_MS (default 3000) or at TIMEOUT_MS (default 120000). The bottom ROWS pixel rows
//   (default 0) are not watched: a status bar that counts on is not the picture.
// Prints "settled_ms T" (the last change: from then on the screen looked as it does at the end),
// "first_change_ms T", "changes N" and "samples N"; "error TEXT" on failure.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// One row of the grid, every STEP-th pixel, as 0xRRGGBB.
static int grab_row(Display* dpy, Window root, int y, int width, int step, unsigned long* out)
{
    XImage* image = XGetImage(dpy, root, 0, y, (unsigned)width, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    int n = 0;
    for (int x = step / 2; x < width; x += step)
        out[n++] = XGetPixel(image, x, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return n;
}

static int differs(unsigned long a, unsigned long b, int tol)
{
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = (int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF);
        if (d > tol || d < -tol)
            return 1;
    }
    return 0;
}

int main(int argc, char** argv)
{
    const char* key = NULL;
    const char* pid_file = NULL;
    int step = 16, tol = 12, bottom = 0;
    double quiet = 3000, timeout = 120000;
    int i = 1;
    for (; i < argc; ++i) {
        if (!strcmp(argv[i], "--")) {
            ++i;
            break;
        }
        if (i + 1 >= argc) {
            printf("error missing value for %s\n", argv[i]);
            return 2;
        }
        if (!strcmp(argv[i], "-k"))
            key = argv[++i];
        else if (!strcmp(argv[i], "-g"))
            step = atoi(argv[++i]);
        else if (!strcmp(argv[i], "-t"))
            tol = atoi(argv[++i]);
        else if (!strcmp(argv[i], "-b"))
            bottom = atoi(argv[++i]);
        else if (!strcmp(argv[i], "-q"))
            quiet = atof(argv[++i]);
        else if (!strcmp(argv[i], "-T"))
            timeout = atof(argv[++i]);
        else if (!strcmp(argv[i], "-p"))
            pid_file = argv[++i];
        else {
            printf("error unknown option %s\n", argv[i]);
            return 2;
        }
    }
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        printf("error no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(dpy);
    const int width = DisplayWidth(dpy, DefaultScreen(dpy));
    const int height = DisplayHeight(dpy, DefaultScreen(dpy)) - bottom;
    if (step < 1)
        step = 1;
    if (height < 1) {
        printf("error nothing left to watch\n");
        return 2;
    }
    const int rows = (height + step - 1) / step;
    const int columns = (width + step - 1) / step;
    unsigned long* last = calloc((size_t)rows * columns, sizeof *last);
    unsigned long* row = calloc((size_t)columns, sizeof *row);
    if (!last || !row)
        return 1;
    for (int r = 0; r < rows; ++r)
        grab_row(dpy, root, r * step + step / 2 < height ? r * step + step / 2 : height - 1, width, step,
            last + (size_t)r * columns);

    const double t0 = now_ms();
    if (i < argc) {
        const pid_t child = fork();
        if (child == 0) {
            execvp(argv[i], argv + i);
            _exit(127);
        }
        if (pid_file) {
            FILE* f = fopen(pid_file, "w");
            if (f) {
                fprintf(f, "%d\n", (int)child);
                fclose(f);
            }
        }
    } else if (key) {
        const KeyCode code = XKeysymToKeycode(dpy, XStringToKeysym(key));
        if (!code) {
            printf("error unknown key %s\n", key);
            return 2;
        }
        XTestFakeKeyEvent(dpy, code, True, 0);
        XTestFakeKeyEvent(dpy, code, False, 0);
        XFlush(dpy);
    }

    double first_change = -1, last_change = -1;
    long changes = 0, samples = 0;
    for (;;) {
        const double t = now_ms() - t0;
        if (t > timeout || (last_change >= 0 && t - last_change > quiet))
            break;
        int changed = 0;
        for (int r = 0; r < rows; ++r) {
            const int y = r * step + step / 2 < height ? r * step + step / 2 : height - 1;
            const int n = grab_row(dpy, root, y, width, step, row);
            unsigned long* previous = last + (size_t)r * columns;
            for (int c = 0; c < n; ++c) {
                if (differs(previous[c], row[c], tol)) {
                    changed = 1;
                    previous[c] = row[c];
                }
            }
        }
        ++samples;
        if (changed) {
            ++changes;
            last_change = now_ms() - t0;
            if (first_change < 0)
                first_change = last_change;
        }
        usleep(2000);
    }
    printf("settled_ms %.1f\nfirst_change_ms %.1f\nchanges %ld\nsamples %ld\n", last_change, first_change, changes,
        samples);
    if (last_change < 0)
        printf("error the screen never changed\n");
    return last_change < 0;
}
