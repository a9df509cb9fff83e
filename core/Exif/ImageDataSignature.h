// The parts of an image file that a metadata edit must leave byte for byte as they were: everything
// but the metadata segments, so that an edit can prove it did not touch the picture.
//
//  - JPEG: every segment but APP1 (EXIF, XMP), APP2 (ICC profile), APP13 (IPTC) and comments, and
//    everything from the start of the scan to the end of the file.
//  - PNG: every chunk but the text chunks, eXIf, iCCP and tIME.
//  - WebP: every chunk but EXIF, XMP, ICCP and VP8X (whose flags name the metadata present).
//  - TIFF: the strips or tiles of the first page and the tags that say how to decode them.
#pragma once

#include <QByteArray>

#include <optional>

namespace mervane::core {

class ImageDataSignature
{
public:
    enum class Kind { Jpeg, Png, Webp, Tiff };

    // The image data of a file of that kind, concatenated; nothing when the bytes do not parse.
    static std::optional<QByteArray> of(Kind kind, const QByteArray& file);
    // True when both files parse and hold the same image data (compared in place, without copies).
    static bool samePicture(Kind kind, const QByteArray& a, const QByteArray& b);

    // The number of pages (images in the main directory chain) of a TIFF file; nothing when the
    // bytes do not parse.
    static std::optional<int> tiffPageCount(const QByteArray& file);
};

} // namespace mervane::core
