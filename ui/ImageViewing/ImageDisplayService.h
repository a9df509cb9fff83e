// The image display's side of the main view model: sizing and titles as the interface logic calls
// them (IImageDisplayService), the navigation state they read, and the size of the area that holds
// the image, cached on the GUI thread whenever it changes so that no size calculation ever has to
// ask the GUI thread for it.
//
// One instance per main view model; the composition root creates it and hands it over with
// MainViewModel::setImageDisplayService, and hands it the navigation's IDisplayNavigation.
#pragma once

#include "ui/ViewModels/Services/IImageDisplayService.h"

#include <QPointer>
#include <QSizeF>
#include <QWindow>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace mervane::ui {

class IDisplayNavigation;
class MainViewModel;

class ImageDisplayService final : public IImageDisplayService
{
public:
    explicit ImageDisplayService(MainViewModel* vm);
    ~ImageDisplayService() override;

    // The service of a main view model, or null when it has none of this kind.
    static ImageDisplayService* of(const MainViewModel* vm);

    MainViewModel* mainViewModel() const { return m_vm; }

    IDisplayNavigation* navigation() const { return m_navigation; }
    void setNavigation(IDisplayNavigation* navigation) { m_navigation = navigation; }

    // The size of the area that holds the image (the main view); 0 x 0 before it is laid out.
    // Written on the GUI thread by the image viewer (a change lays the picture out again in a window
    // sized by hand); read from any thread.
    QSizeF containerSize() const;
    void setContainerSize(QSizeF size);

    // The main window (the one the image viewer sits in), or null before it is shown.
    QWindow* mainWindow() const { return m_mainWindow; }
    void setMainWindow(QWindow* window) { m_mainWindow = window; }

    // Title tickets: a title computed for an older request never replaces a newer one.
    std::uint64_t takeTitleTicket() { return ++m_titleTickets; }
    // True (and remembered) when `ticket` is not older than the last title applied.
    bool admitTitle(std::uint64_t ticket);

    // IImageDisplayService
    void SetSize() override;
    QCoro::Task<void> SetSizeAsync() override;
    void SetSizeOf(double width, double height) override;
    void SetSideBySideSize(
        double width, double height, double secondWidth, double secondHeight, double rotationAngle) override;
    void SetTitle() override;
    void SetSideBySideTitle(const core::ImageModel& current, const core::ImageModel& second) override;

private:
    // Scroll mode's viewer has no height yet: it was sized before the view had its room.
    bool scrollViewerWaitsForRoom() const;

    MainViewModel* m_vm;
    IDisplayNavigation* m_navigation = nullptr;
    QPointer<QWindow> m_mainWindow;
    mutable std::mutex m_containerMutex;
    QSizeF m_containerSize;
    // Shared with the posted re-layout, which may run after this service is gone.
    std::shared_ptr<std::atomic_bool> m_relayoutPending = std::make_shared<std::atomic_bool>(false);
    std::atomic<std::uint64_t> m_titleTickets { 0 };
    std::uint64_t m_lastTitle = 0;
};

} // namespace mervane::ui
