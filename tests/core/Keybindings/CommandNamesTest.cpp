// Resolving command names: exact matches only, one cached object per name, the preview gate.
#include "core/Keybindings/CommandNames.h"
#include "core/Keybindings/DefaultKeybindings.h"
#include "core/Keybindings/KeyGesture.h"
#include "core/Keybindings/KeybindingsJson.h"

#include <gtest/gtest.h>

using namespace mervane::core;

namespace {

struct NameCase
{
    QString name;
    bool previewOff;
    bool previewOn;
};

class NameResolution : public testing::TestWithParam<NameCase>
{ };

TEST_P(NameResolution, ResolvesExactlyTheAcceptedNames)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(CommandNames::resolve(c.name, false) != nullptr, c.previewOff) << c.name.toStdString();
    EXPECT_EQ(CommandNames::resolve(c.name, true) != nullptr, c.previewOn) << c.name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, NameResolution,
    testing::Values(NameCase { QStringLiteral("Next"), true, true }, NameCase { QStringLiteral("next"), false, false },
        NameCase { QStringLiteral("NEXT"), false, false }, NameCase { QStringLiteral(" Next"), false, false },
        NameCase { QStringLiteral("Next "), false, false }, NameCase { QString(), false, false },
        NameCase { QStringLiteral(""), false, false }, NameCase { QStringLiteral("N"), false, false },
        NameCase { QStringLiteral("A"), false, false },
        NameCase { QStringLiteral("ToggleConstrainBackgroundC"), false, false }, // 26 characters
        NameCase { QStringLiteral("SetAsWallpaperStretchedXYZ"), false, false },
        NameCase { QStringLiteral("Up"), true, true }, // the shortest accepted name
        NameCase { QStringLiteral("DeleteFilePermanently"), true, false },
        NameCase { QStringLiteral("Save"), true, false }, NameCase { QStringLiteral("Paste"), true, false },
        NameCase { QStringLiteral("GalleryClick"), true, false },
        NameCase { QStringLiteral("SetAsWallpaper"), true, false },
        NameCase { QStringLiteral("ColorPicker"), true, false }, NameCase { QStringLiteral("Close"), true, true },
        NameCase { QStringLiteral("ZoomIn"), true, true }, NameCase { QStringLiteral("Fullscreen"), true, true },
        NameCase { QStringLiteral("Slideshow"), true, true },
        // Commands for direct calls only.
        NameCase { QStringLiteral("OpenFolder"), false, false },
        NameCase { QStringLiteral("ResetSettings"), false, false },
        NameCase { QStringLiteral("ToggleFileHistory"), false, false },
        NameCase { QStringLiteral("ToggleSubdirectories"), false, false },
        NameCase { QStringLiteral("ShowRecentHistoryFile"), false, false }));

TEST(CommandNames, TheVocabularyHasItsSizes)
{
    EXPECT_EQ(CommandNames::allCommands().size(), 114);
    const QStringList accepted = CommandNames::acceptedNames();
    EXPECT_EQ(accepted.size(), 101);
    int refused = 0;
    for (const QString& name : accepted) {
        EXPECT_GE(name.size(), 2);
        EXPECT_LE(name.size(), 25);
        EXPECT_NE(CommandNames::resolve(name, false), nullptr) << name.toStdString();
        refused += CommandNames::isRefusedInPreview(name) ? 1 : 0;
    }
    EXPECT_EQ(refused, 51);
    EXPECT_EQ(CommandNames::allCommands().first(), QStringLiteral("Next"));
    EXPECT_EQ(CommandNames::allCommands().last(), QStringLiteral("ToggleFileHistory"));
}

TEST(CommandNames, EachNameHasOneObjectThatReadsBackItsName)
{
    const CommandPtr first = CommandNames::resolve(u"ZoomIn");
    EXPECT_EQ(first, CommandNames::resolve(u"ZoomIn"));
    EXPECT_EQ(first, CommandNames::resolve(u"ZoomIn", true));

    const CommandPtr fullscreen = CommandNames::resolve(u"Fullscreen");
    const CommandPtr toggle = CommandNames::resolve(u"ToggleFullscreen");
    ASSERT_TRUE(fullscreen && toggle);
    EXPECT_NE(fullscreen, toggle);
    EXPECT_FALSE(*fullscreen == *toggle);
    EXPECT_EQ(fullscreen->Name(), QStringLiteral("Fullscreen"));
    EXPECT_EQ(toggle->Name(), QStringLiteral("ToggleFullscreen"));
    // Equality is by value.
    EXPECT_TRUE(sameCommand(fullscreen, std::make_shared<const CommandObject>(QStringLiteral("Fullscreen"))));
}

TEST(CommandNames, TheDefaultPairsResolveTo49WithPreviewModeAnd72Without)
{
    const auto pairs = KeybindingsJson::read(DefaultKeybindings::text());
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs->size(), 73u);
    int withPreview = 0;
    int withoutPreview = 0;
    for (const KeybindingPair& pair : *pairs) {
        if (!KeyGesture::parse(pair.gestureText))
            continue;
        withPreview += CommandNames::resolve(*pair.commandName, true) ? 1 : 0;
        withoutPreview += CommandNames::resolve(*pair.commandName, false) ? 1 : 0;
    }
    EXPECT_EQ(withPreview, 49);
    EXPECT_EQ(withoutPreview, 72);
}

} // namespace
