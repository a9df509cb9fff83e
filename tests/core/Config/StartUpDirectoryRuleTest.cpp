/*
 * Checks by table that isInsideStartUpDirectory compares whole path segments: the folder itself
 * and what lies below it are inside, while a blank folder or an empty path gives false.
 */
#include "core/Config/StartUpDirectoryRule.h"

#include <gtest/gtest.h>

namespace {

using mervane::core::isInsideStartUpDirectory;

struct Case
{
    const char* path;
    const char* folder;
    bool inside;
};

const Case cases[] = {
    { "/p/P/a.jpg", "/p/P", true },
    { "/p/P/S/a.jpg", "/p/P", true },
    { "/p/P/S/a.jpg", "/p/P/", true },
    { "/p/P", "/p/P", true },
    { "/p/P2/a.jpg", "/p/P", false }, // a sibling whose name begins with the folder's
    { "/x/p/P/a.jpg", "/p/P", false }, // contains the folder but does not lie below it
    { "/p/p/a.jpg", "/p/P", false }, // case-sensitive
    { "/p//P/./a.jpg", "/p/P", true },
    { "/a.jpg", "/", true },
    { "/p/P/a.jpg", "", false },
    { "/p/P/a.jpg", "   ", false },
    { "", "/p/P", false },
};

TEST(StartUpDirectoryRuleTest, MatchesWholePathSegments)
{
    for (const auto& c : cases)
        EXPECT_EQ(isInsideStartUpDirectory(QString::fromUtf8(c.path), QString::fromUtf8(c.folder)), c.inside)
            << c.path << " in " << c.folder;
    // A null string is tested apart from the table, whose "" arrives as an empty string that is
    // not null.
    EXPECT_FALSE(isInsideStartUpDirectory(QStringLiteral("/p/P/a.jpg"), QString()));
}

} // namespace
