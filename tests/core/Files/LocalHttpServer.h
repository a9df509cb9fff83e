// A tiny HTTP server on 127.0.0.1 for download tests: each request's path goes to a handler that
// writes the raw response to the socket.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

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

private:
    QTcpServer m_server;
    Handler m_handler;
};

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort();

} // namespace mervane::test
