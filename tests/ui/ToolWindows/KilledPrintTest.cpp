// A print into a PDF file is written as every save is: killed while it writes, it leaves nothing
// beside the file (or, where the file system has no unnamed files, what the next start removes); a
// full disk, a read-only file and a file changed meanwhile keep what was there.
#include "core-linux/LinuxUnnamedFiles.h"
#include "core/FileHandling/StagedFileRecords.h"
#include "core/FileHandling/TemporaryFileName.h"
#include "core/FileHandling/UnnamedFiles.h"
#include "core/FileHandling/WriteFailure.h"
#include "core/Saving/SafeOverwrite.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/FullDisk.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TestFolders.h"
#include "ui/Printing/PrintEngine.h"
#include "ui/Printing/PrintSystem.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <stdexcept>

namespace mervane::test {
namespace {

using core::SafeOverwrite;
using core::StagedFileRecords;

// The test's folder, handed to the child process a death test runs in (which starts the test anew).
constexpr const char* killedPrintFolderKey = "MERVANE_TEST_KILLED_PRINT_FOLDER";

const QByteArray earlierPdf("%PDF-1.4 an earlier print\n");

class KilledPrint : public testing::Test
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (qEnvironmentVariableIsEmpty(killedPrintFolderKey)) {
            m_own.emplace();
            m_shared.emplace(killedPrintFolderKey, m_own->path().toUtf8());
            // The child's records land where this test looks for them.
            m_dataHome.emplace("XDG_DATA_HOME", m_own->makeDir(QStringLiteral("data")).toUtf8());
            m_own->write(QStringLiteral("prints/page.pdf"), earlierPdf);
        }
        m_folder = qEnvironmentVariable(killedPrintFolderKey);
    }
    void TearDown() override
    {
        core::UnnamedFiles::install({});
        SafeOverwrite::setTestHooks({});
    }

    QString prints() const { return m_folder + QStringLiteral("/prints"); }
    QString print(const QString& name) const { return prints() + u'/' + name; }

    static ui::PrintOptions pdfOptions()
    {
        ui::PrintOptions options;
        options.PrinterName = ui::PrintSystem::pdfPrinterName();
        options.PaperSize = QStringLiteral("A4");
        return options;
    }

    static QImage picture()
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    }

    // A print into target killed once the PDF is written, before it takes its place.
    void killedPrint(const QString& target, bool unnamed)
    {
        EXPECT_EXIT(
            {
                qputenv("XDG_DATA_HOME", (m_folder + QStringLiteral("/data")).toUtf8());
                if (unnamed)
                    platform::LinuxUnnamedFiles::install();
                SafeOverwrite::setTestHooks(
                    { .afterWrite = [](const QString&) { std::raise(SIGKILL); }, .beforeCommitCheck = {} });
                try {
                    ui::PrintEngine::RunPrintJob(pdfOptions(), picture(), target);
                } catch (...) { }
                std::_Exit(1);
            },
            testing::KilledBySignal(SIGKILL), "");
    }

private:
    QString m_folder;
    std::optional<TempFolder> m_own;
    std::optional<ScopedEnv> m_shared;
    std::optional<ScopedEnv> m_dataHome;
};

TEST_F(KilledPrint, APrintKilledWhileItWritesLeavesNothing)
{
    for (const char* name : { "page.pdf", "new.pdf" }) {
        killedPrint(print(QString::fromLatin1(name)), true);
        EXPECT_EQ(folderEntries(prints()), QStringList { QStringLiteral("page.pdf") }) << name;
        EXPECT_EQ(fileBytes(print(QStringLiteral("page.pdf"))), earlierPdf) << name;
    }
    // Without unnamed files: the temporary it left is listed, and the next start takes it.
    killedPrint(print(QStringLiteral("page.pdf")), false);
    const QStringList entries = folderEntries(prints());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(core::TemporaryFileName::isTemporaryOf(entries.first(), QStringLiteral("page.pdf")));
    EXPECT_EQ(StagedFileRecords::removeLeftoversOfEndedRuns(), 1);
    EXPECT_EQ(folderEntries(prints()), QStringList { QStringLiteral("page.pdf") });
    EXPECT_EQ(fileBytes(print(QStringLiteral("page.pdf"))), earlierPdf);
}

