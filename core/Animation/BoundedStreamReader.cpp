#include "core/Animation/BoundedStreamReader.h"

#include <QIODevice>

#include <algorithm>

namespace mervane::core {

std::optional<QByteArray> BoundedStreamReader::readRest(QIODevice* stream, qint64 maxBytes)
{
    if (!stream->isSequential()) {
        const qint64 remaining = std::max<qint64>(stream->size() - stream->pos(), 0);
        if (remaining > maxBytes)
            return std::nullopt;
        return stream->read(remaining);
    }
    // A sequential stream tells no size: read in steps until it ends or passes the limit.
    constexpr qint64 step = 1 << 20;
    QByteArray data;
    while (data.size() <= maxBytes) {
        const QByteArray part = stream->read(std::min<qint64>(step, maxBytes + 1 - data.size()));
        if (part.isEmpty())
            return data;
        data.append(part);
    }
    return std::nullopt;
}

} // namespace mervane::core
