// Measures an SVG document with a streaming reader that keeps nothing of it.
//
// The SVG renderer builds every element in memory (a kilobyte or more each) and entities can
// multiply the elements of a small document, so a document is measured this way before the
// renderer sees it, and its size is read from the root element alone.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

namespace mervane::core {

class SvgDocumentScan
{
public:
    enum class Outcome {
        // Read to its end within the limits.
        WellFormed,
        // Not well-formed XML; the elements before the fault were counted.
        Malformed,
        // More than SvgMaxElements elements, or more than SvgMaxExpandedBytes of text once its
        // entities are expanded; reading stopped there.
        TooLarge,
    };

    struct Result
    {
        Outcome outcome = Outcome::Malformed;
        qint64 elements = 0;
    };

    // Reads the document, its entities expanded, until its end, a fault or a limit.
    static Result scan(const QString& document);
    static Result scan(const QByteArray& document);

    // The size the root element gives, in pixels rounded up: its width and height when both are
    // absolute lengths, else its viewBox's width and height. None when it gives neither, or
    // when the document has no root element.
    static std::optional<QSize> intrinsicSize(const QString& document);
};

} // namespace mervane::core
