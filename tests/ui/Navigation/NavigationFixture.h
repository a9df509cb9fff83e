// A main view model with the navigation layer around it and stand-ins for what other layers supply:
// a platform service that lists with the real lister and counts the screen-saver requests, a window
// service and an image display that record what they are asked, and a decoder that names each
// picture after its file and can be held back per file. Files live in a fresh folder per test.
#pragma once

#include "core-linux/LinuxPlatformService.h"
#include "core/Config/SettingsManager.h"
#include "core/FileHandling/ArchiveExtraction.h"
#include "core/FileHandling/TempFileHelper.h"
#include "core/Imaging/GetImageModel.h"
#include "core/Platform/IPlatformWindowService.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "ui/ImageViewing/ImageDisplayService.h"
#include "ui/Navigation/DisplayNavigation.h"
#include "ui/Navigation/INavigationHistory.h"
#include "ui/Navigation/ImageLoader.h"
#include "ui/Navigation/NavigationEnvironment.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/Navigation/NavigationService.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/IImageDisplayService.h"

#include <QFile>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace mervane::test {

class RecordingPlatform : public platform::LinuxPlatformService
{
public:
    QList<QFileInfo> GetFiles(const QFileInfo& file, const core::FileListOptions& options) const override
    {
        ++listings;
        {
            std::unique_lock lock(m_gateMutex);
            const QString path = file.absoluteFilePath();
            m_gate.wait(
                lock, [&] { return !m_listingHeld || (!m_notHeldBelow.isEmpty() && path.startsWith(m_notHeldBelow)); });
        }
        if (options.Stop.stop_requested())
            ++stoppedListings;
        return LinuxPlatformService::GetFiles(file, options);
    }
    // Listings wait while held (a slow folder), except those of paths starting with notHeldBelow.
    void holdListing(bool held, const QString& notHeldBelow = QString())
    {
        {
            std::lock_guard lock(m_gateMutex);
            m_listingHeld = held;
            m_notHeldBelow = notHeldBelow;
        }
        m_gate.notify_all();
    }
    QCoro::Task<bool> DeleteFile(QString path, bool recycle) override
    {
        deleted.append(QStringLiteral("%1 %2").arg(
            recycle ? QStringLiteral("trash") : QStringLiteral("delete"), QFileInfo(path).fileName()));
        if (deleteRefused)
            co_return false;
        co_return QFile::remove(path);
    }
    // Archives the built-in reader cannot open go to `extractor` when a test sets one (a slow archiver).
    QCoro::Task<bool> ExtractWithLocalSoftwareAsync(QString archivePath, QString destinationFolder) override
    {
        if (extractor) {
            auto extractTask = extractor(archivePath, destinationFolder);
            co_return co_await std::move(extractTask);
        }
        auto extractTask = LinuxPlatformService::ExtractWithLocalSoftwareAsync(archivePath, destinationFolder);
        co_return co_await std::move(extractTask);
    }
    QCoro::Task<void> SetAsWallpaper(QString path, int) override
    {
        wallpapers.append(path);
        if (wallpaperRefused)
            throw std::runtime_error("The desktop refused the wallpaper.");
        co_return;
    }
    // Open with, show in folder and file properties: recorded; the desktop takes the file unless
    // desktopRefuses.
    bool OpenWith(const QString& path) override
    {
        handedToDesktop.append(QStringLiteral("open with ") + QFileInfo(path).fileName());
        return !desktopRefuses;
    }
    bool LocateOnDisk(const QString& path) override
    {
        handedToDesktop.append(QStringLiteral("show in folder ") + QFileInfo(path).fileName());
        return !desktopRefuses;
    }
    bool ShowFileProperties(const QString& path) override
    {
        handedToDesktop.append(QStringLiteral("properties of ") + QFileInfo(path).fileName());
        return !desktopRefuses;
    }
    void DisableScreensaver() override { ++inhibitions; }
    void EnableScreensaver() override { ++releases; }
    mutable std::atomic<int> listings { 0 };
    // Listings whose navigation had been overtaken by the time they ran.
    mutable std::atomic<int> stoppedListings { 0 };
    QStringList deleted;
    // Deletes fail and leave the file (no trash folder can be reached).
    bool deleteRefused = false;
    std::function<QCoro::Task<bool>(QString, QString)> extractor;
    // The pictures handed to the desktop as its wallpaper; wallpaperRefused makes the desktop refuse.
    QStringList wallpapers;
    bool wallpaperRefused = false;
    // Files handed to the desktop's programs and file manager (from the pool's threads).
    QStringList handedToDesktop;
    std::atomic<bool> desktopRefuses { false };
    int inhibitions = 0;
    int releases = 0;

private:
    mutable std::mutex m_gateMutex;
    mutable std::condition_variable m_gate;
    bool m_listingHeld = false;
    QString m_notHeldBelow;
};

