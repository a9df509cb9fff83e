// Questions about an image file that ImageMagick answers without decoding pixels. The coder is
// the one the file's content shows; scripts, vector documents and formats with readers of their
// own are never handed to ImageMagick.
#pragma once

#include <QString>
#include <QtGlobal>

namespace mervane::core {

class ImageAnalyzer
{
public:
    // Number of frames in the file (a ping of every frame); 0 when ImageMagick cannot or may not read it.
    static int GetImageFrames(const QString& path);

    // The compression quality ImageMagick reports for the file. Throws (Magick::Exception or
    // std::runtime_error) when the file cannot be pinged.
    static quint32 GetCompressionQuality(const QString& path);
};

} // namespace mervane::core
