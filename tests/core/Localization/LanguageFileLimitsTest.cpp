/*
 * Checks that loading a language refuses sources that could block, never end or grow too large.
 * Each test puts such a source in the place of Languages/en.json, loads "en" through the fixture
 * and then looks at the result, in two tests also at the About text in force. A refused load must
 * leave the earlier record untouched.
 */
#include "core/Infrastructure/InputLimits.h"
#include "core/Localization/LanguageErrors.h"
#include "tests/core/Localization/LocalizationTestSupport.h"
#include "tests/support/SpecialFiles.h"

#include <QFile>

namespace {

using namespace mervane::core;
using namespace mervane::test;

using LanguageFileLimits = LocalizationTest;

// A valid English file padded with white space to exactly `size` bytes.
QByteArray languageOfSize(qint64 size)
{
    QByteArray json = R"({"About": "About this program"})";
    // The reader accepts white space after the object, so the padding changes only the size. The
    // JSON itself takes 31 bytes, so `size` must not be smaller.
    json += QByteArray(size - json.size(), ' ');
    return json;
}

TEST_F(LanguageFileLimits, AFifoIsNeverOpened)
{
    writeLanguage(QStringLiteral("en.json"), R"({"About": "Before"})");
    ASSERT_TRUE(load(QStringLiteral("en")));
    // The regular file has to go first, because the FIFO takes over its path.
    QFile::remove(folder.filePath(QStringLiteral("Languages/en.json")));
    const QString fifo = folder.filePath(QStringLiteral("Languages/en.json"));
    ASSERT_TRUE(makeFifo(fifo));

    const FifoRelease release(fifo);
    EXPECT_FALSE(load(QStringLiteral("en")));
    // The same refusal shows in two ways: loading by code returns false, loading by path throws.
    EXPECT_THROW(awaitTask(TranslationManager::LoadLanguageFromFileAsync(fifo)), LanguageFileError);
    EXPECT_FALSE(release.released()) << "the reader blocked on the FIFO";
    EXPECT_EQ(currentAbout(), QStringLiteral("Before"));
}

TEST_F(LanguageFileLimits, ALinkToAnEndlessDeviceIsRefused)
{
    // Reading /dev/zero to its end would never finish, so the refusal cannot depend on reaching
    // the end of the file.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder.filePath(QStringLiteral("Languages/en.json"))));
    EXPECT_FALSE(load(QStringLiteral("en")));
}

TEST_F(LanguageFileLimits, AFileAboveTheCapIsUnreadable)
{
    writeLanguage(QStringLiteral("en.json"), languageOfSize(InputLimits::LanguageFileMaxBytes + 1));
    EXPECT_FALSE(load(QStringLiteral("en")));
    EXPECT_EQ(currentAbout(), QStringLiteral("<absent>"));

    // Exactly the maximum still loads, so the limit is inclusive; one byte more, as above, is
    // refused.
    writeLanguage(QStringLiteral("en.json"), languageOfSize(InputLimits::LanguageFileMaxBytes));
    EXPECT_TRUE(load(QStringLiteral("en")));
    EXPECT_EQ(currentAbout(), QStringLiteral("About this program"));
}

} // namespace
