/*
 * Takes one file from a snapshot through reading, format detection and optimising to the write,
 * and turns the result into text for the user. The result starts out as Failed and each early
 * return changes only what it knows better, so the two sizes stay equal unless the write
 * succeeded. The snapshot has to come before the read, because the write callback compares the
 * file with it. Calls share nothing here but the test hook, which a mutex guards.
 */
#include "core/Saving/Optimizers/FileOptimizer.h"

#include "core/FileHandling/RegularFile.h"
#include "core/FileHandling/WriteFailure.h"
#include "core/Infrastructure/InputLimits.h"
#include "core/Localization/FixedTexts.h"
#include "core/Localization/TranslationManager.h"
#include "core/Saving/FileSnapshot.h"
#include "core/Saving/LargePictureSave.h"
#include "core/Saving/Optimizers/LosslessOptimizer.h"
#include "core/Saving/SafeOverwrite.h"
#include "core/Saving/SaveLogging.h"

#include <QFileInfo>

#include <algorithm>
#include <mutex>

namespace mervane::core {
namespace fileoptimize {

std::mutex hookMutex;
std::function<void(const QString&)> afterOptimising;

// Copies the hook under the lock and calls the copy after the lock is released, so a slow hook
// blocks nobody and a hook that itself calls setTestHook does not deadlock on the non-recursive
// mutex.
void runTestHook(const QString& path)
{
    std::function<void(const QString&)> hook;
    {
        std::lock_guard lock(hookMutex);
        hook = afterOptimising;
    }
    if (hook)
        hook(path);
}

} // namespace fileoptimize

// An empty function takes the hook away again. A run that has already copied the old hook still
// calls it.
void FileOptimizer::setTestHook(std::function<void(const QString& path)> hook)
{
    std::lock_guard lock(fileoptimize::hookMutex);
    fileoptimize::afterOptimising = std::move(hook);
}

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
    case FileOptimizeOutcome::LeftAlone:
        return FixedTexts::pick("The file holds data that optimizing could not keep: it was left as it is.",
            "此文件包含优化时无法保留的数据：文件保持不变。");
    case FileOptimizeOutcome::Damaged:
        return FixedTexts::pick("The file is damaged: it was left as it is.", "文件已损坏：文件保持不变。");
    case FileOptimizeOutcome::TooLarge:
        return FixedTexts::pick(
            "Optimizing this file would take more memory or time than the program allows: it was left as it is.",
            "优化此文件所需的内存或时间超出程序允许的范围：文件保持不变。");
    case FileOptimizeOutcome::Stopped:
        return {};
    case FileOptimizeOutcome::Failed:
        break;
    }
    return WriteFailure::messageOr(Problem, TranslationManager::GetTranslation(QStringLiteral("SavingFileFailed")));
}

FileOptimizeResult FileOptimizer::optimize(const QString& path, std::stop_token stop)
{
    FileOptimizeResult result;
    // The file as it is read: the smaller copy replaces it only while it is still that file.
    const std::optional<FileSnapshot> read = FileSnapshot::TryCreate(path);
    QString error;
    const std::optional<QByteArray> bytes = RegularFile::readAll(path, InputLimits::ImageFileMaxBytes, &error);
    if (!bytes) {
        qCDebug(lcSave) << "not optimising" << path << ":" << error;
        return result;
    }
    // Both start at the size that was read, so an outcome that leaves the file alone reports no
    // gain: 1000 bytes give 1000 and 1000, and only a finished write lowers SizeAfter.
    result.SizeBefore = bytes->size();
    result.SizeAfter = bytes->size();
    const QString extension = LosslessOptimizer::extensionOfContent(*bytes);
    if (extension.isEmpty()) {
        // Named as a format that has an optimiser but holding no such picture: it cannot be read.
        if (!LosslessOptimizer::supportsExtension(u'.' + QFileInfo(path).suffix()))
            result.Outcome = FileOptimizeOutcome::NotSupported;
        return result;
    }
    // As every save: within what the computer can spare, beside the shown picture.
    OptimizeControl control;
    control.stop = stop;
    control.memoryBudget = std::min(OptimizeControl::DefaultMemoryBudget, LargePictureSave::memoryBudget());
    QByteArray smaller = *bytes;
    switch (LosslessOptimizer::optimizeWithVerdict(smaller, extension, control)) {
    case OptimizedFile::Verdict::Smaller:
        break;
    case OptimizedFile::Verdict::NotSmaller:
        result.Outcome = FileOptimizeOutcome::NotSmaller;
        return result;
    case OptimizedFile::Verdict::LeftAlone:
        result.Outcome = FileOptimizeOutcome::LeftAlone;
        return result;
    case OptimizedFile::Verdict::Damaged:
        result.Outcome = FileOptimizeOutcome::Damaged;
        return result;
    case OptimizedFile::Verdict::TooLarge:
        result.Outcome = FileOptimizeOutcome::TooLarge;
        return result;
    case OptimizedFile::Verdict::Stopped:
        result.Outcome = FileOptimizeOutcome::Stopped;
        return result;
    // The outcome is still Failed from its default, with no write problem recorded.
    case OptimizedFile::Verdict::Unreadable:
        return result;
    }
    // The hook sits between the optimising and the write, so a test can change the file here and
    // see the snapshot check below refuse it.
    fileoptimize::runTestHook(path);
    const bool written = SafeOverwrite::write(
        path,
        [&](const QString&) -> std::optional<QByteArray> {
            // The writer's own check starts here; what happened to the file before it is checked now.
            if (!read || !FileSnapshot::StillMatches(path, read)) {
                // A snapshot that could not be taken counts as a change, since without it nothing
                // shows that the file is still the one that was read. Returning nothing leaves the
                // writer without bytes to write.
                qCDebug(lcSave) << path << "changed since it was read; not optimised";
                return std::nullopt;
            }
            return smaller;
        },
        stop);
    if (!written) {
        // A requested stop wins over other reasons: a write that failed by itself while a stop was
        // pending is still reported as Stopped, and Problem stays None.
        if (stop.stop_requested())
            result.Outcome = FileOptimizeOutcome::Stopped;
        else
            result.Problem = WriteFailure::last();
        return result;
    }
    result.Outcome = FileOptimizeOutcome::Optimised;
    result.SizeAfter = smaller.size();
    return result;
}

} // namespace mervane::core
