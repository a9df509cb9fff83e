#include "core/Imaging/MagickPerformanceReader.h"

#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/MagickSetup.h"

#include <QFile>

#include <Magick++.h>

#include <stdexcept>

namespace mervane::core {

namespace {

// Checks the coder and the bytes, names the coder and hands back the bytes as a blob to read or ping.
Magick::Blob prepareBlob(const QByteArray& bytes, Magick::Image& image, const QString& format, ImageTrust trust)
{
    MagickSafety::requireReadable(format, trust);
    if (bytes.isEmpty())
        throw std::runtime_error("Image file is empty.");
    ensureMagickInitialized();
    // Naming the coder keeps ImageMagick from choosing one by content.
    image.magick(format.toStdString());
    Magick::Blob blob;
    // updateNoCopy would hand ownership to the blob; a copy keeps ownership simple.
    blob.update(bytes.constData(), static_cast<size_t>(bytes.size()));
    return blob;
}

} // namespace

void MagickPerformanceReader::readFromBytes(
    const QByteArray& bytes, Magick::Image& image, const QString& format, ImageTrust trust)
{
    const Magick::Blob blob = prepareBlob(bytes, image, format, trust);
    // Only the first frame is kept: the coder need not decode the other pages and layers.
    image.subRange(1);
    image.read(blob);
}

void MagickPerformanceReader::pingFromBytes(
    const QByteArray& bytes, Magick::Image& image, const QString& format, ImageTrust trust)
{
    image.ping(prepareBlob(bytes, image, format, trust));
}

void MagickPerformanceReader::ReadMagickImageWithSpan(
    const QFileInfo& file, Magick::Image& image, const QString& format, ImageTrust trust)
{
    MagickSafety::requireReadable(format, trust);
    if (file.size() >= StreamThreshold) {
        ReadMagickWithFileStream(file, image, format, trust);
        return;
    }
    QFile input(file.absoluteFilePath());
    if (!input.open(QIODevice::ReadOnly))
        throw std::runtime_error("The file cannot be opened.");
    const qint64 length = input.size();
    if (length == 0)
        throw std::runtime_error("Image file is empty.");
    QByteArray bytes = input.read(length);
    if (bytes.size() != length)
        throw std::runtime_error("The file ended early.");
    readFromBytes(bytes, image, format, trust);
}

void MagickPerformanceReader::ReadMagickWithFileStream(
    const QFileInfo& file, Magick::Image& image, const QString& format, ImageTrust trust)
{
    MagickSafety::requireReadable(format, trust);
    ensureMagickInitialized();
    // "FORMAT:path" names the coder; ImageMagick reads the path literally.
    image.subRange(1);
    image.read(format.toStdString() + ':' + QFile::encodeName(file.absoluteFilePath()).toStdString());
}

} // namespace mervane::core
