#include "core-linux/MimeAppsList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

namespace mervane::platform {

namespace {

bool isGroupLine(const QString& line)
{
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'));
}

QString groupOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    return trimmed.mid(1, trimmed.size() - 2);
}

QString keyOf(const QString& line)
{
    const qsizetype at = line.indexOf(QLatin1Char('='));
    return at < 0 ? QString() : line.left(at).trimmed();
}

} // namespace

MimeAppsList MimeAppsList::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return MimeAppsList();
    return MimeAppsList(QString::fromUtf8(file.readAll()));
}

MimeAppsList::MimeAppsList(QString text)
{
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (!text.isEmpty())
        m_lines = text.split(QLatin1Char('\n'));
}

std::optional<qsizetype> MimeAppsList::find(const QString& group, const QString& key, qsizetype* groupEnd) const
{
    bool inGroup = false;
    std::optional<qsizetype> found;
    if (groupEnd)
        *groupEnd = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString& line = m_lines.at(i);
        if (isGroupLine(line)) {
            inGroup = groupOf(line) == group;
            if (inGroup && groupEnd)
                *groupEnd = i + 1;
            continue;
        }
        if (!inGroup)
            continue;
        if (groupEnd && !line.trimmed().isEmpty())
            *groupEnd = i + 1;
        if (!found && keyOf(line) == key)
            found = i;
    }
    return found;
}

QStringList MimeAppsList::entries(const QString& group, const QString& mimeType) const
{
    const std::optional<qsizetype> at = find(group, mimeType, nullptr);
    if (!at)
        return {};
    const QString& line = m_lines.at(*at);
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void MimeAppsList::setEntries(const QString& group, const QString& mimeType, const QStringList& ids)
{
    qsizetype groupEnd = -1;
    const std::optional<qsizetype> at = find(group, mimeType, &groupEnd);
    const QString line = mimeType + QLatin1Char('=') + ids.join(QLatin1Char(';')) + QLatin1Char(';');
    if (at) {
        if (ids.isEmpty())
            m_lines.removeAt(*at);
        else
            m_lines[*at] = line;
        return;
    }
    if (ids.isEmpty())
        return;
    if (groupEnd < 0) {
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + group + QLatin1Char(']'));
        m_lines.append(line);
        return;
    }
    m_lines.insert(groupEnd, line);
}

void MimeAppsList::setDefault(const QString& mimeType, const QString& desktopId)
{
    setEntries(QLatin1String(DefaultGroup), mimeType, { desktopId });
    QStringList added = entries(QLatin1String(AddedGroup), mimeType);
    added.removeAll(desktopId);
    added.prepend(desktopId);
    setEntries(QLatin1String(AddedGroup), mimeType, added);
}

void MimeAppsList::remove(const QString& mimeType, const QString& desktopId)
{
    for (const char* group : { DefaultGroup, AddedGroup }) {
        QStringList ids = entries(QLatin1String(group), mimeType);
        if (ids.removeAll(desktopId) > 0)
            setEntries(QLatin1String(group), mimeType, ids);
    }
}

bool MimeAppsList::save(const QString& path) const
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text().toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace mervane::platform
