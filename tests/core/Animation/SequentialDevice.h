// A read-only stream that cannot seek, like a pipe or a socket.
#pragma once

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace mervane::test {

// Holds its bytes in memory and serves them front to back: reads advance one offset that nothing
// moves back, and writing is refused.
class SequentialDevice : public QIODevice
{
public:
    explicit SequentialDevice(QByteArray data)
        : m_data(std::move(data))
    { }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_data.size() - m_offset + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = std::min<qint64>(maxSize, m_data.size() - m_offset);
        // With 10 bytes held, two reads of 8 return 8 and then 2; the next finds nothing left and
        // returns -1.
        if (count <= 0)
            return -1;
        std::memcpy(data, m_data.constData() + m_offset, static_cast<size_t>(count));
        m_offset += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_offset = 0;
};

} // namespace mervane::test
