// Carries out the gallery's mode: the host of the tile list grows, shrinks or fades between closed, the
// bottom strip and the full gallery, and on the way sets the gallery view models' layout state (tile
// margin, orientation, alignment, expanded flag), applies the stored stretch mode, fits the window when
// the strip comes or goes, and centres the highlighted tile.
//
// Modes are handled one at a time in the order they were asked for: a mode asked for during a
// transition waits for it. The current mode is handled as soon as the view model is set. While the
// full gallery is open and no transition runs, the host keeps its parent's size. The host owns its own
// height, width, opacity and visibility. GUI thread.
#pragma once

#include "ui/ViewModels/GalleryViewModel.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Thickness.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QAbstractAnimation;

namespace mervane::ui {

class GalleryAnimationControl : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(mervane::ui::MainViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged FINAL)
    // The mode asked for (GalleryViewModel.GalleryMode); each change runs its transition.
    Q_PROPERTY(mervane::ui::GalleryViewModel::Mode galleryMode READ GalleryMode WRITE setGalleryMode NOTIFY
            GalleryModeChanged FINAL)
    Q_PROPERTY(bool IsAnimating READ IsAnimating NOTIFY IsAnimatingChanged FINAL)

public:
    static constexpr Thickness ExpandedItemMargin { 25, 25, 25, 25 };
    static constexpr Thickness BottomItemMargin { 2, 0, 2, 0 };

    explicit GalleryAnimationControl(QQuickItem* parent = nullptr);
    ~GalleryAnimationControl() override;

    MainViewModel* viewModel() const;
    void setViewModel(MainViewModel* vm);
    GalleryViewModel::Mode GalleryMode() const { return m_mode; }
    void setGalleryMode(GalleryViewModel::Mode mode);
    bool IsAnimating() const { return m_isAnimating; }
    // Nothing is waiting and nothing runs.
    bool isIdle() const { return !m_isAnimating && !m_running && m_queue.isEmpty(); }

    void detachGallery();

Q_SIGNALS:
    void viewModelChanged();
    void GalleryModeChanged();
    void IsAnimatingChanged();
    // Every asked-for mode has been carried out.
    void idle();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // One step of a transition; a returned animation is waited for before the next step.
    using Step = std::function<QAbstractAnimation*()>;

    void enqueue(GalleryViewModel::Mode mode);
    void runNext();
    void runSteps(QList<Step> steps);
    void finishTransition();
    QList<Step> stepsFor(GalleryViewModel::Mode mode);

    QList<Step> ClosedToBottomAnimation();
    QList<Step> BottomToClosedAnimation();
    QList<Step> ClosedToFullAnimation();
    QList<Step> FullToClosedAnimation();
    QList<Step> BottomToFullAnimation();
    QList<Step> FullToBottomAnimation();
    void BottomNoAnimation();
    void Closed();

    QAbstractAnimation* animate(const char* property, double from, double to, double seconds);
    void setAnimating(bool animating);
    void followParent();
    void ParentSizeChanged();
    void reportHeight();
    double parentHeight() const;
    double parentWidth() const;
    bool hasParent() const { return parentItem() != nullptr; }

    QPointer<MainViewModel> m_vm;
    GalleryViewModel::Mode m_mode = GalleryViewModel::Mode::FullToBottom;
    bool m_isAnimating = false;
    bool m_running = false;
    bool m_complete = false;
    QList<GalleryViewModel::Mode> m_queue;
    QList<Step> m_steps;
    QPointer<QQuickItem> m_followed;
};

} // namespace mervane::ui
