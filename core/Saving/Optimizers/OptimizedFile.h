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
        Damaged, // a file of the optimiser's format whose structure is broken (a checksum, a cut-off end)
        TooLarge, // it would take more memory or work than the optimiser may spend
        Stopped, // its stop token was requested before it was done
        Unreadable, // not a file of the optimiser's format, or one of a kind it cannot read
    };

    Verdict verdict = Verdict::Unreadable;
    QByteArray bytes;

    static OptimizedFile smaller(QByteArray bytes) { return { Verdict::Smaller, std::move(bytes) }; }
    static OptimizedFile notSmaller() { return { Verdict::NotSmaller, {} }; }
    static OptimizedFile leftAlone() { return { Verdict::LeftAlone, {} }; }
    static OptimizedFile damaged() { return { Verdict::Damaged, {} }; }
    static OptimizedFile tooLarge() { return { Verdict::TooLarge, {} }; }
    static OptimizedFile stopped() { return { Verdict::Stopped, {} }; }
    static OptimizedFile unreadable() { return { Verdict::Unreadable, {} }; }

    bool isSmaller() const { return verdict == Verdict::Smaller; }
};

} // namespace mervane::core
