/*
 * Runs the rename against real files in a temporary folder and checks both the outcome and what is
 * left on disk. A free name moves the file; a taken, malformed or unsupported one is refused with
 * a message for the user. A name in another writable format is only reported as a conversion, for
 * the caller to carry out. Since refusals must change nothing, the tests read the files back
 * afterwards.
 */
#include "ui/Views/Main/RenameOperation.h"

#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace mervane::ui;
using Result = RenameOutcome::Result;

namespace {

// ASSERT_TRUE returns from this helper only, which must therefore be void; the calling test goes
// on. The file is closed when f goes out of scope, so the bytes are written before the rename
// runs.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so the tests write non-empty contents to tell the
// two apart.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// GoogleTest builds a new fixture for each test, so every test starts with a folder of its own.
class RenameOperationTest : public testing::Test
{
protected:
    mervane::test::TempFolder folder;
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
};

TEST_F(RenameOperationTest, MovesToAFreeName)
{
    writeFile(path("photo.jpg"), "source");
    // The new extension differs from the old one in letter case only, so this is a move and not a
    // conversion.
    const RenameOutcome out = RenameOperation::run(path("photo.jpg"), "holiday.JPG");
    EXPECT_EQ(out.result, Result::Moved);
    EXPECT_EQ(out.newPath, path("holiday.JPG"));
    EXPECT_EQ(readFile(path("holiday.JPG")), "source");
    EXPECT_FALSE(QFile::exists(path("photo.jpg")));
}

TEST_F(RenameOperationTest, NeverOverwritesAnotherFile)
{
    writeFile(path("photo.jpg"), "source");
    writeFile(path("other.jpg"), "other");
    const RenameOutcome out = RenameOperation::run(path("photo.jpg"), "other.jpg");
    EXPECT_EQ(out.result, Result::Refused);
    EXPECT_FALSE(out.message.isEmpty());
    EXPECT_NE(out.message, "FileAlreadyExistsError") << "a readable text, not the key";
    // Both contents are checked: the target must not be replaced, and the source must not be lost
    // on the way.
    EXPECT_EQ(readFile(path("other.jpg")), "other");
    EXPECT_EQ(readFile(path("photo.jpg")), "source");
}

TEST_F(RenameOperationTest, CaseOnlyRenameIsARenameAndSparesADifferentFile)
{
    writeFile(path("photo.jpg"), "source");
    RenameOutcome out = RenameOperation::run(path("photo.jpg"), "Photo.jpg");
    EXPECT_EQ(out.result, Result::Moved);
    EXPECT_EQ(readFile(path("Photo.jpg")), "source");

    // On a file system that tells letter case apart, "PHOTO.jpg" may be another file.
    writeFile(path("PHOTO.jpg"), "another");
    // If the file system ignores case, the write above went into Photo.jpg itself, so that file
    // now reads "another" and there is no second file to protect. A rename that wrongly replaced
    // the target would leave Photo.jpg missing and reading as empty, so it would fail below and
    // not be skipped.
    out = RenameOperation::run(path("Photo.jpg"), "PHOTO.jpg");
    if (readFile(path("Photo.jpg")) == "another")
        GTEST_SKIP() << "this file system ignores letter case";
    EXPECT_EQ(out.result, Result::Refused);
    EXPECT_EQ(readFile(path("PHOTO.jpg")), "another");
    EXPECT_EQ(readFile(path("Photo.jpg")), "source");
}

TEST_F(RenameOperationTest, UnchangedAndEmptyNamesTouchNothing)
{
    writeFile(path("photo.jpg"), "source");
    EXPECT_EQ(RenameOperation::run(path("photo.jpg"), "photo.jpg").result, Result::Unchanged);
    EXPECT_EQ(RenameOperation::run(path("photo.jpg"), "").result, Result::Unchanged);
    EXPECT_EQ(readFile(path("photo.jpg")), "source");
}

TEST_F(RenameOperationTest, UnsupportedExtensionIsRefusedAndKeepsTheSource)
{
    writeFile(path("photo.jpg"), "source");
    for (const char* name : { "photo.txt", "photo" }) {
        const RenameOutcome out = RenameOperation::run(path("photo.jpg"), name);
        EXPECT_EQ(out.result, Result::Refused) << name;
        EXPECT_FALSE(out.message.isEmpty());
    }
    EXPECT_EQ(readFile(path("photo.jpg")), "source");
    // One entry means that no half-made target was left beside the source.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

// The title's rename says what is wrong with a name that ends in a space or a dot, in both
// languages, and touches nothing.
TEST_F(RenameOperationTest, ANameEndingInASpaceOrADotIsRefusedWithWhatIsWrong)
{
    writeFile(path("photo.jpg"), "source");
    struct Case
    {
        const char* language;
        const char* typed;
        // Only a part of the message is compared, so the wording around it can change without
        // breaking the test.
        const char* says;
    };
    const Case cases[] = {
        { "en", "photo.jpg ", "“photo.jpg ” ends with a space" },
        { "en", "holiday.jpg\t", "ends with a space" },
        { "en", "photo.jpg.", "“photo.jpg.” ends with a dot" },
        { "zh-CN", "photo.jpg ", "“photo.jpg ”以空格结尾" },
        { "zh-CN", "photo.", "“photo.”以句点结尾" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The message is built from the language loaded at that moment, so the loading must be
        // finished before the rename runs.
        mervane::test::awaitTask(mervane::core::TranslationManager::LoadLanguageFromFileAsync(
            QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages/") + QString::fromLatin1(c.language)
            + QStringLiteral(".json")));
        const RenameOutcome out = RenameOperation::run(path("photo.jpg"), QString::fromUtf8(c.typed));
        EXPECT_EQ(out.result, Result::Refused);
        EXPECT_TRUE(out.message.contains(QString::fromUtf8(c.says))) << qPrintable(out.message);
    }
    // The translation is shared by the whole process; without this the last language of the table
    // would stay loaded for later tests.
    mervane::core::TranslationManager::InstallEmptyTranslation();
    EXPECT_EQ(readFile(path("photo.jpg")), "source");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { QStringLiteral("photo.jpg") });
}

TEST_F(RenameOperationTest, AnotherFormatIsLeftToTheConversionAndTouchesNothing)
{
    // A real JPEG is used here, so a conversion done by mistake could succeed and would show up as
    // photo.png.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path("photo.jpg"), "JPEG"));
    const RenameOutcome out = RenameOperation::run(path("photo.jpg"), "photo.png");
    EXPECT_EQ(out.result, Result::Convert);
    EXPECT_EQ(out.newPath, path("photo.png"));
    EXPECT_EQ(out.extension, ".png");
    EXPECT_FALSE(QFile::exists(path("photo.png")));
    EXPECT_TRUE(QFile::exists(path("photo.jpg")));

    // A taken name is refused even when the format differs: the check for an existing target comes
    // before the offer to convert.
    writeFile(path("taken.png"), "other");
    EXPECT_EQ(RenameOperation::run(path("photo.jpg"), "taken.png").result, Result::Refused);
    EXPECT_EQ(readFile(path("taken.png")), "other");
}

TEST_F(RenameOperationTest, ANameWithFolderPartsIsRefusedAndTheFileStaysInItsFolder)
{
    // The source sits one level down so that "../escaped.jpg" would land in the temporary folder,
    // where the checks below can see it.
    QDir(folder.path()).mkdir("inner");
    writeFile(path("inner/photo.jpg"), "source");
    for (const QString& typed : { QStringLiteral("../escaped.jpg"), QStringLiteral("sub/new/deeper.jpg"),
             path("anywhere.jpg"), QStringLiteral("..") }) {
        const RenameOutcome out = RenameOperation::run(path("inner/photo.jpg"), typed);
        EXPECT_EQ(out.result, Result::Refused) << typed.toStdString();
        EXPECT_FALSE(out.message.isEmpty());
    }
    EXPECT_EQ(readFile(path("inner/photo.jpg")), "source");
    EXPECT_FALSE(QFile::exists(path("escaped.jpg")));
    EXPECT_FALSE(QFile::exists(path("anywhere.jpg")));
    // The missing folders of "sub/new/deeper.jpg" must not be created on the way to the refusal.
    EXPECT_FALSE(QFileInfo::exists(path("inner/sub")));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { "inner" });
}
