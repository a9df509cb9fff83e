// The texts of the key-binding boxes and the rows of the key-binding editor.
#include "core/Keybindings/FunctionsKeyHelper.h"
#include "core/Keybindings/CommandNames.h"
#include "core/Keybindings/KeybindingManager.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace mervane::core;
using mervane::test::awaitTask;

namespace {

using G = KeybindingGroup;

// Bindings, translations and the note that rows are built are all reached through static calls and
// outlive a test. The fixture therefore puts them into a known state before each test and clears
// them again afterwards.
class EditorRows : public testing::Test
{
protected:
    EditorRows()
    {
        // No language is loaded, so the expected labels do not depend on language files. This
        // comes before any rows are built, since rows take their texts at that moment.
        TranslationManager::InstallEmptyTranslation();
        KeybindingManager::SetDefaultKeybindings();
        FunctionsKeyHelper::resetRowsBuilt();
    }
    ~EditorRows() override
    {
        KeybindingManager::resetState();
        FunctionsKeyHelper::resetRowsBuilt();
        // One test points this at the real language files; the path is cleared here so that later
        // tests do not load from them.
        TranslationManager::setLanguagesDirectory(QString());
        TranslationManager::InstallEmptyTranslation();
    }

    // The pointer leads into the given groups, so it must not be kept across a call that rebuilds
    // them. It is null when the group has no such method.
    static const KeyBindingsModel* row(const KeybindingRowGroups& groups, G group, const QString& methodName)
    {
        for (const KeyBindingsModel& r : groups[group]) {
            if (r.MethodName == methodName)
                return &r;
        }
        return nullptr;
    }
    // Puts an empty table in place of the defaults first, so the given gesture is the only one
    // left. The gesture text must be one that parses, because the result is dereferenced
    // unchecked.
    static void bindOnly(const char16_t* gesture, const char16_t* command)
    {
        KeybindingManager::replaceCustomShortcuts(std::make_shared<const KeyBindingTable>());
        KeybindingManager::bind(*KeyGesture::parse(gesture), CommandNames::resolve(command));
    }
};

TEST_F(EditorRows, FormatPlusWidensOnlyTheSeparators)
{
    EXPECT_EQ(FunctionsKeyHelper::FormatPlus(QStringLiteral("Ctrl+Shift+S")), QStringLiteral("Ctrl + Shift + S"));
    // The key name OemPlus contains no plus sign, so only the separator before it gets its spaces.
    EXPECT_EQ(FunctionsKeyHelper::FormatPlus(QStringLiteral("Ctrl+OemPlus")), QStringLiteral("Ctrl + OemPlus"));
    EXPECT_EQ(FunctionsKeyHelper::FormatPlus(QStringLiteral("Home")), QStringLiteral("Home"));
    EXPECT_EQ(FunctionsKeyHelper::FormatPlus(QString()), QStringLiteral(""));
}

// One text box: the method it stands for, whether it is read-only, whether it is the second box,
// and the text it must show.
struct BoxCase
{
    const char* name;
    bool readOnly;
    bool alt;
    const char* expected;
};

// Built on EditorRows, so every row of the table starts from fresh default bindings.
class BoxTexts : public EditorRows, public testing::WithParamInterface<BoxCase>
{ };

TEST_P(BoxTexts, ShowTheFirstAndTheLastGesture)
{
    const BoxCase& c = GetParam();
    EXPECT_EQ(FunctionsKeyHelper::GetFunctionKeyName(QString::fromLatin1(c.name), c.readOnly, c.alt),
        QString::fromLatin1(c.expected))
        << c.name << " readOnly=" << c.readOnly << " alt=" << c.alt;
}

// Next has the gestures D and Right, so the first box shows D and the second shows Right. With a
// single gesture, as for SaveAs or Center, the second box stays empty, and with none both do. The
// scroll names give a text only for read-only boxes, and a name in the wrong case gives none.
INSTANTIATE_TEST_SUITE_P(Defaults, BoxTexts,
    testing::Values(BoxCase { "Next", false, false, "D" }, BoxCase { "Next", false, true, "Right" },
        BoxCase { "SaveAs", false, false, "Ctrl + Shift + S" }, BoxCase { "SaveAs", false, true, "" },
        BoxCase { "Center", false, false, "Space" }, BoxCase { "Center", false, true, "" },
        BoxCase { "Next10", false, false, "" }, BoxCase { "Next10", false, true, "" },
        BoxCase { "Close", false, false, "" }, BoxCase { "", false, false, "" },
        BoxCase { "ScrollUpInternal", true, false, "W" }, BoxCase { "ScrollUpInternal", true, true, "Up" },
        BoxCase { "ScrollDownInternal", true, false, "S" }, BoxCase { "ScrollDownInternal", true, true, "Down" },
        BoxCase { "ScrollUpInternal", false, false, "" }, BoxCase { "next", false, false, "" },
        BoxCase { "ZoomIn", false, true, "OemPlus" }));

TEST_F(EditorRows, AReadOnlyScrollBoxShowsASingleGestureInBothBoxes)
{
    // The scroll box takes its gestures from the command Up. With one gesture left, the read-only
    // box repeats it as the second text, while the ordinary box for Up below leaves that text
    // empty.
    bindOnly(u"Ctrl+Up", u"Up");
    EXPECT_EQ(FunctionsKeyHelper::GetFunctionKeyName(QStringLiteral("ScrollUpInternal"), true, false),
        QStringLiteral("Ctrl + Up"));
    EXPECT_EQ(FunctionsKeyHelper::GetFunctionKeyName(QStringLiteral("ScrollUpInternal"), true, true),
        QStringLiteral("Ctrl + Up"));
    EXPECT_EQ(FunctionsKeyHelper::GetFunctionKeyName(QStringLiteral("Up"), false, true), QStringLiteral(""));
}

TEST_F(EditorRows, NoTableGivesNoGestures)
{
    // This leaves no table at all, unlike the empty table that bindOnly() starts from. Lookups
    // must still answer with empty results.
    KeybindingManager::resetState();
    EXPECT_TRUE(FunctionsKeyHelper::GetKeysFromFunction(QStringLiteral("Next")).isEmpty());
    EXPECT_EQ(FunctionsKeyHelper::GetFunctionKeyName(QStringLiteral("Next"), false, false), QStringLiteral(""));
}

TEST_F(EditorRows, TheDefaultsGive85RowsInTwelveGroups)
{
    KeybindingRowGroups groups;
    FunctionsKeyHelper::LoadKeybindingsViewModel(groups);
    // The sizes follow the order of the groups and add up to 85. A row added to a group needs its
    // size here and the total below changed.
    const std::array<qsizetype, 12> sizes { 15, 10, 4, 6, 3, 10, 8, 6, 7, 8, 2, 6 };
    qsizetype total = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(groups.groups[i].size(), sizes[i]) << "group " << i;
        total += groups.groups[i].size();
    }
    EXPECT_EQ(total, 85);

