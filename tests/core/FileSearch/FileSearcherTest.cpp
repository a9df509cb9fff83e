#include "core/FileSearch/FileSearcher.h"

#include <gtest/gtest.h>

namespace mervane::core {
namespace {

QList<QFileInfo> filesNamed(const QStringList& names)
{
    QList<QFileInfo> files;
    for (const QString& name : names)
        files.append(QFileInfo(QStringLiteral("/pictures/") + name));
    return files;
}

QStringList describe(const QList<FileSearchResult>& results)
{
    QStringList out;
    for (const FileSearchResult& r : results)
        out.append(QStringLiteral("%1 %2-%3").arg(r.File.fileName()).arg(r.MatchStartIndex).arg(r.MatchEndIndex));
    return out;
}

TEST(FileSearcherTest, RanksWholeNameThenStartThenInsideAndKeepsTheListOrderWithinAScore)
{
    struct Case
    {
        const char* query;
        QStringList names;
        QStringList expected;
    };
    const Case cases[] = {
        { "be", { "abe.png", "Bee.png", "be" }, { "be 0-2", "Bee.png 0-2", "abe.png 1-3" } },
        { "cat", { "xx_cat.png", "a_cat.png", "cat.png" }, { "cat.png 0-3", "xx_cat.png 3-6", "a_cat.png 2-5" } },
        { "BEACH.JPG", { "Beach.JPG", "beach.jpg.bak", "my beach.png" }, { "Beach.JPG 0-9", "beach.jpg.bak 0-9" } },
        { "cat ", { "my cat .png", "cat.png" }, { "my cat .png 3-7" } },
        { "ä", { "Äpfel.png" }, { "Äpfel.png 0-1" } },
        { "STRASSE", { "straße.png" }, {} },
        { "longer than the name", { "a.png" }, {} },
        { "  ", { "a.png" }, {} },
        { "", { "a.png" }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(
            describe(FileSearcher::GetFileSearchResults(filesNamed(c.names), QString::fromUtf8(c.query))), c.expected);
    }
}

TEST(FileSearcherTest, AStoppedSearchGivesNothing)
{
    std::stop_source stop;
    stop.request_stop();
    EXPECT_TRUE(
        FileSearcher::GetFileSearchResults(filesNamed({ "a.png" }), QStringLiteral("a"), stop.get_token()).isEmpty());
}

} // namespace
} // namespace mervane::core
