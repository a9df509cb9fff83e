// The metadata a written picture carries over from its source: the EXIF block, the XMP packet and the
// colour profile, gathered from whatever the source was read with and handed to every encoder.
//
// One rule for every output: pixels are written upright, so the EXIF orientation says 1 (normal),
// and the EXIF pixel dimensions name the written size. Each format keeps what it can carry (JPEG,
// PNG, WebP, JPEG XL, AVIF and HEIC carry all three).
#pragma once

#include "core/Saving/Jpeg/JpegMetadataCopy.h"

#include <QByteArray>
#include <QList>
#include <QSize>

#include <optional>

namespace Magick {
class Image;
}

namespace mervane::core {

struct PictureMetadata
{
    // The TIFF structure of the EXIF block ("II*\0" or "MM\0*" first), without the "Exif\0\0" marker.
    QByteArray Exif;
    // The XMP packet.
    QByteArray Xmp;
    // The ICC colour profile.
    QByteArray Icc;

    bool isEmpty() const { return Exif.isEmpty() && Xmp.isEmpty() && Icc.isEmpty(); }
    // The profile is one for RGB pixels (not for CMYK or grey ones).
    bool iccDescribesRgb() const { return Icc.size() >= 20 && Icc.mid(16, 4) == "RGB "; }
    // `profile` when it has a colour profile's header (its signature, and no more bytes declared than
    // it holds), empty otherwise: a damaged profile is not carried into what is written, where the
    // imaging library's writers refuse it and the whole file would fail.
    static QByteArray usableIcc(const QByteArray& profile);

    // The EXIF, XMP and ICC profiles that the imaging library read with the picture.
    static PictureMetadata fromMagick(const Magick::Image& image);
    // What a TIFF's first page holds of them: its tags as the EXIF block (TiffExifBlock), its XMP
    // packet and its colour profile.
    static PictureMetadata fromTiff(const QByteArray& tiff);
    // The APP1 (EXIF, XMP) and APP2 (colour profile, possibly in several parts) segments of a JPEG.
    static PictureMetadata fromJpegSegments(const QList<JpegMetadataCopy::Segment>& segments);

    // Gives the imaging-library image these profiles (replacing its own EXIF, XMP and ICC ones) and
    // records it as upright, so that its writers put orientation 1 into what they write.
    void applyTo(Magick::Image& image) const;
    // The same blocks as JPEG segments: EXIF and XMP in APP1, the profile in APP2 parts. Other
    // segments (IPTC, comments) of `keep` stay, in their order, after them.
    QList<JpegMetadataCopy::Segment> toJpegSegments(const QList<JpegMetadataCopy::Segment>& keep = {}) const;

    // Fills the blocks this one lacks from another reading of the same picture.
    void fillFrom(const PictureMetadata& other)
    {
        if (Exif.isEmpty())
            Exif = other.Exif;
        if (Xmp.isEmpty())
            Xmp = other.Xmp;
        if (Icc.isEmpty())
            Icc = other.Icc;
    }

    // For a picture read from a TIFF: the EXIF block made of its tags (the imaging library makes
    // none of them), and its XMP and profile where this has none.
    void takeTiffTags(const QByteArray& tiff)
    {
        PictureMetadata own = fromTiff(tiff);
        if (!own.Exif.isEmpty())
            Exif = own.Exif;
        fillFrom(own);
    }

    // The orientation the EXIF block records, when it records one.
    std::optional<int> orientation() const;
    // For pixels that were turned upright and now have this size: orientation 1, the EXIF pixel
    // dimensions set to the size where the block has them, and no EXIF thumbnail (a small copy of the
    // source as stored, turned and unedited). The block is edited in place: nothing else in it moves.
    void markUpright(QSize size);
    // Removes the EXIF block's thumbnail (IFD1 and its picture), in place.
    void dropExifThumbnail();

    // "Exif\0\0" + the TIFF structure, as JPEG's APP1 and the imaging library's EXIF profile hold it.
    QByteArray exifWithMarker() const;
};

} // namespace mervane::core
