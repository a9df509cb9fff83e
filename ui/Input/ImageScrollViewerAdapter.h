// The image view's scroll viewer (its AutoScrollController) as the wheel rules and the scroll commands
// see it. Moves to the start or the end ask for a step larger than the content, which the viewer keeps
// within its range.
#pragma once

#include "ui/Input/IImageScrollViewer.h"

#include <QPointer>

namespace mervane::ui {

class AutoScrollController;

class ImageScrollViewerAdapter : public IImageScrollViewer
{
public:
    void setViewer(AutoScrollController* viewer);

    ScrollBarVisibility VerticalScrollBarVisibility() const override;
    void LineUp() override;
    void LineDown() override;
    // The top left of the content.
    void ScrollToHome() override;
    // The bottom left of the content.
    void ScrollToEnd() override;

private:
    QPointer<AutoScrollController> m_viewer;
};

} // namespace mervane::ui
