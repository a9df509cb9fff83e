// Language switching: which file is loaded, the refresh and the eleven state labels.
#include "LocalizationTestSupport.h"

#include "core/Localization/LanguageErrors.h"
#include "core/Localization/LanguageUpdater.h"
#include "core/Localization/TranslationViewModel.h"

#include <QLocale>
#include <QSignalSpy>

#include <functional>

using mervane::core::LanguagesDirectoryError;
using mervane::core::LanguageStateValues;
using mervane::core::LanguageUpdater;
using mervane::core::TranslationManager;
using mervane::core::TranslationViewModel;
using mervane::test::LocalizationTest;

namespace {

// Every text of the file is its key name with a language tag, so a label shows which key it took.
QByteArray taggedFile(const char* tag)
{
    // Builds {"About":"en:About", ... ,} for the tag "en". The comma after the last member stays,
    // which works because the reader accepts one trailing comma.
    QByteArray json = "{";
    for (std::size_t i = 0; i < mervane::core::kLanguageKeyCount; ++i) {
        const auto name = mervane::core::languageKeyName(static_cast<mervane::core::LanguageKey>(i));
        // The name is a view with its own length, so that length is passed along instead of
        // relying on a terminating zero.
        json += '"' + QByteArray(name.data(), static_cast<qsizetype>(name.size())) + "\":\"" + tag + ':'
            + QByteArray(name.data(), static_cast<qsizetype>(name.size())) + "\",";
    }
    json += '}';
    return json;
}

// Adds a view model to the folder and language hooks of the base fixture, and a helper that runs
// one complete switch.
class LanguageUpdaterTest : public LocalizationTest
{
protected:
    // With `fromSettings` true the language comes from storedLanguage, with false from the system
    // locale. The call returns only after the switch has finished, and an exception from the task
    // reaches the caller.
    void run(bool fromSettings, const LanguageStateValues& values = {})
    {
        // The callback holds its own copy of the values, so it does not depend on the caller's
        // object while the task runs.
        mervane::test::awaitTask(LanguageUpdater::UpdateLanguageAsync(
            &vm, [values] { return values; }, fromSettings));
    }

