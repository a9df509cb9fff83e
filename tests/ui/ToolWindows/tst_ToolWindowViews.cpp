// The key-bindings, print-preview, batch and about windows as QML on the offscreen platform: each
// opened by its command without a markup warning; keys captured by a key-binding box (and Escape kept
// from closing the window while it has the focus), the filter; the print dialog showing and printing
// the image it was opened for into a PDF file; the batch window's pages, thumbnail rows and record;
// the about view's texts.
#include "core/Config/SettingsManager.h"
#include "core/Keybindings/FunctionsKeyHelper.h"
#include "core/Keybindings/KeybindingFunctions.h"
#include "core/Keybindings/KeybindingManager.h"
#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"
#include "core/ViewModels/BatchResizeViewModel.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/ItemSearch.h"
#include "tests/ui/ViewModels/ViewModelFakes.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/Input/KeybindTextBoxHelper.h"
#include "ui/Printing/PrintService.h"
#include "ui/Printing/PrintSystem.h"
#include "ui/ToolWindows/QuickToolWindow.h"

#include "ui/ToolWindows/ToolWindowKinds.h"
#include "ui/ToolWindows/WindowInitializer.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/KeybindingsViewModel.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"
#include "ui/ViewModels/PrintPreviewViewModel.h"
#include <QFile>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Drives the QML tool windows through their command names and checks them by object name. Each
// test builds a Scene, which wires a fresh view model, QML engine and launcher together; its
// open() runs a command, waits for the launcher to show the window and hands back the QQuickWindow
// to search. Several tests also hold a MarkupWarnings, which gathers QML messages through a
// process-wide handler and must end empty. Settings, key bindings and the translation are
// process-wide, so a Scene resets them before use, and two Scenes must not live at once.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

// A Qt message handler is a plain function and carries no state, so it finds the collecting list
// through this pointer. Null means that nobody collects.
QStringList* g_markupWarnings = nullptr;
QtMessageHandler g_previous = nullptr;

// Keeps the warnings and worse that come from markup and passes every message on, kept or not. A
// message "qrc:/a.qml:3: ReferenceError" counts by its prefix; a C++ warning counts only if its
// text contains "QML".
void collectMarkupWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool fromMarkup = message.startsWith(QLatin1String("qrc:")) || message.startsWith(QLatin1String("file:"))
        || message.contains(QLatin1String("QML"));
    if (g_markupWarnings && type != QtDebugMsg && type != QtInfoMsg && fromMarkup)
        g_markupWarnings->append(message);
    // Handing the message on keeps it in the test log, where the handler that was there before
    // still deals with it.
    if (g_previous)
        g_previous(type, context, message);
}

// Collects for as long as it lives. Only one may live at a time: a second would record the
// collector as its own predecessor, and the forwarding would then call itself without end. Tests
// declare it after the Scene, so messages from building the Scene are not gathered.
struct MarkupWarnings
{
    QStringList warnings;
    MarkupWarnings()
    {
        // The list is set before the handler goes in, and the destructor takes the handler out
        // before it clears the list, so the collector never writes to a list that is gone.
        g_markupWarnings = &warnings;
        g_previous = qInstallMessageHandler(collectMarkupWarnings);
    }
    ~MarkupWarnings()
    {
        qInstallMessageHandler(g_previous);
        g_markupWarnings = nullptr;
    }
};

// Asks the key lookup itself, not the window, so a test can tell a changed binding from a changed
// text. These texts have no blanks ("Ctrl+D"), while the boxes show "Ctrl + D".
QStringList gesturesOfCommand(const char* command)
{
    QStringList texts;
    for (const core::KeyGesture& gesture : core::FunctionsKeyHelper::GetKeysFromFunction(QString::fromLatin1(command)))
        texts << gesture.toString();
    return texts;
}

} // namespace

// Each slot builds its own Scene as a local instead of sharing one through init(), so a check that
// fails and returns early still runs the Scene's destructor.
class tst_ToolWindowViews : public QObject
{
    Q_OBJECT

