/*
 * Checks the window title, the title and the tooltip built for a picture in a folder, a multi-page
 * TIFF, a single image, a side by side pair and the states without a picture. The words come from
 * the process-wide TranslationManager, so the fixture loads a small language file before each test
 * and clears it afterwards. One real file of known size supplies the name, path and size parts.
 * The expected strings are compared character by character, so spaces count, including those left
 * at the end.
 */
#include "core/Localization/TranslationManager.h"
#include "core/Sizing/AspectRatioFormatter.h"
#include "core/Sizing/ImageTitleFormatter.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

using namespace mervane::core;
using mervane::test::TempFolder;

namespace {

// Gives each test its own temporary folder, language and picture. The folder is a member, so it
// exists before SetUp writes to it and outlives the test body.
class TitleFormatterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString language = folder.write(QStringLiteral("en.json"),
            R"({"File":"file","Files":"files","Loading":"Loading...","NoImage":"No image","UnableToRender":"Unable to render",
                "UnexpectedError":"Unexpected error","Square":"Square","Landscape":"Landscape","Portrait":"Portrait"})");
        // Clears whatever was installed before, so the words come from this file alone. The load
        // is asynchronous and has to be awaited; titles built earlier could still miss their
        // words.
        TranslationManager::InstallEmptyTranslation();
        mervane::test::awaitTask(TranslationManager::LoadLanguageFromFileAsync(language));
        // 2.5 KB of data for the size part.
        image = QFileInfo(folder.write(QStringLiteral("IMG_0042.jpg"), QByteArray(2560, 'x')));
    }

    // The translation is shared by the whole process, so without this the loaded words would reach
    // tests that expect none.
    void TearDown() override { TranslationManager::InstallEmptyTranslation(); }

    // Only the first entry exists on disk. The others are names in the same folder that are not
    // created, which ValidationTable uses as a file that is gone.
    QList<QFileInfo> listOf(int count) const
    {
        QList<QFileInfo> files;
        for (int i = 0; i < count; ++i)
            files.append(i == 0 ? image : QFileInfo(folder.path() + QStringLiteral("/other%1.jpg").arg(i)));
        return files;
    }

    TempFolder folder;
    QFileInfo image;
};

} // namespace

TEST_F(TitleFormatterTest, FolderFormWithOneFile)
{
    // Index 0 is shown as 1, and a list of one takes the singular "file". A zoom of 100 adds
    // nothing to the title.
    const WindowTitles titles
        = ImageTitleFormatter::GenerateTitleStringsCore(4000, 3000, image, 100, listOf(1), 0, image.fileName());
    EXPECT_EQ(titles.Title, QStringLiteral("IMG_0042.jpg 1/1 file (4000 x 3000, 4:3) 2.5 KB"));
    EXPECT_EQ(titles.WindowTitle, titles.Title + QStringLiteral(" - Mervane"));
    // The tooltip differs from the title in showing the full path instead of the name.
    EXPECT_EQ(
        titles.TitleTooltip, QStringLiteral("%1 1/1 file (4000 x 3000, 4:3) 2.5 KB").arg(image.absoluteFilePath()));
}

TEST_F(TitleFormatterTest, FolderFormWithManyFilesAndAZoom)
{
    const WindowTitles titles
        = ImageTitleFormatter::GenerateTitleStringsCore(4000, 3000, image, 150, listOf(120), 2, image.fileName());
    EXPECT_EQ(titles.Title, QStringLiteral("IMG_0042.jpg 3/120 files (4000 x 3000, 4:3) 2.5 KB, 150%"));
}

TEST_F(TitleFormatterTest, ZoomPercentageTable)
{
    // The value is cut, not rounded, so 99.9 reads 99%. Just the exact value 100 counts as
    // unzoomed: 100.0001 is still shown, although it also reads 100%. Zero and NaN give no text.
    const std::pair<double, std::optional<QString>> cases[] {
        { 100, std::nullopt },
        { 0, std::nullopt },
        { 99.9, QStringLiteral("99%") },
        { 150, QStringLiteral("150%") },
        { 33.7, QStringLiteral("33%") },
        { 100.0001, QStringLiteral("100%") },
        { NAN, std::nullopt },
    };
    for (const auto& [zoom, expected] : cases)
        EXPECT_EQ(ImageTitleFormatter::FormatZoomPercentage(zoom), expected) << zoom;
    // Through the whole title, 99.9 must agree with the table and appear after the size part.
    const WindowTitles zoomed
        = ImageTitleFormatter::GenerateTitleStringsCore(10, 10, image, 99.9, listOf(3), 0, image.fileName());
    EXPECT_TRUE(zoomed.Title.endsWith(QStringLiteral(", 99%"))) << qPrintable(zoomed.Title);
}

