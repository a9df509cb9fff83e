// The batch log's own messages come in the language the batch started in: a Chinese interface reads
// the note on an animation and the failures the program names itself in Chinese; without a text
// for them (no language file, or one without the key) they stay English.
#include "core/Batch/BatchResizeEngine.h"
#include "core/Localization/TranslationManager.h"
#include "tests/core/Batch/BatchTestFiles.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>

using namespace mervane::core;
using mervane::test::TempFolder;

namespace {

// Keeps the FileName of each log row, the field in which the engine puts its notes and failure
// reasons after the file's name. The mutex guards the list because rows may arrive from the
// batch's worker threads.
struct LanguageLog
{
    std::mutex lock;
    QStringList rows;

    // The lambda captures this, so the log has to outlive the run that uses the callbacks. Only
    // the log callback is set.
    BatchResizeCallbacks callbacks()
    {
        BatchResizeCallbacks callbacks;
        callbacks.logged = [this](const BatchLogEntry& row) {
            std::lock_guard guard(lock);
            rows << row.FileName;
        };
        return callbacks;
    }
    QString joined()
    {
        std::lock_guard guard(lock);
        return rows.join(u'|');
    }
};

QString animatedGif(TempFolder& folder)
{
    // Two frames, because the expected texts below name that number.
    return folder.write(QStringLiteral("in/moving.gif"), mervane::test::batchAnimatedGif(2));
}

// QImage::save takes the format from the name's suffix, so one helper makes both the BMP and the
// JPEG. The folder is made before saving because save creates none.
QString picture(TempFolder& folder, const QString& name)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = folder.filePath(name);
    folder.makeDir(QStringLiteral("in"));
    image.save(path);
    return path;
}

// One way to make the engine write a message of its own. setUp lists the files and may override
// any option set before it; chinese and english hold the text to look for, in UTF-8.
struct Case
{
    const char* what;
    std::function<void(TempFolder&, BatchResizeOptions&)> setUp;
    const char* chinese;
    const char* english;
};

const std::vector<Case>& cases()
{
    static const std::vector<Case> all {
        { "an animation's note",
            [](TempFolder& folder, BatchResizeOptions& options) {
                options.Files = { animatedGif(folder) };
                options.SelectedConversionTarget = int(ConversionTarget::Png);
            },
            "只写入了全部 2 帧中的第一帧：输出为静态图片。",
            "Only the first of its 2 frames is written: the output is a still picture." },
        { "a file that is no picture",
            [](TempFolder& folder, BatchResizeOptions& options) {
                // The suffix promises a PNG but the content is plain text, so the failure comes
                // from decoding, not from opening.
                options.Files = { folder.write(QStringLiteral("in/text.png"), "no picture\n") };
            },
            "该文件不是可以解码的图片。", "The file is no image that can be decoded." },
        { "a file that is gone",
            [](TempFolder& folder, BatchResizeOptions& options) {
                options.Files = { folder.filePath(QStringLiteral("in/gone.png")) };
            },
            "无法打开文件。", "The file cannot be opened." },
        { "two files written to one name",
            [](TempFolder& folder, BatchResizeOptions& options) {
                // Converted to PNG, both sources would become same.png, so one has to be refused.
                // The expected text stops at the colon because the rest varies.
                options.Files = { picture(folder, QStringLiteral("in/same.bmp")),
                    picture(folder, QStringLiteral("in/same.jpg")) };
                options.SelectedConversionTarget = int(ConversionTarget::Png);
                options.MaxWorkers = 1;
            },
            "本批次的另一个文件也写入 same.png：", "Another file of this batch is written to same.png: " },
        { "a thumbnail without its folder",
            [](TempFolder& folder, BatchResizeOptions& options) {
                options.Files = { picture(folder, QStringLiteral("in/small.png")) };
                options.ThumbnailCount = 1;
                // A name of one blank counts as no name.
                options.BatchThumbs[0].SubFolder = QStringLiteral(" ");
                options.BatchThumbs[0].Percentage = 50;
            },
            "缩略图需要子文件夹的名称。", "A thumbnail needs the name of its sub-folder." },
        { "an output folder that cannot be made",
            [](TempFolder& folder, BatchResizeOptions& options) {
                options.Files = { picture(folder, QStringLiteral("in/small.png")) };
                // Replaces the output folder chosen in logOf with the path of a regular file,
                // where no folder can be made.
                options.OutputFolder = folder.write(QStringLiteral("taken"), "a file where the folder would be\n");
            },
            "无法创建输出文件夹：", "The output folder cannot be created: " },
    };
    return all;
}

class BatchLogLanguageTest : public ::testing::Test
{
protected:
    // The translation is shared by the whole process, so a language left installed would reach the
    // tests that run later.
    void TearDown() override { TranslationManager::InstallEmptyTranslation(); }

    // Waits for the load to end, since logOf reads the installed translation right afterwards.
    static void useLanguage(const char* file)
    {
        mervane::test::awaitTask(TranslationManager::LoadLanguageFromFileAsync(
            QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages/") + QLatin1String(file)));
    }

    // Runs one case in a fresh folder and returns its rows as one string. The default output
    // folder is set before setUp so that a case can replace it, and the language is copied into
    // the options just before the run.
    static QString logOf(const Case& c)
    {
        TempFolder folder;
        BatchResizeOptions options;
        options.OutputFolder = folder.filePath(QStringLiteral("out"));
        c.setUp(folder, options);
        options.Language = TranslationManager::Translation();
        LanguageLog log;
        BatchResizeEngine::run(options, {}, log.callbacks());
        return log.joined();
    }
};

TEST_F(BatchLogLanguageTest, AChineseBatchWritesItsOwnMessagesInChinese)
{
    useLanguage("zh-CN.json");
    for (const Case& c : cases()) {
        const QString log = logOf(c);
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.chinese))) << c.what << ": " << log.toStdString();
        // The English text must be missing too, or a log carrying both languages would pass.
        EXPECT_FALSE(log.contains(QString::fromUtf8(c.english))) << c.what << ": " << log.toStdString();
    }
}

TEST_F(BatchLogLanguageTest, WithoutTheirTextsTheMessagesStayEnglish)
{
    // The null entry stands for no language at all; the cast is needed because the list's element
    // type cannot be deduced from a literal and a bare nullptr.
    for (const char* file : { "en.json", static_cast<const char*>(nullptr) }) {
        if (file)
            useLanguage(file);
        else
            TranslationManager::InstallEmptyTranslation();
        for (const Case& c : cases()) {
            const QString log = logOf(c);
            EXPECT_TRUE(log.contains(QString::fromUtf8(c.english)))
                << (file ? file : "no language") << ", " << c.what << ": " << log.toStdString();
        }
    }
}

} // namespace
