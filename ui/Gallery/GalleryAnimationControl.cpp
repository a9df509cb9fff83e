/*
 * Carries out the gallery's mode changes on the item that hosts it, one after another in the order
 * they were set. A mode enters a queue once there is a view model and the item is complete;
 * runNext takes it off, applies Closed and BottomNoAnimation at once and turns the others into a
 * list of steps. runSteps calls the steps in turn, and a step that returns an animation holds back
 * the rest until that animation finishes. m_running and m_isAnimating mark a transition under way,
 * and both must be cleared before the next can start. The item also follows its parent's size and
 * reports its own height to the view model.
 */
#include "ui/Gallery/GalleryAnimationControl.h"

#include "core/Gallery/GalleryLayout.h"
#include "ui/CustomControls/AnimationsHelper.h"
#include "ui/Gallery/GalleryFunctions.h"
#include "ui/Gallery/GalleryLoad.h"
#include "ui/Gallery/GalleryNavigation.h"
#include "ui/Gallery/GalleryService.h"
#include "ui/Gallery/GalleryTrace.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/GalleryHelper.h"
#include "ui/ViewModels/InterfaceState/GalleryStretchMode.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QEasingCurve>
#include <QLoggingCategory>
#include <QPropertyAnimation>

#include <exception>

namespace mervane::ui {
namespace {

// Warnings and above are logged by default, which covers the failed transitions reported below.
Q_LOGGING_CATEGORY(lcGalleryMode, "mervane.gallery.mode", QtWarningMsg)

using Mode = GalleryViewModel::Mode;
using Alignment = GalleryViewModel::VerticalAlignment;

} // namespace

GalleryAnimationControl::GalleryAnimationControl(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Both signals are needed: hiding the item changes the height it reports to 0 without changing
    // its real height.
    connect(this, &QQuickItem::heightChanged, this, &GalleryAnimationControl::reportHeight);
    connect(this, &QQuickItem::visibleChanged, this, &GalleryAnimationControl::reportHeight);
}

GalleryAnimationControl::~GalleryAnimationControl()
{
    // Running animations are children: they go without finishing a step.
    m_steps.clear();
    m_queue.clear();
}

MainViewModel* GalleryAnimationControl::viewModel() const
{
    return m_vm;
}

void GalleryAnimationControl::setViewModel(MainViewModel* vm)
{
    if (vm == m_vm)
        return;
    m_vm = vm;
    // The gallery service learns of its host before the current mode is queued, since that mode
    // may run at once inside enqueue.
    if (GalleryService* gallery = GalleryService::of(vm))
        gallery->attachHost(this);
    followParent();
    Q_EMIT viewModelChanged();
    // The mode that holds now is carried out first.
    if (vm && m_complete)
        enqueue(m_mode);
}

void GalleryAnimationControl::componentComplete()
{
    // The base class completes first; until m_complete is set, a mode or view model given to the
    // item is only stored.
    QQuickItem::componentComplete();
    m_complete = true;
    // Every property is set now: the mode that holds is carried out first.
    if (m_vm)
        enqueue(m_mode);
}

// Drops the pointer alone. Modes still in the queue are then taken off and skipped by runNext.
void GalleryAnimationControl::detachGallery()
{
    m_vm = nullptr;
}

void GalleryAnimationControl::setGalleryMode(GalleryViewModel::Mode mode)
{
    // Setting the mode that already holds queues nothing, so a transition is not repeated.
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT GalleryModeChanged();
    if (m_vm && m_complete)
        enqueue(mode);
}

// The parent's size signals have to be connected anew whenever the item is put under another
// parent, which this notification tells.
void GalleryAnimationControl::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged)
        followParent();
}

void GalleryAnimationControl::followParent()
{
    if (m_followed == parentItem())
        return;
    // Removes all connections from the old parent to this item, or its later size changes would
    // still resize the host.
    if (m_followed)
        disconnect(m_followed, nullptr, this, nullptr);
    m_followed = parentItem();
    if (!m_followed)
        return;
    connect(m_followed, &QQuickItem::widthChanged, this, &GalleryAnimationControl::ParentSizeChanged);
    connect(m_followed, &QQuickItem::heightChanged, this, &GalleryAnimationControl::ParentSizeChanged);
    // The new parent may already have its final size and send no signal, so its size is taken over
    // right away.
    ParentSizeChanged();
}

