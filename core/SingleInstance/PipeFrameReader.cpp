/*
 * Rebuilds one argument from bytes arriving in pieces of whatever size: a four-byte big-endian
 * length, then that many bytes. A broken reader stays broken, and bytes following a complete frame
 * break it too.
 */
#include "core/SingleInstance/PipeFrameReader.h"

#include <QtEndian>

#include <algorithm>

namespace mervane::core {

PipeFrameReader::PipeFrameReader(qsizetype maxBytes)
    : m_maxBytes(maxBytes)
{ }

bool PipeFrameReader::append(QByteArrayView bytes)
{
    if (m_broken)
        return false;
    if (bytes.isEmpty())
        return true;
    if (m_complete) {
        m_broken = true;
        return false;
    }
    if (m_expected < 0) {
        // With 3 header bytes held and 5 arriving, 1 completes the header and 4 go on to the
        // argument.
        const qsizetype take = std::min<qsizetype>(4 - m_header.size(), bytes.size());
        m_header.append(bytes.first(take));
        bytes = bytes.sliced(take);
        if (m_header.size() < 4)
            return true;
        const quint32 length = qFromBigEndian<quint32>(m_header.constData());
        // Checked before reserving, so an excessive length allocates nothing.
        if (qint64(length) > qint64(m_maxBytes)) {
            m_broken = true;
            return false;
        }
        m_expected = qsizetype(length);
        m_argument.reserve(m_expected);
    }
    const qsizetype missing = m_expected - m_argument.size();
    if (bytes.size() > missing) {
        m_broken = true;
        return false;
    }
    m_argument.append(bytes);
    // A length of 0 completes the frame right after its header.
    m_complete = m_argument.size() == m_expected;
    return true;
}

} // namespace mervane::core
