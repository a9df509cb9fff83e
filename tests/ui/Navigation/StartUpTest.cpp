// The start-up of the first content: the command-line argument, the last file, the start-up menu,
// the first load's short road, and the single-instance hand-off into the running window.
#include "NavigationFixture.h"
#include "TestArchives.h"
#include "tests/support/TestTimeouts.h"

#include "core/Localization/TranslationManager.h"
#include "core/Navigation/FilePaths.h"
#include "core/SingleInstance/ArgumentSender.h"
#include "core/SingleInstance/IPC.h"
#include "core/SingleInstance/PipeProtocol.h"
#include "core/SingleInstance/StartArgument.h"
#include "ui/Navigation/InstanceHandOff.h"
#include "ui/Navigation/QuickLoad.h"
#include "ui/StartUp/StartUpHelper.h"
#include "ui/ViewModels/Services/IWindowPlacement.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <mutex>

using namespace mervane;
using test::awaitTask;
using ui::NavigationManager;
using ui::StartUpHelper;

namespace {

using View = ui::MainWindowViewModel::ViewKind;

// Feeds start-up its inputs, namely an argument list, settings and a peer on the pipe, and checks
// which view, picture, window calls and exit codes come out. Tests enter through startWith, which
// offers the argument to a running window first, or go straight to a single step such as
// QuickLoad. Loads and hand-offs finish later, so their results are polled with waitFor or awaited
// before they are compared. Each test has its own pipe path, and exits are recorded instead of
// ending the process. Both user ids are 1, so a peer on the pipe has the id of the current user.
class FakeInstances : public core::IInstanceService
{
public:
    bool CheckIfAnotherInstanceIsRunning() const override { return false; }
    quint32 CurrentUserId() const override { return 1; }
    std::optional<quint32> PeerUserId(qintptr) const override { return 1; }
};

// Another window of the session: serves the pipe, acknowledges every argument and keeps its bytes.
class RunningWindow
{
public:
    // Serves the path from construction on. The handlers run in the event loop of the thread that
    // built the object, so a test has to let that loop turn before a sender gets its answer.
    explicit RunningWindow(const QString& path)
    {
        // On Unix a socket file left at this path by an earlier server would make listen fail.
        QLocalServer::removeServer(path);
        listening = m_server.listen(path);
        QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
            while (QLocalSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                    // Gathers the raw bytes with their framing and does not parse them, which is
                    // why a test compares them with PipeProtocol::encode and not with a plain
                    // path.
                    received += socket->readAll();
                    socket->write(&core::PipeProtocol::Acknowledgement, 1);
                });
                QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    // False when the path could not be served; a hand-off would then be refused for another reason
    // than the one under test.
    bool listening = false;
    QByteArray received;

private:
    // Declared after received, so it is destroyed first and the socket handlers cannot write to a
    // buffer that is already gone.
    QLocalServer m_server;
};

class StartUpTest : public test::NavigationFixture
{
protected:
    // The pipe path, the exit functions and the instance service are set anew for each test. The
    // base SetUp goes first because folder belongs to it.
    void SetUp() override
    {
        NavigationFixture::SetUp();
        core::IPC::resetForTests();
        // A path inside the test's own folder keeps the test away from a program window that
        // really runs in this session.
        core::IPC::setServerPath(folder.filePath(QStringLiteral("MervanePipe")));
        // Both exit functions append to the same list, so a test sees the code whichever side
        // asked for the exit.
        core::IPC::setExitFunction([this](int code) { exits.append(code); });
        StartUpHelper::setExitFunction([this](int code) { exits.append(code); });
        ui::NavigationEnvironment::current().instances = &instances;
    }
    // The exit functions capture this and are stored outside the fixture, so the static state is
    // reset before the rest is taken down.
    void TearDown() override
    {
        core::IPC::resetForTests();
        StartUpHelper::setExitFunction({});
        NavigationFixture::TearDown();
    }

    // As the program starts: a hand-off to a running instance first, then the start-up sequence.
    void startWith(const QStringList& arguments, bool settingsFileRead = true)
    {
        // value(1) gives an empty string, not an out-of-range access, when only the program name
        // is passed. The result is ignored: the start-up sequence runs in either case, and a
        // completed hand-off is seen by its exit code.
        StartUpHelper::HandOffArguments(vm.get(), settingsFileRead, core::StartArgument(arguments.value(1).toUtf8()));
        StartUpHelper::StartWithArguments(vm.get(), arguments);
    }
    View view() const { return vm->MainWindow()->CurrentView(); }
    bool waitForShown(const QString& name)
    {
        // Asks for the file and its picture to agree. Where a file cannot be decoded, the tests
        // poll shown() or the title instead.
        return mervane::test::waitFor([&] { return shown() == name && shownPicture() == name; }, 10000);
    }

