// Lossless ICO optimisation: each picture of the icon stored as PNG is recompressed (PngRecompressor),
// the others stay as they are; the icon is kept only when it became smaller. An icon whose pictures
// do not fill the file after its directory exactly (bytes between them or after them, or pictures
// sharing bytes) is left alone.
#pragma once

#include "core/Saving/Optimizers/OptimizeControl.h"
#include "core/Saving/Optimizers/OptimizedFile.h"

#include <QByteArray>

namespace mervane::core {

class IcoOptimizer
{
public:
    // Damaged when its directory does not fit the file; stopped or too large as a picture is.
    static OptimizedFile optimize(const QByteArray& ico, const OptimizeControl& control = {});
};

} // namespace mervane::core
