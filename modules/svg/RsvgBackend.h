// SVG documents parsed and drawn by librsvg, without a base file: no external resource is loaded.
#pragma once

#include "core/Imaging/ISvgBackend.h"

namespace mervane::modules {

class RsvgBackend final : public core::ISvgBackend
{
public:
    QSizeF intrinsicSize(const QByteArray& document) override;
    QImage render(const QByteArray& document, QSize size) override;
};

} // namespace mervane::modules
