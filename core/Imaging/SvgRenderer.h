// Renders SVG documents to images with librsvg; no external resources are loaded. Documents
// that SvgDocumentScan does not find well-formed within its limits are refused before librsvg
// builds them, so that one document never takes more than a bounded amount of memory.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace mervane::core {

class SvgRenderer
{
public:
    // Cairo's largest surface side.
    static constexpr int MaxSide = 32767;

    // The document's intrinsic size in pixels (rounded up) as librsvg sees it; *ok tells whether
    // the document parsed and has a usable size.
    static QSize intrinsicSize(const QByteArray& document, bool* ok);

    // The document drawn into a viewport of exactly `size` on a transparent Format_ARGB32_Premultiplied
    // image (the document's preserveAspectRatio decides the fit: by default scaled to fit and centred);
    // a null QImage on failure.
    static QImage render(const QByteArray& document, QSize size);
};

} // namespace mervane::core
