/*
 * Reads the text chunks of a PNG from a device, one chunk header at a time, and seeks past the
 * other chunks without loading them. One budget runs through the whole read: stored bytes and
 * inflated bytes are both taken from it, and reading stops once it is used up. Damage or an early
 * end also stops the loop, and the texts found until then are returned.
 */
#include "core/Exif/PngTextChunks.h"

#include <QFile>

#include <zlib.h>

namespace mervane::core {

namespace {

quint32 pngTextBigEndian32(const QByteArray& b)
{
    return (quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16) | (quint32(quint8(b[2])) << 8) | quint8(b[3]);
}

// zlib data inflated up to `limit` bytes; what was inflated before an error.
QByteArray inflatePngText(const QByteArray& data, qint64 limit)
{
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return {};
    QByteArray out;
    char buffer[16384];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    int status = Z_OK;
    // The output is appended before the status is tested, so bytes inflated ahead of an error are
    // kept. The last round may overshoot the limit by part of a buffer, which left() cuts off.
    while (status == Z_OK && out.size() < limit) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = ::inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    return out.left(limit);
}

} // namespace

QList<std::pair<QString, QString>> PngTextChunks::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return read(file);
}

QList<std::pair<QString, QString>> PngTextChunks::read(QIODevice& file)
{
    QList<std::pair<QString, QString>> texts;
    if (file.read(8) != QByteArray("\x89PNG\r\n\x1A\n", 8))
        return texts;
    qint64 budget = MaxTextBytes;
    while (budget > 0) {
        const QByteArray header = file.read(8);
        if (header.size() != 8)
            break;
        const quint32 length = pngTextBigEndian32(header);
        const QByteArray type = header.mid(4);
        if (type == "IEND")
            break;
        const bool text = type == "tEXt" || type == "zTXt" || type == "iTXt";
        // A text chunk larger than the remaining budget is skipped whole, and smaller ones after
        // it are still read. The 4 is the CRC: after the header of a 13-byte chunk at position 8,
        // the seek goes from 16 to 33.
        if (!text || length > budget) {
            if (!file.seek(file.pos() + qint64(length) + 4))
                break;
            continue;
        }
        const QByteArray data = file.read(length);
        file.read(4);
        if (data.size() != qsizetype(length))
            break;
        budget -= length;
        const qsizetype end = data.indexOf('\0');
        // No zero byte, or one right at the start, means there is no keyword, and the chunk is
        // left out.
        if (end <= 0)
            continue;
        const QString keyword = QString::fromLatin1(data.left(end));
        QString value;
        if (type == "tEXt") {
            value = QString::fromLatin1(data.mid(end + 1));
        } else if (type == "zTXt") {
            // Inflated text counts against the budget too: a small file of many packed chunks would
            // otherwise unfold into gigabytes.
            const QByteArray inflated = inflatePngText(data.mid(end + 2), budget);
            // The result is no longer than the budget passed in, so the budget cannot fall below
            // 0. From 1048576, a chunk of 1000 bytes that inflates to 500000 leaves 547576.
            budget -= inflated.size();
            value = QString::fromLatin1(inflated);
        } else {
            // Keyword, compression flag, method, language tag, translated keyword, text (UTF-8).
            if (end + 3 > data.size())
                continue;
            const bool compressed = data[end + 1] != 0;
            // With the keyword "Title", end is 5, the flag is at 6, the method at 7, and the
            // language tag starts at 8. If both tags are empty, their zeros are at 8 and 9 and the
            // text starts at 10.
            const qsizetype language = data.indexOf('\0', end + 3);
            const qsizetype translated = language < 0 ? -1 : data.indexOf('\0', language + 1);
            if (translated < 0)
                continue;
            QByteArray body = data.mid(translated + 1);
            if (compressed) {
                body = inflatePngText(body, budget);
                budget -= body.size();
            }
            value = QString::fromUtf8(body);
        }
        texts.append({ keyword, value });
    }
    return texts;
}

} // namespace mervane::core
