// Sorting by time compares the file system's times at their full precision: files written within
// one millisecond still list in time order.
#include "core-linux/LinuxFileTimes.h"
#include "core-linux/LinuxPlatformService.h"
#include "core/FileHandling/FileListRetriever.h"
#include "core/FileHandling/SortFilesBy.h"

#include "tests/support/TestFolders.h"

#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace mervane;
using mervane::core::FileListOptions;
using mervane::core::FileTimeKind;
using mervane::core::SortFilesBy;
using mervane::platform::LinuxFileTimes;
using mervane::platform::LinuxPlatformService;

namespace {

// Sets a file's access and modification times to the same instant, to the nanosecond.
void setTimes(const QString& path, qint64 seconds, long nanoseconds)
{
    const struct timespec times[2] = { { seconds, nanoseconds }, { seconds, nanoseconds } };
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

TEST(FileTimeOrder, FilesWrittenWithinOneMillisecondListInTimeOrder)
{
    const test::TempFolder folder;
    for (const char* name : { "a.png", "b.png", "c.png", "d.png" })
        folder.write(QLatin1String(name), "x");
    // The listing's own order, reversed in time: the newest first, each 100 ns older than the last.
    const QStringList listed = test::fileNames(core::FileListRetriever::listSupportedFiles(folder.path(), false));
    ASSERT_EQ(listed.size(), 4);
    constexpr qint64 seconds = 1'700'000'000;
    for (int i = 0; i < listed.size(); ++i)
        setTimes(folder.filePath(listed[i]), seconds, 500'000 - 100 * i);
    QStringList oldestFirst = listed;
    std::reverse(oldestFirst.begin(), oldestFirst.end());

    const LinuxPlatformService platform;
    for (const SortFilesBy order : { SortFilesBy::LastWriteTime, SortFilesBy::LastAccessTime }) {
        FileListOptions options;
        options.SortPreference = int(order);
        options.Ascending = true;
        EXPECT_EQ(test::fileNames(platform.GetFiles(QFileInfo(folder.path()), options)), oldestFirst) << int(order);
        options.Ascending = false;
        EXPECT_EQ(test::fileNames(platform.GetFiles(QFileInfo(folder.path()), options)), listed) << int(order);
    }
}

TEST(FileTimeOrder, TimesAreReadToTheNanosecond)
{
    const test::TempFolder folder;
    const QString path = folder.write(QStringLiteral("a.png"), "x");
    setTimes(path, 1'700'000'000, 123'456'789);
    const LinuxFileTimes times;
    EXPECT_EQ(times.timeOf(path, FileTimeKind::LastWrite), 1'700'000'000'123'456'789LL);
    EXPECT_EQ(times.timeOf(path, FileTimeKind::LastAccess), 1'700'000'000'123'456'789LL);
    // Created now, or (without a birth time) no later than its change and modification times.
    EXPECT_GT(times.timeOf(path, FileTimeKind::Creation), 0);
    EXPECT_EQ(times.timeOf(folder.filePath(QStringLiteral("missing.png")), FileTimeKind::LastWrite), 0);
    // The portable fallback keeps QFileInfo's milliseconds.
    EXPECT_EQ(core::FileInfoTimes().timeOf(path, FileTimeKind::LastWrite), 1'700'000'000'123'000'000LL);
}

} // namespace
