/*
 * Makes the picture files and bytes that the imaging tests decode. Most makers draw or take a
 * QImage, encode it with Qt, ImageMagick, libjxl or libtiff, put the result in the shared
 * temporary folder and return its path. An orientation is only recorded in the file: the pixels
 * stay stored as given, and it is the decoder under test that has to turn them. Metadata for JPEG
 * and other existing files is added afterwards by Exiv2, which needs the finished file on disk.
 * The colour checks at the end leave room for lossy compression.
 */
#include "ImageFixtures.h"

#include "core/Imaging/MagickSetup.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>

#include <Magick++.h>
#include <exiv2/exiv2.hpp>
#include <jxl/encode.h>
#include <jxl/encode_cxx.h>
#include <tiffio.h>
#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace mervane::test {

// Blue with a red top left quarter, so a turn shows in where the red ends up: turned clockwise by
// a quarter, it sits at the top right. At 300 × 200 the red covers x 0 to 149 and y 0 to 99. A
// side of 1 halves to 0 and leaves no red at all.
QImage ImageFixtures::markedImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, QColor(255, 0, 0));
    return image;
}

// RGB32 stores no alpha, so the transparency of `colour` is lost.
QImage ImageFixtures::solidImage(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray ImageFixtures::encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        throw std::runtime_error("encode failed");
    return bytes;
}

// The format comes from `format`, not from the suffix of `name`, so a file can be given a name
// that does not match its content. Quality 95 keeps lossy colours close enough for isRed and
// isBlue.
QString ImageFixtures::qtFile(const QString& name, const QImage& image, const char* format, bool progressive) const
{
    const QString path = m_folder.filePath(name);
    QImageWriter writer(path, format);
    writer.setQuality(95);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        throw std::runtime_error("write failed: " + writer.errorString().toStdString());
    return path;
}

QString ImageFixtures::magickFile(
    const QString& name, const QImage& image, const char* magick, int frames, bool cmyk) const
{
    // ImageMagick has to be initialised before the first Magick::Image is made.
    core::ensureMagickInitialized();
    // RGBA8888 holds its bytes in the order the "RGBA" map names. At four bytes a pixel its lines
    // have no padding, so constBits() can be read as one block.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    std::vector<Magick::Image> list;
    for (int i = 0; i < frames; ++i) {
        Magick::Image frame(rgba.width(), rgba.height(), "RGBA", Magick::CharPixel, rgba.constBits());
        // Later frames are negated: red turns cyan and blue turns yellow, so a reader that picks
        // the wrong frame fails the colour checks.
        if (i > 0)
            frame.negate();
        // In hundredths of a second: 10 shows a frame for a tenth of a second.
        frame.animationDelay(10);
        if (cmyk)
            frame.colorSpace(Magick::CMYKColorspace);
        frame.magick(magick);
        list.push_back(frame);
    }
    const QString path = m_folder.filePath(name);
    // The "FORMAT:" prefix decides the format whatever the file is called. The last argument of
    // writeImages joins the frames into one file instead of writing one file for each.
    if (frames > 1)
        Magick::writeImages(list.begin(), list.end(), std::string(magick) + ':' + path.toStdString(), true);
    else
        list.front().write(std::string(magick) + ':' + path.toStdString());
    return path;
}

