/*
 * Serves canned HTTP answers to download tests from sockets on the local machine. Each connection
 * collects its request until the blank line, then the handler gets the path and the socket and
 * answers with respond(), stream() or drip(), or writes by itself. It all runs on Qt signals, so
 * the thread that owns the server needs a running event loop.
 */
#include "LocalHttpServer.h"

#include <QTimer>

#include <memory>

namespace mervane::test {

LocalHttpServer::LocalHttpServer(Handler handler)
    : m_handler(std::move(handler))
{
    // Port 0 lets the system pick a free one, which url() reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                // The blank line has been seen before, so the handler has already run; it runs
                // once per connection.
                if (request->contains("\r\n\r\n"))
                    return;
                request->append(socket->readAll());
                if (!request->contains("\r\n\r\n"))
                    return;
                // "GET /a.jpg HTTP/1.1" gives "/a.jpg" as the second word.
                const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
                m_handler(words.size() > 1 ? words[1] : QByteArray("/"), socket);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LocalHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void LocalHttpServer::respond(
    QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& body, bool withLength)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nConnection: close\r\n";
    if (withLength)
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    socket->write(head + "\r\n" + body);
    // Closes only after the queued bytes have been written.
    socket->disconnectFromHost();
}

QByteArray LocalHttpServer::body(int n)
{
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

void LocalHttpServer::stream(QTcpSocket* socket, const QByteArray& head, const QByteArray& piece, qint64 total)
{
    constexpr qint64 lowWater = 256 * 1024;
    // Shared, because topUp goes on running from the signal after this function has returned.
    auto sent = std::make_shared<qint64>(0);
    auto topUp = [socket, piece, total, sent] {
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < lowWater) {
            if (total >= 0 && *sent >= total) {
                socket->disconnectFromHost();
                return;
            }
            // Cuts the last piece to fit: a total of 10 with pieces of 4 sends 4, 4 and 2.
            const QByteArray next = total >= 0 ? piece.left(total - *sent) : piece;
            socket->write(next);
            *sent += next.size();
        }
    };
    socket->write(head);
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    topUp();
}

void LocalHttpServer::drip(
    QTcpSocket* socket, const QByteArray& head, const QByteArray& bytes, std::chrono::milliseconds interval)
{
    socket->write(head);
    // The socket owns the timer, so both go away together when the client leaves.
    auto* timer = new QTimer(socket);
    auto next = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, bytes, next] {
        if (*next >= bytes.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(bytes.mid((*next)++, 1));
    });
    timer->start(interval);
}

quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    // Frees the port the system just picked, so nothing of ours answers there.
    probe.close();
    return port;
}

} // namespace mervane::test
