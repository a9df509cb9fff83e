/*
 * Keeps one process-wide screen size behind a mutex, and works out from a size passed in how far a
 * picture's copy may be scaled down.
 */
#include "ui/ImageViewing/DisplayCopies.h"

#include "core/Sizing/PicBoxGeometry.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace mervane::ui {
namespace {

struct Store
{
    QMutex mutex;
    QSizeF shown;
};

Store& store()
{
    static Store instance;
    return instance;
}

} // namespace

void DisplayCopies::setShownSize(QSizeF shown)
{
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    s.shown = shown;
}

QSizeF DisplayCopies::shownSize()
{
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    return s.shown;
}

double DisplayCopies::copyScaleFor(QSizeF pictureSize, QSizeF shown)
{
    if (pictureSize.isEmpty() || !(shown.width() > 0 && shown.height() > 0))
        return 1.0;
    // The larger ratio keeps the copy big enough on both axes: 4000 x 3000 on 1920 x 1080 gives
    // max(0.48, 0.36) = 0.48.
    const double displayScale = std::max(shown.width() / pictureSize.width(), shown.height() / pictureSize.height());
    return core::PicBoxGeometry::copyScaleFor(displayScale);
}

void DisplayCopies::clear()
{
    setShownSize(QSizeF());
}

} // namespace mervane::ui
