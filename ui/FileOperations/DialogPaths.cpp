/*
 * Reads filter texts, typed paths and wanted folders by plain string rules; only startFolder looks
 * at the disk.
 */
#include "ui/FileOperations/DialogPaths.h"

#include <QDir>
#include <QFileInfo>

namespace mervane::ui {

QStringList DialogPaths::patternsOf(const QString& filter)
{
    // The last pair of brackets counts: "Raw (old) (*.a *.b)" gives "*.a" and "*.b".
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    if (open < 0 || close <= open)
        return { QStringLiteral("*") };
    return filter.mid(open + 1, close - open - 1).split(u' ', Qt::SkipEmptyParts);
}

QString DialogPaths::resolve(const QString& typed, const QString& folder)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    if (text.startsWith(u'/'))
        return QDir::cleanPath(text);
    // "~/a" becomes the home folder plus "/a"; "~x/a" is an ordinary name inside `folder`.
    if (text == u'~' || text.startsWith(QLatin1String("~/")))
        return QDir::cleanPath(QDir::homePath() + text.mid(1));
    return QDir::cleanPath(folder + u'/' + text);
}

QString DialogPaths::startFolder(const QString& wanted)
{
    const QFileInfo folder(wanted);
    // A relative path would be tested against the process's current directory.
    if (!wanted.isEmpty() && folder.isAbsolute() && folder.isDir())
        return QDir::cleanPath(folder.absoluteFilePath());
    return QDir::homePath();
}

} // namespace mervane::ui
