/*
 * Checks the save-target decision against real paths made in a temporary folder, and separately
 * checks its reading of file filters and the text of its messages. Each table row builds its own
 * target, gives the verdict and problem expected for it, and may list the extensions the caller
 * accepts. The parameterised test makes the target, asks for a decision on its path and compares
 * both parts of the answer. Rows share no files, as each run has a folder of its own. The message
 * test does touch shared state, the loaded language, and ends by installing an empty translation.
 */
#include "core/Saving/SaveTargetDecision.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include <functional>

using mervane::core::SaveTargetDecision;
using mervane::core::SaveTargetProblem;
using mervane::core::SaveTargetVerdict;
using mervane::core::TranslationManager;
using namespace mervane::test;

namespace {

// One row of the table. The target is made by a function run inside the test, because the folder
// it belongs in does not exist while the table is being built.
struct SaveTargetCase
{
    // Serves as the failure text and as the source of the test's name, so it must stay unique once
    // its spaces and punctuation have become underscores.
    const char* name;
    // Makes what lies at the target (and around it) and returns the target's path.
    std::function<QString(const TempFolder&)> make;
    SaveTargetVerdict verdict;
    SaveTargetProblem problem;
    // The extensions the caller accepts, with their dot. When left empty, the decision goes by
    // what can be written as an image: new.JXL passes and new.svg is refused.
    QStringList writable = {};
};

// The file has to exist before its permissions can be changed, so the write comes first. The
// folder stays writable, which leaves the file's own permissions as the only ground for refusal.
QString makeReadOnlyTarget(const TempFolder& folder)
{
    const QString path = folder.write(QStringLiteral("locked.png"), "x");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    return path;
}

// The old file goes in before the folder loses its write bit, since nothing could be created there
// afterwards. The execute bits stay, as without them names inside the folder could not be looked
// up. The old file itself remains writable, so a refusal must come from the folder.
QString makeTargetInReadOnlyFolder(const TempFolder& folder, bool existing)
{
    // The table's test gives the folder of this name its write permission back, so both places
    // must use the same name.
    const QString dir = folder.makeDir(QStringLiteral("locked"));
    if (existing)
        folder.write(QStringLiteral("locked/old.png"), "x");
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    return dir + (existing ? QStringLiteral("/old.png") : QStringLiteral("/new.png"));
}

// Some rows settle which answer wins when several could fit. An existing notes.txt is refused for
// its extension instead of offered for replacement, x.png.. is refused for its final dot, and a
// name without an extension counts as unwritable, not as outside the caller's formats, even when
// formats are given.
const SaveTargetCase saveTargetCases[] = {
    { "new file", [](const TempFolder& f) { return f.filePath(QStringLiteral("new.png")); }, SaveTargetVerdict::NewFile,
        SaveTargetProblem::None },
    { "new JPEG XL", [](const TempFolder& f) { return f.filePath(QStringLiteral("new.JXL")); },
        SaveTargetVerdict::NewFile, SaveTargetProblem::None },
    { "existing regular file asks", [](const TempFolder& f) { return f.write(QStringLiteral("old.jpg"), "x"); },
        SaveTargetVerdict::Replace, SaveTargetProblem::None },
    { "folder", [](const TempFolder& f) { return f.makeDir(QStringLiteral("pics.png")); }, SaveTargetVerdict::Refused,
        SaveTargetProblem::NotARegularFile },
    { "fifo",
        [](const TempFolder& f) {
            const QString path = f.filePath(QStringLiteral("pipe.png"));
            // Opening a fifo with nobody at its other end can block, so a decision that opened its
            // target could hang here. A fifo that could not be made would look like a new file and
            // fail the row.
            makeFifo(path);
            return path;
        },
        SaveTargetVerdict::Refused, SaveTargetProblem::NotARegularFile },
    { "link to a device",
        [](const TempFolder& f) {
            const QString path = f.filePath(QStringLiteral("zero.png"));
            // The first argument is what the link points at, the second is the link's own path.
            // The problem expected is Link although a device is no regular file either, so the
            // link is judged before what it leads to.
            QFile::link(QStringLiteral("/dev/zero"), path);
            return path;
        },
        SaveTargetVerdict::Refused, SaveTargetProblem::Link },
    { "link to a regular file",
        [](const TempFolder& f) {
            const QString real = f.write(QStringLiteral("real.png"), "x");
            const QString path = f.filePath(QStringLiteral("alias.png"));
            // Named directly, real.png could be replaced, as the old.jpg row shows for its file.
            // The refusal therefore rests on the link alone.
            QFile::link(real, path);
            return path;
        },
        SaveTargetVerdict::Refused, SaveTargetProblem::Link },
    { "dangling link",
        [](const TempFolder& f) {
            const QString path = f.filePath(QStringLiteral("gone.png"));
            // Nothing is ever made at nothing.png. A check that followed the link would find no
            // file and answer NewFile, so this row needs the link itself to be noticed.
            QFile::link(f.filePath(QStringLiteral("nothing.png")), path);
            return path;
        },
        SaveTargetVerdict::Refused, SaveTargetProblem::Link },
    { "read-only file", makeReadOnlyTarget, SaveTargetVerdict::Refused, SaveTargetProblem::ReadOnlyFile },
    { "new file in a read-only folder", [](const TempFolder& f) { return makeTargetInReadOnlyFolder(f, false); },
        SaveTargetVerdict::Refused, SaveTargetProblem::ReadOnlyFolder },
    { "existing file in a read-only folder", [](const TempFolder& f) { return makeTargetInReadOnlyFolder(f, true); },
        SaveTargetVerdict::Refused, SaveTargetProblem::ReadOnlyFolder },
    { "missing folder", [](const TempFolder& f) { return f.filePath(QStringLiteral("nowhere/new.png")); },
        SaveTargetVerdict::Refused, SaveTargetProblem::MissingFolder },
    { "folder that is a file",
        [](const TempFolder& f) { return f.write(QStringLiteral("plain"), "x") + QStringLiteral("/new.png"); },
        SaveTargetVerdict::Refused, SaveTargetProblem::MissingFolder },
    { "unknown extension", [](const TempFolder& f) { return f.filePath(QStringLiteral("new.xyz")); },
        SaveTargetVerdict::Refused, SaveTargetProblem::UnwritableExtension },
    { "text extension", [](const TempFolder& f) { return f.filePath(QStringLiteral("new.txt")); },
        SaveTargetVerdict::Refused, SaveTargetProblem::UnwritableExtension },
    { "read but never written", [](const TempFolder& f) { return f.filePath(QStringLiteral("new.svg")); },
        SaveTargetVerdict::Refused, SaveTargetProblem::UnwritableExtension },
    { "no extension", [](const TempFolder& f) { return f.filePath(QStringLiteral("new")); }, SaveTargetVerdict::Refused,
        SaveTargetProblem::UnwritableExtension },
    { "existing file with an unknown extension",
        [](const TempFolder& f) { return f.write(QStringLiteral("notes.txt"), "x"); }, SaveTargetVerdict::Refused,
        SaveTargetProblem::UnwritableExtension },
    { "no name", [](const TempFolder& f) { return f.path() + u'/'; }, SaveTargetVerdict::Refused,
        SaveTargetProblem::NoName },
    { "caller's own format", [](const TempFolder& f) { return f.filePath(QStringLiteral("page.PDF")); },
        SaveTargetVerdict::NewFile, SaveTargetProblem::None, { QStringLiteral(".pdf") } },
    { "image outside the caller's formats", [](const TempFolder& f) { return f.filePath(QStringLiteral("page.png")); },
        SaveTargetVerdict::Refused, SaveTargetProblem::ExtensionNotOfFormat, { QStringLiteral(".pdf") } },
    { "image format other than the chosen one",
        [](const TempFolder& f) { return f.filePath(QStringLiteral("other.png")); }, SaveTargetVerdict::Refused,
        SaveTargetProblem::ExtensionNotOfFormat, { QStringLiteral(".jpg"), QStringLiteral(".jpeg") } },
    { "no extension with the caller's formats", [](const TempFolder& f) { return f.filePath(QStringLiteral("page")); },
        SaveTargetVerdict::Refused, SaveTargetProblem::UnwritableExtension, { QStringLiteral(".pdf") } },
    { "name ending with a dot", [](const TempFolder& f) { return f.filePath(QStringLiteral("x.")); },
        SaveTargetVerdict::Refused, SaveTargetProblem::NameEndsWithDot },
    { "name ending with two dots", [](const TempFolder& f) { return f.filePath(QStringLiteral("x.png..")); },
        SaveTargetVerdict::Refused, SaveTargetProblem::NameEndsWithDot },
    { "only an extension", [](const TempFolder& f) { return f.filePath(QStringLiteral(".png")); },
        SaveTargetVerdict::Refused, SaveTargetProblem::OnlyExtension },
    { "hidden name with an extension", [](const TempFolder& f) { return f.filePath(QStringLiteral(".cat.png")); },
        SaveTargetVerdict::NewFile, SaveTargetProblem::None },
};

// Holds nothing, as the folder lives in the test body; it ties the test to the row type.
class SaveTargetDecisionTable : public testing::TestWithParam<SaveTargetCase>
{ };

TEST_P(SaveTargetDecisionTable, DecidesByWhatLiesAtThePath)
{
    const TempFolder folder;
    const SaveTargetCase& item = GetParam();
    const QString path = item.make(folder);
    const SaveTargetDecision decision = SaveTargetDecision::decide(path, item.writable);
    // These are EXPECT checks so that a wrong row reports both values and still reaches the
    // permission reset below, which an ASSERT would skip by returning.
    EXPECT_EQ(decision.Verdict, item.verdict) << item.name;
    EXPECT_EQ(decision.Problem, item.problem) << item.name;
    // Only refusals need a text. The name passed is a.png whatever the row's file is called,
    // because only the presence of a message is checked here.
    if (decision.Verdict == SaveTargetVerdict::Refused) {
        EXPECT_FALSE(SaveTargetDecision::messageFor(decision.Problem, QStringLiteral("a.png")).isEmpty());
    }
    // Folders made read-only go back to writable, so that the folder can be removed.
    QFile::setPermissions(
        folder.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveTargetDecisionTable, testing::ValuesIn(saveTargetCases),
    [](const testing::TestParamInfo<SaveTargetCase>& info) {
        std::string name;
        // GoogleTest allows only letters, digits and underscores in these names, so "caller's own
        // format" becomes caller_s_own_format. The cast matters because isalnum is undefined for
        // negative char values.
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(SaveTargetDecision, FiltersNameTheirExtensions)
{
    // The extensions come out in the order of the filters, in lower case and without the star:
    // *.JPEG gives .jpeg. The bare star of "All" adds nothing.
    EXPECT_EQ(SaveTargetDecision::extensionsOfFilters(
                  { QStringLiteral("JPEG (*.jpg *.JPEG)"), QStringLiteral("All (*)"), QStringLiteral("PDF (*.pdf)") }),
        QStringList({ QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".pdf") }));
    // A star after the dot names no extension either, so the result is an empty list and not one
    // holding ".*".
    EXPECT_TRUE(SaveTargetDecision::extensionsOfFilters({ QStringLiteral("Anything (*.*)") }).isEmpty());
}

TEST(SaveTargetDecision, RefusalsOfTheNameSayWhatIsWrongWithIt)
{
    // The directory is static state, set before the first load so that the language files are
    // looked for there.
    TranslationManager::setLanguagesDirectory(
        QDir::cleanPath(QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages")));
    for (const char* language : { "en", "zh-CN" }) {
        // The load is a task, so it is awaited before any message is asked for. If it fails, the
        // checks below would judge texts of the wrong language.
        ASSERT_TRUE(awaitTask(TranslationManager::LoadLanguage(QString::fromLatin1(language))));
        const QString dot = SaveTargetDecision::messageFor(SaveTargetProblem::NameEndsWithDot, QStringLiteral("x."));
        const QString only = SaveTargetDecision::messageFor(SaveTargetProblem::OnlyExtension, QStringLiteral(".png"));
        const QString other = SaveTargetDecision::messageFor(SaveTargetProblem::ExtensionNotOfFormat,
            QStringLiteral("other.png"), { QStringLiteral(".jpg"), QStringLiteral(".jpeg") });
        const QString unwritable
            = SaveTargetDecision::messageFor(SaveTargetProblem::UnwritableExtension, QStringLiteral("other.png"));
        // The curly quotation marks are part of the check, so both languages must set the name
        // between the same marks.
        EXPECT_TRUE(dot.contains(QStringLiteral("“x.”"))) << dot.toStdString();
        EXPECT_TRUE(only.contains(QStringLiteral("“.png”"))) << only.toStdString();
        // The accepted extensions must appear in the order given, joined by a comma and a space,
        // in the Chinese text too.
        EXPECT_TRUE(other.contains(QStringLiteral("“other.png”")) && other.contains(QStringLiteral(".jpg, .jpeg")))
            << other.toStdString();
        // Each says its own reason, not that the program cannot write the type.
        EXPECT_EQ(QSet<QString>({ dot, only, other, unwritable }).size(), 4);
    }
    // Without this reset, tests that run later in the same process would still see the last
    // language loaded, zh-CN.
    TranslationManager::setLanguagesDirectory(QString());
    TranslationManager::InstallEmptyTranslation();
}

TEST(SaveTargetDecision, TheQuestionNamesTheFile)
{
    // Both texts are searched for the name alone, so their wording can change without breaking
    // this test.
    EXPECT_TRUE(SaveTargetDecision::replaceQuestion(QStringLiteral("cat.png")).contains(QStringLiteral("cat.png")));
    EXPECT_TRUE(SaveTargetDecision::messageFor(SaveTargetProblem::ReadOnlyFile, QStringLiteral("cat.png"))
                    .contains(QStringLiteral("cat.png")));
}

} // namespace
