// The style controls' values as a new annotation takes them: stroke colour text, line width, text,
// font size, text background, and the mosaic brush's width, block size, effect, colour and strength.
#pragma once

#include "core/Annotation/MosaicStyle.h"

#include <QString>

#include <optional>

namespace mervane::core {

struct AnnotationStyle
{
    QString strokeColorText = QStringLiteral("#FFFF3B30");
    // Empty boxes count as 4 and 32.
    std::optional<double> lineWidth = 4;
    QString text = QStringLiteral("文字");
    std::optional<double> fontSize = 32;
    QString textBackgroundText = QStringLiteral("#99000000");
    double mosaicBrushSize = 28;
    double mosaicSize = 16;
    MosaicStyle mosaicStyle = MosaicStyle::Pixelate;
    QString mosaicColor = QStringLiteral("#FF000000");
    double strength = 0;
    // Chooses the default text of an empty text box ("文字" or "Text").
    bool chinese = false;
};

} // namespace mervane::core
