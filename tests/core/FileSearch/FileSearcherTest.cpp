/*
 * Checks the search for file names, both through the single call of FileSearcher and through
 * FileSearchIndex, which can start from the hits of an earlier text. Each side has a describe
 * overload that turns results into short strings, so order, position and score are compared at
 * once. For the index, every text is searched twice, narrowed from the last hits and over all
 * names, and the two must agree.
 */
#include "core/FileSearch/FileSearcher.h"
#include "core/FileSearch/FileSearchIndex.h"

#include <gtest/gtest.h>

namespace mervane::core {
namespace {

// The files need not exist, since QFileInfo takes the name from the path alone.
QList<QFileInfo> filesNamed(const QStringList& names)
{
    QList<QFileInfo> files;
    for (const QString& name : names)
        files.append(QFileInfo(QStringLiteral("/pictures/") + name));
    return files;
}

// The second number is one past the last matching character: "be" in "abe.png" gives 1-3.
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
    // "xx_cat.png" stays ahead of "a_cat.png" although its match starts later, because position
    // does not count within a score. The trailing space of "cat " is part of the query, while a
    // query of blanks alone finds nothing. "ß" is not expanded to "ss", so "STRASSE" misses
    // "straße.png".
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
    // The stop is requested before the search begins. The query would otherwise match "a.png", so
    // the empty result comes from the token.
    stop.request_stop();
    EXPECT_TRUE(
        FileSearcher::GetFileSearchResults(filesNamed({ "a.png" }), QStringLiteral("a"), stop.get_token()).isEmpty());
}

// Also checks that hitOf and resultOf agree on each match, with the end being the start plus the
// length of the folded text.
QStringList describe(const FileSearchIndex& index, const FileSearchIndex::Hits& found)
{
    QStringList out;
    // A hit is an index into the list of files the index was built from.
    for (const int file : found.files) {
        const FileSearchIndex::Hit hit = index.hitOf(found, file);
        const FileSearchResult r = index.resultOf(found, file);
        EXPECT_EQ(r.MatchStartIndex, hit.start);
        EXPECT_EQ(r.MatchEndIndex, hit.start + found.folded.size());
        out.append(QStringLiteral("%1 %2 %3").arg(r.File.fileName()).arg(hit.score).arg(hit.start));
    }
    return out;
}

TEST(FileSearcherTest, TypingOnLooksOnlyAtEarlierHitsAndFindsWhatAFullScanFinds)
{
    const FileSearchIndex index(
        filesNamed({ "xaab.png", "ab", "cd.png", "b.png", "Cat", "ca", "aÄb.jpg", "zab", "aaab" }));
    // Each row: a text typed one key at a time (some keys give a text that does not extend the last)
    // and what the last text finds: name, score, where the match starts.
    struct Typing
    {
        QStringList keys;
        QStringList expected;
    };
    // The scores seen here are 100 for a whole name, 50 for a start and 25 for a match further
    // inside.
    const Typing typed[] = {
        // The match moves right as the text grows ("a" at 1, "aab" at 1; in "aaab" at 0 then 1).
        { { "a", "aa", "aab", "aab." }, { "xaab.png 25 1" } },
        { { "a", "aa", "aab" }, { "xaab.png 25 1", "aaab 25 1" } },
        // A start becomes a whole name.
        { { "c", "ca", "cat" }, { "Cat 100 0" } },
        // Texts that contain the last one without starting with it.
        { { "b", "ab", "xab", "zab" }, { "zab 100 0" } },
        // No match across two names ("ab" then "cd.png" hold "bc" only joined).
        { { "d", "bc", "b.", "bcd" }, {} },
        { { "ä", "äb", "aäb" }, { "aÄb.jpg 50 0" } },
        { { "x", "xa", "a", "ab" }, { "ab 100 0", "xaab.png 25 2", "zab 25 1", "aaab 25 2" } },
    };
    for (const Typing& typing : typed) {
        FileSearchIndex::Hits last;
        for (const QString& text : typing.keys) {
            SCOPED_TRACE(text.toStdString());
            // Earlier hits may serve only if the new text contains the last one. After "xa" the
            // text "a" must also find names without "xa", such as "ab", so the comparison with the
            // full scan fails if stale hits are reused.
            const FileSearchIndex::Hits narrowed = index.find(text, {}, &last);
            EXPECT_TRUE(narrowed.complete);
            EXPECT_EQ(describe(index, narrowed), describe(index, index.find(text)));
            // These hits become the base for the next key. For the first key the base is a default
            // Hits.
            last = narrowed;
        }
        EXPECT_EQ(describe(index, last), typing.expected);
    }
}

TEST(FileSearcherTest, NamesAreTakenFromThePathAsTheFileNameIs)
{
    // Covers a dot in a folder's name, a path without a slash, letters outside ASCII with a space,
    // and a line break inside a name.
    const QStringList paths { "/a/b/name.png", "relative.png", "/dir.d/x", "/x/ünï çode.JPG", "/x/new\nline.png" };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const FileSearchIndex index({ QFileInfo(path) });
        const FileSearchIndex::Hits found = index.find(QFileInfo(path).fileName());
        // Must hold before hitOf is asked about file 0 below.
        ASSERT_EQ(found.files.size(), 1u);
        // The query is the full file name, so only a score of 100 shows that the index cut the
        // path at the same place as QFileInfo.
        EXPECT_EQ(index.hitOf(found, 0).score, 100);
    }
}

} // namespace
} // namespace mervane::core
