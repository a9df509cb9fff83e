/*
 * Checks the small rules behind navigation and stored choices: the sort order, the file to reopen,
 * the root of a new image list, the mouse side buttons, the step after a deletion and the language
 * tag. Each rule is a function of its arguments alone, so the tests are tables of inputs and
 * expected results that need no window, disk or settings file. Much of the tables is about values
 * that are absent, empty or out of range.
 */
#include "core/Config/Rules/DeletionStep.h"
#include "core/Config/Rules/ImageListRoot.h"
#include "core/Config/Rules/LanguageTag.h"
#include "core/Config/Rules/LastFileRules.h"
#include "core/Config/Rules/SideButtonMapping.h"
#include "core/Config/Rules/SortPreference.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <limits>

using namespace mervane::core;

namespace {

// Returns an optional so that rows can tell an empty text, which is present, from std::nullopt.
std::optional<QString> text(const char* s)
{
    return QString::fromLatin1(s);
}

} // namespace

TEST(SortPreferenceTest, InterpretSortPreference)
{
    // Stored keys from 0 to 6 are kept. Numbers below or above that range become 0, down to the
    // smallest int.
    const std::pair<int, int> cases[] { { 0, 0 }, { 1, 1 }, { 3, 3 }, { 6, 6 }, { 7, 0 }, { -1, 0 }, { 100, 0 },
        { std::numeric_limits<int>::min(), 0 } };
    for (const auto& [stored, key] : cases)
        EXPECT_EQ(interpretSortPreference(stored), key) << stored;
}

TEST(LastFileRulesTest, ChooseAtClosing)
{
    // A stand-in for the address pattern: the first word starting with http.
    const WebAddressFinder finder = [](const QString& title) -> std::optional<QString> {
        // \S+ ends at the first white space, so a counter such as (1 of 2) after the address is
        // not captured.
        const auto match = QRegularExpression(QStringLiteral("https?://\\S+")).match(title);
        return match.hasMatch() ? std::optional<QString>(match.captured()) : std::nullopt;
    };
    struct Case
    {
        const char* name;
        LastFileAtClosing state;
        QString expected;
    };
    // The fields are: can navigate, archive, file, title, newest history. When navigation is
    // possible, the archive goes before the file and the file before the history. When it is not,
    // the file is passed over even if known, and an address in the title goes before the history.
    const Case cases[] {
        { "archive wins", { true, text("/p/comics.cbz"), text("/tmp/x/01.jpg"), "t", text("/h.png") },
            QStringLiteral("/p/comics.cbz") },
        { "empty archive path: the file", { true, text(""), text("/p/a.jpg"), "t", text("/h.png") },
            QStringLiteral("/p/a.jpg") },
        { "no archive: the file", { true, std::nullopt, text("/p/a.jpg"), "t", text("/h.png") },
            QStringLiteral("/p/a.jpg") },
        { "no file information: history", { true, std::nullopt, std::nullopt, "t", text("/h.png") },
            QStringLiteral("/h.png") },
        { "cannot navigate: address in title",
            { false, std::nullopt, text("/p/a.jpg"), "pic https://x.org/a.png (1 of 2)", text("/h.png") },
            QStringLiteral("https://x.org/a.png") },
        { "cannot navigate, no address: history", { false, std::nullopt, text("/p/a.jpg"), "Mervane", text("/h.png") },
            QStringLiteral("/h.png") },
        { "cannot navigate, blank title: history", { false, std::nullopt, std::nullopt, "  ", text("/h.png") },
            QStringLiteral("/h.png") },
        { "nothing at all: empty text", { false, std::nullopt, std::nullopt, "", std::nullopt }, QString() },
        { "no file information, history not read yet", { true, std::nullopt, std::nullopt, "t", std::nullopt },
            QString() },
    };
    for (const auto& c : cases) {
        const QString chosen = LastFileRules::chooseAtClosing(c.state, finder);
        // QString counts null and empty as equal, so this comparison cannot tell them apart, and
        // the null check below is needed as well.
        EXPECT_EQ(chosen, c.expected) << c.name;
        // Written to the settings file as text: "" when nothing was chosen, never null.
        EXPECT_FALSE(chosen.isNull()) << c.name;
    }
}

