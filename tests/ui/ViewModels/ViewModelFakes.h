// Stand-ins for the services the view models reach: each records its calls in one shared log, in
// order, so that tests can check sequences; some can be told to fail or to take a moment.
#pragma once

#include "core/Platform/IPlatformWindowService.h"
#include "ui/ViewModels/InterfaceState/ViewAvailability.h"
#include "ui/ViewModels/Services/ICommandTable.h"
#include "ui/ViewModels/Services/ICropService.h"
#include "ui/ViewModels/Services/IGalleryService.h"
#include "ui/ViewModels/Services/IImageDisplayService.h"
#include "ui/ViewModels/Services/INavigationService.h"
#include "ui/ViewModels/Services/IThemeService.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <stdexcept>

namespace mervane::test {

// The calls of every fake of one test, in order.
struct CallLog
{
    // Entries are the call's text with its arguments filled in; a bool appears as 1 or 0, so
    // Maximize(true) is logged as "Maximize(1)".
    QStringList calls;
    // Operations named here throw std::runtime_error instead of doing their work.
    QSet<QString> failing;

    // The call is logged before the throw, so a failing operation still shows in the sequence. The
    // name in failing must equal the whole entry: "Maximize(1)" fails that call, "Maximize"
    // matches nothing. In a coroutine the exception is kept in the task and reaches whoever awaits
    // it; in a plain function it goes straight to the caller.
    void record(const QString& call)
    {
        calls << call;
        if (failing.contains(call))
            throw std::runtime_error(qPrintable(call + QStringLiteral(" failed")));
    }
    // Counts exact matches of the whole entry, arguments included.
    int count(const QString& call) const { return static_cast<int>(calls.count(call)); }
    // Gives the first match, or -1 when the call is missing. A test that compares two positions
    // should also check that the earlier call is present, because -1 is smaller than every real
    // position.
    qsizetype indexOf(const QString& call) const { return calls.indexOf(call); }
};

// Logs window operations without touching a window. It keeps a reference to the log, as the other
// fakes do, so the log must outlive it; the fixture declares the log before the fakes for that
// reason.
class FakeWindowService : public core::IPlatformWindowService
{
public:
    explicit FakeWindowService(CallLog& log)
        : m_log(log)
    { }
    int CombinedTitleButtonsWidth() const override { return 138; }
    QCoro::Task<void> Maximize(bool saveSettings) override
    {
        m_log.record(QStringLiteral("Maximize(%1)").arg(saveSettings));
        co_return;
    }
    QCoro::Task<void> Fullscreen(bool saveSettings) override
    {
        m_log.record(QStringLiteral("Fullscreen(%1)").arg(saveSettings));
        co_return;
    }
    // Logs two entries, so a test can see whether other work ran before the restore was finished.
    // With no delay both are written before the call returns; with a delay the second one needs a
    // running event loop. If "Restore" is set to fail, "Restore done" is not logged.
    QCoro::Task<void> Restore() override
    {
        m_log.record(QStringLiteral("Restore"));
        if (restoreDelay.count() > 0)
            co_await QCoro::sleepFor(restoreDelay);
        m_log.record(QStringLiteral("Restore done"));
    }
    QCoro::Task<void> Minimize() override
    {
        m_log.record(QStringLiteral("Minimize"));
        co_return;
    }
    QCoro::Task<void> ToggleTopMost() override
    {
        m_log.record(QStringLiteral("ToggleTopMost"));
        co_return;
    }
    QCoro::Task<void> ToggleAutoFit() override
    {
        m_log.record(QStringLiteral("ToggleAutoFit"));
        co_return;
    }
    QCoro::Task<void> NormalWindow() override
    {
        m_log.record(QStringLiteral("NormalWindow"));
        co_return;
    }
    void CenterWindowOnScreen() override { m_log.record(QStringLiteral("CenterWindowOnScreen")); }
    void CloseMainWindow() override { m_log.record(QStringLiteral("CloseMainWindow")); }
    void MovePointerTo(QPoint position) override
    {
        m_log.record(QStringLiteral("MovePointerTo(%1,%2)").arg(position.x()).arg(position.y()));
    }
    void SetTaskbarProgress(int index, int count) override
    {
        m_log.record(QStringLiteral("SetTaskbarProgress(%1,%2)").arg(index).arg(count));
    }
    void StopTaskbarProgress() override { m_log.record(QStringLiteral("StopTaskbarProgress")); }

