// The key table: its size, its order and the exact name lookup.
#include "core/Localization/LanguageKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

using namespace mervane::core;

namespace {

// Folds case for the order and duplicate checks. The lambda takes unsigned char because
// std::tolower is undefined for negative char values.
std::string lowered(std::string_view name)
{
    std::string s(name);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

TEST(LanguageKeys, HoldsTheKeysInRecordOrder)
{
    // Adding or removing a key must change this number too.
    ASSERT_EQ(kLanguageKeyCount, 514u);
    // The underscore sorts before the letters only once they are in lower case: '_' is 0x5F, 'a'
    // is 0x61 but 'A' is 0x41.
    EXPECT_EQ(languageKeyName(static_cast<LanguageKey>(0)), "_1Star");
    EXPECT_EQ(languageKeyName(static_cast<LanguageKey>(kLanguageKeyCount - 1)), "ZoomOut");
    std::set<std::string> seen;
    // Walks neighbouring pairs, so the last key appears only as `b`.
    for (std::size_t i = 0; i + 1 < kLanguageKeyCount; ++i) {
        const auto a = languageKeyName(static_cast<LanguageKey>(i));
        const auto b = languageKeyName(static_cast<LanguageKey>(i + 1));
        EXPECT_TRUE(seen.insert(lowered(a)).second) << "case-only duplicate " << a;
        // Lower-cased ordinal order, with the one exception of PrevImage before PreviewMode.
        if (a == "PrevImage" && b == "PreviewMode")
            continue;
        // By letters PreviewMode would come first, as 'e' is less than 'm' after "previ". The two
        // are swapped in the table, so the key after the pair is compared with PrevImage, the
        // greater one.
        if (a == "PreviewMode")
            EXPECT_LT(lowered("PrevImage"), lowered(b));
        else
            EXPECT_LT(lowered(a), lowered(b)) << a << " / " << b;
    }
    EXPECT_LT(static_cast<int>(LanguageKey::PrevImage), static_cast<int>(LanguageKey::PreviewMode));
    // The order is by character, not by number: after "advanceby10" comes '0' against 'i', and '0'
    // is less.
    EXPECT_LT(static_cast<int>(LanguageKey::AdvanceBy100Images), static_cast<int>(LanguageKey::AdvanceBy10Images));
}

TEST(LanguageKeys, LooksUpNamesExactly)
{
    EXPECT_EQ(languageKeyFromName(std::string_view("About")), LanguageKey::About);
    EXPECT_EQ(languageKeyFromName(QStringView(u"FNumber")), LanguageKey::FNumber);
    EXPECT_EQ(languageKeyFromName(QStringView(u"_5Star")), LanguageKey::_5Star);
    // Letter case, a trailing space and a non-ASCII letter each make the lookup fail; nothing is
    // trimmed or folded.
    EXPECT_FALSE(languageKeyFromName(QStringView(u"about")));
    EXPECT_FALSE(languageKeyFromName(QStringView(u"Fnumber")));
    EXPECT_FALSE(languageKeyFromName(QStringView(u"About ")));
    EXPECT_FALSE(languageKeyFromName(QStringView(u"Ab\u00F6ut")));
    EXPECT_FALSE(languageKeyFromName(QStringView(u"FileAlreadyExistsError")));
    EXPECT_FALSE(languageKeyFromName(QStringView(u"Uncompressed")));
    // The round trip also shows that no two keys share a name, since the lookup could return only
    // one of them.
    for (std::size_t i = 0; i < kLanguageKeyCount; ++i) {
        const auto key = static_cast<LanguageKey>(i);
        EXPECT_EQ(languageKeyFromName(languageKeyName(key)), key);
    }
}

} // namespace
