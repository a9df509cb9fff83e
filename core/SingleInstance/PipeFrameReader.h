// Reads the one argument a sender writes on the pipe (PipeProtocol): its length as 4 bytes
// (big-endian), then that many bytes, taken exactly as they come.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace mervane::core {

class PipeFrameReader
{
public:
    explicit PipeFrameReader(qsizetype maxBytes);

    // Takes the next bytes of the connection. False once the frame is broken (it announces more than
    // maxBytes, or bytes follow it): the connection should then be dropped.
    bool append(QByteArrayView bytes);

    bool isComplete() const { return m_complete; }
    bool isBroken() const { return m_broken; }
    // The argument, once complete.
    const QByteArray& argument() const { return m_argument; }

private:
    const qsizetype m_maxBytes;
    QByteArray m_header;
    qsizetype m_expected = -1;
    QByteArray m_argument;
    bool m_complete = false;
    bool m_broken = false;
};

} // namespace mervane::core