    struct Scene
    {
        // A type with nothing but a constructor, so that the reset can stand among the members: it
        // runs after the config root points to the temporary folder and before the view model is
        // built on the settings.
        struct Fresh
        {
            Fresh()
            {
                // Drops the path found under an earlier scene's folder, which would otherwise
                // still be taken for the settings file.
                core::SettingsManager::configFile().ResolvedPath.reset();
                core::SettingsManager::SetDefaults();
                // Leaves the translated texts empty. Tests rely on that, for example where the
                // about window's title is its suffix alone.
                core::TranslationManager::InstallEmptyTranslation();
                core::KeybindingFunctions::forgetResolvedPath();
                core::KeybindingManager::SetDefaultKeybindings();
                core::FunctionsKeyHelper::resetRowsBuilt();
                ui::settings::ui().PreviewMode = false;
            }
        };

        // The order of the members matters, as they are built from top to bottom: configRoot needs
        // the folder's path, the fakes need the log, the view model takes the window service, and
        // the launcher takes the view model and the engine.
        test::TempFolder folder;
        test::ConfigRootGuard configRoot { folder.path() };
        Fresh fresh;
        test::CallLog log;
        test::FakeWindowService windowService { log };
        test::FakeTheme theme { log };
        ui::MainViewModel vm { nullptr, &windowService };
        QQmlEngine engine;
        // The callback names no owner window, so the tool windows open without a main window
        // beside them.
        ui::WindowInitializer launcher { &vm, ui::QuickToolWindow::factory(engine, [] { return nullptr; }) };

        Scene()
        {
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            vm.setThemeService(&theme);
            vm.setPrintService(std::make_shared<ui::PrintService>());
            vm.setCommandTable(&ui::FunctionsMapper::instance());
            // The kinds are registered and the launcher is set before any command runs, since
            // open() waits on this very launcher for the window.
            ui::ToolWindowKinds::registerAll(launcher);
            vm.Window()->setLauncher(&launcher);
            // The helper is one shared instance, so it is attached anew to each scene's view
            // model.
            ui::KeybindTextBoxHelper::instance()->attachTo(&vm);
        }
        // The body runs while the members still live, so the shared tables and settings are put
        // back with the temporary config root still in place.
        ~Scene()
        {
            core::KeybindingManager::resetState();
            core::KeybindingFunctions::forgetResolvedPath();
            core::SettingsManager::SetDefaults();
            core::SettingsManager::configFile().ResolvedPath.reset();
        }

        // A red 300 x 200 picture on show, from a file of the scene's folder.
        QImage showRedPicture()
        {
            // Gives a null image if the file can't be written, which callers check. The result
            // shares its pixels with the image on show, so both have the same cacheKey() and a
            // test can prove that a dialog holds this very picture.
            QImage red(300, 200, QImage::Format_RGB32);
            red.fill(Qt::red);
            const QString path = folder.filePath(QStringLiteral("red.png"));
            if (!red.save(path))
                return {};
            vm.Orvixer()->setFileInfo(QFileInfo(path));
            vm.Orvixer()->setImageSource(QVariant::fromValue(red));
            return red;
        }

        // Command and kind are named apart because they differ: "ResizeWindow" opens the kind
        // "SingleImageResize". The spy is in place before the command runs, so a window shown at
        // once counts as well as one shown later. Gives null when none appears in time or the host
        // is not a QuickToolWindow.
        QQuickWindow* open(const char* command, const char* kind)
        {
            // A spy, not a lambda on a local: a later request emits the signal again after this returns.
            QSignalSpy shown(&launcher, &ui::WindowInitializer::windowShown);
            (void)ui::FunctionsMapper::run(QString::fromLatin1(command));
            if (!mervane::test::waitFor([&] { return !shown.isEmpty(); }))
                return nullptr;
            auto* host = qobject_cast<ui::QuickToolWindow*>(launcher.openWindow(QString::fromLatin1(kind)));
            return host ? host->window() : nullptr;
        }
    };

