// The key-binding editor: its model's filter and groups, and what a key pressed in a key-binding box
// does to the binding table and to keybindings.json (with the built-in bindings).
#include "core/Keybindings/CommandNames.h"
#include "core/Keybindings/FunctionsKeyHelper.h"
#include "core/Keybindings/KeybindingFunctions.h"
#include "core/Keybindings/KeybindingManager.h"
#include "tests/support/AwaitTask.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/CustomControls/KeybindTextBoxHelper.h"
#include "ui/Input/KeybindCapture.h"
#include "ui/ToolWindows/KeybindingsWindowKind.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/KeybindingsViewModel.h"

#include <QDir>
#include <QFile>

namespace mervane::test {
namespace {

using core::Key;
using core::KeyBindingsModel;
using core::KeyModifier;
using core::KeyModifiers;

// Tests the key-binding editor at three depths: the view model's filter on its own rows, key
// capture against the binding table, and the text box helper and window functions that also write
// keybindings.json. The table is static and shared, so the capture fixture loads the built-in
// bindings before each test and resets the manager after it. The free functions read the state
// back as plain text or bytes: a command's gestures in order, the command at a gesture, and the
// file. Saves started by the helper must be awaited before the file is read.
QStringList editorGesturesOf(const char* command)
{
    QStringList texts;
    for (const core::KeyGesture& gesture : core::FunctionsKeyHelper::GetKeysFromFunction(QString::fromLatin1(command)))
        texts << gesture.toString();
    return texts;
}

// A gesture bound to nothing gives a null string, which is why tests compare with QString(). The
// text must be one that KeyGesture::parse accepts, as its result is dereferenced at once.
QString editorCommandAt(const char* gesture)
{
    const core::CommandPtr command
        = core::KeybindingManager::commandFor(*core::KeyGesture::parse(QString::fromLatin1(gesture)));
    return command ? command->Name() : QString();
}

KeyBindingsModel editorRow(const char* friendly, const char* method, const char* key, const char* altKey)
{
    return { QString::fromUtf8(friendly), QString::fromLatin1(method), QString::fromLatin1(key),
        QString::fromLatin1(altKey), false };
}

// ---- the editor's model -------------------------------------------------------------------------

class KeybindingsEditorModel : public testing::Test
{
protected:
    // The friendly names have blanks where the method names have none ("Reset zoom", "ResetZoom"),
    // so a filter with a blank in it shows which text it matched. Changing these rows changes the
    // expected lists of the filter tests.
    KeybindingsEditorModel()
    {
        core::KeybindingRowGroups rows;
        rows[core::KeybindingGroup::NavigationKeys] = { editorRow("Next image", "Next", "D", "Right"),
            editorRow("Last image", "Last", "Ctrl + D", "Ctrl + Right") };
        rows[core::KeybindingGroup::ZoomKeys] = { editorRow("Zoom in", "ZoomIn", "Ctrl + OemPlus", "Add"),
            editorRow("Reset zoom", "ResetZoom", "Ctrl + 0", "") };
        rows[core::KeybindingGroup::StarRatingKeys] = { editorRow("Next image", "Next", "D", "Right") };
        editor.setRows(rows);
    }

    // Gives the method names in list order with repeats kept, so one comparison checks count,
    // order and duplicates.
    QStringList filteredNames() const
    {
        QStringList names;
        for (const KeyBindingsModel& row : editor.FilteredKeys()->rows())
            names << row.MethodName;
        return names;
    }

