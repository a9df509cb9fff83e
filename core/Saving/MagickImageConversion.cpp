#include "core/Saving/MagickImageConversion.h"

#include "core/Imaging/MagickSetup.h"

#include <Magick++.h>

#include <stdexcept>

namespace mervane::core {

Magick::Image MagickImageConversion::toMagick(const QImage& image)
{
    ensureMagickInitialized();
    // A null picture (or one whose copy found no memory) never reaches the imaging library.
    if (image.isNull())
        throw std::runtime_error("There is no picture to convert.");
    // RGB32 is B, G, R, pad in memory and goes over as it is; everything else as 8-bit RGBA.
    const bool direct = image.format() == QImage::Format_RGB32;
    const QImage pixels = direct ? image : image.convertToFormat(QImage::Format_RGBA8888);
    if (pixels.isNull() || pixels.bytesPerLine() != qsizetype(pixels.width()) * 4)
        throw std::runtime_error("There is not enough memory to convert the picture.");
    const std::size_t width = std::size_t(pixels.width());
    const std::size_t height = std::size_t(pixels.height());
    // The pixel cache is made by reading a plain canvas, which reports a cache that cannot be had
    // as an error; the library's constructor from pixels does not check it and aborts the program.
    Magick::Image result(Magick::Geometry(width, height), Magick::Color(0, 0, 0));
    if (result.columns() != width || result.rows() != height)
        throw std::runtime_error("There is not enough memory for the picture.");
    // The alpha channel first: switching it on makes every pixel opaque.
    const bool alpha = !direct && image.hasAlphaChannel();
    if (alpha)
        result.matte(true);
    result.modifyImage();
    if (MagickCore::ImportImagePixels(result.image(), 0, 0, width, height,
            alpha        ? "RGBA"
                : direct ? "BGRP"
                         : "RGBP",
            MagickCore::CharPixel, pixels.constBits())
        == MagickCore::MagickFalse)
        throw std::runtime_error("There is not enough memory for the picture.");
    return result;
}

} // namespace mervane::core
