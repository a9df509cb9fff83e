/*
 * Judges whether a path can be saved to and words the answer for the user. The decision runs its
 * checks in a fixed order and stops at the first problem; a path that passes them is either a new
 * file or one to replace. The problem is then turned into a message, worded here in English or
 * Chinese, or fetched from the translations or the temporary-copy code. The answer describes the
 * disk at the moment of asking, so the write that follows can still fail.
 */
#include "core/Saving/SaveTargetDecision.h"

#include "core/Config/Rules/LanguageTag.h"
#include "core/Config/SettingsManager.h"
#include "core/FileHandling/SupportedFiles.h"
#include "core/FileHandling/TemporaryCopies.h"
#include "core/Localization/TranslationManager.h"
#include "core/Saving/ImageFileEncoder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace mervane::core {
namespace {

bool chinese()
{
    // Read anew for each text, so a changed language applies from the next message on; without
    // interface settings the text is English.
    const auto& ui = SettingsManager::Settings().UIProperties;
    return ui && isChineseLanguageTag(ui->UserLanguage);
}

// The language files carry no texts for these: fixed ones in the interface's language.
QString pick(const char* english, const char* chineseText)
{
    return chinese() ? QString::fromUtf8(chineseText) : QString::fromUtf8(english);
}

SaveTargetDecision refused(SaveTargetProblem problem)
{
    return { SaveTargetVerdict::Refused, problem };
}

} // namespace

QString SaveTargetDecision::extensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at 0 or none at all (-1) gives no extension, and neither does a trailing dot:
    // "a.tar.gz" gives ".gz", while ".png" and "photo." give an empty string. Letter case is kept.
    return dot <= 0 || dot == name.size() - 1 ? QString() : name.mid(dot);
}

bool SaveTargetDecision::endsWithDot(const QString& fileName)
{
    // "." and ".." name folders, so their final dot does not count.
    return fileName.endsWith(u'.') && fileName != u'.' && fileName != QLatin1String("..");
}

bool SaveTargetDecision::isOnlyExtension(const QString& fileName)
{
    // The last dot must be the first character: ".png" is caught, ".a.png" (last dot at 2) and a
    // lone "." are not.
    return fileName.size() > 1 && fileName.lastIndexOf(u'.') == 0;
}