QString ImageFixtures::jxlFile(const QString& name, const QImage& image, int orientation) const
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    JxlEncoderPtr encoder = JxlEncoderMake(nullptr);
    JxlBasicInfo info;
    JxlEncoderInitBasicInfo(&info);
    info.xsize = static_cast<uint32_t>(rgb.width());
    info.ysize = static_cast<uint32_t>(rgb.height());
    info.bits_per_sample = 8;
    info.num_color_channels = 3;
    info.uses_original_profile = JXL_FALSE;
    info.orientation = static_cast<JxlOrientation>(orientation);
    // libjxl wants the basic info before the colour encoding and the frame.
    if (JxlEncoderSetBasicInfo(encoder.get(), &info) != JXL_ENC_SUCCESS)
        throw std::runtime_error("jxl basic info");
    JxlColorEncoding colour;
    JxlColorEncodingSetToSRGB(&colour, JXL_FALSE);
    JxlEncoderSetColorEncoding(encoder.get(), &colour);
    JxlEncoderFrameSettings* settings = JxlEncoderFrameSettingsCreate(encoder.get(), nullptr);
    JxlEncoderSetFrameLossless(settings, JXL_TRUE);
    std::vector<uint8_t> pixels;
    // QImage pads its RGB888 lines to four bytes, so they are joined here without the padding; the
    // alignment of 0 in `format` declares them as packed.
    for (int y = 0; y < rgb.height(); ++y)
        pixels.insert(pixels.end(), rgb.constScanLine(y), rgb.constScanLine(y) + rgb.width() * 3);
    const JxlPixelFormat format { 3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0 };
    if (JxlEncoderAddImageFrame(settings, &format, pixels.data(), pixels.size()) != JXL_ENC_SUCCESS)
        throw std::runtime_error("jxl frame");
    // Says that no more frames will come; without it the encoder would not finish the file.
    JxlEncoderCloseInput(encoder.get());
    std::vector<uint8_t> out(4096);
    uint8_t* next = out.data();
    size_t avail = out.size();
    for (;;) {
        const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder.get(), &next, &avail);
        if (status == JXL_ENC_SUCCESS)
            break;
        if (status != JXL_ENC_NEED_MORE_OUTPUT)
            throw std::runtime_error("jxl encode");
        // The offset is kept across the resize because the vector may move and leave `next`
        // dangling. With 4096 bytes filled, the buffer grows to 8192 and 4096 are free again.
        const size_t used = static_cast<size_t>(next - out.data());
        out.resize(out.size() * 2);
        next = out.data() + used;
        avail = out.size() - used;
    }
    // Cuts off the unused tail, which would otherwise end up in the file.
    out.resize(static_cast<size_t>(next - out.data()));
    return m_folder.write(name, QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size())));
}

// Qt writes an RGBA64 image as a PNG of 16 bits a channel.
QString ImageFixtures::png16File(const QString& name, int width, int height) const
{
    QImage image(width, height, QImage::Format_RGBA64);
    image.fill(QColor(255, 0, 0));
    return qtFile(name, image, "png");
}

// A null `exifThumbnail` leaves the file with the orientation alone.
QString ImageFixtures::jpegWithExif(
    const QString& name, const QImage& image, int orientation, const QImage& exifThumbnail) const
{
    const QString path = qtFile(name, image, "jpeg");
    auto file = Exiv2::ImageFactory::open(path.toStdString());
    file->readMetadata();
    Exiv2::ExifData exif = file->exifData();
    // EXIF stores the orientation as an unsigned short, and the type assigned here picks the type
    // of the tag.
    exif["Exif.Image.Orientation"] = static_cast<uint16_t>(orientation);
    if (!exifThumbnail.isNull()) {
        const QByteArray thumb = encode(exifThumbnail, "jpeg");
        Exiv2::ExifThumb(exif).setJpegThumbnail(
            reinterpret_cast<const Exiv2::byte*>(thumb.constData()), static_cast<long>(thumb.size()));
    }
    // `exif` is a copy, so the changes reach the file only once it is set back and the metadata is
    // written.
    file->setExifData(exif);
    file->writeMetadata();
    return path;
}

// Keeps the other EXIF tags, since they are read first and written back together with the new
// orientation.
void ImageFixtures::setOrientation(const QString& path, int orientation)
{
    auto file = Exiv2::ImageFactory::open(path.toStdString());
    file->readMetadata();
    Exiv2::ExifData exif = file->exifData();
    exif["Exif.Image.Orientation"] = static_cast<uint16_t>(orientation);
    file->setExifData(exif);
    file->writeMetadata();
}

// Builds a PNG by hand whose header may claim any size while its data stays tiny, to test how
// readers treat the claim before any pixels arrive.
QString ImageFixtures::pngClaimingSize(const QString& name, quint32 width, quint32 height) const
{
    auto chunk = [](const char* type, const QByteArray& data) {
        QByteArray out;
        const quint32 length = static_cast<quint32>(data.size());
        // PNG numbers are big-endian. The length counts the data alone: 13 for IHDR, written as 0,
        // 0, 0, 13.
        out.append(char(length >> 24)).append(char(length >> 16)).append(char(length >> 8)).append(char(length));
        QByteArray body = QByteArray(type, 4) + data;
        out.append(body);
        // The checksum covers the type and the data but not the length.
        const quint32 crc = static_cast<quint32>(
            crc32(0, reinterpret_cast<const Bytef*>(body.constData()), static_cast<uInt>(body.size())));
        out.append(char(crc >> 24)).append(char(crc >> 16)).append(char(crc >> 8)).append(char(crc));
        return out;
    };
    QByteArray ihdr;
    for (quint32 v : { width, height })
        ihdr.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    ihdr.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0)); // 8-bit RGBA
    // qCompress puts four bytes of its own, the uncompressed size, before the stream. The 1024
    // zeros soon run out: at a width of 1000 a single row needs 1 + 4000 bytes.
    const QByteArray idat = qCompress(QByteArray(1024, '\0')).mid(4); // zlib stream
    const QByteArray png
        = QByteArray("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", idat) + chunk("IEND", QByteArray());
    return m_folder.write(name, png);
}