    ui::KeybindingsViewModel editor;
};

struct EditorFilterCase
{
    const char* filter;
    // Kept apart from the matches because an empty list has two causes: "xyz" filters and finds
    // nothing, while blanks do not filter at all.
    bool filtering;
    QStringList matches;
};

TEST_F(KeybindingsEditorModel, FilterMatchesAnyOfTheFourTextsIgnoringCaseInGroupOrder)
{
    const EditorFilterCase cases[] = {
        { "zoom", true, { "ZoomIn", "ResetZoom" } },
        { "ZOOM IN", true, { "ZoomIn" } },
        { "ctrl + d", true, { "Last" } }, // the key text
        { "right", true, { "Next", "Last", "Next" } }, // a row of two groups is listed twice
        { "   ", false, {} }, // blanks only: no filtering
        { " z", true, { "ResetZoom" } }, // not trimmed: only "Reset zoom" has a blank before a z
        { "xyz", true, {} },
        { "", false, {} },
    };
    // One editor takes the cases in turn, so each also shows that the results of the one before
    // were replaced.
    for (const EditorFilterCase& c : cases) {
        editor.setFilterText(QString::fromLatin1(c.filter));
        EXPECT_EQ(editor.IsFiltering(), c.filtering) << c.filter;
        EXPECT_EQ(filteredNames(), c.matches) << c.filter;
    }
}

TEST_F(KeybindingsEditorModel, ClearingTheFilterEmptiesTheResultsAndEndsFiltering)
{
    editor.setFilterText(QStringLiteral("zoom"));
    // Makes sure there are results to clear; otherwise the zero at the end would prove nothing.
    ASSERT_EQ(editor.FilteredKeys()->count(), 2);
    test::awaitTask(editor.ClearFilteringCommand()->executeAsync());
    EXPECT_EQ(editor.FilterText(), QString());
    EXPECT_FALSE(editor.IsFiltering());
    EXPECT_EQ(editor.FilteredKeys()->count(), 0);
}

TEST_F(KeybindingsEditorModel, RefillingTheGroupsRefreshesTheResults)
{
    editor.setFilterText(QStringLiteral("zoom"));
    core::KeybindingRowGroups rows;
    rows[core::KeybindingGroup::ZoomKeys] = { editorRow("Zoom out", "ZoomOut", "Ctrl + OemMinus", "Subtract") };
    // The filter text was set before and is not touched again, so the new result can only come
    // from setRows applying it anew.
    editor.setRows(rows);
    EXPECT_EQ(filteredNames(), QStringList { "ZoomOut" });
    // The new map has no navigation group, and that group ends up empty: setRows replaces all the
    // groups and does not merge.
    EXPECT_EQ(editor.NavigationKeys()->count(), 0);
}

TEST_F(KeybindingsEditorModel, TheConflictNoticeNamesBothCommandsByTheirRows)
{
    // The arguments are the gesture, the command that lost it and the command that has it now. The
    // method names are turned into friendly names through the rows, so "Last" is shown as "Last
    // image".
    editor.noteRebinding(QStringLiteral("Ctrl + D"), QStringLiteral("Last"), QStringLiteral("Next"));
    EXPECT_EQ(editor.ConflictText(), QStringLiteral("Ctrl + D: Last image \u2192 Next image"));
    // With no earlier holder there is no conflict, and the notice of the call before must go
    // rather than stay on show.
    editor.noteRebinding(QStringLiteral("F9"), QString(), QStringLiteral("Next"));
    EXPECT_EQ(editor.ConflictText(), QString());
}

// ---- capture ------------------------------------------------------------------------------------

class KeybindCaptureTest : public ViewModelFixture
{
protected:
    void SetUp() override
    {
        ViewModelFixture::SetUp();
        // The refused-press test ends with preview mode on, and in that mode some presses are
        // refused, so each test starts with it off.
        ui::settings::ui().PreviewMode = false;
        // Drops a path resolved earlier, so that this test does not go on using the file of
        // another one.
        core::KeybindingFunctions::forgetResolvedPath();
        core::KeybindingManager::SetDefaultKeybindings();
    }
    void TearDown() override
    {
        core::KeybindingManager::resetState();
        core::KeybindingFunctions::forgetResolvedPath();
        ViewModelFixture::TearDown();
    }

