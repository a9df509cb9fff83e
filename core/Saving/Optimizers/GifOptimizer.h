// Lossless GIF optimisation: the frames are written again, as they are and with the parts each frame
// shares with the one before made transparent, and a candidate is kept only when it is smaller and
// every frame it shows (drawn over the ones before, with its delay) is the same as before.
//
// The frames are all it writes again: a file with anything else in it (comments, plain text,
// application data other than the repeat count, such as XMP or a colour profile, or bytes after
// its end, GifBlocks) is left alone.
#pragma once

#include "core/Saving/Optimizers/OptimizeControl.h"
#include "core/Saving/Optimizers/OptimizedFile.h"

#include <QByteArray>

namespace mervane::core {

class GifOptimizer
{
public:
    // Too large when its frames drawn whole would not fit the imaging library's memory or the
    // budget; damaged when its blocks do not lead to its end. The stop token is checked between
    // the imaging library's steps.
    static OptimizedFile optimize(const QByteArray& gif, const OptimizeControl& control = {});
};

} // namespace mervane::core
