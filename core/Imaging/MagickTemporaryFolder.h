// Where the imaging library keeps what does not fit its memory limit, and whether it has room there.
//
// Beyond its memory limit (256 MiB under Debian's policy) ImageMagick keeps a picture's pixels in a
// file of its temporary folder. That folder is one of the program's own marked temporary folders
// (TemporaryFolders), so what a crash leaves there goes with the next start's sweep and what the
// library itself leaves (it keeps a file when a write to it fails) goes when the program closes.
//
// Such a file's space is taken before it is mapped into memory: a mapped file that cannot grow on a
// full disk ends the process with a bus error; a refused allocation the library reports.
// Work that would need more room there than is free is refused before the library starts it (with
// too little room the library fails in places that do not survive it, its GIF writer among them).
// Either way the user is told that the temporary folder is full.
#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <vector>

namespace mervane::core {

class MagickTemporaryFolder
{
public:
    // Space kept free in the temporary folder for everything else.
    static constexpr std::uint64_t ReserveBytes = std::uint64_t(32) << 20;
    // The library's pixels: 16-bit RGBA, and a 16-bit colour index beside them in a palette picture.
    static constexpr std::uint64_t PixelBytes = 8;
    static constexpr std::uint64_t PalettePixelBytes = 10;

    // The pixel caches, in bytes, that a piece of work holds at once at each of its steps.
    using Steps = std::vector<std::vector<std::uint64_t>>;

    // Work refused for want of room in the temporary folder.
    struct Shortage : std::runtime_error
    {
        Shortage()
            : std::runtime_error("There is not enough room in the imaging library's temporary folder.")
        { }
    };

    // Before the imaging library starts: its pixel files' space is taken before they are mapped.
    // Changes the environment the first time: call it before any other thread runs.
    static void prepareEnvironment();
    // Makes and names the folder; called once, when the imaging library starts (ensureMagickInitialized).
    static void install();

    // The folder the library writes into: the program's own, or the temporary folder when none could
    // be made.
    static QString path();

    // The bytes the steps put into the folder: at each step the caches that do not fit the memory the
    // library has left (its limit less what it holds now) go there; the largest step counts.
    static std::uint64_t bytesNeeded(const Steps& steps);
    static std::uint64_t bytesNeeded(const Steps& steps, std::uint64_t memoryLeft);
    // Throws Shortage when the folder's disk has not room for bytesNeeded (and the reserve).
    static void requireRoom(const Steps& steps);
    // The same as a refusal: shortageMessage(), or empty when there is room.
    static QString refusalFor(const Steps& steps);

    // Whether a failure of the library is one of room in its temporary folder.
    static bool isShortage(const std::exception& error);
    // What the user is told then: the folder and the space free in it, in the interface's language.
    static QString shortageMessage();

    // Failures that code catching the library's errors saw on this thread: a later caller asks whether
    // one of them was a full temporary folder (and forgets them).
    static void note(const std::exception& error);
    static bool takeShortage();

    // A seam for tests: the space free in the folder, instead of what its disk reports. Not for
    // production use.
    static void setAvailableBytesForTests(std::function<std::uint64_t()> available);
};

} // namespace mervane::core