// At rest in the full gallery the host covers its parent. During a transition while the gallery is
// full, neither size is touched, as a change here would fight the running animation. Outside the
// full gallery only the width follows and the height is left to the modes.
void GalleryAnimationControl::ParentSizeChanged()
{
    if (!m_followed)
        return;
    const bool full = m_vm && m_vm->Gallery()->IsFullGalleryOpen();
    if (m_isAnimating || !full) {
        // Outside the full gallery the host spans its parent's width.
        if (!full)
            setWidth(parentWidth());
        return;
    }
    setWidth(parentWidth());
    setHeight(parentHeight());
}

double GalleryAnimationControl::parentHeight() const
{
    return parentItem() ? parentItem()->height() : 0.0;
}

double GalleryAnimationControl::parentWidth() const
{
    return parentItem() ? parentItem()->width() : 0.0;
}

// A hidden host counts as height 0, whatever height it still has: one of 120 that is hidden
// reports 0, and 120 again when shown.
void GalleryAnimationControl::reportHeight()
{
    if (m_vm)
        m_vm->Gallery()->setGalleryViewHeight(isVisible() ? height() : 0.0);
}

void GalleryAnimationControl::setAnimating(bool animating)
{
    if (animating == m_isAnimating)
        return;
    m_isAnimating = animating;
    Q_EMIT IsAnimatingChanged();
}

// ---- The queue ----

void GalleryAnimationControl::enqueue(GalleryViewModel::Mode mode)
{
    // During a transition the mode just waits here; runSteps calls runNext once the last step is
    // done.
    m_queue.append(mode);
    if (!m_running)
        runNext();
}

// Empties the queue until a transition has to wait for an animation. Modes applied at once never
// set m_running, so several of them can pass in one call. A mode that throws is logged and
// dropped, and the loop goes on with the next.
void GalleryAnimationControl::runNext()
{
    while (!m_running && !m_queue.isEmpty()) {
        const Mode mode = m_queue.takeFirst();
        try {
            if (!m_vm)
                continue;
            if (mode == Mode::Closed) {
                Closed();
                continue;
            }
            if (mode == Mode::BottomNoAnimation) {
                BottomNoAnimation();
                continue;
            }
            // The steps must be built before setAnimating(true), because stepsFor refuses while an
            // animation is marked as running.
            QList<Step> steps = stepsFor(mode);
            if (steps.isEmpty())
                continue; // the guard refused: the mode is not applied
            m_running = true;
            setAnimating(true);
            runSteps(std::move(steps));
        } catch (const std::exception& error) {
            qCWarning(lcGalleryMode) << "gallery mode" << int(mode) << "failed:" << error.what();
            finishTransition();
        }
    }
    if (!m_running && m_queue.isEmpty())
        Q_EMIT idle();
}

// Steps without an animation run straight through in this loop. At the first one that returns an
// animation the function leaves, and the finished signal calls it again with the steps that
// remain. With three steps of which the second animates, the first two run in this call and the
// third runs when the animation ends.
void GalleryAnimationControl::runSteps(QList<Step> steps)
{
    m_steps = std::move(steps);
    while (!m_steps.isEmpty()) {
        const Step step = m_steps.takeFirst();
        QAbstractAnimation* animation = nullptr;
        try {
            animation = step();
        } catch (const std::exception& error) {
            qCWarning(lcGalleryMode) << "gallery transition failed:" << error.what();
            // A step that throws takes the remaining steps with it, but the transition is still
            // finished below, so the queue does not stall.
            m_steps.clear();
            break;
        }
        if (animation) {
            // The remaining steps move out into the parameter and back into m_steps at the start
            // of the next call. Connected before start, so that an animation that ends at once is
            // not missed.
            connect(animation, &QAbstractAnimation::finished, this, [this] { runSteps(std::move(m_steps)); });
            // The animation deletes itself when it stops, so steps must not keep a pointer to it.
            animation->start(QAbstractAnimation::DeleteWhenStopped);
            return;
        }
    }
    // The flags are cleared first: runNext does nothing while m_running is set, and stepsFor
    // refuses while m_isAnimating is.
    finishTransition();
    runNext();
}

void GalleryAnimationControl::finishTransition()
{
    m_steps.clear();
    m_running = false;
    setAnimating(false);
}

// Builds a linear animation of one of this item's own properties but does not start it; the step
// returns it and runSteps starts it.
QAbstractAnimation* GalleryAnimationControl::animate(const char* property, double from, double to, double seconds)
{
    auto* animation = new QPropertyAnimation(this, property, this);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->setDuration(AnimationsHelper::millisecondsFromSeconds(seconds));
    return animation;
}