    // Passes the key straight to KeybindCapture, as a core key and not a Qt one. With alt false it
    // stands for the main box, with alt true for the alternative box.
    static ui::KeybindCaptureOutcome press(const char* command, bool alt, Key key, KeyModifiers modifiers = {})
    {
        return ui::KeybindCapture::AssociateKey(QString::fromLatin1(command), alt, key, modifiers);
    }
};

TEST_F(KeybindCaptureTest, TheMainBoxTakesTheKeyFromAnotherCommandAndReplacesTheFirstGesture)
{
    // At the start Next has D and Right, and Last has Ctrl+D and Ctrl+Right. The press moves
    // Ctrl+D to Next and drops D, so Last is left with Ctrl+Right.
    const auto outcome = press("Next", false, Key::D, KeyModifier::Control);
    EXPECT_TRUE(outcome.applied);
    EXPECT_EQ(outcome.takenFrom, QStringLiteral("Last"));
    EXPECT_EQ(editorGesturesOf("Next"), (QStringList { "Ctrl+D", "Right" }));
    EXPECT_EQ(editorGesturesOf("Last"), QStringList { "Ctrl+Right" });
    // The replaced gesture becomes free; it is not handed to Last in exchange.
    EXPECT_EQ(editorCommandAt("D"), QString());
}

struct EditorAltCase
{
    const char* name;
    Key key;
    KeyModifiers modifiers;
    // In table order, which matters: the last entry is also the text expected for the alternative
    // box.
    QStringList nextGestures;
};

TEST_F(KeybindCaptureTest, TheAlternativeBoxAddsTheGestureInTheFreedPlaceOrLast)
{
    const EditorAltCase cases[] = {
        // Ctrl+D leaves Last's place free, between D and Right.
        { "taken", Key::D, KeyModifier::Control, { "D", "Ctrl+D", "Right" } },
        { "free key", Key::F9, {}, { "D", "Right", "F9" } },
    };
    for (const EditorAltCase& c : cases) {
        // Each case needs the built-in table again, since the press before has changed it.
        core::KeybindingManager::SetDefaultKeybindings();
        press("Next", true, c.key, c.modifiers);
        EXPECT_EQ(editorGesturesOf("Next"), c.nextGestures) << c.name;
        // The name comes from the last gesture, not from the one just pressed: in the "taken" case
        // Ctrl+D was pressed, yet Right is still the last.
        EXPECT_EQ(core::FunctionsKeyHelper::GetFunctionKeyName(QStringLiteral("Next"), false, true),
            core::FunctionsKeyHelper::FormatPlus(c.nextGestures.last()))
            << c.name;
    }
}

TEST_F(KeybindCaptureTest, EscapeRemovesTheBoxsOwnGesture)
{
    // The main box owns the first gesture, so D goes and Right stays.
    press("Next", false, Key::Escape);
    EXPECT_EQ(editorGesturesOf("Next"), QStringList { "Right" });
    press("Next", true, Key::Escape); // the single gesture left
    EXPECT_TRUE(editorGesturesOf("Next").isEmpty());
    EXPECT_TRUE(press("Next", false, Key::Escape).applied); // nothing to remove, still written
    // Escape is read as a request to remove and is not itself stored as a gesture.
    EXPECT_EQ(editorCommandAt("Escape"), QString());
}

TEST_F(KeybindCaptureTest, PressingACommandsOwnGestureAgainKeepsItsOtherGestures)
{
    // D already belongs to Next, so nothing is reported as taken, and Right survives although the
    // main box was used.
    const auto outcome = press("Next", false, Key::D);
    EXPECT_TRUE(outcome.applied);
    EXPECT_EQ(outcome.takenFrom, QString());
    EXPECT_EQ(editorGesturesOf("Next"), (QStringList { "D", "Right" }));
}

struct EditorRefusedCase
{
    const char* name;
    const char* command;
    Key key;
    bool previewMode;
};

TEST_F(KeybindCaptureTest, RefusedPressesChangeNothing)
{
    const EditorRefusedCase cases[] = {
        { "Shift alone", "Next", Key::LeftShift, false },
        { "Ctrl alone", "Next", Key::RightCtrl, false },
        { "read-only scroll row", "ScrollUpInternal", Key::F9, false },
        { "fixed-action row", "", Key::F9, false },
        { "refused in preview mode", "Set3Star", Key::F9, true },
    };
    for (const EditorRefusedCase& c : cases) {
        core::KeybindingManager::SetDefaultKeybindings();
        // The whole table as file text, so that a change to any binding, or to their order, would
        // show and not just one to the command pressed.
        const QByteArray before = core::KeybindingManager::fileText(*core::KeybindingManager::CustomShortcuts());
        ui::settings::ui().PreviewMode = c.previewMode;
        EXPECT_FALSE(press(c.command, false, c.key).applied) << c.name;
        EXPECT_EQ(core::KeybindingManager::fileText(*core::KeybindingManager::CustomShortcuts()), before) << c.name;
    }
}

QByteArray editorDefaultFile()
{
    QFile file(QStringLiteral(MERVANE_TEST_DATA_DIR "/keybindings/default-bindings-written.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A missing file gives empty bytes, which is how the refused press below is shown to have written
// nothing.
QByteArray editorWrittenFile()
{
    QFile file(QDir(qEnvironmentVariable("MERVANE_CONFIG_ROOT")).filePath(QStringLiteral("keybindings.json")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(KeybindCaptureTest, AKeyPressedInABoxRewritesTheFileAtOnce)
{
    const QByteArray defaults = editorDefaultFile();
    // Guards the replacement below: if this text were not in the file, replace would change
    // nothing and the expected bytes would be wrong.
    ASSERT_TRUE(defaults.contains("  \"D\": \"Next\",\n  \"Ctrl+D\": \"Last\",\n"));
    auto& helper = *ui::KeybindTextBoxHelper::instance();
    ASSERT_TRUE(helper.keyPressed(QStringLiteral("Next"), false, Qt::Key_D, Qt::ControlModifier, 0));
    // The save may still be running when keyPressed returns, so the file is read only after this
    // wait.
    test::awaitTask(helper.waitForSaves());
    QByteArray expected = defaults;
    // Two lines become one: D is gone, and Ctrl+D keeps its place but now names Next. All other
    // bytes must stay the same.
    expected.replace("  \"D\": \"Next\",\n  \"Ctrl+D\": \"Last\",\n", "  \"Ctrl+D\": \"Next\",\n");
    EXPECT_EQ(editorWrittenFile(), expected);

    // A refused press writes nothing.
    QFile::remove(QDir(qEnvironmentVariable("MERVANE_CONFIG_ROOT")).filePath(QStringLiteral("keybindings.json")));
    // The file has just been removed, so any write would bring it back. The wait that follows
    // keeps a late save from being missed.
    EXPECT_FALSE(helper.keyPressed(QStringLiteral("Next"), false, Qt::Key_Shift, Qt::ShiftModifier, 0));
    test::awaitTask(helper.waitForSaves());
    EXPECT_TRUE(editorWrittenFile().isEmpty());
}

TEST_F(KeybindCaptureTest, TheEditorIsToldFromWhichCommandTheKeyWasTaken)
{
    auto* editor = new ui::KeybindingsViewModel(vm.get());
    // The helper's keyPressed takes no editor as an argument, so the editor is put into the main
    // view model before the press.
    vm->setKeybindings(editor);
    // The mark that rows were built is static and can be left over from an earlier test; it is
    // cleared so that fillRows fills this new editor.
    core::FunctionsKeyHelper::resetRowsBuilt();
    test::awaitTask(ui::KeybindingsWindowKind::fillRows(editor));
    ASSERT_GT(editor->NavigationKeys()->count(), 0);
    auto& helper = *ui::KeybindTextBoxHelper::instance();
    helper.keyPressed(QStringLiteral("Next"), false, Qt::Key_D, Qt::ControlModifier, 0);
    test::awaitTask(helper.waitForSaves());
    // The names are unspaced here because they come from the rows made by fillRows, not from the
    // hand-written rows of the model tests.
    EXPECT_EQ(editor->ConflictText(), QStringLiteral("Ctrl + D: LastImage \u2192 NextImage"));
}

TEST_F(KeybindCaptureTest, ResetRestoresTheBuiltInBindingsRebuildsTheRowsAndWritesTheFile)
{
    auto* editor = new ui::KeybindingsViewModel(vm.get());
    vm->setKeybindings(editor);
    core::FunctionsKeyHelper::resetRowsBuilt();
    test::awaitTask(ui::KeybindingsWindowKind::fillRows(editor));
    // Gives the reset something to undo: F9 takes the place of D as the first gesture of Next.
    press("Next", false, Key::F9);
    // One call restores the table, the rows and the file; it is awaited so that all three can be
    // checked afterwards.
    test::awaitTask(ui::KeybindingsWindowKind::resetKeybindings(vm.get()));
    EXPECT_EQ(editorGesturesOf("Next"), (QStringList { "D", "Right" }));
    EXPECT_EQ(editorWrittenFile(), editorDefaultFile());
    EXPECT_EQ(editor->NavigationKeys()->rows().first(),
        (KeyBindingsModel { QStringLiteral("NextImage"), QStringLiteral("Next"), QStringLiteral("D"),
            QStringLiteral("Right"), false }));
}

} // namespace
} // namespace mervane::test
