/*
 * Carries out the turn, mirror and up or down commands on the viewer that belongs to a view model.
 * The turn commands go through rotate and the up and down ones through navigate; both look at the
 * full gallery first and then hand their work to onViewer, which brings it to the GUI thread. Flip
 * and ResetTurn use onViewer directly and bring the model's scale and the label into line
 * afterwards.
 */
#include "ui/ImageViewing/RotationNavigation.h"

#include "core/Infrastructure/Dispatcher.h"
#include "ui/ImageViewing/ImageViewer.h"
#include "ui/ImageViewing/RotationTransformer.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/IGalleryService.h"

#include <QPointer>

namespace mervane::ui {

namespace {

// Runs `work` with the viewer on the GUI thread (at once when already there).
template <class Work> void onViewer(MainViewModel* vm, Work work)
{
    // The view model may be destroyed before the GUI thread gets to the work, so it is held weakly
    // and tested there.
    QPointer<MainViewModel> target(vm);
    auto run = [target, work] {
        if (!target)
            return;
        if (ImageViewer* viewer = ImageViewer::of(target.data()))
            work(*viewer);
    };
    if (core::Dispatcher::isGuiThread())
        run();
    else
        core::Dispatcher::invokeAndWait(std::stop_token(), run);
}

void rotate(MainViewModel* vm, core::RotationDirection direction)
{
    if (!vm || vm->Gallery()->IsFullGalleryOpen())
        return;
    onViewer(vm, [direction](ImageViewer& viewer) {
        if (RotationTransformer* transformer = viewer.rotationTransformer())
            transformer->Rotate(direction);
    });
}

void navigate(MainViewModel* vm, bool up)
{
    if (!vm)
        return;
    // The full gallery's keys move its highlighted tile a row up or down.
    if (vm->Gallery()->IsFullGalleryOpen()) {
        if (IGalleryService* gallery = vm->galleryService())
            gallery->NavigateGallery(up ? 0 : 1);
        return;
    }
    onViewer(vm, [vm, up](ImageViewer& viewer) {
        if (vm->GlobalSettings()->IsScrollingEnabled()) {
            viewer.scrollLine(up);
        } else if (RotationTransformer* transformer = viewer.rotationTransformer()) {
            transformer->Rotate(up ? core::RotationDirection::Up : core::RotationDirection::Down);
        }
    });
}

} // namespace

QCoro::Task<void> RotationNavigation::RotateRight(MainViewModel* vm)
{
    rotate(vm, core::RotationDirection::Up);
    co_return;
}

QCoro::Task<void> RotationNavigation::RotateLeft(MainViewModel* vm)
{
    rotate(vm, core::RotationDirection::Down);
    co_return;
}

QCoro::Task<void> RotationNavigation::NavigateUp(MainViewModel* vm)
{
    navigate(vm, true);
    co_return;
}

QCoro::Task<void> RotationNavigation::NavigateDown(MainViewModel* vm)
{
    navigate(vm, false);
    co_return;
}

void RotationNavigation::Flip(MainViewModel* vm)
{
    if (!vm)
        return;
    bool flipped = false;
    // The local is captured by reference, which relies on onViewer not returning before the work
    // has ended. It stays false when there is no viewer, no transformer or no image.
    onViewer(vm, [&flipped](ImageViewer& viewer) {
        if (RotationTransformer* transformer = viewer.rotationTransformer())
            flipped = transformer->Flip(true);
    });
    // The model follows only a mirror that was made: nothing shown stays unmirrored.
    if (!flipped)
        return;
    OrvixerModel* orvixer = vm->Orvixer();
    core::TranslationViewModel* translation = vm->Translation();
    // The transformer chose its mirror from ScaleX, so the model changes only after it. With
    // ScaleX at 1 the view went to -1; the model now follows to -1 and the label offers the way
    // back.
    if (orvixer->ScaleX() == 1) {
        orvixer->setScaleX(-1);
        translation->setIsFlipped(translation->Unflip());
    } else {
        orvixer->setScaleX(1);
        translation->setIsFlipped(translation->Flip());
    }
}

void RotationNavigation::ResetTurn(MainViewModel* vm)
{
    if (!vm)
        return;
    onViewer(vm, [](ImageViewer& viewer) {
        // Mirror and turn are put back on the view only; the model's angle and scale are set
        // below.
        viewer.setMirror(1.0, false);
        if (RotationTransformer* transformer = viewer.rotationTransformer())
            transformer->SetImageLayoutTransform(0);
    });
    OrvixerModel* orvixer = vm->Orvixer();
    orvixer->setRotationAngle(0);
    // An unmirrored model already has the right label, so both are left alone.
    if (orvixer->ScaleX() != 1) {
        orvixer->setScaleX(1);
        vm->Translation()->setIsFlipped(vm->Translation()->Flip());
    }
}

} // namespace mervane::ui
