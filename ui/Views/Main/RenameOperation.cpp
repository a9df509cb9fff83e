#include "ui/Views/Main/RenameOperation.h"

#include "core/Config/SettingsManager.h"
#include "core/FileHandling/FileHelper.h"
#include "core/FileHandling/SupportedFiles.h"
#include "core/FileHandling/TemporaryCopies.h"
#include "core/Localization/TranslationManager.h"
#include "core/Saving/ImageFileEncoder.h"

#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRename, "mervane.rename", QtWarningMsg)

namespace mervane::ui {

namespace {

QString translated(const char* key)
{
    return core::TranslationManager::GetTranslation(QString::fromLatin1(key));
}

bool interfaceIsChinese()
{
    const auto& ui = core::SettingsManager::Settings().UIProperties;
    return ui && ui->UserLanguage.startsWith(u"zh", Qt::CaseInsensitive);
}

} // namespace

RenameDecision::Probe RenameOperation::fileSystemProbe()
{
    RenameDecision::Probe probe;
    // A dangling link or a folder under the new name counts as taken as well.
    probe.exists = [](const QString& path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); };
    // An image format the viewer opens and the writers can produce.
    probe.canWrite = [](const QString& extension) {
        if (!core::SupportedFiles::IsSupported(QString(QStringLiteral("x") + extension)))
            return false;
        return core::ImageFileEncoder::isJpegXlExtension(extension)
            || core::ImageFileEncoder::magickFormatForExtension(extension).has_value();
    };
    return probe;
}

QString RenameOperation::fileExistsMessage()
{
    static const char* key = "FileAlreadyExistsError";
    const QString text = translated(key);
    if (!text.isEmpty() && text != QLatin1String(key))
        return text;
    // The language files carry no text for it: a fixed one in the interface's language.
    return interfaceIsChinese() ? QStringLiteral("已存在同名文件。")
                                : QStringLiteral("A file with that name already exists.");
}

QString RenameOperation::notANameMessage()
{
    return interfaceIsChinese()
        ? QStringLiteral("新名称不能包含文件夹：重命名只在文件所在的文件夹中进行。")
        : QStringLiteral("A new name cannot contain \"/\": a file is renamed within its folder.");
}

RenameOutcome RenameOperation::run(const QString& sourcePath, const QString& typedName)
{
    return apply(sourcePath, RenameDecision::decide(sourcePath, typedName, fileSystemProbe()));
}

RenameOutcome RenameOperation::runToPath(const QString& sourcePath, const QString& targetPath)
{
    return apply(sourcePath, RenameDecision::decideTarget(sourcePath, targetPath, fileSystemProbe()));
}

RenameOutcome RenameOperation::apply(const QString& sourcePath, const RenameDecision& decision)
{
    using Kind = RenameDecision::Kind;
    RenameOutcome outcome;
    if (decision.kind == Kind::Unchanged)
        return outcome;
    // A picture of an archive or a download: its file is the program's temporary copy, whose new
    // name or place would go with it; the archive keeps the picture under its own name.
    if (const QString refusal = core::TemporaryCopies::refusal(sourcePath); !refusal.isEmpty())
        return { RenameOutcome::Result::Refused, {}, refusal, {} };
    switch (decision.kind) {
    case Kind::Unchanged:
        return outcome;
    case Kind::TargetExists:
        return { RenameOutcome::Result::Refused, {}, fileExistsMessage(), {} };
    case Kind::UnsupportedFormat:
        return { RenameOutcome::Result::Refused, {}, translated("UnsupportedFile"), {} };
    case Kind::Move:
        if (core::FileHelper::RenameFile(sourcePath, decision.targetPath))
            return { RenameOutcome::Result::Moved, decision.targetPath, {}, {} };
        qCWarning(lcRename) << "Cannot move" << sourcePath << "to" << decision.targetPath;
        // The move refuses an existing target (another file that differs only in letter case, or
        // one that appeared meanwhile).
        if (QFileInfo::exists(decision.targetPath) && QFileInfo::exists(sourcePath))
            return { RenameOutcome::Result::Refused, {}, fileExistsMessage(), {} };
        return { RenameOutcome::Result::Failed, {}, translated("UnexpectedError"), {} };
    case Kind::NotAName:
        return { RenameOutcome::Result::Refused, {}, notANameMessage(), {} };
    case Kind::EndsWithSpace:
        return { RenameOutcome::Result::Refused, {},
            translated("RenameEndsWithSpace").arg(QFileInfo(decision.targetPath).fileName()), {} };
    case Kind::EndsWithDot:
        return { RenameOutcome::Result::Refused, {},
            translated("RenameEndsWithDot").arg(QFileInfo(decision.targetPath).fileName()), {} };
    case Kind::Convert:
        if (QFileInfo::exists(decision.targetPath))
            return { RenameOutcome::Result::Refused, {}, fileExistsMessage(), {} };
        return { RenameOutcome::Result::Convert, decision.targetPath, {}, decision.targetExtension };
    }
    return outcome;
}

} // namespace mervane::ui