TEST_F(TitleFormatterTest, TiffForm)
{
    const QList<QFileInfo> files = listOf(3);
    // Page numbers start at 0 and are shown from 1, so { 1, 7 } reads [2/7]. No ratio follows the
    // size, since 2480 x 3508 reduces to 620:877, too large to be useful.
    const WindowTitles titles = ImageTitleFormatter::GenerateTiffTitleStrings(
        2480, 3508, 0, image, TiffPageNumber { 1, 7 }, 100, files, true);
    EXPECT_EQ(titles.Title, QStringLiteral("IMG_0042.jpg [2/7] 1/3 files (2480 x 3508) 2.5 KB"));
    EXPECT_TRUE(titles.WindowTitle.endsWith(QStringLiteral(" - Mervane")));

    const WindowTitles first = ImageTitleFormatter::GenerateTiffTitleStrings(
        2480, 3508, 0, image, TiffPageNumber { 0, 4 }, 100, files, true);
    EXPECT_TRUE(first.Title.startsWith(QStringLiteral("IMG_0042.jpg [1/4] "))) << qPrintable(first.Title);

    // No page record: the error titles.
    EXPECT_EQ(ImageTitleFormatter::GenerateTiffTitleStrings(1, 1, 0, image, std::nullopt, 100, files, true),
        ImageTitleFormatter::GenerateErrorTitle());
}

TEST_F(TitleFormatterTest, SingleImageForm)
{
    const WindowTitles titles
        = ImageTitleFormatter::GenerateTitleForSingleImage(800, 600, QStringLiteral("https://example.org/a.png"), 100);
    // There is no file size here, but the space before its place remains. That is why the window
    // title has two spaces before the dash and the zoomed title reads " , 150%".
    EXPECT_EQ(titles.Title, QStringLiteral("https://example.org/a.png (800 x 600, 4:3) "));
    EXPECT_EQ(titles.WindowTitle, QStringLiteral("https://example.org/a.png (800 x 600, 4:3)  - Mervane"));
    EXPECT_EQ(titles.TitleTooltip, titles.Title);
    EXPECT_EQ(ImageTitleFormatter::GenerateTitleForSingleImage(800, 600, QStringLiteral("Clipboard"), 150).Title,
        QStringLiteral("Clipboard (800 x 600, 4:3) , 150%"));
}

TEST_F(TitleFormatterTest, EveryFormButTheErrorsEndsWithTheApplicationName)
{
    const QString suffix = QStringLiteral(" - Mervane");
    const WindowTitles folderForm
        = ImageTitleFormatter::GenerateTitleStringsCore(1, 1, image, 100, listOf(1), 0, image.fileName());
    const WindowTitles tiff
        = ImageTitleFormatter::GenerateTiffTitleStrings(1, 1, 0, image, TiffPageNumber { 0, 2 }, 100, listOf(1), false);
    const WindowTitles single = ImageTitleFormatter::GenerateTitleForSingleImage(1, 1, QStringLiteral("x"), 100);
    // The pair is built from two titles that each carry the suffix, yet the joined window title
    // still has to end with it.
    const WindowTitles pair = ImageTitleFormatter::JoinSideBySide(folderForm, folderForm);
    const WindowTitles loading = ImageTitleFormatter::GenerateLoadingTitle();
    const WindowTitles noImage = ImageTitleFormatter::GenerateNoImageTitle();
    // Pointers avoid copying the titles into the list.
    for (const WindowTitles* titles : { &folderForm, &tiff, &single, &pair, &loading, &noImage })
        EXPECT_TRUE(titles->WindowTitle.endsWith(suffix)) << qPrintable(titles->WindowTitle);

    EXPECT_EQ(loading.Title, QStringLiteral("Loading..."));
    // While loading, the tooltip carries the application name as well; without an image it does
    // not.
    EXPECT_EQ(loading.TitleTooltip, QStringLiteral("Loading... - Mervane"));
    EXPECT_EQ(noImage.Title, QStringLiteral("No image"));
    EXPECT_EQ(noImage.TitleTooltip, QStringLiteral("No image"));

    const WindowTitles unable = ImageTitleFormatter::GenerateUnableToRenderTitle();
    const WindowTitles error = ImageTitleFormatter::GenerateErrorTitle();
    // The error forms use one bare text for all three parts.
    EXPECT_EQ(unable,
        (WindowTitles { QStringLiteral("Unable to render"), QStringLiteral("Unable to render"),
            QStringLiteral("Unable to render") }));
    EXPECT_EQ(error.WindowTitle, QStringLiteral("Unexpected error"));
    EXPECT_FALSE(error.WindowTitle.endsWith(suffix));
}

TEST_F(TitleFormatterTest, MissingTextsReadAsEmptyOrAsTheKey)
{
    // Drops the words SetUp loaded. The cases then differ: one text falls back to its key, the
    // others become empty, and the loading title keeps its suffix.
    TranslationManager::InstallEmptyTranslation();
    EXPECT_EQ(ImageTitleFormatter::GenerateLoadingTitle().WindowTitle, QStringLiteral(" - Mervane"));
    EXPECT_EQ(ImageTitleFormatter::GenerateNoImageTitle().Title, QString());
    EXPECT_EQ(ImageTitleFormatter::GenerateUnableToRenderTitle().Title, QStringLiteral("UnableToRender"));
    EXPECT_EQ(ImageTitleFormatter::GenerateErrorTitle().Title, QString());
}

