// Questions about an image file that are answered without decoding pixels: GIF frames by the
// program's own block walk, the rest by ImageMagick. The coder is the one the file's content
// shows; scripts, vector documents and formats with readers of their own are never handed to
// ImageMagick, and it gets the file's bytes, never its path.
#pragma once

#include <QString>
#include <QtGlobal>

namespace mervane::core {

class ImageAnalyzer
{
public:
    // Number of frames in the file (a ping of every frame); 0 when it cannot or may not be read.
    static int GetImageFrames(const QString& path);

    // The compression quality ImageMagick reports for the file. Throws (Magick::Exception or
    // std::runtime_error) when the file cannot be pinged.
    static quint32 GetCompressionQuality(const QString& path);
};

} // namespace mervane::core
