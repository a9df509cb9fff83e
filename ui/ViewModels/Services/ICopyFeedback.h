// The short darkening of the main view that tells a copy to the clipboard happened, as view models
// play it. The program's animations implement it; the composition root hands it to the crop service,
// which gives it to each crop editor. GUI thread only.
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class ICopyFeedback
{
public:
    virtual ~ICopyFeedback() = default;

    // Plays the feedback; completes when it is over (at once without a main window to play it in).
    virtual QCoro::Task<> CopyAnimation() = 0;
};

} // namespace mervane::ui
