// The text chunks of a PNG file (tEXt, zTXt, iTXt) as keyword and text, read without decoding the
// picture: the imaging library's quick look at a PNG leaves them out.
#pragma once

#include <QList>
#include <QString>

class QIODevice;

#include <utility>

namespace mervane::core {

class PngTextChunks
{
public:
    // Texts longer than this are cut off there; a file with more text than this in all (stored or
    // inflated) is read up to that point.
    static constexpr qint64 MaxTextBytes = 1024 * 1024;

    // The keyword of each text chunk with its text, in file order; empty for a file that is no PNG.
    static QList<std::pair<QString, QString>> read(const QString& path);
    // The same from an open device, read from its current position.
    static QList<std::pair<QString, QString>> read(QIODevice& device);
};

} // namespace mervane::core
