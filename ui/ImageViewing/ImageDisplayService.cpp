#include "ui/ImageViewing/ImageDisplayService.h"

#include "ui/ImageViewing/TitleManager.h"
#include "ui/ImageViewing/WindowResizing.h"
#include "ui/ViewModels/MainViewModel.h"

#include <memory>

namespace mervane::ui {

ImageDisplayService::ImageDisplayService(MainViewModel* vm)
    : m_vm(vm)
{ }

ImageDisplayService::~ImageDisplayService() = default;

ImageDisplayService* ImageDisplayService::of(const MainViewModel* vm)
{
    return vm ? dynamic_cast<ImageDisplayService*>(vm->imageDisplayService()) : nullptr;
}

QSizeF ImageDisplayService::containerSize() const
{
    std::scoped_lock lock(m_containerMutex);
    return m_containerSize;
}

void ImageDisplayService::setContainerSize(QSizeF size)
{
    std::scoped_lock lock(m_containerMutex);
    m_containerSize = size;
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
