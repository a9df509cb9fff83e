// Small fixtures for the loader tests: a stored ZIP archive written byte by byte, a PNG in memory,
// and a web server on 127.0.0.1 that answers every request with one body (or stalls).
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPair>
#include <QTcpServer>
#include <QTcpSocket>

#include <array>
#include <cstdint>

namespace mervane::test {

// Builds a loader's input in place, so a test needs no prepared files or outside network. The
// checksum function computes the CRC-32 that ZIP records carry, and the archive writer calls it
// for each entry before laying out the bytes. The picture bytes can serve as an archive entry or
// as the server's body. The server works through signals, so it answers only while its thread runs
// an event loop.
inline std::uint32_t crc32Of(const QByteArray& data)
{
    // Built once, on the first call. Each slot holds a byte's effect after eight shifts: 128
    // shifts down to 1 in seven rounds, and the eighth turns it into 0xEDB88320.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t {};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starting from all ones makes leading zero bytes count; from zero they would leave the value
    // unchanged. Empty data ends as 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// A ZIP archive of stored (uncompressed) entries, name and content each.
inline void writeZip(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries)
{
    QByteArray out;
    QByteArray central;
    const auto put16 = [](QByteArray& b, std::uint16_t v) {
        b.append(static_cast<char>(v & 0xFF));
        b.append(static_cast<char>(v >> 8));
    };
    // Low half first, as ZIP is little-endian: 0x04034b50 becomes the bytes 50 4B 03 04.
    const auto put32 = [&](QByteArray& b, std::uint32_t v) {
        put16(b, static_cast<std::uint16_t>(v & 0xFFFF));
        put16(b, static_cast<std::uint16_t>(v >> 16));
    };
    for (const auto& [name, data] : entries) {
        // Taken before the entry's header is appended, because the directory must point at that
        // header. After a first entry with a 1-byte name and 3 bytes of data, the next offset is
        // 30 + 1 + 3 = 34.
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t crc = crc32Of(data);
        const auto size = static_cast<std::uint32_t>(data.size());
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, 0);
        put16(out, 0); // stored
        put16(out, 0);
        put16(out, 0x21);
        put32(out, crc);
        put32(out, size);
        put32(out, size);
        put16(out, static_cast<std::uint16_t>(name.size()));
        put16(out, 0);
        out += name;
        out += data;

        // The directory record repeats the CRC, sizes and name, and is gathered apart because it
        // must follow all the entries.
        put32(central, 0x02014b50);
        put16(central, 20);
        put16(central, 20);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, size);
        put32(central, size);
        put16(central, static_cast<std::uint16_t>(name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, 0);
        put32(central, offset);
        central += name;
    }
    // Read before the directory is appended, so it marks where the directory starts.
    const auto centralOffset = static_cast<std::uint32_t>(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint16_t>(entries.size()));
    put16(out, static_cast<std::uint16_t>(entries.size()));
    put32(out, static_cast<std::uint32_t>(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(out);
}

inline QByteArray pngBytes(int width, int height, QColor colour = Qt::darkCyan)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Answers every request with `body` as image/png; with `stall`, sends the headers only and keeps the
// connection open, so a download waits until it is stopped.
class OneBodyServer : public QTcpServer
{
public:
    explicit OneBodyServer(QByteArray body, bool stall = false)
        : m_body(std::move(body))
        , m_stall(stall)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    // A request can arrive in pieces; the blank line marks the end of its headers.
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    m_request.clear();
                    // The full length is announced even when stalling, so the client keeps waiting
                    // for the body.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: "
                        + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n");
                    if (!m_stall) {
                        socket->write(m_body);
                        // Closes only after the pending bytes are written.
                        socket->disconnectFromHost();
                    }
                });
            }
        });
        // No port is given, so the system picks a free one, which url() reads back.
        listen(QHostAddress::LocalHost);
    }

    QString url(const QString& name) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(name);
    }

private:
    QByteArray m_body;
    bool m_stall;
    QByteArray m_request;
};

} // namespace mervane::test
