// Resolving command names: exact matches only, one cached object per name.
#include "core/Keybindings/CommandNames.h"

#include <gtest/gtest.h>

using namespace mervane::core;

namespace {

// One name and whether it may be resolved from text.
struct NameCase
{
    QString name;
    bool accepted;
};

class NameResolution : public testing::TestWithParam<NameCase>
{ };

// Both functions are asked about the same name, because they must agree: resolve() gives an object
// exactly when isAcceptedByName() says yes.
TEST_P(NameResolution, ResolvesExactlyTheAcceptedNames)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(CommandNames::resolve(c.name) != nullptr, c.accepted) << c.name.toStdString();
    EXPECT_EQ(CommandNames::isAcceptedByName(c.name), c.accepted) << c.name.toStdString();
}

// Names have to match exactly, so another case or a space at either end is refused, as are null
// and empty strings. One letter is too short and 26 characters are too long, which are the first
// lengths outside the range of 2 to 25 checked below.
INSTANTIATE_TEST_SUITE_P(Table, NameResolution,
    testing::Values(NameCase { QStringLiteral("Next"), true }, NameCase { QStringLiteral("next"), false },
        NameCase { QStringLiteral("NEXT"), false }, NameCase { QStringLiteral(" Next"), false },
        NameCase { QStringLiteral("Next "), false }, NameCase { QString(), false },
        NameCase { QStringLiteral(""), false }, NameCase { QStringLiteral("N"), false },
        NameCase { QStringLiteral("A"), false },
        NameCase { QStringLiteral("ToggleConstrainBackgroundC"), false }, // 26 characters
        NameCase { QStringLiteral("SetAsWallpaperStretchedXYZ"), false },
        NameCase { QStringLiteral("Up"), true }, // the shortest accepted name
        NameCase { QStringLiteral("DeleteFilePermanently"), true }, NameCase { QStringLiteral("ColorPicker"), true },
        NameCase { QStringLiteral("SetAsWallpaper"), true },
        // Commands for direct calls only.
        NameCase { QStringLiteral("OpenFolder"), false }, NameCase { QStringLiteral("ResetSettings"), false },
        NameCase { QStringLiteral("ToggleFileHistory"), false },
        NameCase { QStringLiteral("ToggleSubdirectories"), false },
        NameCase { QStringLiteral("ShowRecentHistoryFile"), false }));

TEST(CommandNames, TheVocabularyHasItsSizes)
{
    // The full list is longer than the accepted one by 13, because it also holds commands that
    // cannot be reached by name. A new command changes the first number, and the second as well if
    // its name is accepted.
    EXPECT_EQ(CommandNames::allCommands().size(), 114);
    const QStringList accepted = CommandNames::acceptedNames();
    EXPECT_EQ(accepted.size(), 101);
    for (const QString& name : accepted) {
        // The bounds hold for each accepted name. A longer new name would need this range and the
        // length rows of the table changed together.
        EXPECT_GE(name.size(), 2);
        EXPECT_LE(name.size(), 25);
        EXPECT_NE(CommandNames::resolve(name), nullptr) << name.toStdString();
    }
    // The two ends pin the order of the list. The last entry is also one that the table above
    // expects resolve() to refuse.
    EXPECT_EQ(CommandNames::allCommands().first(), QStringLiteral("Next"));
    EXPECT_EQ(CommandNames::allCommands().last(), QStringLiteral("ToggleFileHistory"));
}

TEST(CommandNames, EachNameHasOneObjectThatReadsBackItsName)
{
    const CommandPtr first = CommandNames::resolve(u"ZoomIn");
    // This compares pointers, so the second call must return the very same object and not an equal
    // new one.
    EXPECT_EQ(first, CommandNames::resolve(u"ZoomIn"));

    const CommandPtr fullscreen = CommandNames::resolve(u"Fullscreen");
    const CommandPtr toggle = CommandNames::resolve(u"ToggleFullscreen");
    ASSERT_TRUE(fullscreen && toggle);
    // Similar names must not share an object: the two differ both as pointers and by value. The
    // value check dereferences them, hence the assertion before it.
    EXPECT_NE(fullscreen, toggle);
    EXPECT_FALSE(*fullscreen == *toggle);
    EXPECT_EQ(fullscreen->Name(), QStringLiteral("Fullscreen"));
    EXPECT_EQ(toggle->Name(), QStringLiteral("ToggleFullscreen"));
    // Equality is by value.
    EXPECT_TRUE(sameCommand(fullscreen, std::make_shared<const CommandObject>(QStringLiteral("Fullscreen"))));
}

} // namespace