TEST(LastFileRulesTest, StartUpAndCommand)
{
    struct Case
    {
        bool openLastFile;
        std::optional<QString> lastFile;
        std::optional<QString> newestHistory;
        bool opensAtStartUp;
        std::optional<QString> commandTarget;
    };
    // The two rules treat the last file differently. White space alone opens nothing at start-up,
    // but the command still takes it as a target. An empty or null entry makes the command fall
    // back to the newest history entry, whereas start-up never does. The option to open the last
    // file affects start-up only: in the second row it is off and the command still gets its file.
    const Case cases[] {
        { true, text("/p/a.jpg"), text("/h.png"), true, text("/p/a.jpg") },
        { false, text("/p/a.jpg"), text("/h.png"), false, text("/p/a.jpg") },
        { true, text("   "), text("/h.png"), false, text("   ") }, // white space: start screen, command loads it
        { true, text(""), text("/h.png"), false, text("/h.png") },
        { true, std::nullopt, text("/h.png"), false, text("/h.png") },
        { true, std::nullopt, std::nullopt, false, std::nullopt },
    };
    for (const auto& c : cases) {
        // Null gets a visible label, as it would otherwise print like the empty text.
        const QString label = c.lastFile.value_or(QStringLiteral("<null>"));
        EXPECT_EQ(LastFileRules::opensAtStartUp(c.openLastFile, c.lastFile), c.opensAtStartUp) << label.toStdString();
        EXPECT_EQ(LastFileRules::commandTarget(c.lastFile, c.newestHistory), c.commandTarget) << label.toStdString();
    }
}

