// One picture of a stitch: its header is read first (format, orientation, upright size), so that
// the joined picture's size can be checked before any pixels are decoded; the pixels come later,
// upright, by the same routes the viewer uses (libjpeg-turbo for JPEG, Qt's readers, ImageMagick,
// LibRaw, libjxl, librsvg).
//
// Both steps throw ImageStitchError with a message that names the file. Plain and synchronous:
// callable on any thread, one thread at a time per object.
#pragma once

#include "core/Imaging/ImageProbe.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <stdexcept>

namespace mervane::core {

// A failure of the stitcher, with a message for the user (fixed English texts).
class ImageStitchError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class StitchSource
{
public:
    // Reads the header of an existing file (absolute path).
    static StitchSource probe(const QString& path);

    const QString& path() const { return m_path; }
    // The size the picture has once turned upright, from its header.
    QSize uprightSize() const { return m_uprightSize; }

    // The first frame (or page), upright, 32 bits per pixel (Format_RGB32 for opaque pictures,
    // else Format_ARGB32 or Format_ARGB32_Premultiplied).
    QImage decodeUpright() const;

    // "The image "name" cannot be read." with the reason after it, when there is one.
    static QString unreadableMessage(const QString& path, const QString& reason = {});

private:
    QString m_path;
    ImageProbe m_probe;
    QSize m_uprightSize;
};

} // namespace mervane::core