QList<GalleryAnimationControl::Step> GalleryAnimationControl::stepsFor(GalleryViewModel::Mode mode)
{
    // An empty list means the mode is refused, and runNext then passes on to the next one.
    if (!m_vm || m_isAnimating)
        return {};
    switch (mode) {
    case Mode::FullToBottom:
        // The four transitions to or from the full gallery need the parent's height as a start or
        // an end, so they are refused without a parent.
        return hasParent() ? FullToBottomAnimation() : QList<Step>();
    case Mode::FullToClosed:
        return hasParent() ? FullToClosedAnimation() : QList<Step>();
    case Mode::BottomToFull:
        return hasParent() ? BottomToFullAnimation() : QList<Step>();
    case Mode::BottomToClosed:
        return BottomToClosedAnimation();
    case Mode::ClosedToFull:
        return hasParent() ? ClosedToFullAnimation() : QList<Step>();
    case Mode::ClosedToBottom:
        return ClosedToBottomAnimation();
    case Mode::Closed:
    // These two have no steps: runNext applies them itself and does not ask for any.
    case Mode::BottomNoAnimation:
        break;
    }
    return {};
}

// ---- The transitions ----

QList<GalleryAnimationControl::Step> GalleryAnimationControl::ClosedToBottomAnimation()
{
    MainViewModel* vm = m_vm;
    // Shared by the last two steps, which run long after this function has returned: the second
    // works out the height, the third checks it.
    auto height = std::make_shared<double>(0);
    return {
        [this, vm] {
            GalleryHelper::SetGalleryItemStretch(settings::gallery().BottomGalleryStretchMode, vm);
            // Height 0 is set before the item is shown, so the strip does not appear at an old
            // height before it grows.
            setHeight(0);
            setVisible(true);
            setOpacity(1);
            setWidth(parentWidth());
            ServiceCalls::SetSize(vm);
            vm->Gallery()->GalleryItem()->setItemMargin(BottomItemMargin);
            vm->Gallery()->setGalleryOrientation(Qt::Horizontal);
            GalleryStretchMode::DetermineStretchMode(vm);
            vm->Gallery()->setIsGalleryExpanded(false);
            vm->Gallery()->setGalleryVerticalAlignment(Alignment::Bottom);
            return nullptr;
        },
        [this, vm, height] {
            *height = GalleryFunctions::GetGalleryHeight(vm);
            // The target is measured only in this step, after the first one has set the stretch,
            // margin and orientation of the tiles.
            return animate("height", 0, *height, 0.3);
        },
        [this, vm, height] {
            // At rest the strip takes its own height, which follows the tile size (a live change of
            // it from the settings window or the gallery's slider) as BottomNoAnimation's does.
            if (*height > 0)
                resetHeight();
            else
                setHeight(0);
            setVisible(true);
            GalleryNavigation::CenterScrollToSelectedItem(vm);
            return nullptr;
        },
    };
}

QList<GalleryAnimationControl::Step> GalleryAnimationControl::BottomToClosedAnimation()
{
    MainViewModel* vm = m_vm;
    // Read as the steps are built; both the starting height and the animation use this one value,
    // so the strip does not jump as it starts to shrink.
    const double from = vm->Gallery()->GalleryItem()->BottomGalleryItemHeight() + 22;
    return {
        [this, vm, from] {
            setHeight(from);
            setOpacity(1);
            setVisible(true);
            vm->Gallery()->setGalleryOrientation(Qt::Horizontal);
            vm->Gallery()->setIsGalleryExpanded(false);
            return animate("height", from, 0, 0.3);
        },
        [this, vm] {
            setHeight(0);
            setVisible(false);
            // Comes after hiding, when the height reported to the view model is already 0, so the
            // strip no longer counts.
            ServiceCalls::SetSize(vm);
            return nullptr;
        },
    };
}

QList<GalleryAnimationControl::Step> GalleryAnimationControl::ClosedToFullAnimation()
{
    MainViewModel* vm = m_vm;
    return {
        [this, vm] {
            GalleryHelper::SetGalleryItemStretch(settings::gallery().FullGalleryStretchMode, vm);
            setVisible(true);
            setOpacity(0);
            setWidth(parentWidth());
            // The host takes its full size while still transparent, so the fade changes nothing
            // but the opacity and the tiles are laid out once for the final size.
            setHeight(parentHeight());
            vm->Gallery()->GalleryItem()->setItemMargin(ExpandedItemMargin);
            vm->Gallery()->setGalleryOrientation(Qt::Vertical);
            GalleryStretchMode::DetermineStretchMode(vm);
            vm->Gallery()->setIsGalleryExpanded(true);
            // The tiles fill the host while it fades in.
            vm->Gallery()->setGalleryVerticalAlignment(Alignment::Stretch);
            GalleryTrace::mark("fade-start");
            return animate("opacity", 0, 1, 0.5);
        },
        [this, vm] {
            GalleryTrace::mark("fade-done");
            setOpacity(1);
            vm->Gallery()->setGalleryVerticalAlignment(Alignment::Stretch);
            GalleryNavigation::CenterScrollToSelectedItem(vm);
            return nullptr;
        },
    };
}

