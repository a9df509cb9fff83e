#include "core/Imaging/SvgLoader.h"

#include "core/Imaging/ImageFileBytes.h"
#include "core/Imaging/SvgUnitConverter.h"
#include "core/Infrastructure/InputLimits.h"

#include <QReadWriteLock>
#include <QStringDecoder>

#include <zlib.h>

#include <stdexcept>

namespace mervane::core {

namespace {

// Documents larger than this, as stored or once decompressed, are refused (decompression bombs).
constexpr qsizetype kMaxDecompressedSize = qsizetype(InputLimits::SvgDocumentMaxBytes);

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

SvgLoader::LoadedSvg SvgLoader::LoadSvgFile(const QString& path)
{
    // Only a regular file, never more than the largest document.
    QByteArray bytes = ImageFileBytes::readAll(path, kMaxDecompressedSize);
    if (isGzip(bytes))
        bytes = gunzip(bytes);

    LoadedSvg loaded;
    loaded.Text = decodeText(bytes);
    bytes.clear();
    // Measured before any work on the text: a document too large to render in bounded memory is
    // refused here.
    loaded.Scan = SvgDocumentScan::scan(loaded.Text);
    if (loaded.Scan.outcome == SvgDocumentScan::Outcome::TooLarge)
        throw std::runtime_error("SVG document is too large to render");
    loaded.Text = ConvertUnitsToPixels(loaded.Text);
    if (loaded.Text.contains(QLatin1StringView("currentColor"), Qt::CaseInsensitive)) {
        loaded.CurrentColor = mainTextColor();
        loaded.Text = ReplaceCurrentColor(loaded.Text, *loaded.CurrentColor);
    }
    return loaded;
}

QString SvgLoader::GetContentFromSvgFile(const QString& path)
{
    return LoadSvgFile(path).Text;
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

ImageModelPtr SvgLoader::WithCurrentTextColor(ImageModelPtr model)
{
    if (!model || model->Type != ImageType::Svg || !model->SvgTextColor || !model->FileInfo)
        return model;
    const QColor wanted = mainTextColor();
    if (*model->SvgTextColor == wanted)
        return model;
    try {
        LoadedSvg loaded = LoadSvgFile(model->FileInfo->absoluteFilePath());
        if (loaded.Scan.outcome != SvgDocumentScan::Outcome::WellFormed)
            return model;
        // A copy: the cached model may be shared with other holders.
        auto prepared = std::make_shared<ImageModel>(*model);
        prepared->SvgDocument = std::move(loaded.Text);
        prepared->SvgTextColor = loaded.CurrentColor;
        return prepared;
    } catch (const std::exception&) {
        return model;
    }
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