    static QQuickItem* findItem(QQuickItem* item, const QString& name) { return test::findItem(item, name); }
    // Searches from the content item down, so an item has to exist already. Where rows are built
    // late, callers repeat the search with QTRY_VERIFY.
    static QQuickItem* find(QQuickWindow* window, const char* name)
    {
        return findItem(window->contentItem(), QString::fromLatin1(name));
    }

private Q_SLOTS:
    // Each tool window's title ends as its kind's does (one blank before the hyphen, two for the about,
    // key-bindings and single-image resize windows), and its title bar shows its own text.
    void everyToolWindowIsTitledAsItsKindIs()
    {
        // The title and the bar's text are kept apart because one doesn't follow from the other:
        // the single-image window is titled "Resize  - Mervane" but shows "Resize image" in its
        // bar.
        struct Row
        {
            const char* command;
            const char* kind;
            const char* title;
            const char* bar;
        };
        const Row rows[] = {
            { "AboutWindow", "About", "About  - Mervane", "About" },
            { "BatchResizeWindow", "BatchResize", "Batch resize - Mervane", "Batch resize" },
            { "ConvertWindow", "Convert", "Convert file - Mervane", "Convert file" },
            { "EffectsWindow", "Effects", "Effects - Mervane", "Effects" },
            { "ImageInfoWindow", "ImageInfo", "Image info - Mervane", "Image info" },
            { "KeybindingsWindow", "Keybindings", "Keyboard shortcuts  - Mervane", "Keyboard shortcuts" },
            { "Print", "PrintPreview", "Print - Mervane", "Print" },
            { "SettingsWindow", "Settings", "Settings - Mervane", "Settings" },
            { "ResizeWindow", "SingleImageResize", "Resize  - Mervane", "Resize image" },
        };
        Scene scene;
        // Loaded after the Scene is built, as building it installs the empty translation.
        // UpdateLanguage() then brings the loaded texts to the view model.
        test::awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(
            QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages/en.json")));
        scene.vm.Translation()->UpdateLanguage();
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = scene.folder.filePath(QStringLiteral("picture.png"));
        QVERIFY(picture.save(path));
        scene.vm.Orvixer()->setFileInfo(QFileInfo(path));
        // The pixel sizes are set by hand beside the image and have to agree with its 120 x 80.
        scene.vm.Orvixer()->setPixelWidth(120);
        scene.vm.Orvixer()->setPixelHeight(80);
        scene.vm.Orvixer()->setImageSource(QVariant::fromValue(picture));
        for (const Row& row : rows) {
            QQuickWindow* window = scene.open(row.command, row.kind);
            QVERIFY2(window, row.kind);
            QTRY_COMPARE(window->title(), QString::fromUtf8(row.title));
            QQuickItem* bar = find(window, "titleText");
            QVERIFY2(bar, row.kind);
            QCOMPARE(bar->property("text").toString(), QString::fromUtf8(row.bar));
            // A new spy for each row, set before the close, so that only this window's closing
            // counts. The next row starts once it has been reported.
            QSignalSpy closed(&scene.launcher, &ui::WindowInitializer::windowClosed);
            scene.launcher.closeWindow(QString::fromLatin1(row.kind));
            QTRY_VERIFY(!closed.isEmpty());
        }
        // The translation outlives the Scene. A failed check above skips this line, but the next
        // Scene installs the empty translation itself.
        core::TranslationManager::InstallEmptyTranslation();
    }

    // Follows the row of Next from its defaults, D and Right, through a captured key, a removed
    // one and a read-only box to the filter. One window stays open throughout, so each part builds
    // on the bindings and the focus left by the one before.
    void keyBindingBoxesCaptureKeysAndKeepEscapeFromClosing()
    {
        Scene scene;
        MarkupWarnings markup;
        QQuickWindow* window = scene.open("KeybindingsWindow", "Keybindings");
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));
        auto* editor = qobject_cast<ui::KeybindingsViewModel*>(scene.vm.Keybindings());
        QVERIFY(editor);
        // The rows, and after them their boxes, may come only after the window is shown, so both
        // are waited for.
        QTRY_VERIFY(editor->NavigationKeys()->count() > 0);
        QTRY_VERIFY(find(window, "KeyBox_Next"));
        QQuickItem* mainBox = find(window, "KeyBox_Next");
        QQuickItem* altBox = find(window, "AltKeyBox_Next");
        QVERIFY(altBox);
        QCOMPARE(mainBox->property("text").toString(), QStringLiteral("D"));
        QCOMPARE(altBox->property("text").toString(), QStringLiteral("Right"));

        // Focus: the box waits for a key, and Escape no longer closes the window.
        mainBox->forceActiveFocus();
        QTRY_VERIFY(mainBox->hasActiveFocus());
        QCOMPARE(mainBox->property("text").toString(), QString()); // no language: an empty "PressKey"
        QCOMPARE(mainBox->property("capturing").toBool(), true);
        QVERIFY(!core::MainKeyboardShortcuts::IsEscapeCloseEnabled());