TEST(ImageListRootTest, RootOfNewImageList)
{
    struct Case
    {
        const char* name;
        ImageListRootInputs in;
        QString expected;
    };
    // The recorded root is kept if the option is on, no archive is being browsed and the file's
    // folder is that root or lies below it. In the other cases the file's own folder becomes the
    // root. A kept root is returned exactly as recorded, so the one with a final slash keeps it.
    // /pics/P2 begins with the text /pics/P but is a different segment, so it does not count as
    // below.
    const Case cases[] {
        { "subfolder of the recorded root", { "/pics/P/S/a.jpg", "/pics/P/S", true, text("/pics/P"), false },
            QStringLiteral("/pics/P") },
        { "option off: the file's folder", { "/pics/P/S/a.jpg", "/pics/P/S", false, text("/pics/P"), false },
            QStringLiteral("/pics/P/S") },
        { "file directly in the recorded root", { "/pics/P/a.jpg", "/pics/P", true, text("/pics/P"), false },
            QStringLiteral("/pics/P") },
        { "deep below the recorded root", { "/pics/P/S/T/a.jpg", "/pics/P/S/T", true, text("/pics/P/"), false },
            QStringLiteral("/pics/P/") },
        { "sibling P2 is not below P", { "/pics/P2/a.jpg", "/pics/P2", true, text("/pics/P"), false },
            QStringLiteral("/pics/P2") },
        { "containing P elsewhere is not enough", { "/mnt/pics/P/a.jpg", "/mnt/pics/P", true, text("/pics/P"), false },
            QStringLiteral("/mnt/pics/P") },
        { "case-sensitive", { "/pics/p/a.jpg", "/pics/p", true, text("/pics/P"), false }, QStringLiteral("/pics/p") },
        { "unrelated folder", { "/other/a.jpg", "/other", true, text("/pics/P"), false }, QStringLiteral("/other") },
        { "archive being browsed", { "/pics/P/a.jpg", "/pics/P", true, text("/pics"), true },
            QStringLiteral("/pics/P") },
        { "blank recorded root", { "/pics/P/a.jpg", "/pics/P", true, text("  "), false }, QStringLiteral("/pics/P") },
        { "null recorded root", { "/pics/P/a.jpg", "/pics/P", true, std::nullopt, false }, QStringLiteral("/pics/P") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(rootOfNewImageList(c.in), c.expected) << c.name;
}

TEST(SideButtonMappingTest, CommandsAndBox)
{
    struct Case
    {
        SideButtonSettings settings;
        const char* back;
        const char* forward;
        int box;
    };
    // The first setting wins: with both on, the commands and the box are the same as with the
    // first alone. With both off the command name is empty, which means that the button does
    // nothing.
    const Case cases[] {
        { { true, false }, "OpenPreviousFileHistoryEntry", "OpenNextFileHistoryEntry", 0 },
        { { true, true }, "OpenPreviousFileHistoryEntry", "OpenNextFileHistoryEntry", 0 },
        { { false, true }, "PrevFolder", "NextFolder", 1 },
        { { false, false }, "", "", 2 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SideButtonMapping::commandName(MouseSideButton::Back, c.settings), QString::fromLatin1(c.back));
        EXPECT_EQ(SideButtonMapping::commandName(MouseSideButton::Forward, c.settings), QString::fromLatin1(c.forward));
        EXPECT_EQ(SideButtonMapping::boxIndex(c.settings), c.box);
    }

    // The way back from the box never gives both settings as true, so choosing entry 0 also clears
    // the second one. An index outside 0 to 2, such as the -1 of a box without a selection, gives
    // nothing to store.
    const std::pair<int, std::optional<SideButtonSettings>> choices[] {
        { 0, SideButtonSettings { true, false } },
        { 1, SideButtonSettings { false, true } },
        { 2, SideButtonSettings { false, false } },
        { -1, std::nullopt },
        { 3, std::nullopt },
    };
    for (const auto& [index, stored] : choices)
        EXPECT_EQ(SideButtonMapping::settingsForBoxIndex(index), stored) << index;
}

TEST(DeletionStepTest, IndexAfterCurrentFileRemoved)
{
    struct Case
    {
        int removed, countAfter;
        bool backwards, looping;
        std::optional<int> expected;
    };
    // The count is taken after the removal, so the old list had one file more, and with 9 left the
    // valid positions are 0 to 9. Going forwards keeps the index, since the next file has moved
    // into the gap: 3 stays 3. Going backwards takes one less, 3 to 2. At position 0 it stays at
    // 0, or with looping goes to the last file, 9 - 1 = 8. Going forwards from the end gives
    // nothing, even with looping.
    const Case cases[] {
        { 3, 9, true, false, 2 },
        { 0, 9, true, false, 0 }, // first file removed: the file now first
        { 0, 9, true, true, 8 }, // looping: the last file
        { 3, 9, false, false, 3 }, // the file that took its place
        { 9, 9, false, true, std::nullopt }, // the last file was removed: nothing by this rule
        { 9, 9, true, false, 8 },
        { 0, 0, true, true, std::nullopt }, // list now empty
        { 0, 0, false, false, std::nullopt },
        { 10, 9, true, false, std::nullopt }, // not a position of the list
        { -1, 9, false, false, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(indexAfterCurrentFileRemoved(c.removed, c.countAfter, c.backwards, c.looping), c.expected)
            << c.removed << " of " << c.countAfter << " backwards " << c.backwards << " looping " << c.looping;
}

TEST(LanguageTagTest, ChineseTestAndNormalisation)
{
    struct Case
    {
        std::optional<QString> tag;
        bool chinese;
        const char* normalised;
    };
    // A tag counts as Chinese if it begins with zh in either case, so a lone z is too short.
    // Normalising leaves two results: zh-CN for each Chinese tag, even ZH-TW, and en for the rest,
    // including empty and null.
    const Case cases[] {
        { text("zh-CN"), true, "zh-CN" },
        { text("ZH-TW"), true, "zh-CN" },
        { text("Zh"), true, "zh-CN" },
        { text("z"), false, "en" },
        { text("en-US"), false, "en" },
        { text("ja"), false, "en" },
        { text(""), false, "en" },
        { std::nullopt, false, "en" },
    };
    for (const auto& c : cases) {
        const std::string label = c.tag.value_or(QStringLiteral("<null>")).toStdString();
        EXPECT_EQ(isChineseLanguageTag(c.tag), c.chinese) << label;
        EXPECT_EQ(normalizedLanguageTag(c.tag), QString::fromLatin1(c.normalised)) << label;
    }
}
