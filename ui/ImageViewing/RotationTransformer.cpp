/*
 * Applies turns and mirrors to one viewer, which it holds weakly, and asks for the view model anew
 * at each call. A step turn stores the new angle, turns the layout, sizes the window and then
 * repaints.
 */
#include "ui/ImageViewing/RotationTransformer.h"

#include "core/Infrastructure/Dispatcher.h"
#include "ui/ImageViewing/ImageViewer.h"
#include "ui/ImageViewing/PicBox.h"
#include "ui/ImageViewing/WindowResizing.h"
#include "ui/ViewModels/MainViewModel.h"

namespace mervane::ui {

RotationTransformer::RotationTransformer(ImageViewer* viewer, std::function<MainViewModel*()> dataContext)
    : m_viewer(viewer)
    , m_dataContext(std::move(dataContext))
{ }

bool RotationTransformer::hasImage() const
{
    return m_viewer && m_viewer->mainImage() && !m_viewer->mainImage()->Source().isNull();
}

void RotationTransformer::Rotate(core::RotationDirection direction)
{
    MainViewModel* vm = m_dataContext ? m_dataContext() : nullptr;
    if (!vm || !hasImage())
        return;
    const double angle = core::RotationHelper::StepAngle(vm->Orvixer()->RotationAngle(), direction);
    vm->Orvixer()->setRotationAngle(angle);
    SetImageLayoutTransform(angle);
    WindowResizing::SetSize(vm);
    m_viewer->mainImage()->update();
}

void RotationTransformer::Rotate(double angle)
{
    // Off the GUI thread this does nothing, whereas SetImageLayoutTransform moves its work there.
    if (!core::Dispatcher::isGuiThread())
        return;
    SetImageLayoutTransform(angle);
    if (MainViewModel* vm = m_dataContext ? m_dataContext() : nullptr)
        WindowResizing::SetSize(vm);
    if (m_viewer && m_viewer->mainImage())
        m_viewer->mainImage()->update();
}

void RotationTransformer::SetImageLayoutTransform(double angle)
{
    // The lambda takes its own weak pointer and the angle, so it does not depend on this object.
    QPointer<ImageViewer> viewer = m_viewer;
    const auto apply = [viewer, angle] {
        if (viewer)
            viewer->setLayoutRotation(angle);
    };
    if (core::Dispatcher::isGuiThread())
        apply();
    else
        core::Dispatcher::invokeAndWait(std::stop_token(), apply);
}

bool RotationTransformer::Flip(bool animate)
{
    MainViewModel* vm = m_dataContext ? m_dataContext() : nullptr;
    if (!vm || !hasImage())
        return false;
    // ScaleX is read but not changed: the caller has to switch it after a true result, or the next
    // call sets the same mirror again.
    m_viewer->setMirror(vm->Orvixer()->ScaleX() == -1 ? 1.0 : -1.0, animate);
    return true;
}

} // namespace mervane::ui