TEST_F(TitleFormatterTest, SideBySideJoiners)
{
    const WindowTitles first { QStringLiteral("a"), QStringLiteral("a - Mervane"), QStringLiteral("/p/a") };
    const WindowTitles second { QStringLiteral("b"), QStringLiteral("b - Mervane"), QStringLiteral("/p/b") };
    const WindowTitles pair = ImageTitleFormatter::JoinSideBySide(first, second);
    // The application name appears once, at the end, and not after the first picture.
    EXPECT_EQ(pair.WindowTitle, QString::fromUtf8("a \u21DC || \u21DD b - Mervane"));
    // Title and tooltip have two spaces after the second arrow where the window title has one.
    EXPECT_EQ(pair.Title, QString::fromUtf8("a \u21DC || \u21DD  b"));
    EXPECT_EQ(pair.TitleTooltip, QString::fromUtf8("/p/a \u21DC || \u21DD  /p/b"));
    // The lengths fix the spaces, which are easily lost in editing. Each arrow is one QString
    // character, so the two joiners differ by that single extra space.
    EXPECT_EQ(ImageTitleFormatter::SideBySideWindowJoiner().size(), 8);
    EXPECT_EQ(ImageTitleFormatter::SideBySideTitleJoiner().size(), 9);
}

TEST_F(TitleFormatterTest, ValidationTable)
{
    const QList<QFileInfo> files = listOf(2);
    QFileInfo chosen;
    // Filled with text beforehand, so that the check for cleared titles cannot pass by accident.
    WindowTitles failure { QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x") };
    // Outside the list: cleared titles.
    EXPECT_FALSE(ImageTitleFormatter::TryValidateAndGetFileInfo(2, files, std::nullopt, true, &chosen, &failure));
    EXPECT_EQ(failure, WindowTitles {});
    EXPECT_FALSE(ImageTitleFormatter::TryValidateAndGetFileInfo(-1, files, std::nullopt, true, &chosen, &failure));
    // The list's entry when no file is given.
    ASSERT_TRUE(ImageTitleFormatter::TryValidateAndGetFileInfo(0, files, std::nullopt, true, &chosen, &failure));
    EXPECT_EQ(chosen.absoluteFilePath(), image.absoluteFilePath());
    // A file that is gone: the error titles with the watcher on, accepted with it off.
    EXPECT_FALSE(ImageTitleFormatter::TryValidateAndGetFileInfo(1, files, std::nullopt, true, &chosen, &failure));
    EXPECT_EQ(failure, ImageTitleFormatter::GenerateErrorTitle());
    // The same missing file as above; only the flag differs, so the flag alone decides.
    EXPECT_TRUE(ImageTitleFormatter::TryValidateAndGetFileInfo(1, files, std::nullopt, false, &chosen, &failure));
}

TEST(AspectRatioFormatterTest, RatioPartTable)
{
    // Both sides are divided by their greatest common divisor, and the ratio is left out when a
    // number gets too large: 3440 x 1440 gives 43:18 and is shown, while 2560 x 1080 gives 64:27
    // and 1080 x 2400 gives 9:20, and neither is. A zero width gives no text either.
    const std::tuple<int, int, QString> cases[] {
        { 4000, 3000, QStringLiteral(", 4:3") },
        { 1920, 1080, QStringLiteral(", 16:9") },
        { 1080, 1920, QStringLiteral(", 9:16") },
        { 3440, 1440, QStringLiteral(", 43:18") },
        { 2560, 1080, QString() },
        { 1080, 2400, QString() },
        { 1000, 999, QString() },
        { 0, 100, QString() },
        { 500, 500, QStringLiteral(", 1:1") },
    };
    for (const auto& [w, h, expected] : cases)
        EXPECT_EQ(AspectRatioFormatter::FormatAspectRatio(w, h), expected) << w << "x" << h;
}

TEST_F(TitleFormatterTest, FormattedAspectRatioWithOrientationWord)
{
    // The first argument is the greatest common divisor, already computed by the caller: 4000 /
    // 1000 and 3000 / 1000 give 4:3. The orientation word comes from the loaded language, hence
    // the fixture.
    EXPECT_EQ(AspectRatioFormatter::GetFormattedAspectRatio(1000, 4000, 3000), QStringLiteral("4:3 (Landscape)"));
    EXPECT_EQ(AspectRatioFormatter::GetFormattedAspectRatio(500, 500, 500), QStringLiteral("1:1 (Square)"));
    EXPECT_EQ(AspectRatioFormatter::GetFormattedAspectRatio(120, 1080, 1920), QStringLiteral("9:16 (Portrait)"));
}