class RecordingWindow : public core::IPlatformWindowService
{
public:
    int CombinedTitleButtonsWidth() const override { return 185; }
    QCoro::Task<void> Maximize(bool save) override
    {
        calls.append(QStringLiteral("Maximize %1").arg(save));
        ui::settings::window().Maximized = true;
        co_return;
    }
    QCoro::Task<void> Fullscreen(bool save) override
    {
        calls.append(QStringLiteral("Fullscreen %1").arg(save));
        ui::settings::window().Fullscreen = true;
        co_return;
    }
    QCoro::Task<void> Restore() override
    {
        calls.append(QStringLiteral("Restore"));
        ui::settings::window().Fullscreen = false;
        ui::settings::window().Maximized = false;
        co_return;
    }
    QCoro::Task<void> Minimize() override { co_return; }
    QCoro::Task<void> ToggleTopMost() override { co_return; }
    QCoro::Task<void> ToggleAutoFit() override { co_return; }
    QCoro::Task<void> NormalWindow() override { co_return; }
    void CenterWindowOnScreen() override { calls.append(QStringLiteral("Center")); }
    void CloseMainWindow() override { }
    void MovePointerTo(QPoint) override { }
    void SetTaskbarProgress(int index, int count) override { taskbar = QStringLiteral("%1/%2").arg(index).arg(count); }
    void StopTaskbarProgress() override { taskbar = QStringLiteral("stopped"); }

    QStringList calls;
    QString taskbar;
};

class RecordingHistory : public ui::INavigationHistory
{
public:
    void Add(const QString& entry) override
    {
        entries.removeAll(entry);
        entries.append(entry);
    }
    void Remove(const QString& path) override { entries.removeAll(path); }
    void Rename(const QString& oldPath, const QString& newPath) override
    {
        const qsizetype at = entries.indexOf(oldPath);
        if (at >= 0)
            entries[at] = newPath;
    }
    std::optional<QString> GetLastEntry() const override
    {
        return entries.isEmpty() ? std::nullopt : std::optional<QString>(entries.last());
    }
    QStringList entries;
};

// Names each picture after its file (QImage text "file") and what the file held (text "contents");
// files can be held back until released.
class FakeDecoder
{
public:
    core::ImageModelPtr decode(const QFileInfo& file, std::stop_token)
    {
        const QString name = file.fileName();
        {
            std::unique_lock lock(m_mutex);
            ++m_counts[name];
            m_released.wait(lock, [&] { return !m_held.contains(name); });
            // A file that holds no picture the decoders read: the model of a failed decode.
            if (m_unreadable.contains(name))
                return core::GetImageModel::CreateErrorImageModel(file);
        }
        auto model = std::make_shared<core::ImageModel>();
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::gray);
        image.setText(QStringLiteral("file"), name);
        // What the file held when it was decoded (the tests' files hold a few letters).
        QFile contents(file.absoluteFilePath());
        if (contents.open(QIODevice::ReadOnly))
            image.setText(QStringLiteral("contents"), QString::fromUtf8(contents.read(64)));
        model->Image = image;
        model->FileInfo = file;
        model->PixelWidth = 4;
        model->PixelHeight = 3;
        model->Type = core::ImageType::Bitmap;
        model->Format = QStringLiteral("PNG");
        return model;
    }

    void hold(const QString& name)
    {
        std::lock_guard lock(m_mutex);
        m_held.insert(name);
    }
    void release(const QString& name)
    {
        {
            std::lock_guard lock(m_mutex);
            m_held.remove(name);
        }
        m_released.notify_all();
    }
    void makeUnreadable(const QString& name)
    {
        std::lock_guard lock(m_mutex);
        m_unreadable.insert(name);
    }
    void releaseAll()
    {
        {
            std::lock_guard lock(m_mutex);
            m_held.clear();
        }
        m_released.notify_all();
    }
    int count(const QString& name) const
    {
        std::lock_guard lock(m_mutex);
        return m_counts.value(name);
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    QSet<QString> m_held;
    QSet<QString> m_unreadable;
    QHash<QString, int> m_counts;
};