        // Ctrl+D belongs to Last by default, so capturing it moves it: Next goes from D, Right to
        // Ctrl+D, Right, and Last keeps only Ctrl+Right. Only the main key of Next is replaced;
        // its alternative stays.
        QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(gesturesOfCommand("Next"), (QStringList { "Ctrl+D", "Right" }));
        QCOMPARE(gesturesOfCommand("Last"), QStringList { "Ctrl+Right" });
        QTRY_COMPARE(mainBox->property("text").toString(), QStringLiteral("Ctrl + D"));
        QCOMPARE(editor->ConflictText(), QStringLiteral("Ctrl + D: LastImage \u2192 NextImage"));
        // The Last row follows at once.
        QQuickItem* lastBox = find(window, "KeyBox_Last");
        QVERIFY(lastBox);
        // With its main key gone, the remaining key of Last shows in the main box.
        QCOMPARE(lastBox->property("text").toString(), QStringLiteral("Ctrl + Right"));
        QTest::qWait(50);
        QVERIFY(core::KeybindingManager::HasCustomShortcuts());
        QFile written(scene.folder.filePath(QStringLiteral("keybindings.json")));
        // The file may be written after the binding itself has changed, hence the repeated check.
        QTRY_VERIFY(written.exists());

        // Escape in the focused box removes its gesture and leaves the window open.
        QSignalSpy closed(&scene.launcher, &ui::WindowInitializer::windowClosed);
        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(gesturesOfCommand("Next"), QStringList { "Right" });
        // A close would be reported through the event loop, so it gets time to show up before the
        // count of zero means anything.
        QTest::qWait(50);
        QCOMPARE(closed.count(), 0);
        QVERIFY(scene.launcher.openWindow(QStringLiteral("Keybindings")));