bool SaveTargetDecision::isReadOnly(const QString& path)
{
    const QFileInfo info(path);
    // Root may write a file whose mode has no write bit, so the bits are checked as well: mode
    // 0444 is read-only for every user. A path that does not exist also counts as read-only, so
    // callers check for existence first.
    return !info.isWritable() || !(info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

bool SaveTargetDecision::canWriteImageExtension(const QString& extension)
{
    if (extension.size() < 2 || !extension.startsWith(u'.'))
        return false;
    // Accepted before the imaging library is asked, because JPEG XL is encoded by its extension
    // and not through that library's formats.
    if (ImageFileEncoder::isJpegXlExtension(extension))
        return true;
    // What the program reads and the imaging library writes; a vector or document format is read,
    // never written.
    static const QStringList neverWritten
        = { QStringLiteral(".svg"), QStringLiteral(".svgz"), QStringLiteral(".pdf"), QStringLiteral(".eps") };
    if (neverWritten.contains(extension.toLower()))
        return false;
    // The lookup takes a file name, so ".png" is asked about as "x.png".
    const QString name = QStringLiteral("x") + extension;
    return SupportedFiles::IsSupported(QStringView(name))
        && ImageFileEncoder::magickFormatForExtension(extension).has_value();
}

QStringList SaveTargetDecision::extensionsOfFilters(const QStringList& nameFilters)
{
    // The group leaves out the star: "Images (*.png *.JPG)" yields ".png" and ".jpg", in order of
    // first appearance. Filters without such a pattern yield an empty list, which decide takes as
    // no restriction.
    static const QRegularExpression pattern(QStringLiteral("\\*(\\.[^\\s*()]+)"));
    QStringList extensions;
    for (const QString& filter : nameFilters) {
        QRegularExpressionMatchIterator matches = pattern.globalMatch(filter);
        while (matches.hasNext()) {
            const QString extension = matches.next().captured(1).toLower();
            if (extension != QLatin1String(".*") && !extensions.contains(extension))
                extensions.append(extension);
        }
    }
    return extensions;
}

SaveTargetDecision SaveTargetDecision::decide(const QString& path, const QStringList& writableExtensions)
{
    const QFileInfo target(path);
    // The name is also empty when the path ends in a slash.
    if (path.trimmed().isEmpty() || target.fileName().isEmpty())
        return refused(SaveTargetProblem::NoName);
    if (endsWithDot(target.fileName()))
        return refused(SaveTargetProblem::NameEndsWithDot);
    if (isOnlyExtension(target.fileName()))
        return refused(SaveTargetProblem::OnlyExtension);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return refused(SaveTargetProblem::MissingFolder);
    if (TemporaryCopies::isTemporaryCopy(path))
        return refused(SaveTargetProblem::TemporaryFolder);
    // Tested before existence, because exists and isFile follow a link: a dangling one would
    // otherwise pass as a new file.
    if (target.isSymLink())
        return refused(SaveTargetProblem::Link);
    const bool exists = target.exists();
    if (exists && !target.isFile())
        return refused(SaveTargetProblem::NotARegularFile);
    // Asked only of an existing file, since a missing one would be reported as read-only.
    if (exists && isReadOnly(target.absoluteFilePath()))
        return refused(SaveTargetProblem::ReadOnlyFile);
    // The file is written beside its name and moved into place: the folder must take new names.
    if (isReadOnly(folder.absoluteFilePath()))
        return refused(SaveTargetProblem::ReadOnlyFolder);
    const QString extension = extensionOf(path).toLower();
    // An empty list means any format the program can write. With only ".jpg" listed, "a.JPG"
    // passes, "a.png" is ExtensionNotOfFormat, and "a" without an extension is
    // UnwritableExtension.
    const bool writable = writableExtensions.isEmpty()
        ? canWriteImageExtension(extension)
        : !extension.isEmpty() && writableExtensions.contains(extension, Qt::CaseInsensitive);
    // With the formats asked for, another extension is one the user did not choose, not one the
    // program cannot write.
    if (!writable)
        return refused(writableExtensions.isEmpty() || extension.isEmpty() ? SaveTargetProblem::UnwritableExtension
                                                                           : SaveTargetProblem::ExtensionNotOfFormat);
    return { exists ? SaveTargetVerdict::Replace : SaveTargetVerdict::NewFile, SaveTargetProblem::None };
}

QString SaveTargetDecision::messageFor(
    SaveTargetProblem problem, const QString& fileName, const QStringList& extensions)
{
    QString text;
    // Texts without a place for the file name return at once; the others leave the switch and get
    // it filled in at the end.
    switch (problem) {
    case SaveTargetProblem::None:
        return {};
    case SaveTargetProblem::NoName:
        return pick("Type a file name to save.", "请输入要保存的文件名。");
    case SaveTargetProblem::MissingFolder:
        return pick("The folder does not exist: nothing was saved.", "文件夹不存在：未保存任何内容。");
    case SaveTargetProblem::ReadOnlyFolder:
        return pick("The folder is read-only: nothing was saved.", "文件夹为只读：未保存任何内容。");
    case SaveTargetProblem::Link:
        text = pick(
            "“%1” is a link: nothing was saved. Choose another name.", "“%1”是链接：未保存任何内容。请换一个名称。");
        break;
    case SaveTargetProblem::NotARegularFile:
        text = pick("“%1” is not a regular file: nothing was saved. Choose another name.",
            "“%1”不是普通文件：未保存任何内容。请换一个名称。");
        break;
    case SaveTargetProblem::ReadOnlyFile:
        text = pick("“%1” is read-only: nothing was saved.", "“%1”为只读：未保存任何内容。");
        break;
    case SaveTargetProblem::UnwritableExtension:
        text = pick("Mervane cannot write files of this type (“%1”): nothing was saved. Choose another extension.",
            "Mervane 无法写入此类型的文件（“%1”）：未保存任何内容。请换一个扩展名。");
        break;
    case SaveTargetProblem::NameEndsWithDot:
        text = TranslationManager::GetTranslation(QStringLiteral("FileNameEndsWithDot"));
        break;
    case SaveTargetProblem::OnlyExtension:
        text = TranslationManager::GetTranslation(QStringLiteral("FileNameOnlyExtension"));
        break;
    case SaveTargetProblem::ExtensionNotOfFormat:
        // Both values go in with one call, so a "%2" inside the file name is not taken for a
        // placeholder.
        return TranslationManager::GetTranslation(QStringLiteral("FileExtensionNotOfFormat"))
            .arg(fileName, extensions.join(QStringLiteral(", ")));
    case SaveTargetProblem::TemporaryFolder:
        return TemporaryCopies::temporaryTargetMessage(fileName);
    }
    return text.arg(fileName);
}

QString SaveTargetDecision::replaceQuestion(const QString& fileName)
{
    return pick("“%1” already exists. Replace it?", "“%1”已存在。要替换它吗？").arg(fileName);
}

QString SaveTargetDecision::replaceButtonText()
{
    // Looks up the language separately from the question, so the two match as long as the setting
    // does not change between the calls.
    return pick("Replace", "替换");
}

QString SaveTargetDecision::framesLostNote(bool pages)
{
    return pages ? pick("Only the first page can be kept: the other pages would be lost. Use Save as to keep the "
                        "original.",
               "只能保留第一页：其他页面将会丢失。使用“另存为”可保留原文件。")
                 : pick("Only the first frame can be kept: the animation would be lost. Use Save as to keep the "
                        "original.",
                     "只能保留第一帧：动画将会丢失。使用“另存为”可保留原文件。");
}

} // namespace mervane::core
