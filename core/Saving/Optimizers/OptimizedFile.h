// What a lossless optimiser made of a file's bytes: a smaller file that keeps every byte it does not
// rewrite, or the reason the file stays as it is.
#pragma once

#include <QByteArray>

namespace mervane::core {

struct OptimizedFile
{
    enum class Verdict {
        Smaller, // Bytes holds the smaller file
        NotSmaller, // nothing smaller was found
        LeftAlone, // it holds data the optimiser could not carry over unchanged
        Unreadable, // not a file of the optimiser's format, or a damaged one
    };

    Verdict verdict = Verdict::Unreadable;
    QByteArray bytes;

    static OptimizedFile smaller(QByteArray bytes) { return { Verdict::Smaller, std::move(bytes) }; }
    static OptimizedFile notSmaller() { return { Verdict::NotSmaller, {} }; }
    static OptimizedFile leftAlone() { return { Verdict::LeftAlone, {} }; }
    static OptimizedFile unreadable() { return { Verdict::Unreadable, {} }; }

    bool isSmaller() const { return verdict == Verdict::Smaller; }
};

} // namespace mervane::core
