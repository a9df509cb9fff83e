/*
 * Turns the problem an EXIF edit ended with into one sentence for the user. message() finds out
 * whether the interface language is Chinese and passes that to messageFor(), which looks at the
 * problem alone; the status plays no part. Nearly all sentences are fixed English and Chinese
 * pairs, while the two for temporary copies come from TranslationManager.
 */
#include "core/Exif/ExifWriteResult.h"

#include "core/Config/Rules/LanguageTag.h"
#include "core/Config/SettingsManager.h"
#include "core/Localization/TranslationManager.h"

namespace mervane::core {

QString ExifWriteResult::message() const
{
    // UIProperties is tested before it is read; when it is not set, the sentence is English.
    const auto& ui = SettingsManager::Settings().UIProperties;
    return messageFor(Problem, ui && isChineseLanguageTag(ui->UserLanguage));
}

QString ExifWriteResult::messageFor(ExifWriteProblem problem, bool chinese)
{
    // The language files carry no texts for these: fixed ones in the interface's language.
    const auto pick = [chinese](const char* english, const char* chineseText) {
        return chinese ? QString::fromUtf8(chineseText) : QString::fromUtf8(english);
    };
    // There is no default label, so a compiler that checks switches over enums can point out a new
    // problem that has no sentence yet.
    switch (problem) {
    case ExifWriteProblem::None:
        // written() and unchanged() carry None, so a successful edit gives an empty text.
        return {};
    case ExifWriteProblem::NoFile:
        return pick("No file is shown.", "没有显示任何文件。");
    case ExifWriteProblem::MissingFile:
        return pick("The file no longer exists.", "文件已不存在。");
    case ExifWriteProblem::NotARegularFile:
        return pick("This is not a regular file.", "这不是普通文件。");
    case ExifWriteProblem::ReadOnlyFile:
        return pick("The file is read-only: nothing was written.", "文件为只读：未写入任何内容。");
    case ExifWriteProblem::ReadOnlyFolder:
        return pick("The folder is read-only: nothing was written.", "文件夹为只读：未写入任何内容。");
    case ExifWriteProblem::FileTooLarge:
        return pick("The file is too large to edit its metadata.", "文件过大，无法编辑其元数据。");
    case ExifWriteProblem::UnsupportedFormat:
        return pick("Writing EXIF data is not supported for this file type.", "不支持为此文件类型写入 EXIF 数据。");
    case ExifWriteProblem::MultiPageFile:
        return pick(
            "Writing EXIF data is not supported for files with several pages.", "不支持为多页文件写入 EXIF 数据。");
    case ExifWriteProblem::DamagedMetadata:
        return pick("The file's metadata is damaged: nothing was written.", "文件的元数据已损坏：未写入任何内容。");
    case ExifWriteProblem::InvalidValue:
        return pick("This value is not valid for this field.", "此值对此字段无效。");
    case ExifWriteProblem::ValueOutOfRange:
        return pick("This value cannot be stored in this field.", "此值无法存储在此字段中。");
    case ExifWriteProblem::MetadataTooLarge:
        return pick("The metadata would be too large for this file: nothing was written.",
            "元数据对于此文件过大：未写入任何内容。");
    case ExifWriteProblem::ChangedOnDisk:
        return pick(
            "The file was changed by another program: nothing was written.", "文件已被其他程序更改：未写入任何内容。");
    // Both problems share one sentence: for the user the outcome is the same, and only the code in
    // Problem tells them apart.
    case ExifWriteProblem::ImageDataWouldChange:
    case ExifWriteProblem::MetadataNotKept:
        return pick("The metadata could not be written without changing the file: nothing was written.",
            "无法在不更改文件的情况下写入元数据：未写入任何内容。");
    case ExifWriteProblem::ReadFailed:
        return pick("The file could not be read.", "无法读取文件。");
    case ExifWriteProblem::WriteFailed:
        return pick("The file could not be saved.", "无法保存文件。");
    case ExifWriteProblem::DiskFull:
        return pick("The disk is full: nothing was changed.", "磁盘已满：未做任何更改。");
    case ExifWriteProblem::InsideArchive:
        // Here and in the next case the chinese flag has no effect; the loaded translation decides
        // the language.
        return TranslationManager::GetTranslation(QStringLiteral("PictureInArchive"));
    case ExifWriteProblem::DownloadedCopy:
        return TranslationManager::GetTranslation(QStringLiteral("PictureIsDownload"));
    }
    // Reached only by a number that is none of the enumerators.
    return {};
}

} // namespace mervane::core