// The name of the file a shown picture was decoded from ("" for none).
inline QString shownName(const QVariant& source)
{
    return source.value<QImage>().text(QStringLiteral("file"));
}

class NavigationFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::SettingsManager::SetDefaults();
        ui::settings::ui().Looping = false;
        ui::settings::ui().PreviewMode = false;
        ui::settings::ui().OpenInSameWindow = false;
        ui::settings::ui().IsTaskbarProgressEnabled = true;
        ui::settings::imageScaling().ShowImageSideBySide = false;
        ui::settings::sorting().IncludeSubDirectories = false;
        ui::settings::navigation().PositiveIterations = 2;
        ui::settings::navigation().NegativeIterations = 1;
        decoder = std::make_shared<FakeDecoder>();
        ui::NavigationEnvironment::reset();
        ui::NavigationEnvironment& environment = ui::NavigationEnvironment::current();
        environment.decode = [d = decoder](const QFileInfo& file, std::stop_token stop,
                                 const core::FullResolutionAllowance&) { return d->decode(file, stop); };
        environment.history = &history;
        environment.isKeyHeldDown = [this] { return keyHeld; };
        vm = std::make_unique<ui::MainViewModel>(&platform, &window);
        display = std::make_unique<ui::ImageDisplayService>(vm.get());
        displayNavigation = std::make_unique<ui::DisplayNavigation>(vm.get());
        display->setNavigation(displayNavigation.get());
        vm->setImageDisplayService(display.get());
        service = std::make_unique<ui::NavigationService>(vm.get());
        vm->setNavigationService(service.get());
        ui::TooltipHelper::StartTooltipSubscription(vm.get());
    }

    void TearDown() override
    {
        decoder->releaseAll();
        platform.holdListing(false);
        ui::NavigationManager::reset();
        ui::ImageLoader::reset();
        // Let work that was started settle before the view model goes.
        QTest::qWait(20);
        endViewModel();
        ui::NavigationEnvironment::reset();
        core::ArchiveExtraction::Cleanup();
        ui::ImageLoader::DeleteExtractionFoldersExcept(QString());
        core::TempFileHelper::DeleteTempFiles();
        core::TempFileHelper::setTempFilePath(QString());
        core::SettingsManager::SetDefaults();
    }

    // The view model and its services go, as when the main window closes (nothing once gone).
    void endViewModel()
    {
        if (!vm)
            return;
        vm->setNavigationService(nullptr);
        vm->setImageDisplayService(nullptr);
        service.reset();
        display.reset();
        displayNavigation.reset();
        vm.reset();
    }

    // Files named 00.jpg, 01.jpg, ... (the lister takes them by their extension).
    QStringList makeFiles(int count, const QString& subfolder = QString())
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
            paths.append(folder.write(subfolder.isEmpty() ? name : subfolder + u'/' + name, "x"));
        }
        return paths;
    }

    // Opens a file as the file route does and waits until it is shown.
    void open(const QString& path)
    {
        test::awaitTask(ui::NavigationManager::LoadPicFromFile(path, vm.get(), std::nullopt));
    }

    QString shown() const { return vm->Orvixer()->FileInfo().fileName(); }
    QString title() const { return vm->Orvixer()->Title(); }
    QString message() const { return vm->ToolTip() ? vm->ToolTip()->Message() : QString(); }
    QString shownPicture() const { return shownName(vm->Orvixer()->ImageSource()); }
    // What the shown picture's file held when it was decoded.
    QString shownContents() const
    {
        return vm->Orvixer()->ImageSource().value<QImage>().text(QStringLiteral("contents"));
    }
    QString secondPicture() const { return shownName(vm->Orvixer()->SecondaryImageSource()); }
    int currentIndex() const { return ui::NavigationManager::GetCurrentIndex(); }

    TempFolder folder;
    RecordingPlatform platform;
    RecordingWindow window;
    RecordingHistory history;
    std::shared_ptr<FakeDecoder> decoder;
    bool keyHeld = false;
    std::unique_ptr<ui::MainViewModel> vm;
    std::unique_ptr<ui::ImageDisplayService> display;
    std::unique_ptr<ui::DisplayNavigation> displayNavigation;
    std::unique_ptr<ui::NavigationService> service;
};

} // namespace mervane::test
