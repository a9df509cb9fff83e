// Renders SVG documents to images with librsvg, which lives in the module "mervane-svg" opened by
// the first document; no external resources are loaded. Documents that SvgDocumentScan does not
// find well-formed within its limits are refused before librsvg builds them, so that one document
// never takes more than a bounded amount of memory.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace mervane::core {

class SvgRenderer
{
public:
    // Cairo's largest surface side.
    static constexpr int MaxSide = 32767;

    // Throws std::runtime_error naming the SVG module when it is not installed. It does not open
    // the module: preparing a picture that is not drawn yet (a neighbour) maps no library.
    static void requireModule();

    // Opens the SVG module (once; this maps its libraries) and tells why it cannot draw: empty when
    // it can. Asked before an SVG is shown, so that a module that is there but cannot be loaded is
    // told like a missing one instead of drawing nothing.
    static QString openModule();

    // The document's intrinsic size in pixels (rounded up) as librsvg sees it; *ok tells whether
    // the document parsed and has a usable size.
    static QSize intrinsicSize(const QByteArray& document, bool* ok);

    // The document drawn into a viewport of exactly `size` on a transparent Format_ARGB32_Premultiplied
    // image (the document's preserveAspectRatio decides the fit: by default scaled to fit and centred);
    // a null QImage on failure.
    static QImage render(const QByteArray& document, QSize size);
};

} // namespace mervane::core
