/*
 * Shrinks one file losslessly and reports what became of it. The bytes are read whole, their
 * content names the format, LosslessOptimizer works on a copy in memory, and only a success there
 * leads to the write through SafeOverwrite. A step that stops early returns the result as filled
 * in so far, which message() turns into text.
 */
#include "core/Saving/FileOptimizer.h"

#include "core/FileHandling/RegularFile.h"
#include "core/Infrastructure/InputLimits.h"
#include "core/Localization/FixedTexts.h"
#include "core/Localization/TranslationManager.h"
#include "core/Saving/LosslessOptimizer.h"
#include "core/Saving/SafeOverwrite.h"
#include "core/Saving/SaveLogging.h"

#include <QFileInfo>

namespace mervane::core {

QString FileOptimizeResult::message() const
{
    switch (Outcome) {
    case FileOptimizeOutcome::Optimised:
        return {}; // the file shown again is the answer
    case FileOptimizeOutcome::NotSmaller:
        return FixedTexts::pick("The file cannot be made smaller without losing quality: it was left as it is.",
            "无法在不损失画质的情况下缩小此文件：文件保持不变。");
    case FileOptimizeOutcome::NotSupported:
        return FixedTexts::pick(
            "Files of this type cannot be optimized: it was left as it is.", "无法优化此类型的文件：文件保持不变。");
    case FileOptimizeOutcome::Failed:
        break;
    }
    return TranslationManager::GetTranslation(QStringLiteral("SavingFileFailed"));
}

FileOptimizeResult FileOptimizer::optimize(const QString& path)
{
    // Starts as Failed, so the returns that set no outcome report a failure.
    FileOptimizeResult result;
    QString error;
    const std::optional<QByteArray> bytes = RegularFile::readAll(path, InputLimits::ImageFileMaxBytes, &error);
    if (!bytes) {
        qCDebug(lcSave) << "not optimising" << path << ":" << error;
        return result;
    }
    // Both start at the size read, so a file left alone shows no change: 500 bytes before, 500
    // after.
    result.SizeBefore = bytes->size();
    result.SizeAfter = bytes->size();
    const QString extension = LosslessOptimizer::extensionOfContent(*bytes);
    if (extension.isEmpty()) {
        // Named as a format that has an optimiser but holding no such picture: it cannot be read.
        if (!LosslessOptimizer::supportsExtension(u'.' + QFileInfo(path).suffix()))
            result.Outcome = FileOptimizeOutcome::NotSupported;
        return result;
    }
    QByteArray smaller = *bytes;
    if (!LosslessOptimizer::optimize(smaller, extension)) {
        result.Outcome = FileOptimizeOutcome::NotSmaller;
        return result;
    }
    // The extension offered is ignored: the bytes are already in the format found in the content.
    // A failed write leaves Outcome at Failed and SizeAfter at the old size.
    if (!SafeOverwrite::write(path, [&](const QString&) { return std::optional<QByteArray>(smaller); }))
        return result;
    result.Outcome = FileOptimizeOutcome::Optimised;
    result.SizeAfter = smaller.size();
    return result;
}

} // namespace mervane::core
