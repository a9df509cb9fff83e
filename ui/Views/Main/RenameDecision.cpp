/*
 * Sorts a typed name or a target path into one Kind, and asks about existing files and writable
 * formats only through the given probe. decide refuses blanks and folder parts, joins the name to
 * the source's folder and hands over to decideTarget. That one makes both paths absolute and
 * clean, then tests for no change, a bad ending, the same extension and another extension; the
 * first match wins.
 */
#include "ui/Views/Main/RenameDecision.h"

#include <QDir>
#include <QFileInfo>

namespace mervane::ui {

namespace {

// The extension with its dot, as the platform's path rules see it; empty when there is none.
QString extensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.sliced(dot);
}

} // namespace

RenameDecision RenameDecision::decide(const QString& sourcePath, const QString& typedName, const Probe& probe)
{
    RenameDecision d;
    if (typedName.trimmed().isEmpty())
        return d;
    if (typedName.contains(u'/') || typedName == QLatin1String(".") || typedName == QLatin1String("..")) {
        d.kind = Kind::NotAName;
        return d;
    }
    const QString folder = QFileInfo(sourcePath).absolutePath();
    // The name goes on untrimmed, so that "photo.jpg " reaches the white-space check instead of
    // passing as "photo.jpg".
    return decideTarget(sourcePath, QDir::cleanPath(QDir(folder).filePath(typedName)), probe);
}

RenameDecision RenameDecision::decideTarget(const QString& sourcePath, const QString& targetPath, const Probe& probe)
{
    RenameDecision d;
    if (targetPath.trimmed().isEmpty())
        return d;
    d.targetPath = QDir::cleanPath(QFileInfo(targetPath).absoluteFilePath());
    const QString source = QDir::cleanPath(QFileInfo(sourcePath).absoluteFilePath());
    if (d.targetPath == source || QFileInfo(d.targetPath).fileName().isEmpty())
        return RenameDecision { Kind::Unchanged, d.targetPath, {} };

    // Its extension would end in the space or be the dot alone: the name is what is wrong.
    const QString name = QFileInfo(d.targetPath).fileName();
    // back() needs a non-empty string; the empty file name has already returned as Unchanged.
    if (name.back().isSpace())
        return RenameDecision { Kind::EndsWithSpace, d.targetPath, {} };
    if (name.endsWith(u'.'))
        return RenameDecision { Kind::EndsWithDot, d.targetPath, {} };

    const bool caseOnly = d.targetPath.compare(source, Qt::CaseInsensitive) == 0;
    const QString sourceExtension = extensionOf(source);
    const QString targetExtension = extensionOf(d.targetPath);
    if (targetExtension.compare(sourceExtension, Qt::CaseInsensitive) == 0) {
        // For "a.jpg" to "A.jpg" a file system that ignores case would find the source itself
        // under the new name, so the probe is skipped.
        d.kind = !caseOnly && probe.exists(d.targetPath) ? Kind::TargetExists : Kind::Move;
        return d;
    }
    // "photo" typed for "photo.jpg" has an empty extension and ends here without asking canWrite.
    if (targetExtension.size() < 2 || !probe.canWrite(targetExtension)) {
        d.kind = Kind::UnsupportedFormat;
        return d;
    }
    d.kind = probe.exists(d.targetPath) ? Kind::TargetExists : Kind::Convert;
    d.targetExtension = targetExtension;
    return d;
}

qsizetype RenameDecision::stemLength(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? fileName.size() : dot;
}

} // namespace mervane::ui
