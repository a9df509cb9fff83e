#include "core/SingleInstance/PipeLineReader.h"

#include <QStringConverter>

#include <utility>

namespace mervane::core {
namespace {

// Enough bytes to tell every byte-order mark apart (UTF-32's is four bytes long).
constexpr qsizetype BomBytes = 4;

} // namespace

PipeLineReader::PipeLineReader(qsizetype maxLineBytes, qsizetype maxTotalBytes, int maxLines)
    : m_maxLineBytes(maxLineBytes)
    , m_maxTotalBytes(maxTotalBytes)
    , m_maxLines(maxLines)
{ }

bool PipeLineReader::append(const QByteArray& bytes)
{
    if (m_overflowed)
        return false;
    m_total += bytes.size();
    if (m_total > m_maxTotalBytes) {
        m_overflowed = true;
        return false;
    }
    if (!m_decoder) {
        m_head += bytes;
        if (m_head.size() < BomBytes)
            return true;
        decode(std::exchange(m_head, {}));
    } else {
        decode(bytes);
    }
    splitLines();
    // The line still open may not grow beyond the limit (one character is at least one byte).
    if (m_text.size() > m_maxLineBytes || m_lines.size() > m_maxLines)
        m_overflowed = true;
    while (m_lines.size() > m_maxLines)
        m_lines.removeLast();
    return !m_overflowed;
}

void PipeLineReader::finish()
{
    if (m_overflowed)
        return;
    if (!m_decoder)
        decode(std::exchange(m_head, {}));
    splitLines();
    if (!m_text.isEmpty())
        takeLine(std::exchange(m_text, {}));
    while (m_lines.size() > m_maxLines)
        m_lines.removeLast();
}

void PipeLineReader::decode(const QByteArray& bytes)
{
    if (!m_decoder) {
        // A byte-order mark chooses the encoding (and is not part of the text); else UTF-8.
        const auto encoding = QStringConverter::encodingForData(bytes);
        m_decoder.emplace(encoding.value_or(QStringConverter::Utf8));
    }
    m_text += m_decoder->decode(bytes);
}

void PipeLineReader::splitLines()
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const QChar c = m_text.at(i);
        if (c == u'\n' && m_afterCarriageReturn && i == start) {
            // The second half of a CR LF pair.
            m_afterCarriageReturn = false;
            start = i + 1;
            continue;
        }
        m_afterCarriageReturn = false;
        if (c == u'\r' || c == u'\n') {
            takeLine(m_text.mid(start, i - start));
            m_afterCarriageReturn = c == u'\r';
            start = i + 1;
        }
    }
    m_text.remove(0, start);
}

void PipeLineReader::takeLine(const QString& line)
{
    if (line.trimmed().isEmpty() || line.size() > m_maxLineBytes)
        return;
    // Undecodable bytes and NUL characters name no file, folder or link.
    if (line.contains(QChar::ReplacementCharacter) || line.contains(QChar::Null))
        return;
    m_lines.append(line);
}

} // namespace mervane::core
