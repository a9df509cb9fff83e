// Which files are the program's own temporary copies (pictures extracted from an archive, a
// download), where a save of one is offered, and that no save goes into their folders.
#include "core/FileHandling/TemporaryCopies.h"

#include "core/FileHandling/ArchiveExtraction.h"
#include "core/FileHandling/TempFileHelper.h"
#include "core/FileHandling/TemporaryFolders.h"
#include "core/Localization/TranslationManager.h"
#include "core/Saving/SaveTargetDecision.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace mervane::core;
using mervane::test::ScopedEnv;
using mervane::test::TempFolder;

namespace {

class TemporaryCopiesTest : public testing::Test
{
protected:
    void SetUp() override { TranslationManager::InstallEmptyTranslation(); }
    void TearDown() override
    {
        TempFileHelper::setTempFilePath(QString());
        for (const QString& made : made)
            TemporaryFolders::remove(made);
    }
    // A folder as the program makes one, with a picture in it.
    QString pictureInProgramFolder(const QString& name)
    {
        const QString folder = TemporaryFolders::create();
        EXPECT_FALSE(folder.isEmpty());
        made.append(folder);
        const QString path = folder + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
        return path;
    }

    TempFolder temp;
    ScopedEnv tmpdir { "TMPDIR", temp.path().toUtf8() };
    QStringList made;
};

TEST_F(TemporaryCopiesTest, FilesInTheProgramsTemporaryFoldersAreCopies)
{
    const QString extracted = pictureInProgramFolder(QStringLiteral("p1.jpg"));
    const QString downloaded = pictureInProgramFolder(QStringLiteral("photo.jpg"));
    TempFileHelper::setTempFilePath(downloaded);
    const QString users = temp.write(QStringLiteral("mine/a.jpg"), "x");
    // A folder of the program's form of name that the user made: no marker, the user's.
    const QString lookalike = temp.write(QStringLiteral("mervane-photos/b.jpg"), "x");
    struct Case
    {
        const char* what;
        QString path;
        TemporaryCopies::Kind kind;
        const char* refusal;
    };
    const Case cases[] {
        { "extracted from an archive", extracted, TemporaryCopies::Kind::ArchiveEntry, "PictureInArchive" },
        { "a name there that names no file yet", QFileInfo(extracted).absolutePath() + QStringLiteral("/new.png"),
            TemporaryCopies::Kind::ArchiveEntry, "PictureInArchive" },
        { "downloaded", downloaded, TemporaryCopies::Kind::Download, "PictureIsDownload" },
        { "the user's own", users, TemporaryCopies::Kind::None, "" },
        { "the user's folder of our form of name", lookalike, TemporaryCopies::Kind::None, "" },
        { "no path", QStringLiteral("  "), TemporaryCopies::Kind::None, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TemporaryCopies::kindOf(c.path), c.kind);
        EXPECT_EQ(TemporaryCopies::refusal(c.path), QString::fromLatin1(c.refusal));
        // No save lands there: the program removes the folder.
        const SaveTargetDecision decision = SaveTargetDecision::decide(c.path);
        EXPECT_EQ(decision.Problem == SaveTargetProblem::TemporaryFolder, c.kind != TemporaryCopies::Kind::None);
    }
    EXPECT_EQ(SaveTargetDecision::messageFor(SaveTargetProblem::TemporaryFolder, QStringLiteral("p1.jpg")),
        QStringLiteral("SaveTargetIsTemporary"));
}

TEST_F(TemporaryCopiesTest, ASaveOfACopyIsOfferedALastingFolder)
{
    const QString users = temp.write(QStringLiteral("mine/a.jpg"), "x");
    EXPECT_EQ(TemporaryCopies::lastingPlaceFor(users), users);
    const QString downloaded = pictureInProgramFolder(QStringLiteral("photo.jpg"));
    TempFileHelper::setTempFilePath(downloaded);
    EXPECT_EQ(TemporaryCopies::lastingPlaceFor(downloaded), QDir::homePath() + QStringLiteral("/photo.jpg"));
    TempFileHelper::setTempFilePath(QString());
    // A folder of an archive that is not (or no longer) the one browsed: the home folder as well.
    EXPECT_EQ(TemporaryCopies::lastingPlaceFor(downloaded), QDir::homePath() + QStringLiteral("/photo.jpg"));
}

} // namespace
