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

QImage MagickImageConversion::samplesOf(const Magick::Image& source)
{
    ensureMagickInitialized();
    const std::size_t width = source.columns();
    const std::size_t height = source.rows();
    if (width == 0 || height == 0 || !source.isValid())
        return {};
    Magick::Image image(source);
    const Magick::ColorspaceType space = image.colorSpace();
    if (space != Magick::sRGBColorspace && space != Magick::RGBColorspace && space != Magick::GRAYColorspace
        && space != Magick::TransparentColorspace)
        image.colorSpace(Magick::sRGBColorspace);
    const bool alpha = image.matte();
    // A depth the samples do not need is not kept: the library's copy of an 8-bit picture made in
    // memory (a JPEG XL source, say) says 16 bits.
    bool deep = image.depth() > 8;
    if (deep) {
        MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
        deep = MagickCore::GetImageDepth(image.constImage(), exception) > 8;
        MagickCore::DestroyExceptionInfo(exception);
    }
    const QImage::Format format = deep ? (alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64)
                                       : (alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage pixels(int(width), int(height), format);
    if (pixels.isNull() || pixels.bytesPerLine() != qsizetype(width) * (deep ? 8 : 4))
        return {};
    // 16-bit samples as they are; 8-bit ones in the byte order of a 32-bit ARGB word.
    if (deep)
        image.write(0, 0, width, height, "RGBA", Magick::ShortPixel, pixels.bits());
    else
        image.write(
            0, 0, width, height, Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "BGRA" : "ARGB", Magick::CharPixel, pixels.bits());
    return pixels;
}

} // namespace mervane::core
