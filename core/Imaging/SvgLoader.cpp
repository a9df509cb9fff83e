#include "core/Imaging/SvgLoader.h"

#include "core/Imaging/SvgUnitConverter.h"

#include <QFile>
#include <QReadWriteLock>
#include <QStringDecoder>

#include <zlib.h>

#include <stdexcept>

namespace mervane::core {

namespace {

// Documents larger than this, as stored or once decompressed, are refused (decompression bombs).
constexpr qsizetype kMaxDecompressedSize = qsizetype(256) * 1024 * 1024;

QReadWriteLock& colorLock()
{
    static QReadWriteLock lock;
    return lock;
}

QColor& colorStorage()
{
    // The dark theme's main text colour until the theme sets its own.
    static QColor color(0xE2, 0xE0, 0xE0);
    return color;
}

bool isGzip(const QByteArray& bytes)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F
        && static_cast<unsigned char>(bytes[1]) == 0x8B;
}

// Inflates gzip data (concatenated members included); throws on damage or when the output grows past the cap.
QByteArray gunzip(const QByteArray& compressed)
{
    z_stream stream {};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        throw std::runtime_error("cannot start SVGZ decompression");
    QByteArray out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    constexpr qsizetype chunk = 256 * 1024;
    int result = Z_OK;
    while (true) {
        if (out.size() >= kMaxDecompressedSize) {
            inflateEnd(&stream);
            throw std::runtime_error("SVGZ document is too large");
        }
        const qsizetype oldSize = out.size();
        const qsizetype grow = std::min(chunk, kMaxDecompressedSize - oldSize);
        out.resize(oldSize + grow);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + oldSize);
        stream.avail_out = static_cast<uInt>(grow);
        result = inflate(&stream, Z_NO_FLUSH);
        out.resize(oldSize + grow - static_cast<qsizetype>(stream.avail_out));
        if (result == Z_STREAM_END) {
            if (stream.avail_in == 0)
                break;
            // Another gzip member follows.
            if (inflateReset(&stream) != Z_OK)
                break;
            continue;
        }
        if (result != Z_OK) {
            inflateEnd(&stream);
            throw std::runtime_error("SVGZ data is damaged");
        }
        if (stream.avail_in == 0 && stream.avail_out != 0) {
            // Input ended before the end of the compressed stream.
            inflateEnd(&stream);
            throw std::runtime_error("SVGZ data is truncated");
        }
    }
    inflateEnd(&stream);
    return out;
}

// UTF-8 unless a byte-order mark names another Unicode encoding; the mark itself is dropped.
QString decodeText(const QByteArray& bytes)
{
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

} // namespace

QString SvgLoader::GetContentFromSvgFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open SVG file: " + file.errorString().toStdString());
    if (file.size() > kMaxDecompressedSize)
        throw std::runtime_error("SVG document is too large");
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error("cannot read SVG file: " + file.errorString().toStdString());
    if (isGzip(bytes))
        bytes = gunzip(bytes);

    QString text = ConvertUnitsToPixels(decodeText(bytes));
    if (text.contains(QLatin1StringView("currentColor"), Qt::CaseInsensitive))
        text = ReplaceCurrentColor(text, mainTextColor());
    return text;
}

QString SvgLoader::ConvertUnitsToPixels(const QString& text)
{
    return SvgUnitConverter::convertDocument(text);
}

QString SvgLoader::ReplaceCurrentColor(const QString& text, const QColor& color)
{
    // An invalid colour reads as all zero components, so currentColor becomes black.
    const QColor rgb = color.isValid() ? color.toRgb() : QColor(0, 0, 0);
    const QString replacement = QStringLiteral("#%1%2%3")
                                    .arg(rgb.red(), 2, 16, QLatin1Char('0'))
                                    .arg(rgb.green(), 2, 16, QLatin1Char('0'))
                                    .arg(rgb.blue(), 2, 16, QLatin1Char('0'))
                                    .toUpper();
    QString result = text;
    result.replace(QLatin1StringView("currentColor"), replacement, Qt::CaseInsensitive);
    return result;
}

QColor SvgLoader::mainTextColor()
{
    QReadLocker locker(&colorLock());
    return colorStorage();
}

void SvgLoader::setMainTextColor(const QColor& color)
{
    QWriteLocker locker(&colorLock());
    colorStorage() = color;
}

} // namespace mervane::core