TEST_F(KilledPrint, APrintThatIsNotKilledTakesThePlaceOfTheFile)
{
    platform::LinuxUnnamedFiles::install();
    ASSERT_TRUE(QFile::setPermissions(print(QStringLiteral("page.pdf")),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser | QFile::WriteUser));
    QStringList whileWriting;
    SafeOverwrite::setTestHooks(
        { .afterWrite = [&](const QString&) { whileWriting = folderEntries(prints()); }, .beforeCommitCheck = {} });
    ui::PrintEngine::RunPrintJob(pdfOptions(), picture(), print(QStringLiteral("page.pdf")));
    EXPECT_EQ(whileWriting, QStringList { QStringLiteral("page.pdf") });
    const QByteArray written = fileBytes(print(QStringLiteral("page.pdf")));
    EXPECT_TRUE(written.startsWith("%PDF-"));
    EXPECT_TRUE(written.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(QFile::permissions(print(QStringLiteral("page.pdf"))),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(folderEntries(prints()), QStringList { QStringLiteral("page.pdf") });
}

// A file changed by another program while the job ran, a read-only one, a folder that went and a
// full disk: the job fails with the reason and the files are as they were.
TEST_F(KilledPrint, AFileThatMayNotOrCannotBeWrittenStaysAsItWas)
{
    const QString page = print(QStringLiteral("page.pdf"));
    SafeOverwrite::setTestHooks({ .afterWrite = {}, .beforeCommitCheck = [](const QString& target) {
                                     QFile other(target);
                                     ASSERT_TRUE(other.open(QIODevice::Append));
                                     other.write("another program's line\n");
                                 } });
    EXPECT_THROW(ui::PrintEngine::RunPrintJob(pdfOptions(), picture(), page), std::runtime_error);
    SafeOverwrite::setTestHooks({});
    EXPECT_EQ(fileBytes(page), earlierPdf + "another program's line\n");

    const QByteArray before = fileBytes(page);
    ASSERT_TRUE(QFile::setPermissions(page, QFile::ReadOwner | QFile::ReadGroup));
    try {
        ui::PrintEngine::RunPrintJob(pdfOptions(), picture(), page);
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "The PDF file could not be written.");
    }
    EXPECT_EQ(fileBytes(page), before);
    EXPECT_THROW(
        ui::PrintEngine::RunPrintJob(pdfOptions(), picture(), print(QStringLiteral("gone/x.pdf"))), std::runtime_error);
    EXPECT_EQ(folderEntries(prints()), QStringList { QStringLiteral("page.pdf") });

    const QString small = prints() + QStringLiteral("/small");
    ASSERT_TRUE(QDir().mkpath(small));
    const SmallFileSystem disk(small, QStringLiteral("16k"));
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    // Noise does not compress: its PDF is far larger than the room there is.
    QImage noise(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate() | 0xff000000u);
    }
    for (const bool unnamed : { true, false }) {
        core::UnnamedFiles::install({});
        if (unnamed)
            platform::LinuxUnnamedFiles::install();
        try {
            ui::PrintEngine::RunPrintJob(pdfOptions(), noise, small + QStringLiteral("/noise.pdf"));
            ADD_FAILURE() << "the print reported success on a full disk";
        } catch (const std::runtime_error& error) {
            // The job says why.
            EXPECT_EQ(QString::fromUtf8(error.what()), core::WriteFailure::message(core::WriteProblem::DiskFull))
                << unnamed;
        }
        EXPECT_EQ(folderEntries(small), QStringList()) << unnamed;
    }
}

// A disk that fills up as the PDF is written (any disk, no mount needed): the job fails with that
// reason and the file there keeps what it had.
TEST_F(KilledPrint, AFullDiskIsTheReasonTheJobGives)
{
    const FullDisk disk;
    for (const char* name : { "page.pdf", "new.pdf" }) {
        try {
            ui::PrintEngine::RunPrintJob(pdfOptions(), picture(), print(QString::fromLatin1(name)));
            ADD_FAILURE() << "the print reported success on a full disk";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), core::WriteFailure::message(core::WriteProblem::DiskFull));
        }
        EXPECT_EQ(folderEntries(prints()), QStringList { QStringLiteral("page.pdf") }) << name;
        EXPECT_EQ(fileBytes(print(QStringLiteral("page.pdf"))), earlierPdf) << name;
    }
}

} // namespace
} // namespace mervane::test
