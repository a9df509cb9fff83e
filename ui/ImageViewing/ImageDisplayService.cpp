#include "ui/ImageViewing/ImageDisplayService.h"

#include "core/Infrastructure/Dispatcher.h"
#include "core/Localization/TranslationViewModel.h"
#include "ui/ImageViewing/TitleManager.h"
#include "ui/ImageViewing/WindowResizing.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QPointer>

#include <memory>

namespace mervane::ui {

ImageDisplayService::ImageDisplayService(MainViewModel* vm)
    : m_vm(vm)
{
    // The count words of the titles come with the language, which loads after the first title.
    if (core::TranslationViewModel* texts = vm ? vm->Translation() : nullptr) {
        const auto refresh = [vm] { TitleManager::RefreshForLanguage(vm); };
        QObject::connect(texts, &core::TranslationViewModel::FilesChanged, vm, refresh, Qt::QueuedConnection);
        QObject::connect(texts, &core::TranslationViewModel::FileChanged, vm, refresh, Qt::QueuedConnection);
    }
}

ImageDisplayService::~ImageDisplayService() = default;

ImageDisplayService* ImageDisplayService::of(const MainViewModel* vm)
{
    return vm ? dynamic_cast<ImageDisplayService*>(vm->imageDisplayService()) : nullptr;
}

bool ImageDisplayService::scrollViewerWaitsForRoom() const
{
    return settings::zoom().ScrollEnabled && m_vm && !(m_vm->Orvixer()->ScrollViewerHeight() > 0);
}

QSizeF ImageDisplayService::containerSize() const
{
    std::scoped_lock lock(m_containerMutex);
    return m_containerSize;
}

void ImageDisplayService::setContainerSize(QSizeF size)
{
    {
        std::scoped_lock lock(m_containerMutex);
        if (m_containerSize == size)
            return;
        m_containerSize = size;
    }
    // A window sized by hand lays the picture out in the room it has: the first size may have been
    // computed before that room was known (the view not laid out yet). An auto-fitted window makes
    // its room from the picture instead, unless it is maximised or full screen; but in scroll mode
    // its scroll viewer takes the height of that room, so a scroll viewer sized before the room was
    // known (no height) is sized again once it is.
    const core::WindowProperties& window = settings::window();
    const bool fitted = window.AutoFit && !window.Maximized && !window.Fullscreen;
    if (!m_vm || (fitted && !scrollViewerWaitsForRoom()) || m_relayoutPending->exchange(true))
        return;
    core::Dispatcher::post([vm = QPointer<MainViewModel>(m_vm), pending = m_relayoutPending] {
        *pending = false;
        if (vm)
            WindowResizing::SetSize(vm.data());
    });
}

bool ImageDisplayService::admitTitle(std::uint64_t ticket)
{
    if (ticket < m_lastTitle)
        return false;
    m_lastTitle = ticket;
    return true;
}

void ImageDisplayService::SetSize()
{
    WindowResizing::SetSize(m_vm);
}

QCoro::Task<void> ImageDisplayService::SetSizeAsync()
{
    return WindowResizing::SetSizeAsync(m_vm);
}

void ImageDisplayService::SetSizeOf(double width, double height)
{
    WindowResizing::SetSize(width, height, m_vm);
}

void ImageDisplayService::SetSideBySideSize(
    double width, double height, double secondWidth, double secondHeight, double rotationAngle)
{
    WindowResizing::SetSize(width, height, secondWidth, secondHeight, rotationAngle, m_vm);
}

void ImageDisplayService::SetTitle()
{
    TitleManager::SetTitle(m_vm);
}

void ImageDisplayService::SetSideBySideTitle(const core::ImageModel& current, const core::ImageModel& second)
{
    TitleManager::SetSideBySideTitle(
        m_vm, std::make_shared<core::ImageModel>(current), std::make_shared<core::ImageModel>(second));
}

} // namespace mervane::ui
