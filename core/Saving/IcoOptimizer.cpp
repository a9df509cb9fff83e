#include "core/Saving/IcoOptimizer.h"

#include "core/Saving/PngRecompressor.h"

#include <QList>
#include <QtEndian>

namespace mervane::core {

std::optional<QByteArray> IcoOptimizer::optimize(const QByteArray& ico)
{
    // The header (reserved 0, type 1 for icons or 2 for cursors, the count), then 16 bytes for each
    // picture: its size, colours, planes or hot spot, then the length and offset of its data.
    constexpr qsizetype headerBytes = 6;
    constexpr qsizetype entryBytes = 16;
    if (ico.size() < headerBytes || qFromLittleEndian<quint16>(ico.constData()) != 0)
        return std::nullopt;
    const quint16 type = qFromLittleEndian<quint16>(ico.constData() + 2);
    const quint16 count = qFromLittleEndian<quint16>(ico.constData() + 4);
    const qsizetype directoryEnd = headerBytes + qsizetype(count) * entryBytes;
    if ((type != 1 && type != 2) || count == 0 || directoryEnd > ico.size())
        return std::nullopt;
    QList<QByteArray> pictures;
    bool smaller = false;
    for (quint16 i = 0; i < count; ++i) {
        const char* entry = ico.constData() + headerBytes + qsizetype(i) * entryBytes;
        const quint32 length = qFromLittleEndian<quint32>(entry + 8);
        const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
        if (offset < quint32(directoryEnd) || qint64(offset) + qint64(length) > ico.size())
            return std::nullopt;
        QByteArray picture = ico.mid(qsizetype(offset), qsizetype(length));
        if (picture.startsWith("\x89PNG")) {
            if (std::optional<QByteArray> recompressed = PngRecompressor::optimize(picture)) {
                picture = std::move(*recompressed);
                smaller = true;
            }
        }
        pictures.append(picture);
    }
    if (!smaller)
        return std::nullopt;
    // The same directory, each entry with its new length and offset, the pictures one after another.
    QByteArray result = ico.left(directoryEnd);
    for (quint16 i = 0; i < count; ++i) {
        char* entry = result.data() + headerBytes + qsizetype(i) * entryBytes;
        qToLittleEndian(quint32(pictures[i].size()), entry + 8);
        qToLittleEndian(quint32(result.size()), entry + 12);
        result += pictures[i];
    }
    return result.size() < ico.size() ? std::optional<QByteArray>(result) : std::nullopt;
}

} // namespace mervane::core
