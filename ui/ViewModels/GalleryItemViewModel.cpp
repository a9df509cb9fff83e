/*
 * Works out the two gallery tile heights on demand from the stored settings and announces them
 * when they change. shownHeights combines the user settings with two flags that say, for each
 * gallery, whether its stored size applies; a change signal from the settings turns the matching
 * flag on. A height setter therefore writes the setting and leaves the announcement to that
 * signal, and announces the height itself only when the stored value is already the same.
 */
#include "ui/ViewModels/GalleryItemViewModel.h"

#include "core/Config/Rules/ThemeStartUp.h"
#include "core/Config/UserSettings.h"

#include <cmath>

namespace mervane::ui {

GalleryItemViewModel::GalleryItemViewModel(QObject* parent)
    : QObject(parent)
{
    core::UserSettings* stored = &core::UserSettings::instance();
    // A size written anywhere (the settings page, the gallery's slider, a settings file read) applies.
    connect(stored, &core::UserSettings::BottomGalleryItemSizeChanged, this, [this] {
        m_bottomStored = true;
        Q_EMIT BottomGalleryItemHeightChanged();
    });
    connect(stored, &core::UserSettings::ExpandedGalleryItemSizeChanged, this, [this] {
        m_expandedStored = true;
        Q_EMIT ExpandedGalleryItemHeightChanged();
    });
}

GalleryItemViewModel::Heights GalleryItemViewModel::shownHeights() const
{
    // A size whose flag is off is replaced by the first start's height before the rule runs, so
    // the defaults show while the settings keep their values.
    const core::UserSettings& stored = core::UserSettings::instance();
    const core::GalleryItemHeights firstStart;
    const core::GalleryItemHeights heights
        = core::galleryItemHeightsAtStartUp(true, m_bottomStored ? stored.BottomGalleryItemSize() : firstStart.Bottom,
            m_expandedStored ? stored.ExpandedGalleryItemSize() : firstStart.Expanded);
    return { heights.Bottom, heights.Expanded };
}

void GalleryItemViewModel::announceHeights(const Heights& before)
{
    const Heights now = shownHeights();
    // Both may be not a number only in a test; such a pair counts as unchanged.
    if (!(before.bottom == now.bottom) && !(std::isnan(before.bottom) && std::isnan(now.bottom)))
        Q_EMIT BottomGalleryItemHeightChanged();
    if (!(before.expanded == now.expanded) && !(std::isnan(before.expanded) && std::isnan(now.expanded)))
        Q_EMIT ExpandedGalleryItemHeightChanged();
}

void GalleryItemViewModel::useStoredSizes(bool use)
{
    // Taken before the flags change, because the old heights cannot be worked out afterwards.
    const Heights before = shownHeights();
    m_bottomStored = use;
    m_expandedStored = use;
    announceHeights(before);
}

double GalleryItemViewModel::BottomGalleryItemHeight() const
{
    return shownHeights().bottom;
}

void GalleryItemViewModel::setBottomGalleryItemHeight(double height)
{
    core::UserSettings& stored = core::UserSettings::instance();
    if (stored.BottomGalleryItemSize() != height) {
        // Its change signal makes the size apply and announces it.
        stored.setBottomGalleryItemSize(height);
        return;
    }
    // The setting already holds this height, so only the flag may be missing. With 100 stored and
    // the flag off, writing 100 moves the shown height from 53 to 100.
    const Heights before = shownHeights();
    m_bottomStored = true;
    announceHeights(before);
}

double GalleryItemViewModel::ExpandedGalleryItemHeight() const
{
    return shownHeights().expanded;
}

void GalleryItemViewModel::setExpandedGalleryItemHeight(double height)
{
    core::UserSettings& stored = core::UserSettings::instance();
    if (stored.ExpandedGalleryItemSize() != height) {
        stored.setExpandedGalleryItemSize(height);
        return;
    }
    const Heights before = shownHeights();
    m_expandedStored = true;
    announceHeights(before);
}

void GalleryItemViewModel::setItemWidth(double width)
{
    // Not a number never equals itself, so without the second test each repeated write of it would
    // announce a change.
    if (width == m_itemWidth || (std::isnan(width) && std::isnan(m_itemWidth)))
        return;
    m_itemWidth = width;
    Q_EMIT ItemWidthChanged();
}

} // namespace mervane::ui
