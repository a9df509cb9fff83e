// Saves from a JPEG whose data ends early: refused before anything is written, with the reason, in
// every format and in place; the file stays as it was.
#include "core/Saving/TruncatedSource.h"
#include "core/Localization/TranslationManager.h"
#include "core/Saving/CroppedImageWriter.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace mervane::core;
using namespace mervane::test;

namespace {

class TruncatedSourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TranslationManager::setLanguagesDirectory(
            QDir::cleanPath(QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages")));
        ASSERT_TRUE(awaitTask(TranslationManager::LoadLanguage(QStringLiteral("en"))));
    }
    void TearDown() override
    {
        TranslationManager::setLanguagesDirectory(QString());
        TranslationManager::InstallEmptyTranslation();
    }

    // A photo of which only the first `share` of its bytes arrived.
    QString cutPhoto(const QString& name, double share)
    {
        const QByteArray whole = encoded(gradientImage(640, 480), "jpg", 90);
        return folder.write(name, whole.left(qsizetype(whole.size() * share)));
    }

    TempFolder folder;
};

TEST_F(TruncatedSourceTest, everySaveOfACutFileIsRefusedAndSaysWhy)
{
    const QString source = cutPhoto(QStringLiteral("card.jpg"), 0.5);
    const QByteArray before = folder.read(QStringLiteral("card.jpg"));
    struct Row
    {
        const char* name;
        QString destination;
        std::optional<std::uint32_t> width;
        std::optional<double> rotation;
        bool optimise;
    };
    const Row rows[] = {
        { "as PNG", folder.filePath(QStringLiteral("card.png")), std::nullopt, std::nullopt, false },
        { "as JPEG", folder.filePath(QStringLiteral("copy.jpg")), std::nullopt, std::nullopt, false },
        { "as WebP", folder.filePath(QStringLiteral("card.webp")), std::nullopt, std::nullopt, false },
        { "resized in place", source, 320U, std::nullopt, false },
        { "turned in place", source, std::nullopt, 90.0, false },
        { "optimised in place", source, std::nullopt, std::nullopt, true },
    };
    for (const Row& row : rows) {
        SaveImageRequest request;
        request.SourcePath = source;
        request.DestinationPath = row.destination;
        request.Extension = u'.' + QFileInfo(row.destination).suffix();
        request.Width = row.width;
        request.RotationAngle = row.rotation;
        request.Optimize = row.optimise;
        const SaveImageResult checked = SaveImageFileHelper::SaveImageChecked(request);
        EXPECT_FALSE(checked.Saved) << row.name;
        EXPECT_TRUE(checked.Refusal.contains(QStringLiteral("card.jpg")))
            << row.name << " " << checked.Refusal.toStdString();
        EXPECT_FALSE(SaveImageFileHelper::SaveImage(request)) << row.name;
        if (row.destination != source) {
            EXPECT_FALSE(QFileInfo::exists(row.destination)) << row.name;
        }
        EXPECT_EQ(folder.read(QStringLiteral("card.jpg")), before) << row.name;
        EXPECT_FALSE(hasTemporaryFiles(folder.path())) << row.name;
    }
    // A crop of it, in place or into another file.
    for (const QString& target : { source, folder.filePath(QStringLiteral("crop.png")) }) {
        const QRect region(0, 240, 200, 200);
        EXPECT_FALSE(CroppedImageWriter::refusalFor(target, source, std::nullopt, region).isEmpty());
        EXPECT_FALSE(CroppedImageWriter::write(target, source, std::nullopt, region));
    }
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("crop.png"))));
    EXPECT_EQ(folder.read(QStringLiteral("card.jpg")), before);
    // In Chinese as well.
    ASSERT_TRUE(awaitTask(TranslationManager::LoadLanguage(QStringLiteral("zh-CN"))));
    const QString chinese = TruncatedSource::refusalFor(source);
    EXPECT_TRUE(chinese.contains(QStringLiteral("“card.jpg”")) && chinese.contains(QStringLiteral("未保存")))
        << chinese.toStdString();
}

TEST_F(TruncatedSourceTest, wholeFilesAreNotCut)
{
    const QString whole = cutPhoto(QStringLiteral("whole.jpg"), 1.0);
    EXPECT_FALSE(TruncatedSource::isCut(whole));
    EXPECT_TRUE(TruncatedSource::refusalFor(whole).isEmpty());
    EXPECT_TRUE(TruncatedSource::isCut(cutPhoto(QStringLiteral("cut.jpg"), 0.9)));
    EXPECT_FALSE(TruncatedSource::isCut(folder.write(QStringLiteral("a.png"), encoded(gradientImage(64, 48), "png"))));
    EXPECT_FALSE(TruncatedSource::isCut(folder.filePath(QStringLiteral("missing.jpg"))));
    EXPECT_FALSE(TruncatedSource::isCut(QString()));
    // The save of a whole file still goes ahead.
    SaveImageRequest request;
    request.SourcePath = whole;
    request.DestinationPath = folder.filePath(QStringLiteral("whole.png"));
    request.Extension = QStringLiteral(".png");
    EXPECT_TRUE(SaveImageFileHelper::SaveImageChecked(request).Saved);
}

} // namespace
