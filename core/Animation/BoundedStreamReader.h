// Reads what is left of a stream, but never more than a limit: a device that never ends, or a
// file that keeps growing, is not read on until memory runs out.
#pragma once

#include <QByteArray>

#include <optional>

class QIODevice;

namespace mervane::core {

class BoundedStreamReader
{
public:
    // The bytes from the stream's position to its end; none when there are more than maxBytes.
    static std::optional<QByteArray> readRest(QIODevice* stream, qint64 maxBytes);
};

} // namespace mervane::core
