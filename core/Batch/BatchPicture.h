// One decoded source of a batch, resized and encoded as often as its outputs need.
//
// JPEG sources that libjpeg turns into RGB or grey, and JPEG XL sources, stay as 8-bit pixels: they
// are resampled with our Lanczos filter and, for JPEG outputs, encoded with libjpeg-turbo, a JPEG's
// metadata segments (EXIF, XMP, colour profile, IPTC, comments) carried over as they were. Every
// other source is an imaging-library image, resized and encoded by the imaging library. Pixels are
// upright (turned by their EXIF orientation when they were read), so every output is written upright
// with orientation 1, carrying the source's EXIF, XMP and colour profile where its format can (a
// TIFF's tags as EXIF; a TIFF output takes a TIFF source's tags as they were).
#pragma once

#include "core/Saving/DirectImageEncoder.h"
#include "core/Saving/Jpeg/JpegMetadataCopy.h"
#include "core/Saving/PictureMetadata.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

namespace Magick {
class Image;
}

namespace mervane::core {

class BatchPicture
{
public:
    // Upright pixels of a JPEG or JPEG XL source, the JPEG's metadata segments, and the extension of the
    // source's format (".jpg", ".jxl"), which outputs whose extension names no format are written in.
    BatchPicture(QImage pixels, QList<JpegMetadataCopy::Segment> segments, QString ownExtension);
    // Upright pixels of any other source the program decodes itself, with the metadata read with them;
    // an empty extension for a source whose format is never written (SVG, camera raw, a base64 text).
    BatchPicture(QImage pixels, PictureMetadata metadata, QString ownExtension);
    // An upright imaging-library image.
    explicit BatchPicture(const Magick::Image& image);
    BatchPicture(BatchPicture&& other) noexcept;
    BatchPicture& operator=(BatchPicture&& other) noexcept;
    ~BatchPicture();

    // True for the JPEG pixels kept outside the imaging library.
    bool isDirect() const { return !m_magick; }
    QSize size() const;
    // Throws std::exception when the memory for the result cannot be had.
    void resize(QSize size);
    // False for a size whose 8-bit pixels would take more memory than any decoded picture may.
    static bool fitsInMemory(QSize size);
    // The bytes of the format that the extension names (the source's own format when it names none),
    // at the quality given (none: the encoder's default); optimised (smaller, not a pixel changed)
    // when asked and the format can be. `threads` of the PNG encoder. Nothing when the format cannot
    // be written or memory runs out.
    std::optional<QByteArray> encode(
        const QString& extension, std::optional<int> quality, bool optimise, int threads = 1) const;
    // False when the program writes nothing under this extension: the format it names, or the source's
    // own when it names none, is one that is read, never written (an SVG drawing, a camera raw file).
    bool writes(const QString& extension) const;
    // True when the output for this extension is written by the imaging library, which holds the
    // picture in its pixel cache (8 bytes a pixel) and a copy of it while it encodes.
    bool encodesThroughImagingLibrary(const QString& extension) const;

    // The frames or pages of the source, of which the picture is the first.
    int sourceFrames() const { return m_sourceFrames; }
    void setSourceFrames(int frames) { m_sourceFrames = frames; }
    // The bytes of a TIFF source, whose tags a TIFF output takes page by page.
    void setSourceTiff(QByteArray bytes) { m_sourceTiff = std::move(bytes); }

    // What libjpeg-turbo uses when no quality is given, as the imaging library does.
    static constexpr int DefaultJpegQuality = DirectImageEncoder::DefaultJpegQuality;

private:
    std::optional<QByteArray> encodeAs(
        const QString& extension, std::optional<int> quality, bool optimise, int threads) const;
    // The extension of the format an output extension is written in (empty: the imaging-library
    // picture's own format).
    QString formatFor(const QString& extension) const;
    bool writesPng(const QString& extension) const;

    QImage m_pixels;
    QList<JpegMetadataCopy::Segment> m_segments;
    PictureMetadata m_metadata;
    QString m_ownExtension;
    int m_sourceFrames = 1;
    QByteArray m_sourceTiff;
    std::unique_ptr<Magick::Image> m_magick;
};

} // namespace mervane::core
