/*
 * Holds a mimeapps.list file as a list of raw lines and edits just the line concerned, which is
 * how comments, blank lines and foreign groups survive. Reading and changing both go through find,
 * which gives the line of a key and, for setEntries, the place where a new one belongs. setDefault
 * and remove touch two groups and put back a copy when a step fails. Changes stay in memory until
 * save is called.
 */
#include "core-linux/MimeAppsList.h"

#include "core-linux/DesktopEntryText.h"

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
    // text() ends with a newline of its own, so one is taken off here: "a\nb\n" becomes the lines
    // a and b and is written back unchanged. Otherwise each load and save would add an empty line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (!text.isEmpty())
        m_lines = text.split(QLatin1Char('\n'));
}

// Goes on after a match when looking for groupEnd, which depends on the group's last line with
// content. For "[A]", "x=1", "", "[B]" and group A it ends as 2, after x=1 and before the blank
// line; it stays -1 when the group is absent. If a group occurs twice, the first match of the key
// wins, while groupEnd points into the last occurrence.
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
    // Cuts at the first '=', as keyOf does, so a later one stays part of the value.
    return DesktopEntryText::splitList(line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed());
}

// Replaces, adds or, with no ids, removes the key's line. The new line is built in full before
// m_lines is touched, so a false return leaves the list as it was.
bool MimeAppsList::setEntries(const QString& group, const QString& mimeType, const QStringList& ids)
{
    // Every value by the Desktop Entry rules; a key or id that no escape makes safe changes nothing.
    if (!DesktopEntryText::isValidKey(mimeType))
        return false;
    QString line = mimeType + QLatin1Char('=');
    for (const QString& id : ids) {
        const std::optional<QString> item = DesktopEntryText::escapeListItem(id);
        if (!item || id.isEmpty())
            return false;
        line += *item + QLatin1Char(';');
    }
    qsizetype groupEnd = -1;
    const std::optional<qsizetype> at = find(group, mimeType, &groupEnd);
    if (at) {
        if (ids.isEmpty())
            m_lines.removeAt(*at);
        else
            m_lines[*at] = line;
        return true;
    }
    // Removing a key that is not there counts as done and must not create the group.
    if (ids.isEmpty())
        return true;
    // A new group goes to the end of the file, set off by one blank line unless the last line is
    // blank already.
    if (groupEnd < 0) {
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + group + QLatin1Char(']'));
        m_lines.append(line);
        return true;
    }
    m_lines.insert(groupEnd, line);
    return true;
}

bool MimeAppsList::setDefault(const QString& mimeType, const QString& desktopId)
{
    // Other associations stay behind the new one: "b;a;" with a as the default becomes "a;b;".
    QStringList added = entries(QLatin1String(AddedGroup), mimeType);
    added.removeAll(desktopId);
    added.prepend(desktopId);
    // The second setEntries can fail after the first has already changed a line; the copy undoes
    // that.
    const MimeAppsList before = *this;
    if (setEntries(QLatin1String(DefaultGroup), mimeType, { desktopId })
        && setEntries(QLatin1String(AddedGroup), mimeType, added))
        return true;
    *this = before;
    return false;
}

bool MimeAppsList::remove(const QString& mimeType, const QString& desktopId)
{
    const MimeAppsList before = *this;
    for (const char* group : { DefaultGroup, AddedGroup }) {
        QStringList ids = entries(QLatin1String(group), mimeType);
        // A group is rewritten only if it listed the id, so removing an unknown id changes nothing
        // and gives true.
        if (ids.removeAll(desktopId) > 0 && !setEntries(QLatin1String(group), mimeType, ids)) {
            *this = before;
            return false;
        }
    }
    return true;
}

bool MimeAppsList::save(const QString& path) const
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text().toUtf8();
    // A short write skips commit, and QSaveFile then drops its temporary file, leaving the old
    // list in place.
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace mervane::platform
