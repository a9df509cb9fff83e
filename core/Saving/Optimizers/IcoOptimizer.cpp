#include "core/Saving/Optimizers/IcoOptimizer.h"

#include "core/Saving/Optimizers/PngRecompressor.h"

#include <QList>
#include <QtEndian>

#include <algorithm>
#include <numeric>
#include <vector>

namespace mervane::core {

OptimizedFile IcoOptimizer::optimize(const QByteArray& ico, const OptimizeControl& control)
{
    // The header (reserved 0, type 1 for icons or 2 for cursors, the count), then 16 bytes for each
    // picture: its size, colours, planes or hot spot, then the length and offset of its data.
    constexpr qsizetype headerBytes = 6;
    constexpr qsizetype entryBytes = 16;
    if (ico.size() < headerBytes || qFromLittleEndian<quint16>(ico.constData()) != 0)
        return OptimizedFile::unreadable();
    const quint16 type = qFromLittleEndian<quint16>(ico.constData() + 2);
    const quint16 count = qFromLittleEndian<quint16>(ico.constData() + 4);
    const qsizetype directoryEnd = headerBytes + qsizetype(count) * entryBytes;
    if (type != 1 && type != 2)
        return OptimizedFile::unreadable();
    // A directory of no picture, or one longer than the file, or pictures past its end.
    if (count == 0 || directoryEnd > ico.size())
        return OptimizedFile::damaged();
    QList<quint32> lengths;
    QList<quint32> offsets;
    for (quint16 i = 0; i < count; ++i) {
        const char* entry = ico.constData() + headerBytes + qsizetype(i) * entryBytes;
        lengths.append(qFromLittleEndian<quint32>(entry + 8));
        offsets.append(qFromLittleEndian<quint32>(entry + 12));
        if (offsets[i] < quint32(directoryEnd) || qint64(offsets[i]) > ico.size()
            || qint64(lengths[i]) > ico.size() - qint64(offsets[i]))
            return OptimizedFile::damaged();
    }
    // The pictures in the order they are stored: each must start where the one before ends, the
    // first right after the directory, the last at the end of the file.
    std::vector<int> stored(count);
    std::iota(stored.begin(), stored.end(), 0);
    std::stable_sort(stored.begin(), stored.end(), [&](int a, int b) { return offsets[a] < offsets[b]; });
    qint64 expected = directoryEnd;
    for (const int i : stored) {
        if (offsets[i] != expected)
            return OptimizedFile::leftAlone();
        expected += lengths[i];
    }
    if (expected != ico.size())
        return OptimizedFile::leftAlone();

    QList<QByteArray> pictures(count);
    bool smaller = false;
    for (quint16 i = 0; i < count; ++i) {
        pictures[i] = ico.mid(qsizetype(offsets[i]), qsizetype(lengths[i]));
        if (pictures[i].startsWith("\x89PNG")) {
            // Each picture in turn, within the whole optimisation's budget; a damaged one stays.
            OptimizeControl own = control;
            own.memoryBudget = control.memoryBudget - ico.size();
            OptimizedFile recompressed = PngRecompressor::optimize(pictures[i], own);
            if (recompressed.verdict == OptimizedFile::Verdict::Stopped
                || recompressed.verdict == OptimizedFile::Verdict::TooLarge)
                return recompressed;
            if (recompressed.isSmaller()) {
                pictures[i] = std::move(recompressed.bytes);
                smaller = true;
            }
        }
    }
    if (!smaller)
        return OptimizedFile::notSmaller();
    // The same directory, each entry with its new length and offset, the pictures in their order.
    QByteArray result = ico.left(directoryEnd);
    for (const int i : stored) {
        char* entry = result.data() + headerBytes + qsizetype(i) * entryBytes;
        qToLittleEndian(quint32(pictures[i].size()), entry + 8);
        qToLittleEndian(quint32(result.size()), entry + 12);
        result += pictures[i];
    }
    return result.size() < ico.size() ? OptimizedFile::smaller(std::move(result)) : OptimizedFile::notSmaller();
}

} // namespace mervane::core
