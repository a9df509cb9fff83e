/*
 * Forwards scroll requests to the image view's controller through a guarded pointer. Until
 * setViewer supplies a controller, and again once it is destroyed, moves do nothing.
 */
#include "ui/Input/ImageScrollViewerAdapter.h"

#include "ui/ImageViewing/AutoScrollController.h"

namespace mervane::ui {

void ImageScrollViewerAdapter::setViewer(AutoScrollController* viewer)
{
    m_viewer = viewer;
}

IImageScrollViewer::ScrollBarVisibility ImageScrollViewerAdapter::VerticalScrollBarVisibility() const
{
    if (!m_viewer)
        return ScrollBarVisibility::Disabled;
    // Both lists name the four visibilities in the same order.
    return ScrollBarVisibility(m_viewer->verticalScrollBarVisibility());
}

void ImageScrollViewerAdapter::LineUp()
{
    if (m_viewer)
        m_viewer->lineUp();
}

void ImageScrollViewerAdapter::LineDown()
{
    if (m_viewer)
        m_viewer->lineDown();
}

void ImageScrollViewerAdapter::ScrollToHome()
{
    if (m_viewer)
        Q_EMIT m_viewer->scrollBy(-m_viewer->extent().width(), -m_viewer->extent().height());
}

void ImageScrollViewerAdapter::ScrollToEnd()
{
    // The horizontal step stays negative: a 3000 by 2000 extent asks for (-3000, 2000), so the
    // view ends at the left edge as well as the bottom.
    if (m_viewer)
        Q_EMIT m_viewer->scrollBy(-m_viewer->extent().width(), m_viewer->extent().height());
}

} // namespace mervane::ui