    // Zero means no suspension at all; a test sets a positive value to keep Restore pending for a
    // while.
    std::chrono::milliseconds restoreDelay { 0 };

private:
    CallLog& m_log;
};

// Answers queries from public fields that the test sets, and logs the operations. The operations
// do not change those fields: after NavigateFirstOrLast the index is still what the test put
// there.
class FakeNavigation : public ui::INavigationService
{
public:
    explicit FakeNavigation(CallLog& log)
        : m_log(log)
    { }
    bool CanNavigate() const override { return canNavigate; }
    int GetCount() const override { return count; }
    int GetCurrentIndex() const override { return index; }
    // Writes a start and an end entry around a pause of 5 ms, so overlapping runs become visible.
    // Two calls in sequence give "#1 start, #1 end, #2 start, #2 end"; overlapping ones give "#1
    // start, #2 start" before an end. The stop token is not looked at, so a stop request does not
    // shorten a run.
    QCoro::Task<void> Iterate(bool next, std::stop_token) override
    {
        // The number is kept in a local because another call may raise m_steps while this one is
        // suspended.
        const int step = ++m_steps;
        m_log.record(QStringLiteral("Iterate(%1) #%2 start").arg(next).arg(step));
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        m_log.record(QStringLiteral("Iterate(%1) #%2 end").arg(next).arg(step));
    }
    QCoro::Task<void> NavigateBetweenDirectories(bool next) override
    {
        m_log.record(QStringLiteral("NavigateBetweenDirectories(%1)").arg(next));
        co_return;
    }
    QCoro::Task<void> NavigateBetweenArchives(bool next) override
    {
        m_log.record(QStringLiteral("NavigateBetweenArchives(%1)").arg(next));
        co_return;
    }
    QCoro::Task<void> NavigateFirstOrLast(bool last) override
    {
        m_log.record(QStringLiteral("NavigateFirstOrLast(%1)").arg(last));
        co_return;
    }
    // The flags are logged in parameter order: next with a skip of 100 gives
    // "NavigateIncrements(1,0,1)".
    QCoro::Task<void> NavigateIncrements(bool next, bool skip10, bool skip100) override
    {
        m_log.record(QStringLiteral("NavigateIncrements(%1,%2,%3)").arg(next).arg(skip10).arg(skip100));
        co_return;
    }
    QCoro::Task<void> LoadPicFromFile(QString path) override
    {
        m_log.record(QStringLiteral("LoadPicFromFile(%1)").arg(path));
        co_return;
    }
    QCoro::Task<void> ReloadAsync() override
    {
        m_log.record(QStringLiteral("ReloadAsync"));
        co_return;
    }
    QCoro::Task<void> ReloadFileListAsync() override
    {
        m_log.record(QStringLiteral("ReloadFileListAsync"));
        co_return;
    }
    // Hands out whatever nextValue holds, which is a default-constructed pointer until a test
    // assigns one.
    QCoro::Task<core::PreLoadValuePtr> GetNextPreLoadValueAsync() override
    {
        m_log.record(QStringLiteral("GetNextPreLoadValueAsync"));
        co_return nextValue;
    }
    // StartSlideshow and StopSlideshow leave this flag alone, so a test that needs a running
    // slideshow sets slideshowRunning itself.
    bool IsSlideshowRunning() const override { return slideshowRunning; }
    QCoro::Task<void> StartSlideshow(int milliseconds) override
    {
        m_log.record(QStringLiteral("StartSlideshow(%1)").arg(milliseconds));
        co_return;
    }
    void StopSlideshow() override { m_log.record(QStringLiteral("StopSlideshow")); }
    // The files whose preloaded copies were dropped (kept apart from the call log).
    void RemoveItemFromPreLoader(const QString& path) override { droppedFromPreLoader << path; }
    QStringList droppedFromPreLoader;
    void StartListeningForArguments() override { m_log.record(QStringLiteral("StartListeningForArguments")); }
    void SetOpenInSameWindow(bool sameWindow) override
    {
        m_log.record(QStringLiteral("SetOpenInSameWindow(%1)").arg(sameWindow));
    }