// Writes a small DNG of already demosaiced RGB samples, with the colours of markedImage.
QString ImageFixtures::dngFile(const QString& name, int width, int height, int orientation) const
{
    const QString path = m_folder.filePath(name);
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (tiff == nullptr)
        throw std::runtime_error("dng open");
    static const uint8_t version[4] = { 1, 4, 0, 0 };
    static const uint8_t backward[4] = { 1, 1, 0, 0 };
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, 0);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, 34892); // linear raw
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
    TIFFSetField(tiff, TIFFTAG_MAKE, "Mervane");
    TIFFSetField(tiff, TIFFTAG_MODEL, "Test");
    TIFFSetField(tiff, TIFFTAG_DNGVERSION, version);
    TIFFSetField(tiff, TIFFTAG_DNGBACKWARDVERSION, backward);
    TIFFSetField(tiff, TIFFTAG_UNIQUECAMERAMODEL, "Mervane Test");
    // The whole picture is one strip.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    static const float matrix[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    // These two tags take a count before the array; the version tags above have a fixed length of
    // four and take none.
    TIFFSetField(tiff, TIFFTAG_COLORMATRIX1, 9, matrix);
    static const float neutral[3] = { 1, 1, 1 };
    TIFFSetField(tiff, TIFFTAG_ASSHOTNEUTRAL, 3, neutral);
    const QImage marked = markedImage(width, height);
    std::vector<uint16_t> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = marked.pixel(x, y);
            // 257 spreads 8 bits over the full 16: 0 stays 0 and 255 becomes 65535.
            row[size_t(x) * 3 + 0] = static_cast<uint16_t>(qRed(pixel) * 257);
            row[size_t(x) * 3 + 1] = static_cast<uint16_t>(qGreen(pixel) * 257);
            row[size_t(x) * 3 + 2] = static_cast<uint16_t>(qBlue(pixel) * 257);
        }
        if (TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) < 0)
            throw std::runtime_error("dng row");
    }
    // Closing writes the directory with the tags set above; the file cannot be read before that.
    TIFFClose(tiff);
    return path;
}

// Each arg() call fills both places of its marker, so the rectangle covers the whole picture.
// `svgz` decides the compression; the suffix is up to the caller.
QString ImageFixtures::svgFile(const QString& name, int width, int height, bool svgz) const
{
    const QByteArray text = QStringLiteral("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                           "width=\"%1\" height=\"%2\"><rect width=\"%1\" height=\"%2\" "
                                           "fill=\"currentColor\"/></svg>\n")
                                .arg(width)
                                .arg(height)
                                .toUtf8();
    return m_folder.write(name, svgz ? gzip(text) : text);
}

// The text always holds a PNG, on a single line without breaks.
QString ImageFixtures::base64File(const QString& name, const QImage& image, bool dataUri) const
{
    QByteArray text = encode(image, "png").toBase64();
    if (dataUri)
        text.prepend("data:image/png;base64,");
    return m_folder.write(name, text);
}

QByteArray ImageFixtures::gzip(const QByteArray& bytes)
{
    z_stream stream {};
    // 15 is the largest window, and the added 16 asks zlib for a gzip header and trailer instead
    // of its own.
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip");
    // deflateBound gives the most the output can need, so a single deflate call with Z_FINISH
    // completes the stream; total_out then tells the real length.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// Pure red is 255, 0, 0; the margins let pixels changed by JPEG or scaling pass, while white fails
// on its green. Alpha is not looked at, so tests that care check it themselves.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 180 && qRed(pixel) < 90 && qGreen(pixel) < 90;
}

} // namespace mervane::test
