// Decodes baseline and progressive JPEG with libjpeg-turbo straight into a QImage (RGB32 or
// Grayscale8, no extra conversion), optionally reduced in the DCT for thumbnails.
//
// A file that ends early (a half-copied file from a card, a cut download) is shown as far as its data
// arrived: for display the rows decoded from that data come back and the rest are transparent, so the
// background shows there instead of libjpeg's grey. Every other use (saves, conversions, the batch)
// fails on it, so that a cut picture is never written as if it were whole.
//
// The file is read as the decoder asks for it, a chunk at a time: what lies past the end of the
// picture's data (a hole of gigabytes behind a small picture) is never read, and a file rewritten
// while it is decoded fails the decode instead of ending the process (as a mapping would).
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>
#include <stdexcept>

namespace mervane::core {

class JpegDecoder
{
public:
    // The data ends before the picture does (and the picture was not asked for display).
    struct EndedEarly : std::runtime_error
    {
        EndedEarly()
            : std::runtime_error("The JPEG data ends early.")
        { }
    };

    // What the decoder does with the file's colours.
    enum class Colours {
        // The pixels as stored, for saves and conversions (which keep the file's profile).
        AsStored,
        // For display: converted to sRGB by the file's colour profile (DisplayColours); CMYK and YCCK
        // files that carry a CMYK profile are decoded here too, through that profile.
        ForDisplay,
    };

    // The whole picture as stored (no EXIF orientation applied), 96 DPI. A null image for CMYK
    // and YCCK files (for display: those without a CMYK profile), which Qt's reader converts.
    // Throws std::runtime_error for damaged data, EndedEarly for truncated data (for display: only
    // when no row arrived; otherwise the missing rows are transparent, in Format_ARGB32).
    static QImage decode(const QString& path, Colours colours = Colours::AsStored);
    // The same for a save, which may hold a larger picture than one shown: up to maxBytes.
    static QImage decodeForSave(const QString& path, quint64 maxBytes);

    // The picture reduced in the DCT to eighths/8 of its size (1 to 8; 8 is the whole picture), as
    // stored, 96 DPI. A null image for CMYK and YCCK files as above. Throws as decode does.
    static QImage decodeReduced(const QString& path, int eighths, Colours colours = Colours::AsStored);

    // Takes the rows of a picture as they are decoded, instead of a whole image.
    class RowSink
    {
    public:
        virtual ~RowSink() = default;
        // Before the first row: the size (as stored, reduced) and the format (Format_RGB32 or
        // Format_Grayscale8) of the rows to come. False ends the decode there.
        virtual bool begin(QSize size, QImage::Format format) = 0;
        // The rows from the top, one after the other: size.width() pixels of the format each.
        virtual void addRow(const uchar* pixels) = 0;
    };

    // Whether the file's data ends before its picture does (decoded at an eighth, its rows not kept);
    // false for a complete or damaged file and for a file that is no JPEG libjpeg decodes.
    static bool endsEarly(const QString& path);

    // The picture as decodeReduced would give it, handed to the sink a row at a time; the whole
    // picture is never held. False for CMYK and YCCK files (the sink is not called) and when the sink
    // declined it. Throws as decode does, and passes on what the sink throws.
    static bool decodeRows(const QString& path, int eighths, RowSink& sink);

    struct Header
    {
        QSize size; // as stored
        bool decodable = false; // false for CMYK and YCCK, which decode and decodeReduced leave alone
        bool progressive = false; // decoding keeps every coefficient of the picture in memory
    };

    // The stored size from the header alone; none when the file is no readable JPEG.
    static std::optional<QSize> readSize(const QString& path);
    static std::optional<Header> readHeader(const QString& path);

    // The picture reduced in the DCT by 1/2, 1/4 or 1/8 as far as it stays at least as large as
    // needed, then scaled smoothly so that it is height pixels high once turned upright
    // (swapsSides: the orientation trades width and height). The result is not turned. A null
    // image for CMYK and YCCK files as above.
    static QImage decodeScaled(const QString& path, int height, bool swapsSides, Colours colours = Colours::AsStored);
};

} // namespace mervane::core
