// A tiny HTTP server on 127.0.0.1 for download tests: each request's path goes to a handler that
// writes the raw response to the socket.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>
#include <functional>

namespace mervane::test {

class LocalHttpServer
{
public:
    using Handler = std::function<void(const QByteArray& path, QTcpSocket* socket)>;

    explicit LocalHttpServer(Handler handler);

    QString url(const QString& path) const;

    // Writes a complete response and closes the connection.
    static void respond(
        QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& body, bool withLength = true);
    // A body of n bytes that is not all one value.
    static QByteArray body(int n);

    // Sends head, then repeats piece as fast as the client takes it until total bytes of pieces
    // are sent (a negative total: until the client goes away), then closes. The socket's send
    // buffer stays small, so an endless body costs the server no memory.
    static void stream(QTcpSocket* socket, const QByteArray& head, const QByteArray& piece, qint64 total);
    // Sends head, then the bytes one at a time, one every interval, then closes.
    static void drip(
        QTcpSocket* socket, const QByteArray& head, const QByteArray& bytes, std::chrono::milliseconds interval);

private:
    QTcpServer m_server;
    Handler m_handler;
};

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort();

} // namespace mervane::test
