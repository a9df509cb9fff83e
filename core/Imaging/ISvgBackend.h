// The librsvg part of SVG rendering, built into the module "mervane-svg" (librsvg brings cairo, pango
// and GLib with it). SvgRenderer checks documents and sizes before it calls this.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>

namespace mervane::core {

class ISvgBackend
{
public:
    virtual ~ISvgBackend() = default;

    // The document's intrinsic size in CSS pixels (from the viewBox when its size is relative);
    // an empty size when it does not parse or has none.
    virtual QSizeF intrinsicSize(const QByteArray& document) = 0;

    // The document drawn into a viewport of exactly `size` on a transparent
    // Format_ARGB32_Premultiplied image; a null image on failure.
    virtual QImage render(const QByteArray& document, QSize size) = 0;
};

} // namespace mervane::core
