// The EXIF block of a TIFF's first page, for the formats that keep EXIF (JPEG, PNG, WebP, JPEG XL,
// AVIF, HEIC): TIFF keeps what EXIF's first directory holds (Artist, ImageDescription, Software,
// Copyright, DateTime, Make, Model, the orientation and resolution, private tags) in the page's own
// directory, and its EXIF and GPS directories beside it, where the imaging library leaves them
// unread. The block takes every tag of the page beside those that describe its stored pixels, its
// pages and what other blocks of the written file carry (XMP, IPTC, Photoshop's resources, the colour
// profile), with the EXIF and GPS directories, in the TIFF's byte order.
#pragma once

#include <QByteArray>

namespace mervane::core {

class TiffExifBlock
{
public:
    // Empty when the bytes are no classic TIFF (a BigTIFF's offsets do not fit an EXIF block), its
    // first page cannot be followed, or it has no such tag.
    static QByteArray of(const QByteArray& tiff);
};

} // namespace mervane::core
