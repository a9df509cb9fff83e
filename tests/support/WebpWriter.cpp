/*
 * Assembles an animated WebP file by hand from nested RIFF chunks, with Qt encoding the frames.
 * Small helpers append little-endian numbers and wrap payloads as chunks; animatedWebp builds the
 * body first, because the file header needs its size.
 */
#include "tests/support/WebpWriter.h"

#include <QBuffer>
#include <QImageWriter>

#include <stdexcept>

namespace mervane::test {

namespace {

void put24(QByteArray& out, quint32 value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
    out.append(char((value >> 16) & 0xFF));
}

void put32(QByteArray& out, quint32 value)
{
    put24(out, value);
    out.append(char(value >> 24));
}

// The size field leaves out the padding byte that RIFF requires after an odd payload: 5 bytes are
// stored with size 5 and fill 14 bytes in all.
QByteArray chunk(const char* fourCc, const QByteArray& payload)
{
    QByteArray out(fourCc, 4);
    put32(out, quint32(payload.size()));
    out.append(payload);
    if (payload.size() % 2 != 0)
        out.append('\0');
    return out;
}

// The frame's bitstream chunk (VP8L) as Qt's writer makes it, without the RIFF header around it.
QByteArray frameChunk(const QImage& frame)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(100); // lossless
    if (!writer.write(frame.convertToFormat(QImage::Format_ARGB32)))
        throw std::runtime_error("Qt cannot write WebP here");
    // Skips "RIFF", the file size and "WEBP", 4 bytes each.
    return encoded.mid(12);
}

} // namespace

QByteArray animatedWebp(QSize canvas, const std::vector<QImage>& frames, int durationMs)
{
    QByteArray header;
    header.append(char(0x02 | 0x10)); // animation, alpha
    header.append(3, '\0');
    // Sides are stored less one in 24 bits, so they must lie between 1 and 16777216.
    put24(header, quint32(canvas.width() - 1));
    put24(header, quint32(canvas.height() - 1));
    QByteArray animation;
    put32(animation, 0); // background colour
    animation.append(2, '\0'); // loop forever
    QByteArray body("WEBP");
    body.append(chunk("VP8X", header));
    body.append(chunk("ANIM", animation));
    for (const QImage& frame : frames) {
        QByteArray anmf;
        put24(anmf, 0); // x / 2
        put24(anmf, 0); // y / 2
        put24(anmf, quint32(frame.width() - 1));
        put24(anmf, quint32(frame.height() - 1));
        put24(anmf, quint32(durationMs));
        anmf.append('\0'); // blend, no disposal
        anmf.append(frameChunk(frame));
        body.append(chunk("ANMF", anmf));
    }
    QByteArray file("RIFF", 4);
    // The RIFF size counts from "WEBP" on, which is where the body starts, and leaves out the 8
    // bytes before it.
    put32(file, quint32(body.size()));
    file.append(body);
    return file;
}

} // namespace mervane::test