    bool canNavigate = false;
    // The default of -1 together with canNavigate false describes a state without a file list;
    // tests of navigation have to set both.
    int count = -1;
    int index = -1;
    bool slideshowRunning = false;
    core::PreLoadValuePtr nextValue;

private:
    CallLog& m_log;
    int m_steps = 0;
};

class FakeGallery : public ui::IGalleryService
{
public:
    explicit FakeGallery(CallLog& log)
        : m_log(log)
    { }
    QCoro::Task<void> LoadGallery(QString folder) override
    {
        m_log.record(QStringLiteral("LoadGallery(%1)").arg(folder));
        co_return;
    }
    QCoro::Task<void> CancelGalleryLoadAsync() override
    {
        m_log.record(QStringLiteral("CancelGalleryLoadAsync"));
        co_return;
    }
    // The entry is "ReloadGallery(...)", without the method's Async ending. Expectations and the
    // failing set have to use the logged text.
    QCoro::Task<void> ReloadGalleryAsync(QString folder) override
    {
        m_log.record(QStringLiteral("ReloadGallery(%1)").arg(folder));
        co_return;
    }
    // Logs the path as the QFileInfo was given it, so a relative path stays relative in the entry.
    QCoro::Task<void> CheckAndReloadGallery(QFileInfo file) override
    {
        m_log.record(QStringLiteral("CheckAndReloadGallery(%1)").arg(file.filePath()));
        co_return;
    }
    void CenterScrollToItem(int index) override { m_log.record(QStringLiteral("CenterScrollToItem(%1)").arg(index)); }
    void NavigateGallery(int direction) override { m_log.record(QStringLiteral("NavigateGallery(%1)").arg(direction)); }
    void NavigateGalleryToEnd(bool last) override
    {
        m_log.record(QStringLiteral("NavigateGalleryToEnd(%1)").arg(last));
    }
    QCoro::Task<void> ScrollGallery(bool right) override
    {
        m_log.record(QStringLiteral("ScrollGallery(%1)").arg(right));
        co_return;
    }
    // Logged as "ClearGallery", not under the method's own name.
    void Clear() override { m_log.record(QStringLiteral("ClearGallery")); }
    void CloseGallery() override { m_log.record(QStringLiteral("CloseGallery")); }
    void CenterGallery() override { m_log.record(QStringLiteral("CenterGallery")); }
    void ScrollToEnd() override { m_log.record(QStringLiteral("ScrollToEnd")); }
    void ScrollToHome() override { m_log.record(QStringLiteral("ScrollToHome")); }
    // Posted after every listing: not part of the calls the tests follow.
    void ListingEnded() override { }
    // A plain query, so it leaves no entry in the log.
    QString HighlightedFile() const override { return highlighted; }