QList<GalleryAnimationControl::Step> GalleryAnimationControl::FullToClosedAnimation()
{
    MainViewModel* vm = m_vm;
    return {
        [this, vm] {
            setHeight(parentHeight());
            vm->Gallery()->setGalleryMargin(Thickness {});
            // The host keeps its height while it fades; it is collapsed in the next step, once it
            // can no longer be seen.
            return animate("opacity", 1, 0, 0.3);
        },
        [this] {
            setOpacity(0);
            setVisible(false);
            setHeight(0);
            return nullptr;
        },
    };
}

QList<GalleryAnimationControl::Step> GalleryAnimationControl::BottomToFullAnimation()
{
    MainViewModel* vm = m_vm;
    return {
        [this, vm] {
            vm->Gallery()->setGalleryOrientation(Qt::Vertical);
            vm->Gallery()->setIsGalleryExpanded(true);
            // Called after the orientation and the expanded flag are set, so that it works from
            // the new state and not the strip's.
            GalleryStretchMode::DetermineStretchMode(vm);
            vm->Gallery()->GalleryItem()->setItemMargin(ExpandedItemMargin);
            setVisible(true);
            setOpacity(1);
            setWidth(parentWidth());
            const double to = parentHeight();
            auto* animation = animate("height", GalleryFunctions::GetGalleryHeight(vm), to, 0.5);
            // Connected before runSteps adds its own handler, so the exact end height is in place
            // when the next step scrolls to the selected item.
            connect(animation, &QAbstractAnimation::finished, this, [this, to] { setHeight(to); });
            return animation;
        },
        [vm] {
            vm->Gallery()->setGalleryVerticalAlignment(Alignment::Stretch);
            GalleryNavigation::CenterScrollToSelectedItem(vm);
            return nullptr;
        },
    };
}

QList<GalleryAnimationControl::Step> GalleryAnimationControl::FullToBottomAnimation()
{
    MainViewModel* vm = m_vm;
    return {
        [this, vm] {
            vm->Gallery()->setGalleryVerticalAlignment(Alignment::Bottom);
            vm->Gallery()->setIsGalleryExpanded(false);
            // Starts from the height the host has now, so there is no jump at the start.
            return animate("height", height(), GalleryFunctions::GetGalleryHeight(vm), 0.6);
        },
        [this, vm] {
            GalleryService* gallery = GalleryService::of(vm);
            // While the gallery is still loading, the stretch mode is not worked out here.
            if (!gallery || !gallery->load().IsLoading())
                GalleryStretchMode::DetermineStretchMode(vm);
            // The host ends as tall as its parent, the strip at its bottom edge.
            setHeight(parentHeight());
            vm->Gallery()->GalleryItem()->setItemMargin(BottomItemMargin);
            vm->Gallery()->setGalleryOrientation(Qt::Horizontal);
            GalleryNavigation::CenterScrollToSelectedItem(vm);
            return nullptr;
        },
    };
}

// Puts the strip in place at once, as when no opening is to be seen. It has no steps, so it never
// marks the item as animating.
void GalleryAnimationControl::BottomNoAnimation()
{
    MainViewModel* vm = m_vm;
    if (!vm)
        return;
    setVisible(true);
    setOpacity(1);
    // An explicit height left by an earlier mode, such as the 0 from Closed, would otherwise hold;
    // dropping it below lets the implicit height apply.
    setWidth(parentWidth());
    // The content's own height.
    resetHeight();
    vm->Gallery()->setGalleryOrientation(Qt::Horizontal);
    vm->Gallery()->setGalleryVerticalAlignment(Alignment::Bottom);
    // The strip's tiles keep the same gaps as a strip opened by its animation.
    vm->Gallery()->GalleryItem()->setItemMargin(BottomItemMargin);
}

// Hides the host without a fade. Hiding it also reports height 0 through reportHeight, and the
// opacity stays as it was, which is why the modes that show the host set it themselves.
void GalleryAnimationControl::Closed()
{
    setVisible(false);
    setHeight(0);
}

} // namespace mervane::ui
