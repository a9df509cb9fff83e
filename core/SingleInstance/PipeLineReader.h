// Reads the arguments a sender writes: text lines split at a carriage return, a line feed or both.
// The text is UTF-8 unless it starts with a byte-order mark, which then selects UTF-8, UTF-16 or
// UTF-32. Blank lines carry no argument. Lines that are too long, too many lines or too many bytes
// stop the reading; lines that are not valid text are dropped.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace mervane::core {

class PipeLineReader
{
public:
    PipeLineReader(qsizetype maxLineBytes, qsizetype maxTotalBytes, int maxLines);

    // Takes the next bytes of the connection. False once a limit was passed: the connection should
    // be dropped, and the lines taken so far stay.
    bool append(const QByteArray& bytes);
    // The connection ended: a last line without its line end still counts.
    void finish();

    // The complete arguments so far, in order.
    QStringList lines() const { return m_lines; }
    bool overflowed() const { return m_overflowed; }

private:
    void decode(const QByteArray& bytes);
    void splitLines();
    void takeLine(const QString& line);

    const qsizetype m_maxLineBytes;
    const qsizetype m_maxTotalBytes;
    const int m_maxLines;

    QByteArray m_head; // the first bytes, until the byte-order mark can be told
    std::optional<QStringDecoder> m_decoder;
    QString m_text; // decoded text not yet split into lines
    qsizetype m_total = 0;
    bool m_afterCarriageReturn = false; // a line feed right here belongs to the last line end
    bool m_overflowed = false;
    QStringList m_lines;
};

} // namespace mervane::core