        // A read-only box takes no key.
        QQuickItem* scrollBox = find(window, "KeyBox_ScrollUpInternal");
        QVERIFY(scrollBox);
        scrollBox->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_F9);
        // The row is named ScrollUpInternal but its keys belong to the command "Up"; F9 must not
        // have joined them.
        QCOMPARE(gesturesOfCommand("Up"), (QStringList { "W", "Up" }));

        // The filter: the flat list replaces the groups.
        QQuickItem* filterBox = find(window, "FilterBox");
        QVERIFY(filterBox);
        filterBox->forceActiveFocus();
        // The counterpart of the check on the key box: capturing turns closing by Escape off, and
        // moving the focus to an ordinary text field turns it on again.
        QVERIFY(core::MainKeyboardShortcuts::IsEscapeCloseEnabled());
        for (const char letter : { 'z', 'o', 'o', 'm' })
            QTest::keyClick(window, letter);
        QCOMPARE(editor->FilterText(), QStringLiteral("zoom"));
        QTRY_VERIFY(find(window, "ResultList")->isVisible());
        QVERIFY(!find(window, "MainPanel")->isVisible());
        // A lower bound, so that further shortcuts with "zoom" in their name don't break the test.
        QVERIFY(editor->FilteredKeys()->count() >= 3);

        // With the focus out of the boxes, Escape closes the window on its release.
        QTest::keyClick(window, Qt::Key_Escape);
        // The spy has counted since before the Escape in the key box, so a count of one also
        // proves that the earlier Escape closed nothing.
        QTRY_COMPARE(closed.count(), 1);
        QVERIFY2(markup.warnings.isEmpty(), qPrintable(markup.warnings.join(QLatin1Char('\n'))));
    }

    void printDialogPreviewsAndPrintsTheImageItWasOpenedFor()
    {
        Scene scene;
        MarkupWarnings markup;
        const QImage red = scene.showRedPicture();
        QVERIFY(!red.isNull());

        QQuickWindow* window = scene.open("Print", "PrintPreview");
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));
        auto* dialog = qobject_cast<ui::PrintPreviewViewModel*>(scene.vm.PrintPreview());
        QVERIFY(dialog);
        QTRY_VERIFY(!dialog->PreviewImage().isNull());
        // Equal keys mean shared pixels, not just a picture that looks the same.
        QCOMPARE(dialog->image().cacheKey(), red.cacheKey());
        QVERIFY(find(window, "PageImage"));
        QVERIFY(window->title().endsWith(QStringLiteral(" - Mervane")));

        // The main window moves on: the dialog keeps its image; asking again hands it the new one.
        QImage blue(300, 200, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        scene.vm.Orvixer()->setImageSource(QVariant::fromValue(blue));
        QCOMPARE(dialog->image().cacheKey(), red.cacheKey());
        (void)ui::FunctionsMapper::run(QStringLiteral("Print"));
        // The second request reaches the open dialog in its own time, so the new image is waited
        // for. The view model must still be the same object: the image is swapped, the dialog is
        // not rebuilt.
        QTRY_COMPARE(dialog->image().cacheKey(), blue.cacheKey());
        QCOMPARE(scene.vm.PrintPreview(), dialog);

        // The PDF printer writes to the path set below, so no real printer is needed.
        dialog->PrintSettings()->setPrinterName(ui::PrintSystem::pdfPrinterName());
        const QString pdf = scene.folder.filePath(QStringLiteral("printed.pdf"));
        dialog->setPdfPath(pdf);
        QQuickItem* printButton = find(window, "PrintButton");
        QVERIFY(printButton);
        QTRY_VERIFY(printButton->isEnabled());
        QSignalSpy closed(&scene.launcher, &ui::WindowInitializer::windowClosed);
        // Emits the button's signal directly, without a mouse position. That would also work on a
        // disabled button, which is why the test first waits for it to be enabled.
        QMetaObject::invokeMethod(printButton, "clicked");
        // A successful job closes the window by itself, and the file is looked for after that.
        QTRY_COMPARE(closed.count(), 1);
        QVERIFY(QFile::exists(pdf));
        QVERIFY2(markup.warnings.isEmpty(), qPrintable(markup.warnings.join(QLatin1Char('\n'))));
    }

    // A job that fails says why beside the buttons: Cancel and Print keep their place, 20 above the
    // window's edge, and the window keeps its size.
    void aFailedPrintSaysWhyWithoutMovingTheButtons()
    {
        Scene scene;
        QVERIFY(!scene.showRedPicture().isNull());
        QQuickWindow* window = scene.open("Print", "PrintPreview");
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));
        auto* dialog = qobject_cast<ui::PrintPreviewViewModel*>(scene.vm.PrintPreview());
        QVERIFY(dialog);
        QTRY_VERIFY(!dialog->PreviewImage().isNull());
        dialog->PrintSettings()->setPrinterName(ui::PrintSystem::pdfPrinterName());
        // A folder that is not there: the job is refused.
        dialog->setPdfPath(scene.folder.filePath(QStringLiteral("missing/printed.pdf")));
        QQuickItem* printButton = find(window, "PrintButton");
        QQuickItem* cancelButton = find(window, "CancelButton");
        QVERIFY(printButton && cancelButton);
        QTRY_VERIFY(printButton->isEnabled());
        // Measured anew at each call, from the button's lower edge in the scene to the window's.
        // In a window 600 high with that edge at 580, the gap is 20.
        const auto bottomGap
            = [&] { return window->height() - printButton->mapToScene(QPointF(0, printButton->height())).y(); };
        const int heightBefore = window->height();
        const double gapBefore = bottomGap();
        QMetaObject::invokeMethod(printButton, "clicked");
        QQuickItem* error = find(window, "PrintError");
        QVERIFY(error);
        QTRY_VERIFY(error->isVisible());
        QVERIFY(!dialog->ErrorText().isEmpty());
        // Gives the layout time to react to the error text. Compared at once, the sizes could
        // still be the old ones and prove nothing.
        QTest::qWait(100);
        QCOMPARE(window->height(), heightBefore);
        QCOMPARE(bottomGap(), gapBefore);
        QVERIFY2(gapBefore >= 20, qPrintable(QString::number(gapBefore)));
        // Wholly in the window, left of the buttons.
        const QRectF shown = error->mapRectToScene(QRectF(0, 0, error->width(), error->height()));
        QVERIFY(shown.right() <= cancelButton->mapToScene(QPointF(0, 0)).x());
        QVERIFY(shown.top() >= 0 && shown.bottom() <= window->height());
    }

    void batchWindowPagesThumbnailRowsAndItsRecord()
    {
        Scene scene;
        MarkupWarnings markup;
        QQuickWindow* window = scene.open("BatchResizeWindow", "BatchResize");
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));
        auto* batch = qobject_cast<core::BatchResizeViewModel*>(scene.vm.BatchResizeViewModel());
        QVERIFY(batch);
        QQuickItem* tabs = find(window, "MainTabControl");
        QVERIFY(tabs);

        // The files page first; nothing to start without files.
        QVERIFY(find(window, "FileList")->isVisible());
        QVERIFY(find(window, "OutputFolderTextBox")->isVisible());
        QVERIFY(!find(window, "ThumbnailsComboBox")->isVisible());
        QVERIFY(!find(window, "StartButton")->isEnabled());

        // Resize settings: only the chosen mode's values show.
        tabs->setProperty("currentIndex", 1);
        // Mode 3 is resizing by width: it shows the width panel alone here, and IsWidthResizing()
        // holds for it once the record is read back.
        batch->SelectResizeMode(3);
        QTRY_VERIFY(find(window, "WidthPanel")->isVisible());
        QVERIFY(!find(window, "PercentagePanel")->isVisible());
        QVERIFY(!find(window, "FileList")->isVisible());

        // Thumbnails: a count proposes its sub-folders and percentages; a typed sub-folder is kept.
        tabs->setProperty("currentIndex", 2);
        QTRY_VERIFY(find(window, "ThumbnailsComboBox")->isVisible());
        // Three thumbnails fill rows one to three, from "large" at 70 percent to "small" at 30.
        // The fourth row exists but stays hidden. The boxes count from 1 and BatchThumbs() from 0,
        // so Thumb1OutputBox belongs to entry 0.
        batch->setThumbnailCount(3);
        QTRY_COMPARE(find(window, "Thumb1OutputBox")->property("text").toString(), QStringLiteral("large"));
        QCOMPARE(find(window, "Thumb3OutputBox")->property("text").toString(), QStringLiteral("small"));
        QCOMPARE(find(window, "Thumb3ValueBox")->property("text").toString(), QStringLiteral("30"));
        QVERIFY(find(window, "Thumb3OutputBox")->isVisible());
        QVERIFY(!find(window, "Thumb4OutputBox")->isVisible());
        QCOMPARE(batch->BatchThumbs()[0].SubFolder, QStringLiteral("large"));
        QCOMPARE(batch->BatchThumbs()[0].Percentage, std::optional<double>(70));
        // Setting the box's text has to reach the view model, here entry 1.
        find(window, "Thumb2OutputBox")->setProperty("text", QStringLiteral("mid"));
        QCOMPARE(batch->BatchThumbs()[1].SubFolder, QStringLiteral("mid"));

        // The choices are written when the window closes and come back when it opens again.
        batch->setSelectedConversionTarget(2);
        QSignalSpy closed(&scene.launcher, &ui::WindowInitializer::windowClosed);
        window->close();
        QTRY_COMPARE(closed.count(), 1);
        const auto config = scene.vm.Window()->BatchResizeWindowConfig();
        QVERIFY(config);
        // The path may be resolved and the file written only after the window has closed, so both
        // are waited for.
        QTRY_VERIFY(config->ResolvedPath && QFile::exists(*config->ResolvedPath));
        // The old view model has to be let go before the window opens again, or the checks below
        // could read values that never left memory. The batch pointer must not be used from here
        // until it is fetched anew.
        QTRY_VERIFY(!scene.vm.BatchResizeViewModel());
        scene.vm.Window()->setBatchResizeWindowConfig(nullptr); // read from the file
        window = scene.open("BatchResizeWindow", "BatchResize");
        QVERIFY(window);
        batch = qobject_cast<core::BatchResizeViewModel*>(scene.vm.BatchResizeViewModel());
        QVERIFY(batch);
        QCOMPARE(batch->SelectedConversionTarget(), 2);
        QCOMPARE(batch->SelectedResizeMode(), 3);
        QVERIFY(batch->IsWidthResizing());
        QCOMPARE(batch->ThumbnailCount(), 3);
        QVERIFY2(markup.warnings.isEmpty(), qPrintable(markup.warnings.join(QLatin1Char('\n'))));
    }

    void aRecordLargerThanTheScreenOpensInsideTheWorkingArea()
    {
        Scene scene;
        // A hand-edited record (or one from a far larger screen).
        QFile record(scene.folder.filePath(QStringLiteral("ImageInfoWindow.json")));
        QVERIFY(record.open(QIODevice::WriteOnly));
        record.write(R"({"Top": -5000, "Left": 90000, "Width": 60000, "Height": 60000, "Maximized": false})");
        // Closing flushes the text to disk. The record has to be complete before the window opens,
        // since that is when its placement is read.
        record.close();
        QQuickWindow* window = scene.open("ImageInfoWindow", "ImageInfo");
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));
        // The available area leaves out space the desktop reserves, such as a task bar, and
        // contains() asks for the whole window to lie within it. Left 90000 with width 60000
        // therefore has to be both moved and shrunk.
        const QRect area = window->screen()->availableGeometry();
        QVERIFY2(area.contains(window->geometry()),
            qPrintable(QStringLiteral("%1,%2 %3x%4")
                           .arg(window->x())
                           .arg(window->y())
                           .arg(window->width())
                           .arg(window->height())));
        // Closed, the fitted placement is what the record holds.
        QSignalSpy closed(&scene.launcher, &ui::WindowInitializer::windowClosed);
        window->close();
        QTRY_COMPARE(closed.count(), 1);
        const auto config = scene.vm.Window()->ImageInfoWindowConfig();
        QVERIFY(config && config->WindowProperties);
        // The path alone is not enough: a file can exist before its content is written, so the
        // size is checked too.
        QTRY_VERIFY(config->ResolvedPath && QFile(*config->ResolvedPath).size() > 0);
        QTRY_VERIFY(QFile(*config->ResolvedPath).open(QIODevice::ReadOnly)
            && !QFile(*config->ResolvedPath).readAll().contains("60000"));
    }

    void aboutWindowShowsTheVersionPlatformAndLibraries()
    {
        Scene scene;
        MarkupWarnings markup;
        // Set before the window opens, and for the whole process. Of "1.8.0+abc123" the window
        // shows just "1.8.0"; the build part from the plus sign on is cut.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.8.0+abc123"));
        QQuickWindow* window = scene.open("AboutWindow", "About");
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));
        QCOMPARE(find(window, "AppVersion")->property("text").toString(), QStringLiteral("版本 / Version 1.8.0"));
        QVERIFY(
            find(window, "PlatformText")->property("text").toString().endsWith(QStringLiteral(" · 本地图片浏览器")));
        QCOMPARE(find(window, "ProjectLink")->property("navigateUri").toUrl().scheme(), QStringLiteral("https"));
        QQuickItem* libraries = find(window, "Libraries");
        QVERIFY(libraries);
        // The repeater is an item too and counts as a child of the list, so a library added to it
        // changes this number.
        QCOMPARE(libraries->childItems().size(), 11); // ten rows and their repeater
        // Each row: the library's name, then its licence linking to the licence's page.
        const QList<QQuickItem*> first = libraries->childItems().at(0)->childItems();
        QCOMPARE(first.size(), 2);
        QCOMPARE(first.at(0)->property("text").toString(), QStringLiteral("Qt"));
        QCOMPARE(first.at(1)->property("text").toString(), QStringLiteral("LGPL-3.0-only"));
        QCOMPARE(first.at(1)->property("navigateUri").toUrl(),
            QUrl(QStringLiteral("https://www.qt.io/licensing/open-source-lgpl-obligations")));
        QCOMPARE(window->title(), QStringLiteral("  - Mervane")); // no language: the suffix alone
        // A second request shows the same window.
        (void)ui::FunctionsMapper::run(QStringLiteral("AboutWindow"));
        // Lets work queued by the second request run, so that a window replaced by it would show
        // in the comparison.
        QCoreApplication::processEvents();
        QCOMPARE(
            qobject_cast<ui::QuickToolWindow*>(scene.launcher.openWindow(QStringLiteral("About")))->window(), window);
        QVERIFY2(markup.warnings.isEmpty(), qPrintable(markup.warnings.join(QLatin1Char('\n'))));
    }
};

// Supplies main() with an application object and runs the slots. The moc file is included below
// because the class with Q_OBJECT is declared in this source file, not in a header.
QTEST_MAIN(tst_ToolWindowViews)
#include "tst_ToolWindowViews.moc"
