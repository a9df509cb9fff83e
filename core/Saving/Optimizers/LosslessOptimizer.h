// The optimise step of a save: shrinks an encoded file without changing a single pixel.
//
// JPEG: Huffman tables rebuilt from the untouched coefficients. PNG: its picture data deflated
// again at maximum compression, kept only when smaller. GIF: the frames written again, kept only
// when smaller and showing the same. ICO: its PNG pictures recompressed. Each keeps every byte it
// does not rewrite, or leaves the file alone. Every other format is left as it is and reported as
// not optimised.
#pragma once

#include "core/Saving/Optimizers/OptimizeControl.h"
#include "core/Saving/Optimizers/OptimizedFile.h"

#include <QByteArray>
#include <QString>

namespace mervane::core {

class LosslessOptimizer
{
public:
    // Whether files with this extension (".jpg", ".PNG"...) can be optimised at all.
    static bool supportsExtension(const QString& extension);
    // The extension of the format the bytes are in, among those that can be optimised; empty for
    // other formats.
    static QString extensionOfContent(const QByteArray& data);

    // Replaces data by a smaller lossless form when there is one; true when data changed.
    static bool optimize(QByteArray& data, const QString& extension, const OptimizeControl& control = {});
    // The same, with the reason data stayed as it was; an unsupported extension is unreadable.
    static OptimizedFile::Verdict optimizeWithVerdict(
        QByteArray& data, const QString& extension, const OptimizeControl& control = {});
};

} // namespace mervane::core