    EXPECT_EQ(*row(groups, G::NavigationKeys, QStringLiteral("Next")),
        (KeyBindingsModel { QStringLiteral("NextImage"), QStringLiteral("Next"), QStringLiteral("D"),
            QStringLiteral("Right"), false }));
    EXPECT_EQ(*row(groups, G::ScrollAndRotateKeys, QStringLiteral("ScrollUpInternal")),
        (KeyBindingsModel { QStringLiteral("ScrollUp"), QStringLiteral("ScrollUpInternal"), QStringLiteral("W"),
            QStringLiteral("Up"), true }));
    EXPECT_EQ(groups[G::ScrollAndRotateKeys][0].Key, QStringLiteral("W"));
    EXPECT_EQ(groups[G::ScrollAndRotateKeys][0].AltKey, QStringLiteral("Up"));
    // A single gesture shows in both texts of the row.
    EXPECT_EQ(row(groups, G::WindowManagementKeys, QStringLiteral("Center"))->AltKey, QStringLiteral("Space"));
    // A method without a gesture still has its row, only with an empty key text.
    EXPECT_EQ(row(groups, G::NavigationKeys, QStringLiteral("Next10"))->Key, QString());
    // Rows such as Pan and Close have a fixed gesture text and no method name, so they are looked
    // up by position and not with row().
    EXPECT_EQ(groups[G::ZoomKeys].last(),
        (KeyBindingsModel { QStringLiteral("Pan"), QString(), QStringLiteral("MouseDrag"), QString(), true }));
    EXPECT_EQ(groups[G::WindowManagementKeys].first(),
        (KeyBindingsModel { QStringLiteral("Close"), QString(), QStringLiteral("Esc"), QString(), true }));
    EXPECT_EQ(groups[G::WindowManagementKeys][5].Key, QStringLiteral("Shift + MouseDrag"));
    EXPECT_EQ(
        row(groups, G::CopyKeys, QStringLiteral("CopyBase64"))->FriendlyMethodName, QStringLiteral("Copy base64"));
    // These names must not turn up in any group, so all twelve are searched and not just the
    // likely one.
    for (const char* missing : { "CutFile", "OpenInExplorer", "EffectsWindow" }) {
        for (const auto& group : groups.groups) {
            for (const KeyBindingsModel& r : group)
                EXPECT_NE(r.MethodName, QString::fromLatin1(missing));
        }
    }
}

