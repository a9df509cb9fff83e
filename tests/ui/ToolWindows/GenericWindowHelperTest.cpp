// The tool windows' titles and their Escape rules.
#include "ui/ToolWindows/GenericWindowHelper.h"
#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "core/Localization/TranslationManager.h"

#include <QSignalSpy>
#include <QWindow>

#include <gtest/gtest.h>

namespace mervane::test {
namespace {

using ui::GenericWindowHelper;

// Covers two separate duties of ui::GenericWindowHelper: making a window title from a text and a
// suffix, and closing a window on Escape. The title tests go from plain joining, through texts
// looked up by key, to the about window's language rule. The Escape tests depend on a static flag
// in core::MainKeyboardShortcuts, so they set it before each call to the helper and expect it to
// be false after a close.
TEST(GenericWindowHelperTest, TitleIsTheTextAndItsSuffix)
{
    struct Case
    {
        QString text;
        const char* suffix;
        const char* title;
    };
    // The parts are joined as they are: the two blanks of the second suffix stay, and a null or an
    // empty text leaves the suffix alone.
    for (const Case& row :
        { Case { QStringLiteral("Image information"), " - Mervane", "Image information - Mervane" },
            Case { QStringLiteral("Resize"), "  - Mervane", "Resize  - Mervane" },
            Case { QString(), " - Mervane", " - Mervane" }, Case { QStringLiteral(""), "  - Mervane", "  - Mervane" } })
        EXPECT_EQ(GenericWindowHelper::composeTitle(row.text, QString::fromLatin1(row.suffix)),
            QString::fromLatin1(row.title));
}

TEST(GenericWindowHelperTest, TitlesTakeTheirTextFromTheLanguageInForce)
{
    // Without a language file: a record's text is absent, a translation falls back to its key.
    core::TranslationManager::InstallEmptyTranslation();
    EXPECT_EQ(GenericWindowHelper::windowTitle(QStringLiteral("ImageInfo"), QStringLiteral(" - Mervane")),
        QStringLiteral(" - Mervane"));
    EXPECT_EQ(GenericWindowHelper::translatedTitle(QStringLiteral("Settings"), QStringLiteral(" - Mervane")),
        QStringLiteral("Settings - Mervane"));
    // An unknown key ends like a record without text, with the suffix alone; the key itself does
    // not get into the title.
    EXPECT_EQ(GenericWindowHelper::windowTitle(QStringLiteral("NoSuchKey"), QStringLiteral(" - Mervane")),
        QStringLiteral(" - Mervane"));
}

TEST(GenericWindowHelperTest, AboutTitleHasNoSuffixForAJapaneseInterface)
{
    EXPECT_EQ(GenericWindowHelper::aboutWindowTitleFor(QStringLiteral("About"), QStringLiteral("ja-JP")),
        QStringLiteral("About"));
    // Any text joins the two-blank suffix here, even a null one as in the next check; of the
    // languages tried, only ja-JP goes without.
    EXPECT_EQ(GenericWindowHelper::aboutWindowTitleFor(QStringLiteral("About"), QStringLiteral("en")),
        QStringLiteral("About  - Mervane"));
    EXPECT_EQ(
        GenericWindowHelper::aboutWindowTitleFor(QString(), QStringLiteral("zh-CN")), QStringLiteral("  - Mervane"));
}

TEST(GenericWindowHelperTest, EscapeClosesTheWindowAndKeepsTheMainWindowOpen)
{
    QWindow window;
    // Shown first, since a window that was never visible would pass the check below even if the
    // helper did nothing.
    window.show();
    // Starts as true, so that the false expected below proves the helper cleared it.
    core::MainKeyboardShortcuts::setIsEscapeCloseEnabled(true);
    GenericWindowHelper::closeOnEscape(&window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(core::MainKeyboardShortcuts::IsEscapeCloseEnabled());
}

TEST(GenericWindowHelperTest, EscapeReleaseClosesOnlyWhileTheEscapeCloseIsAllowed)
{
    QWindow window;
    window.show();
    // A key-binding box has the focus: its Escape is its own.
    core::MainKeyboardShortcuts::setIsEscapeCloseEnabled(false);
    EXPECT_FALSE(GenericWindowHelper::closeOnEscapeRelease(&window));
    EXPECT_TRUE(window.isVisible());
    core::MainKeyboardShortcuts::setIsEscapeCloseEnabled(true);
    // Same window and same call as before, so the flag alone makes the difference. The result
    // tells the caller whether the release closed the window.
    EXPECT_TRUE(GenericWindowHelper::closeOnEscapeRelease(&window));
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(core::MainKeyboardShortcuts::IsEscapeCloseEnabled());
}

} // namespace
} // namespace mervane::test