    // Tasks get its address, so a test has to await each task it starts before it ends.
    TranslationViewModel vm;
};

TEST_F(LanguageUpdaterTest, StateLabelTable)
{
    writeLanguage(QStringLiteral("en.json"), taggedFile("en"));
    // The record has to be loaded and the view model refreshed before labels are applied;
    // otherwise there would be no texts to show.
    ASSERT_TRUE(load(QStringLiteral("en")));
    vm.UpdateLanguage();

    // Each row names a label property, sets the one value behind it and gives the keys for both
    // states. With Looping true, IsLooping must read "en:LoopingEnabled". Some labels name the
    // state, others the action on offer: while the interface is shown, IsShowingUI reads
    // "en:HideUI".
    const struct
    {
        const char* label;
        std::function<void(LanguageStateValues&, bool)> set;
        const char* whenTrue;
        // For IsFlipped, false means ScaleX -1, the mirrored image, and the label then offers
        // Unflip.
        const char* whenFalse;
    } rows[] = {
        { "IsFlipped", [](LanguageStateValues& v, bool b) { v.ScaleX = b ? 1 : -1; }, "Flip", "Unflip" },
        { "IsShowingUI", [](LanguageStateValues& v, bool b) { v.ShowInterface = b; }, "HideUI", "ShowUI" },
        { "IsScrolling", [](LanguageStateValues& v, bool b) { v.ScrollEnabled = b; }, "ScrollingEnabled",
            "ScrollingDisabled" },
        { "IsShowingBottomGallery", [](LanguageStateValues& v, bool b) { v.IsBottomGalleryShown = b; },
            "HideBottomGallery", "ShowBottomGallery" },
        { "IsLooping", [](LanguageStateValues& v, bool b) { v.Looping = b; }, "LoopingEnabled", "LoopingDisabled" },
        { "IsCtrlToZoom", [](LanguageStateValues& v, bool b) { v.CtrlZoom = b; }, "CtrlToZoom", "ScrollToZoom" },
        { "IsShowingBottomToolbar", [](LanguageStateValues& v, bool b) { v.ShowBottomNavBar = b; }, "HideBottomToolbar",
            "ShowBottomToolbar" },
        { "IsShowingFadingUIButtons", [](LanguageStateValues& v, bool b) { v.ShowAltInterfaceButtons = b; },
            "DisableFadeInButtonsOnHover", "ShowFadeInButtonsOnHover" },
        { "IsShowingHoverNavigationBar", [](LanguageStateValues& v, bool b) { v.ShowHoverNavigationBar = b; },
            "HideHoverNavigationBar", "ShowHoverNavigationBar" },
        { "IsUsingTouchpad", [](LanguageStateValues& v, bool b) { v.IsUsingTouchPad = b; }, "UsingTouchpad",
            "UsingMouse" },
        { "ToggleFileHistory", [](LanguageStateValues& v, bool b) { v.IsFileHistoryEnabled = b; }, "FileHistoryEnabled",
            "FileHistoryDisabled" },
    };
    for (const auto& row : rows) {
        for (const bool value : { true, false }) {
            // A fresh record for each pass keeps the other fields at their defaults, so one row
            // cannot affect the next.
            LanguageStateValues values;
            row.set(values, value);
            LanguageUpdater::applyStateLabels(vm, values);
            // The property is looked up by its name at run time. A misspelt label would give an
            // empty string and fail here, not at compile time.
            EXPECT_EQ(vm.property(row.label).toString(),
                QStringLiteral("en:") + QString::fromLatin1(value ? row.whenTrue : row.whenFalse))
                << row.label << " " << value;
        }
    }
}

TEST_F(LanguageUpdaterTest, StateLabelsNotifyOnlyWhenTheirTextChanges)
{
    writeLanguage(QStringLiteral("en.json"), taggedFile("en"));
    storedLanguage = QStringLiteral("en");
    // The first switch fills the labels before the spies exist, so its notifications are not
    // counted.
    run(true);

    QSignalSpy flipped(&vm, &TranslationViewModel::IsFlippedChanged);
    QSignalSpy looping(&vm, &TranslationViewModel::IsLoopingChanged);
    QSignalSpy history(&vm, &TranslationViewModel::ToggleFileHistoryChanged);
    QSignalSpy about(&vm, &TranslationViewModel::AboutChanged);

    // The same record and the same values again: nothing changes, nothing is announced.
    run(true);
    // Counts cannot be negative, so a sum of 0 means that none of the four signals was sent.
    EXPECT_EQ(flipped.count() + looping.count() + history.count() + about.count(), 0);

    // Only the label whose value changed is announced.
    LanguageStateValues mirrored;
    mirrored.ScaleX = -1;
    // The file is loaded again with the same texts, so ScaleX is the only difference from the run
    // before.
    run(true, mirrored);
    EXPECT_EQ(flipped.count(), 1);
    EXPECT_EQ(looping.count() + history.count() + about.count(), 0);
    EXPECT_EQ(vm.IsFlipped(), QStringLiteral("en:Unflip"));
}

TEST_F(LanguageUpdaterTest, StoredLanguageChoosesTheFile)
{
    writeLanguage(QStringLiteral("en.json"), taggedFile("en"));
    writeLanguage(QStringLiteral("zh-CN.json"), taggedFile("zh"));
    writeLanguage(QStringLiteral("fr.json"), taggedFile("fr"));
    // The stored code is narrowed to a supported one and written back: "zh-TW" and "ZH" both load
    // zh-CN.json and leave "zh-CN" in the setting. "fr" gives English although fr.json exists, so
    // a file in the folder is not enough to make a language available.
    const struct
    {
        QString stored;
        const char* loadedTag;
        QString storedAfter;
    } cases[] = {
        { QStringLiteral("zh-TW"), "zh", QStringLiteral("zh-CN") },
        { QStringLiteral("de-DE"), "en", QStringLiteral("en") },
        { QStringLiteral(""), "en", QStringLiteral("en") },
        { QStringLiteral("fr"), "en", QStringLiteral("en") },
        { QStringLiteral("ZH"), "zh", QStringLiteral("zh-CN") },
    };
    // The view model is kept between rows, so each switch starts from the texts of the previous
    // one.
    for (const auto& c : cases) {
        storedLanguage = c.stored;
        run(true);
        EXPECT_EQ(vm.About(), QString::fromLatin1(c.loadedTag) + QStringLiteral(":About")) << c.stored.toStdString();
        EXPECT_EQ(vm.IsShowingUI(), QString::fromLatin1(c.loadedTag) + QStringLiteral(":HideUI"));
        EXPECT_EQ(storedLanguage, c.storedAfter) << c.stored.toStdString();
    }
}

TEST_F(LanguageUpdaterTest, SystemLanguageWhenNoSettingsWereRead)
{
    writeLanguage(QStringLiteral("en.json"), taggedFile("en"));
    writeLanguage(QStringLiteral("zh-CN.json"), taggedFile("zh"));
    // A default-constructed QLocale copies the current default. That default applies to the whole
    // process, so it is put back after the second switch for the sake of later tests.
    const QLocale previous;
    QLocale::setDefault(QLocale(QStringLiteral("zh_TW")));
    run(false);
    // storedLanguage held "unset" until now. The system locale zh_TW chose the file, and the
    // resulting code was stored.
    EXPECT_EQ(storedLanguage, QStringLiteral("zh-CN"));
    EXPECT_EQ(vm.About(), QStringLiteral("zh:About"));
    QLocale::setDefault(QLocale(QStringLiteral("ja_JP")));
    // Japanese is not among the languages on offer, so the switch falls back to English and
    // replaces the Chinese texts.
    run(false);
    QLocale::setDefault(previous);
    EXPECT_EQ(storedLanguage, QStringLiteral("en"));
    EXPECT_EQ(vm.About(), QStringLiteral("en:About"));
}

TEST_F(LanguageUpdaterTest, FailedLoadStillRefreshesFromTheRecordInForce)
{
    writeLanguage(QStringLiteral("en.json"), taggedFile("en"));
    storedLanguage = QStringLiteral("en");
    LanguageStateValues mirrored;
    mirrored.ScaleX = -1;
    // Starts from the mirrored state, so the label has something to change to when the next load
    // fails.
    run(true, mirrored);
    EXPECT_EQ(vm.IsFlipped(), QStringLiteral("en:Unflip"));

    // A top-level null is refused as a whole file, so the record loaded before stays in force.
    writeLanguage(QStringLiteral("en.json"), "null"); // unreadable now
    QSignalSpy about(&vm, &TranslationViewModel::AboutChanged);
    // The failed load does not throw. About keeps its text without a notification, but the default
    // values still turn IsFlipped from Unflip to Flip.
    run(true);
    EXPECT_EQ(about.count(), 0);
    EXPECT_EQ(vm.About(), QStringLiteral("en:About"));
    EXPECT_EQ(vm.IsFlipped(), QStringLiteral("en:Flip")); // labels follow the values read now
}

TEST_F(LanguageUpdaterTest, NoLoadableFileLeavesTextsBlank)
{
    storedLanguage = QStringLiteral("en");
    run(true);
    // No file was written, so only the empty record from the fixture is in force. About is a null
    // string; for the state labels it is enough that they are empty.
    EXPECT_TRUE(vm.About().isNull());
    EXPECT_TRUE(vm.IsShowingUI().isEmpty());
    EXPECT_TRUE(vm.IsLooping().isEmpty());
    EXPECT_EQ(storedLanguage, QStringLiteral("en"));
}

TEST_F(LanguageUpdaterTest, MissingDirectoryRefreshesNothing)
{
    // Only the path is set and the folder is never created. Unlike a file that cannot be read,
    // this makes the switch throw before the view model is touched.
    TranslationManager::setLanguagesDirectory(folder.filePath(QStringLiteral("missing")));
    storedLanguage = QStringLiteral("en");
    QSignalSpy about(&vm, &TranslationViewModel::AboutChanged);
    QSignalSpy flipped(&vm, &TranslationViewModel::IsFlippedChanged);
    EXPECT_THROW(run(true), LanguagesDirectoryError);
    EXPECT_EQ(about.count() + flipped.count(), 0);
}

TEST_F(LanguageUpdaterTest, SwitchesRunInOrderAndTheLaterWins)
{
    writeLanguage(QStringLiteral("en.json"), taggedFile("en"));
    writeLanguage(QStringLiteral("zh-CN.json"), taggedFile("zh"));
    storedLanguage = QStringLiteral("zh-CN");
    // An empty callback is allowed for the state values. The labels then follow the defaults,
    // which is why the history label reads FileHistoryEnabled below.
    auto first = LanguageUpdater::UpdateLanguageAsync(&vm, {}, true);
    storedLanguage = QStringLiteral("en");
    auto second = LanguageUpdater::UpdateLanguageAsync(&vm, {}, true);
    // Awaiting the later switch first must not change the outcome. Both are finished before the
    // checks, so the Chinese switch can no longer overwrite the English texts. Tasks can only be
    // moved, hence std::move.
    mervane::test::awaitTask(std::move(second));
    mervane::test::awaitTask(std::move(first));
    EXPECT_EQ(vm.About(), QStringLiteral("en:About"));
    EXPECT_EQ(vm.ToggleFileHistory(), QStringLiteral("en:FileHistoryEnabled"));
    EXPECT_EQ(storedLanguage, QStringLiteral("en"));
    // The manager and the view model must agree on the language that won.
    EXPECT_EQ(TranslationManager::GetTranslation(QStringLiteral("About")), QStringLiteral("en:About"));
}

TEST_F(LanguageUpdaterTest, StateValuesAreReadWhenTheLabelsAreWritten)
{
    writeLanguage(QStringLiteral("en.json"), taggedFile("en"));
    storedLanguage = QStringLiteral("en");
    bool looping = false;
    // The value changes once the file has been read, before the labels are written.
    mervane::core::TranslationManager::setUserLanguageSink([this, &looping](const QString& code) {
        // This sink replaces the one from the fixture, so it has to store the code itself.
        storedLanguage = code;
        looping = true;
    });
    mervane::test::awaitTask(LanguageUpdater::UpdateLanguageAsync(
        &vm,
        [&looping] {
            // Reads `looping` at the moment of the call. Had the values been taken when the switch
            // was started, the label would read "en:LoopingDisabled".
            LanguageStateValues v;
            v.Looping = looping;
            return v;
        },
        true));
    EXPECT_EQ(vm.IsLooping(), QStringLiteral("en:LoopingEnabled"));
}

} // namespace