TEST_F(EditorRows, RowsAreBuiltOncePerResetAndKeepTheirTexts)
{
    KeybindingRowGroups groups;
    FunctionsKeyHelper::LoadKeybindingsViewModel(groups);
    EXPECT_TRUE(FunctionsKeyHelper::areRowsBuilt());
    // The rows already exist, so the next load leaves them alone: the text still says D although
    // that gesture is gone, and the group stays at 15 rows and does not double.
    KeybindingManager::unbind(*KeyGesture::parse(u"D"));
    FunctionsKeyHelper::LoadKeybindingsViewModel(groups);
    EXPECT_EQ(row(groups, G::NavigationKeys, QStringLiteral("Next"))->Key, QStringLiteral("D"));
    EXPECT_EQ(groups[G::NavigationKeys].size(), 15);

    // Clearing the note makes the next load build again. Only Right is left for Next, so it fills
    // both texts, and the count of 15 shows that old rows were replaced and not added to.
    FunctionsKeyHelper::resetRowsBuilt();
    FunctionsKeyHelper::LoadKeybindingsViewModel(groups);
    EXPECT_EQ(row(groups, G::NavigationKeys, QStringLiteral("Next"))->Key, QStringLiteral("Right"));
    EXPECT_EQ(row(groups, G::NavigationKeys, QStringLiteral("Next"))->AltKey, QStringLiteral("Right"));
    EXPECT_EQ(groups[G::NavigationKeys].size(), 15);
}

TEST_F(EditorRows, AddBindingSkipsAnEqualRow)
{
    QList<KeyBindingsModel> group;
    FunctionsKeyHelper::AddBinding(group, QStringLiteral("Next"), QStringLiteral("Next image"));
    FunctionsKeyHelper::AddBinding(group, QStringLiteral("Next"), QStringLiteral("Next image"));
    FunctionsKeyHelper::AddBinding(group, QStringLiteral("Next"), QStringLiteral("Other name"));
    // Rows are equal only if the label matches too. The second call repeats the first and is
    // dropped, while the third has another label and is kept.
    EXPECT_EQ(group.size(), 2);
}

TEST_F(EditorRows, DisplayNamesKeepTheLanguageOfTheBuild)
{
    // The macro supplies a string literal that joins with the rest of the path, and cleanPath()
    // resolves the ".." parts.
    TranslationManager::setLanguagesDirectory(
        QDir::cleanPath(QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages")));
    // Loading runs as a task and must be finished before the rows are built, because they copy the
    // label at that moment.
    ASSERT_TRUE(awaitTask(TranslationManager::LoadLanguage(QStringLiteral("en"))));
    KeybindingRowGroups groups;
    FunctionsKeyHelper::LoadKeybindingsViewModel(groups);
    EXPECT_EQ(row(groups, G::NavigationKeys, QStringLiteral("Next"))->FriendlyMethodName, QStringLiteral("Next image"));
    ASSERT_TRUE(awaitTask(TranslationManager::LoadLanguage(QStringLiteral("zh-CN"))));
    // No reset comes before this load, so the rows built in English stay. Showing the new language
    // would take resetRowsBuilt() first.
    FunctionsKeyHelper::LoadKeybindingsViewModel(groups);
    EXPECT_EQ(row(groups, G::NavigationKeys, QStringLiteral("Next"))->FriendlyMethodName, QStringLiteral("Next image"));
}

} // namespace
