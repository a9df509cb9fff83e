#include "ui/ImageViewing/DisplayCopies.h"

#include "core/Sizing/PicBoxGeometry.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <list>
#include <memory>
#include <utility>

namespace mervane::ui {
namespace {

struct Entry
{
    std::uint64_t sourceKey = 0;
    double scale = 0;
    int maxTextureSide = 0;
    PicBoxPlan plan;
    // The decoded picture the copy goes with.
    std::weak_ptr<const core::ImageModel> owner;

    bool orphaned() const { return owner.expired(); }
};

struct Store
{
    QMutex mutex;
    QSizeF shown;
    int maxTextureSide = 0;
    // Most recently used first.
    std::list<Entry> entries;
};

Store& store()
{
    static Store instance;
    return instance;
}

qint64 bytesOf(const PicBoxPlan& plan)
{
    qint64 bytes = 0;
    for (const QImage& tile : plan.Tiles)
        bytes += tile.sizeInBytes();
    return bytes;
}

// A plan cut for one texture limit serves another when its tiles fit that limit and cutting for it
// gives the same tiles.
bool fits(const Entry& entry, int maxTextureSide)
{
    if (entry.maxTextureSide == maxTextureSide)
        return true;
    const QSize copy = entry.plan.CopySize;
    const bool oneTile = entry.plan.Tiles.size() == 1;
    return oneTile && copy.width() <= maxTextureSide && copy.height() <= maxTextureSide;
}

// Under the store's lock.
void insert(Store& s, Entry entry)
{
    s.entries.remove_if(
        [&](const Entry& e) { return e.orphaned() || (e.sourceKey == entry.sourceKey && e.scale == entry.scale); });
    s.entries.push_front(std::move(entry));
    qint64 bytes = 0;
    int count = 0;
    for (auto it = s.entries.begin(); it != s.entries.end();) {
        bytes += bytesOf(it->plan);
        ++count;
        if (count > DisplayCopies::MaxCopies || (count > 1 && bytes > DisplayCopies::MaxBytes)) {
            bytes -= bytesOf(it->plan);
            --count;
            it = s.entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace

void DisplayCopies::setShownSize(QSizeF shown, int maxTextureSide)
{
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    s.shown = shown;
    s.maxTextureSide = maxTextureSide;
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
    const double displayScale = std::max(shown.width() / pictureSize.width(), shown.height() / pictureSize.height());
    return core::PicBoxGeometry::copyScaleFor(displayScale);
}

void DisplayCopies::prepare(const core::ImageModelPtr& model)
{
    if (!model || model->Image.isNull())
        return;
    const QImage& image = model->Image;
    Store& s = store();
    QSizeF shown;
    int maxTextureSide = 0;
    {
        QMutexLocker lock(&s.mutex);
        shown = s.shown;
        maxTextureSide = s.maxTextureSide;
    }
    const double scale = copyScaleFor(image.size(), shown);
    if (scale >= 1.0 || maxTextureSide <= 0)
        return;
    const auto key = static_cast<std::uint64_t>(image.cacheKey());
    if (find(key, scale, maxTextureSide))
        return;
    // Made outside the lock: other workers and the control go on meanwhile.
    std::optional<PicBoxPlan> plan = PicBoxPlan::make(image, scale, maxTextureSide);
    if (!plan || plan->isEmpty())
        return;
    Entry entry { key, scale, maxTextureSide, std::move(*plan), model };
    QMutexLocker lock(&s.mutex);
    insert(s, std::move(entry));
}

std::optional<PicBoxPlan> DisplayCopies::find(std::uint64_t sourceKey, double scale, int maxTextureSide)
{
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    for (auto it = s.entries.begin(); it != s.entries.end(); ++it) {
        if (it->sourceKey != sourceKey || it->scale != scale || !fits(*it, maxTextureSide) || it->orphaned())
            continue;
        s.entries.splice(s.entries.begin(), s.entries, it);
        return s.entries.front().plan;
    }
    return std::nullopt;
}

void DisplayCopies::clear()
{
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    s.entries.clear();
    s.shown = QSizeF();
    s.maxTextureSide = 0;
}

} // namespace mervane::ui