    // The exit codes asked for; a sender asks from its worker thread.
    class ExitCodes
    {
    public:
        void append(int code)
        {
            std::lock_guard lock(m_mutex);
            m_codes.append(code);
        }
        // Returns a copy made under the lock, so the caller can compare it while a sender's thread
        // still appends.
        QList<int> codes() const
        {
            std::lock_guard lock(m_mutex);
            return m_codes;
        }
        void clear()
        {
            std::lock_guard lock(m_mutex);
            m_codes.clear();
        }

    private:
        mutable std::mutex m_mutex;
        QList<int> m_codes;
    };

    FakeInstances instances;
    ExitCodes exits;
};

TEST_F(StartUpTest, WithoutAnArgumentTheStartUpMenuOrTheLastFile)
{
    ui::settings::window().AutoFit = true;
    startWith({ QStringLiteral("mervane") });
    EXPECT_TRUE(mervane::test::waitFor([&] { return view() == View::StartUpMenu; }, 5000));
    EXPECT_TRUE(mervane::test::waitFor([&] { return window.calls.contains(QStringLiteral("Center")); }, 5000));

    // The last file, when the settings ask for it; a blank one shows the menu.
    const QStringList files = makeFiles(2);
    ui::settings::record().StartUp->OpenLastFile = true;
    ui::settings::record().StartUp->LastFile = QStringLiteral("  ");
    NavigationManager::reset();
    // The first start left the menu on show; without clearing it the next wait would succeed at
    // once and prove nothing.
    vm->MainWindow()->setCurrentView(View::NoView);
    startWith({ QStringLiteral("mervane") });
    EXPECT_TRUE(mervane::test::waitFor([&] { return view() == View::StartUpMenu; }, 5000));
    ui::settings::record().StartUp->LastFile = files.at(1);
    startWith({ QStringLiteral("mervane") });
    // Checked without waiting: the view changes inside the start call, while the picture may still
    // be loading.
    EXPECT_EQ(view(), View::ImageViewer);
    EXPECT_TRUE(waitForShown(QStringLiteral("01.jpg")));
}

TEST_F(StartUpTest, WindowSizeModes)
{
    struct Case
    {
        const char* what;
        bool autoFit;
        bool previewMode;
        bool showBottomBar;
        ui::MainWindowViewModel::SizeToContentMode sizeToContent;
        bool canResize;
        bool topBar;
        bool bottomBar;
    };
    using Mode = ui::MainWindowViewModel::SizeToContentMode;
    // Auto-fit lets the content set the window's size, so the user cannot resize it. In the
    // preview case both bars are switched on in the settings, yet they stay hidden as in a new
    // view model.
    const Case cases[] {
        { "auto-fit", true, false, true, Mode::WidthAndHeight, false, true, true },
        { "auto-fit without the bottom bar", true, false, false, Mode::WidthAndHeight, false, true, false },
        { "normal window", false, false, true, Mode::Manual, true, true, true },
        { "preview mode leaves the bars as they are", false, true, true, Mode::Manual, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new view model per case, so the preview case finds the bars in their initial state and
        // not as the previous case left them.
        ui::MainViewModel fresh(&platform, &window);
        ui::settings::window().AutoFit = c.autoFit;
        // Set again for every case, because the call writes the repaired margin back into the
        // settings.
        ui::settings::window().Margin = -5;
        ui::settings::ui().PreviewMode = c.previewMode;
        ui::settings::ui().ShowInterface = true;
        ui::settings::ui().ShowBottomNavBar = c.showBottomBar;
        // Passes no placement, which the call has to accept; the placing itself is checked in
        // TheWindowIsPlacedByItsSizeMode.
        StartUpHelper::HandleWindowScalingMode(&fresh, nullptr);
        EXPECT_EQ(fresh.MainWindow()->SizeToContent(), c.sizeToContent);
        EXPECT_EQ(fresh.MainWindow()->CanResize(), c.canResize);
        EXPECT_EQ(fresh.GlobalSettings()->IsAutoFit(), c.autoFit);
        EXPECT_EQ(fresh.MainWindow()->IsTopToolbarShown(), c.topBar);
        EXPECT_EQ(fresh.MainWindow()->IsBottomToolbarShown(), c.bottomBar);
        EXPECT_EQ(ui::settings::window().Margin, 45) << "a negative margin is repaired";
    }
}

TEST_F(StartUpTest, ASavedWindowStateIsAppliedOnceTheLoopRuns)
{
    // Both flags are set on purpose: the single call expected below shows that full screen
    // replaces maximising and does not follow it.
    ui::settings::window().Maximized = true;
    ui::settings::window().Fullscreen = true;
    // No event loop turns between this call and the check below, so a posted update cannot have
    // run yet.
    StartUpHelper::HandlePostWindowUpdates(vm.get(), nullptr);
    EXPECT_TRUE(window.calls.isEmpty()) << "posted, not done at once";
    EXPECT_TRUE(mervane::test::waitFor([&] { return !window.calls.isEmpty(); }, 5000));
    EXPECT_EQ(window.calls, QStringList { QStringLiteral("Fullscreen 0") }) << "full screen wins and is not saved";

    window.calls.clear();
    ui::settings::window().Fullscreen = false;
    StartUpHelper::HandlePostWindowUpdates(vm.get(), nullptr);
    EXPECT_TRUE(mervane::test::waitFor([&] { return !window.calls.isEmpty(); }, 5000));
    EXPECT_EQ(window.calls, QStringList { QStringLiteral("Maximize 0") });
}

TEST_F(StartUpTest, AnArgumentWinsOverTheLastFile)
{
    const QStringList files = makeFiles(2);
    ui::settings::record().StartUp->OpenLastFile = true;
    ui::settings::record().StartUp->LastFile = files.at(1);
    startWith({ QStringLiteral("mervane"), files.at(0) });
    EXPECT_EQ(view(), View::ImageViewer);
    EXPECT_TRUE(waitForShown(QStringLiteral("00.jpg")));
    // The picture can be up before the folder is listed, so the count is polled before the index
    // is read. GetIndex counts from one: files.at(0) gives 1, where currentIndex() would give 0.
    EXPECT_TRUE(mervane::test::waitFor([&] { return NavigationManager::GetCount() == 2; }, 10000));
    EXPECT_EQ(vm->Orvixer()->GetIndex(), 1);
}

TEST_F(StartUpTest, TheAssociationRequest)
{
    // The prefix is recognised in upper case here and in lower case by the hand-off test. The test
    // writes no request file, and the exit code is still 0, recorded by the time startWith
    // returns.
    startWith({ QStringLiteral("mervane"), QStringLiteral("ASSOCIATE:/tmp/request.json") });
    EXPECT_EQ(exits.codes(), QList<int> { 0 });
    // Without its colon it is an ordinary argument (that names nothing here).
    exits.clear();
    startWith({ QStringLiteral("mervane"), QStringLiteral("associate") });
    EXPECT_TRUE(exits.codes().isEmpty());
    EXPECT_TRUE(mervane::test::waitFor([&] { return !message().isEmpty(); }, 10000));
}

TEST_F(StartUpTest, TheFirstImageDoesNotWaitForTheListing)
{
    const QStringList files = makeFiles(3);
    // With the listing blocked, the picture can only come from loading the file directly.
    platform.holdListing(true);
    auto loading = ui::QuickLoad::QuickLoadAsync(vm.get(), files.at(1), false);
    EXPECT_TRUE(waitForShown(QStringLiteral("01.jpg"))) << "shown while the folder is still being listed";
    // The list is put in place only after the listing ends, so code running before that has to
    // cope with a null iterator.
    EXPECT_EQ(NavigationManager::CurrentIterator(), nullptr);
    platform.holdListing(false);
    awaitTask(std::move(loading));
    EXPECT_EQ(NavigationManager::GetCount(), 3);
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_TRUE(title().startsWith(QStringLiteral("01.jpg"))) << title().toStdString();
    EXPECT_EQ(history.entries.last(), files.at(1));
    // The taskbar gets the zero-based index: the second of three files gives 1/3, where a title
    // would count 2/3.
    EXPECT_EQ(window.taskbar, QStringLiteral("1/3"));
    // The first image went into the cache: showing it again decodes nothing.
    const int decodes = decoder->count(QStringLiteral("01.jpg"));
    // One step forward and one back makes 01.jpg be shown anew, which would raise its count if it
    // had not been cached.
    awaitTask(NavigationManager::Navigate(true, vm.get()));
    awaitTask(NavigationManager::Navigate(false, vm.get()));
    EXPECT_EQ(decoder->count(QStringLiteral("01.jpg")), decodes);
}

TEST_F(StartUpTest, AFileOpenedWhileTheFirstFolderIsListedTakesOver)
{
    const QStringList first = makeFiles(3);
    const QStringList other = makeFiles(2, QStringLiteral("other"));
    // The first folder is slow to list; the other one is not.
    platform.holdListing(true, folder.filePath(QStringLiteral("other")));
    auto loading = ui::QuickLoad::QuickLoadAsync(vm.get(), first.at(1), false);
    ASSERT_TRUE(waitForShown(QStringLiteral("01.jpg")));
    // Makes sure the first listing has begun; otherwise the new file could win before there was a
    // listing to stop, and stoppedListings would stay 0.
    ASSERT_TRUE(mervane::test::waitFor([&] { return platform.listings > 0; }, 10000));
    awaitTask(NavigationManager::LoadPicFromFile(other.at(0), vm.get(), std::nullopt));
    // Released only after the newer load is complete, so the overtaken load resumes last, when it
    // could still overwrite the list, the title and the history.
    platform.holdListing(false);
    awaitTask(std::move(loading));
    EXPECT_GE(platform.stoppedListings, 1) << "the first folder's listing was told to stop";
    EXPECT_EQ(core::fullPathOf(vm->Orvixer()->FileInfo()), other.at(0));
    EXPECT_EQ(shownPicture(), QStringLiteral("00.jpg"));
    ASSERT_NE(NavigationManager::CurrentIterator(), nullptr);
    EXPECT_EQ(NavigationManager::GetCount(), 2) << "the overtaken listing never replaced the newer list";
    EXPECT_EQ(currentIndex(), 0);
    EXPECT_TRUE(title().startsWith(QStringLiteral("00.jpg"))) << title().toStdString();
    ASSERT_FALSE(history.entries.isEmpty());
    EXPECT_EQ(history.entries.last().toStdString(), other.at(0).toStdString())
        << "the overtaken first image stays out of the history";
    // A missing entry, model or file info passes, since the newer picture need not be cached yet.
    // The check fails only when the cached entry names a different file.
    const core::PreLoadValuePtr entry = NavigationManager::CurrentIterator()->GetCurrentPreLoadValue();
    EXPECT_TRUE(!entry || !entry->ImageModel() || !entry->ImageModel()->FileInfo
        || core::fullPathOf(*entry->ImageModel()->FileInfo) == other.at(0))
        << "the first image was not cached in the new file's place";
}

TEST_F(StartUpTest, ThePrefetchedFirstImageIsDecodedOnce)
{
    const QStringList files = makeFiles(3);
    ui::QuickLoad::Prefetch(files.at(2));
    // The prefetch has reached the decoder by now, so a second decode by the first load would
    // bring the count to 2.
    EXPECT_TRUE(mervane::test::waitFor([&] { return decoder->count(QStringLiteral("02.jpg")) == 1; }, 5000));
    startWith({ QStringLiteral("mervane"), files.at(2) });
    EXPECT_TRUE(waitForShown(QStringLiteral("02.jpg")));
    EXPECT_TRUE(mervane::test::waitFor([] { return NavigationManager::GetCount() == 3; }, 5000));
    EXPECT_EQ(currentIndex(), 2);
    // Taken by the first load and put in the cache: neither decodes it again.
    EXPECT_EQ(decoder->count(QStringLiteral("02.jpg")), 1);
}

TEST_F(StartUpTest, APrefetchThatEndedFirstStillLetsTheStartUpFinishBeforeTheLoad)
{
    const QStringList files = makeFiles(2);
    ui::QuickLoad::Prefetch(files.at(1));
    // The usual start: header and picture are ready long before the first load asks for them.
    ASSERT_TRUE(mervane::test::waitFor([&] { return decoder->count(QStringLiteral("01.jpg")) == 1; }, 5000));
    // The count goes up when a decode begins, not when it ends, so the pool is drained as well to
    // be sure that the results are ready.
    QThreadPool::globalInstance()->waitForDone();
    // Even with everything ready, the load has to let the event loop turn before it shows
    // anything, so that the caller's remaining start-up work runs first. No loop turns between
    // this call and the two checks below.
    auto loading = ui::QuickLoad::QuickLoadAsync(vm.get(), files.at(1), false);
    EXPECT_TRUE(shown().isEmpty()) << "the load went on inside the call that started it";
    EXPECT_TRUE(shownPicture().isEmpty());
    EXPECT_TRUE(waitForShown(QStringLiteral("01.jpg")));
    awaitTask(std::move(loading));
    EXPECT_EQ(decoder->count(QStringLiteral("01.jpg")), 1);
}

TEST_F(StartUpTest, APrefetchOfAnotherPathOrKindIsDropped)
{
    const QStringList files = makeFiles(2);
    // Not for the path the first load is given: dropped, and that path is decoded.
    decoder->hold(QStringLiteral("00.jpg"));
    ui::QuickLoad::Prefetch(files.at(0));
    // The decoder still holds 00.jpg, so 01.jpg can appear only if the load does not wait for the
    // prefetch of the other path.
    auto loading = ui::QuickLoad::QuickLoadAsync(vm.get(), files.at(1), false);
    EXPECT_TRUE(waitForShown(QStringLiteral("01.jpg")));
    // Lets the dropped decode finish, so that it does not stay blocked after the test.
    decoder->release(QStringLiteral("00.jpg"));
    awaitTask(std::move(loading));
    EXPECT_EQ(decoder->count(QStringLiteral("01.jpg")), 1);
    // Folders, missing files and archives are not prefetched.
    for (const QString& path : { folder.path(), folder.filePath(QStringLiteral("missing.jpg")),
             folder.write(QStringLiteral("pack.zip"), "PK") })
        ui::QuickLoad::Prefetch(path);
    // Nothing reports a refused prefetch, so a decode started by mistake gets 50 ms to show up in
    // the counts.
    QTest::qWait(50);
    EXPECT_EQ(decoder->count(QStringLiteral("missing.jpg")), 0);
    EXPECT_EQ(decoder->count(QStringLiteral("pack.zip")), 0);
}

TEST_F(StartUpTest, OnlyArgumentsForAWindowThatServesThePipeAreHandedOff)
{
    const QStringList files = makeFiles(1);
    const core::StartArgument argument(files.at(0).toUtf8());
    // Keeps the retries short, because the first call below finds nobody to connect to.
    core::IPC::setRetryPolicy(1, std::chrono::milliseconds(1), std::chrono::milliseconds(50));
    ui::settings::ui().OpenInSameWindow = true;
    // Nobody serves the pipe: this window does from now on.
    EXPECT_FALSE(StartUpHelper::HandOffArguments(vm.get(), true, argument));
    EXPECT_EQ(core::IPC::listenerMode(), core::ListenerMode::On);
    // Gives up the path, so that RunningWindow can serve it and the calls below do not reach this
    // process's own listener.
    core::IPC::StopListening();

    RunningWindow running(core::IPC::serverPath());
    ASSERT_TRUE(running.listening);
    // A server answers from here on, so each refusal has its own cause: settings not read, no
    // argument, an association request, or the same-window setting switched off. The last call has
    // none of these and succeeds.
    EXPECT_FALSE(StartUpHelper::HandOffArguments(vm.get(), false, argument)) << "no settings file";
    EXPECT_FALSE(StartUpHelper::HandOffArguments(vm.get(), true, core::StartArgument()));
    EXPECT_FALSE(StartUpHelper::HandOffArguments(vm.get(), true, core::StartArgument("associate:x")));
    ui::settings::ui().OpenInSameWindow = false;
    EXPECT_FALSE(StartUpHelper::HandOffArguments(vm.get(), true, argument));
    ui::settings::ui().OpenInSameWindow = true;
    EXPECT_TRUE(StartUpHelper::HandOffArguments(vm.get(), true, argument));
    EXPECT_EQ(core::IPC::listenerMode(), core::ListenerMode::Unset);
}

TEST_F(StartUpTest, LargeImagesShowTheLoadingIndicatorAtOnce)
{
    struct Case
    {
        const char* what;
        int width;
        int height;
        bool indicator;
    };
    // The limit itself does not count as large: 2500 * 2000 = 5,000,000 shows no indicator, while
    // 2501 * 2000 = 5,002,000 does.
    const Case cases[] {
        { "exactly 5,000,000 pixels", 2500, 2000, false },
        { "one column more", 2501, 2000, true },
        { "a large photo", 3000, 2000, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavigationManager::reset();
        // Each picture gets a folder of its own, so the pictures of earlier cases are not listed
        // beside it.
        test::TempFolder own;
        const QString name = QStringLiteral("%1x%2.png").arg(c.width).arg(c.height);
        const QString path = own.filePath(name);
        // The size has to be read from the file, as the decoder is held when the indicator is
        // checked, so this must be a real image. One bit per pixel keeps it small: 3000 * 2000 / 8
        // = 750,000 bytes.
        QImage image(c.width, c.height, QImage::Format_Mono);
        image.fill(0);
        ASSERT_TRUE(image.save(path));
        vm->MainWindow()->setIsLoadingIndicatorShown(false);
        // Stops the load before its picture is ready, which keeps the indicator's state steady
        // while it is checked.
        decoder->hold(name);
        auto loading = ui::QuickLoad::QuickLoadAsync(vm.get(), path, false);
        // The count rises although the decode is held, which tells that the load has come as far
        // as the decoder.
        EXPECT_TRUE(mervane::test::waitFor([&] { return decoder->count(name) >= 1; }, 10000));
        EXPECT_EQ(vm->MainWindow()->IsLoadingIndicatorShown(), c.indicator);
        decoder->release(name);
        awaitTask(std::move(loading));
        EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
    }
}

TEST_F(StartUpTest, PreviewModeGoesFullScreenWithoutSaving)
{
    const QStringList files = makeFiles(1);
    ui::settings::ui().PreviewMode = true;
    awaitTask(ui::QuickLoad::QuickLoadAsync(vm.get(), files.at(0), false));
    EXPECT_TRUE(window.calls.contains(QStringLiteral("Fullscreen 0")));
}

TEST_F(StartUpTest, AFileThatCannotBeShownSaysSoAndTheStepsGoToTheFolder)
{
    makeFiles(3);
    const QString notes = folder.write(QStringLiteral("notes.txt"), "hello");
    // Sorts after 00.jpg to 02.jpg, so the first step backwards from outside the list lands on it
    // and the second reaches 02.jpg.
    folder.write(QStringLiteral("truncated.jpg"), "x");
    decoder->makeUnreadable(QStringLiteral("notes.txt"));
    decoder->makeUnreadable(QStringLiteral("truncated.jpg"));

    // Given as the argument: the error titles and a message naming the file, never "(0 x 0)".
    awaitTask(ui::QuickLoad::QuickLoadAsync(vm.get(), notes, false));
    EXPECT_EQ(title(), core::TranslationManager::GetTranslation(QStringLiteral("UnableToRender")));
    EXPECT_FALSE(title().contains(QStringLiteral("0 x 0"))) << qPrintable(title());
    EXPECT_TRUE(message().endsWith(QStringLiteral("notes.txt"))) << qPrintable(message());
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());

    // The file is not in the folder's list, yet the steps reach its pictures: backwards from the last.
    awaitTask(ui::NavigationManager::Iterate(false, vm.get(), {}));
    EXPECT_TRUE(mervane::test::waitFor([&] { return shown() == QStringLiteral("truncated.jpg"); }, 10000));

    // A broken picture of the folder, reached by a step: the same error titles and message, and the
    // next step goes on.
    EXPECT_TRUE(mervane::test::waitFor(
        [&] { return title() == core::TranslationManager::GetTranslation(QStringLiteral("UnableToRender")); }, 10000))
        << qPrintable(title());
    EXPECT_TRUE(message().endsWith(QStringLiteral("truncated.jpg"))) << qPrintable(message());
    awaitTask(ui::NavigationManager::Iterate(false, vm.get(), {}));
    EXPECT_TRUE(waitForShown(QStringLiteral("02.jpg")));
    EXPECT_TRUE(title().startsWith(QStringLiteral("02.jpg"))) << qPrintable(title());
}

TEST_F(StartUpTest, AFileOfAnotherFolderThatCannotBeShownSaysSoAndTheStepsGoOn)
{
    // A picture of one folder on show; the open dialog, a drop, a paste, the recent files and the
    // hand-off then name a broken file of another folder.
    folder.write(QStringLiteral("first.jpg"), "x");
    const QStringList others = makeFiles(2, QStringLiteral("other"));
    // Files are marked by bare name, so this means the 01.jpg in the other folder; the first
    // folder holds only first.jpg.
    decoder->makeUnreadable(QStringLiteral("01.jpg"));
    open(folder.filePath(QStringLiteral("first.jpg")));
    ASSERT_EQ(shown(), QStringLiteral("first.jpg"));
    const QString unableToRender = core::TranslationManager::GetTranslation(QStringLiteral("UnableToRender"));

    awaitTask(NavigationManager::LoadPicFromStringAsync(others.at(1), vm.get()));
    EXPECT_EQ(title(), unableToRender);
    EXPECT_FALSE(title().contains(QStringLiteral("0 x 0"))) << qPrintable(title());
    EXPECT_TRUE(message().endsWith(QStringLiteral("01.jpg"))) << qPrintable(message());
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
    EXPECT_EQ(view(), View::ImageViewer);
    // Unlike notes.txt in the test above, the broken file is in its folder's list, so the steps
    // start from its own place.
    EXPECT_EQ(NavigationManager::GetCount(), 2);
    // The window takes the size the first load gives a file it cannot show.
    const double width = vm->Orvixer()->ImageWidth();
    const double height = vm->Orvixer()->ImageHeight();
    // Loads the same file by the other entry point. The two sizes are compared with each other, so
    // the test holds whatever size is used for a file without a picture.
    awaitTask(ui::QuickLoad::QuickLoadAsync(vm.get(), others.at(1), false));
    EXPECT_EQ(vm->Orvixer()->ImageWidth(), width);
    EXPECT_EQ(vm->Orvixer()->ImageHeight(), height);
    // Returns to the state the string loader leaves, so that the steps below start from it and not
    // from the quick load.
    awaitTask(NavigationManager::LoadPicFromStringAsync(others.at(1), vm.get()));

    // The steps go on from it, and back to it say so again.
    awaitTask(NavigationManager::Iterate(false, vm.get(), {}));
    EXPECT_TRUE(waitForShown(QStringLiteral("00.jpg")));
    EXPECT_TRUE(title().startsWith(QStringLiteral("00.jpg"))) << qPrintable(title());
    awaitTask(NavigationManager::Iterate(true, vm.get(), {}));
    EXPECT_TRUE(mervane::test::waitFor([&] { return title() == unableToRender; }, 10000)) << qPrintable(title());
}

TEST_F(StartUpTest, FoldersAndMissingFilesTakeTheLoaders)
{
    makeFiles(2, QStringLiteral("sub"));
    awaitTask(ui::QuickLoad::QuickLoadAsync(vm.get(), folder.filePath(QStringLiteral("sub")), false));
    EXPECT_EQ(shown(), QStringLiteral("00.jpg"));
    EXPECT_EQ(NavigationManager::GetCount(), 2);

    awaitTask(ui::QuickLoad::QuickLoadAsync(vm.get(), folder.filePath(QStringLiteral("missing.zip")), false));
    EXPECT_FALSE(message().isEmpty());
    // A load that fails has to switch the indicator off too, or the window would seem to be
    // loading for good.
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
}

TEST_F(StartUpTest, TheFirstInstanceListensAndOpensHandedOverArguments)
{
    const QStringList files = makeFiles(3);
    ui::settings::ui().OpenInSameWindow = true;
    startWith({ QStringLiteral("mervane"), files.at(0) });
    EXPECT_TRUE(waitForShown(QStringLiteral("00.jpg")));
    ASSERT_EQ(core::IPC::listenerMode(), core::ListenerMode::On);

    // A second start hands its argument over this pipe; it opens here.
    QFuture<bool> sent = QtConcurrent::run([path = core::IPC::serverPath(), file = files.at(2)] {
        // Runs on a worker because the send waits for an answer while this thread's event loop has
        // to keep turning. Path and name are captured by value, so the worker shares nothing with
        // the test.
        return core::ArgumentSender::SendArgumentToRunningInstance(file.toUtf8(), path);
    });
    EXPECT_TRUE(waitForShown(QStringLiteral("02.jpg")));
    // Asked for only after the wait above: result() blocks without handling events, and taken
    // earlier it could keep the argument from being answered.
    EXPECT_TRUE(sent.result());
    // Passes for any taskbar text; only an empty one fails, so the position and the count are left
    // open.
    EXPECT_EQ(window.taskbar.isEmpty() ? QString() : QStringLiteral("x"), QStringLiteral("x"));

    // A name that is no UTF-8 text is refused with a message; the file whose name holds the
    // replacement character in its place is not opened instead.
    folder.write(QStringLiteral("b\uFFFD.jpg"), "x");
    sent = QtConcurrent::run([path = core::IPC::serverPath(), name = folder.filePath(QStringLiteral("b")).toUtf8()] {
        // The byte 0xFF never occurs in UTF-8. It is appended to the bytes because a QString would
        // turn it into U+FFFD, which is the name of the file written above.
        return core::ArgumentSender::SendArgumentToRunningInstance(name + "\xff.jpg", path);
    });
    EXPECT_TRUE(mervane::test::waitFor([&] { return !message().isEmpty(); }, 10000));
    // True although the name was refused: the sender learns that its argument arrived, not that it
    // could be opened.
    EXPECT_TRUE(sent.result());
    EXPECT_EQ(shown(), QStringLiteral("02.jpg"));
}

TEST_F(StartUpTest, AStartThatFindsAWindowServingThePipeHandsItsArgumentOverAbsolute)
{
    const QStringList files = makeFiles(2);
    ui::settings::ui().OpenInSameWindow = true;
    RunningWindow running(core::IPC::serverPath());
    ASSERT_TRUE(running.listening);
    core::IPC::setRetryPolicy(5, std::chrono::milliseconds(50), std::chrono::milliseconds(2000));
    // Started in the pictures' folder with a relative name: the running window has another folder.
    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process, so it is set back right after the start.
    // The relative name therefore has to be made absolute inside startWith, as the sending may go
    // on after it.
    QDir::setCurrent(folder.path());
    startWith({ QStringLiteral("mervane"), QStringLiteral("01.jpg") });
    QDir::setCurrent(previous);
    EXPECT_EQ(core::IPC::listenerMode(), core::ListenerMode::Unset) << "one window of a session listens";
    EXPECT_TRUE(mervane::test::waitFor([&] { return !exits.codes().isEmpty(); }, 10000));
    EXPECT_EQ(exits.codes(), QList<int> { 0 });
    // Compares the whole message: 01.jpg passed on as given would not match, because the expected
    // bytes encode the full path of files.at(1).
    EXPECT_EQ(running.received, core::PipeProtocol::encode(QFile::encodeName(files.at(1))));
}

TEST_F(StartUpTest, WithoutASettingsFileNothingIsHandedOver)
{
    const QStringList files = makeFiles(1);
    ui::settings::ui().OpenInSameWindow = true;
    RunningWindow running(core::IPC::serverPath());
    core::IPC::setRetryPolicy(1, std::chrono::milliseconds(10), std::chrono::milliseconds(50));
    // The pipe is served and the same-window setting is on, so only the false passed here keeps
    // the argument in this process.
    startWith({ QStringLiteral("mervane"), files.at(0) }, false);
    EXPECT_TRUE(waitForShown(QStringLiteral("00.jpg")));
    // A hand-off would run in the background, so it gets time to show itself before its absence is
    // checked.
    QTest::qWait(300);
    EXPECT_TRUE(exits.codes().isEmpty());
    EXPECT_TRUE(running.received.isEmpty());
    EXPECT_EQ(core::IPC::listenerMode(), core::ListenerMode::Unset);
}

} // namespace

namespace {

// Notes which way of placing was asked for. Its window() is null, so the sizing code has to manage
// without a real window.
class RecordingPlacement : public mervane::ui::IWindowPlacement
{
public:
    QQuickWindow* window() const override { return nullptr; }
    void CenterWindowOnScreen() override { calls << QStringLiteral("Center"); }
    void InitializeWindowSizeAndPosition() override { calls << QStringLiteral("FromSettings"); }
    QStringList calls;
};

TEST_F(StartUpTest, TheWindowIsPlacedByItsSizeMode)
{
    struct Case
    {
        const char* what;
        bool autoFit;
        bool maximized;
        QStringList placed;
    };
    // Centring needs auto-fit and a window that is not maximised; with auto-fit on and Maximized
    // set, neither placement call is made.
    const Case cases[] = {
        { "auto-fit starts centred", true, false, { QStringLiteral("Center") } },
        { "auto-fit but maximised is not centred", true, true, {} },
        { "a normal window goes where the settings say", false, false, { QStringLiteral("FromSettings") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder per case, so the calls of earlier cases do not count; vm is shared by all
        // three.
        RecordingPlacement placement;
        mervane::ui::settings::window().AutoFit = c.autoFit;
        mervane::ui::settings::window().Maximized = c.maximized;
        // Kept off so that Maximized is the only saved window state that varies.
        mervane::ui::settings::window().Fullscreen = false;
        StartUpHelper::HandleWindowScalingMode(vm.get(), &placement);
        EXPECT_EQ(placement.calls, c.placed);
    }
}

} // namespace