    // What HighlightedFile gives (the gallery's answer while the full gallery is open).
    QString highlighted;

private:
    CallLog& m_log;
};

// The program has a view (a pop-up, a menu) for the guard's life; without it the commands and buttons
// that open the view are absent.
class ViewPresent
{
public:
    // present false: the view is taken away for the test's time.
    explicit ViewPresent(ui::ViewAvailability::View view, bool present = true)
        : m_view(view)
        , m_before(ui::ViewAvailability::has(view))
    {
        // The earlier value was already read in the initialiser list, so this change does not
        // overwrite what the destructor puts back. The availability is shared by the whole
        // program, which is why a test must not leave it changed.
        ui::ViewAvailability::setHas(view, present);
    }
    // Restores the remembered value instead of a fixed one, so guards for the same view can be
    // nested as long as they end in reverse order, as scoped objects do.
    ~ViewPresent() { ui::ViewAvailability::setHas(m_view, m_before); }
    // A copy would restore the old value a second time, possibly while the original guard is still
    // in force.
    ViewPresent(const ViewPresent&) = delete;
    ViewPresent& operator=(const ViewPresent&) = delete;

private:
    ui::ViewAvailability::View m_view;
    bool m_before;
};

class FakeDisplay : public ui::IImageDisplayService
{
public:
    explicit FakeDisplay(CallLog& log)
        : m_log(log)
    { }
    void SetSize() override { m_log.record(QStringLiteral("SetSize")); }
    QCoro::Task<void> SetSizeAsync() override
    {
        m_log.record(QStringLiteral("SetSizeAsync"));
        co_return;
    }
    // Numbers are written with up to six significant digits: 1920 and 1080 give
    // "SetSizeOf(1920,1080)", while 1234.567 becomes 1234.57. Expected texts must use the rounded
    // form.
    void SetSizeOf(double width, double height) override
    {
        m_log.record(QStringLiteral("SetSizeOf(%1,%2)").arg(width).arg(height));
    }
    void SetSideBySideSize(
        double width, double height, double secondWidth, double secondHeight, double rotationAngle) override
    {
        m_log.record(QStringLiteral("SetSideBySideSize(%1,%2,%3,%4,%5)")
                         .arg(width)
                         .arg(height)
                         .arg(secondWidth)
                         .arg(secondHeight)
                         .arg(rotationAngle));
    }
    void SetTitle() override { m_log.record(QStringLiteral("SetTitle")); }
    // Reduces both models to their pixel sizes, for example
    // "SetSideBySideTitle(800x600,1024x768)". Two different images of equal size cannot be told
    // apart in the log.
    void SetSideBySideTitle(const core::ImageModel& current, const core::ImageModel& second) override
    {
        m_log.record(QStringLiteral("SetSideBySideTitle(%1x%2,%3x%4)")
                         .arg(current.PixelWidth)
                         .arg(current.PixelHeight)
                         .arg(second.PixelWidth)
                         .arg(second.PixelHeight));
    }

private:
    CallLog& m_log;
};

class FakeCrop : public ui::ICropService
{
public:
    explicit FakeCrop(CallLog& log)
        : m_log(log)
    { }
    // Reads the public flag, which StartCropControlAsync and CloseCropControl do not change; a
    // test sets it to act as if cropping were under way.
    bool IsCropping() const override { return cropping; }
    void CloseCropControl() override { m_log.record(QStringLiteral("CloseCropControl")); }
    // Answers true once logged, so code that asks here does not see cropping refused.
    bool DetermineIfShouldBeEnabled() override
    {
        m_log.record(QStringLiteral("DetermineIfShouldBeEnabled"));
        return true;
    }
    QCoro::Task<void> StartCropControlAsync() override
    {
        m_log.record(QStringLiteral("StartCropControlAsync"));
        co_return;
    }
    // Accepts the key without logging it, so the log cannot show whether a key reached the crop
    // control.
    QCoro::Task<void> KeyDownHandler(core::Key) override { co_return; }

    bool cropping = false;

private:
    CallLog& m_log;
};

class FakeTheme : public ui::IThemeService
{
public:
    explicit FakeTheme(CallLog& log)
        : m_log(log)
    { }
    void SetBackground() override { m_log.record(QStringLiteral("SetBackground")); }
    // The flag is part of the entry, so "DetermineTheme(0)" and "DetermineTheme(1)" count as
    // different calls.
    void DetermineTheme(bool settingsFileRead) override
    {
        m_log.record(QStringLiteral("DetermineTheme(%1)").arg(settingsFileRead));
    }

private:
    CallLog& m_log;
};

// A command table holding the names it was given; each entry records its run.
class FakeCommandTable : public ui::ICommandTable
{
public:
    FakeCommandTable(CallLog& log, QStringList names)
        : m_log(log)
        , m_names(std::move(names))
    { }
    // An unknown name gives an empty entry, which stands for a command that does not exist.
    // Looking a command up is not logged; the name appears in the log when the returned entry is
    // run.
    ui::CommandTableEntry FindCommand(const QString& name) const override
    {
        if (!m_names.contains(name))
            return {};
        // The lambda captures this pointer and a copy of the name instead of the table itself, so
        // an entry can still be run after the table is gone, provided that the log lives.
        CallLog* log = &m_log;
        return [log, name] { return run(log, name); };
    }

private:
    // The coroutine is a static function with parameters by value because its frame then owns the
    // name. A lambda that was itself a coroutine would read its captures from the closure, which
    // may be destroyed before the task ends.
    static QCoro::Task<void> run(CallLog* log, QString name)
    {
        log->record(name);
        co_return;
    }

    CallLog& m_log;
    QStringList m_names;
};

} // namespace mervane::test
