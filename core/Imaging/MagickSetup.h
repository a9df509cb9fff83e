// One-time ImageMagick start-up shared by every user of Magick++ in the program.
#pragma once

namespace mervane::core {

// Initialises ImageMagick once per process, with its temporary folder (MagickTemporaryFolder); safe to
// call from any thread, any number of times.
void ensureMagickInitialized();

} // namespace mervane::core
