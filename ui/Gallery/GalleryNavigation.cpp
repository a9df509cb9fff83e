/*
 * Moves the gallery's highlight by where the tiles lie on screen and scrolls the list after it. An
 * arrow step asks the list for the tiles around the highlighted index, finds that tile among them,
 * lets the geometric search pick a neighbour, then stores the new index and centres it. The steps
 * share the index held by Orvixer(), which moves without opening an image; GalleryClick is what
 * turns it into a navigation. Without an attached list or a valid index an arrow step does
 * nothing.
 */
#include "ui/Gallery/GalleryNavigation.h"

#include "core/Infrastructure/Dispatcher.h"
#include "ui/Gallery/GalleryFunctions.h"
#include "ui/Gallery/GalleryListBox.h"
#include "ui/Gallery/GalleryService.h"
#include "ui/Gallery/GalleryTileModel.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace mervane::ui {
namespace {

using Position = GalleryNavigation::GalleryItemPosition;
using Entries = GalleryNavigation::Entries;

// Candidates passing `keep`, ordered by the first key (ascending or descending), then the second key
// ascending; the stable sort leaves equal entries in index order.
template <class Keep, class First, class Second>
std::optional<Position> closest(const Entries& entries, Keep keep, First first, bool descending, Second second)
{
    Entries candidates;
    for (const Position& entry : entries) {
        if (keep(entry))
            candidates.append(entry);
    }
    if (candidates.isEmpty())
        return std::nullopt;
    // The keys are compared exactly, which keeps the ordering consistent; std::stable_sort
    // requires a strict weak ordering, and a tolerance here could break it.
    std::stable_sort(candidates.begin(), candidates.end(), [&](const Position& a, const Position& b) {
        const double fa = first(a);
        const double fb = first(b);
        if (fa != fb)
            return descending ? fa > fb : fa < fb;
        return second(a) < second(b);
    });
    return candidates.front();
}

GalleryListBox* listOf(MainViewModel* vm)
{
    GalleryService* gallery = GalleryService::of(vm);
    return gallery ? gallery->list() : nullptr;
}

int tileCount(MainViewModel* vm)
{
    GalleryService* gallery = GalleryService::of(vm);
    return gallery ? gallery->tiles()->count() : 0;
}

void centreNow(MainViewModel* vm, int index)
{
    GalleryListBox* list = listOf(vm);
    if (list && index >= 0 && index < tileCount(vm))
        list->ScrollToCenterOfItem(index);
}

} // namespace

std::optional<Position> GalleryNavigation::GetClosestItemAbove(const Position& c, const Entries& entries)
{
    // A tile counts as above only when its bottom edge is at or over the current top, so touching
    // tiles qualify: at current y 200, a tile at y 100 with height 100 passes, since 200 >= 200.
    // Descending order then takes the greatest y, the nearest row, and the x distance decides
    // within it.
    return closest(
        entries, [&](const Position& e) { return c.Position.y() >= e.Position.y() + e.Height; },
        [](const Position& e) { return e.Position.y(); }, true,
        [&](const Position& e) { return std::abs(e.Position.x() - c.Position.x()); });
}

std::optional<Position> GalleryNavigation::GetClosestItemBelow(const Position& c, const Entries& entries)
{
    // Here the current tile's own height sets the limit: from y 200 and height 100, tiles at 300
    // and 400 pass and 300 wins.
    return closest(
        entries, [&](const Position& e) { return e.Position.y() >= c.Position.y() + c.Height; },
        [](const Position& e) { return e.Position.y(); }, false,
        [&](const Position& e) { return std::abs(e.Position.x() - c.Position.x()); });
}

std::optional<Position> GalleryNavigation::GetClosestItemLeft(const Position& c, const Entries& entries)
{
    // The candidate's own width is used, as tile widths may differ: for a current x of 300, a tile
    // at x 100 with width 200 passes, while one with width 220 overlaps and does not. The current
    // tile excludes itself as long as its width is above zero.
    return closest(
        entries, [&](const Position& e) { return c.Position.x() >= e.Position.x() + e.Width; },
        [](const Position& e) { return e.Position.x(); }, true,
        [&](const Position& e) { return std::abs(e.Position.y() - c.Position.y()); });
}

std::optional<Position> GalleryNavigation::GetClosestItemRight(const Position& c, const Entries& entries)
{
    return closest(
        entries, [&](const Position& e) { return e.Position.x() >= c.Position.x() + c.Width; },
        [](const Position& e) { return e.Position.x(); }, false,
        [&](const Position& e) { return std::abs(e.Position.y() - c.Position.y()); });
}

std::optional<Position> GalleryNavigation::GetClosestItem(
    int direction, const Position& current, const Entries& entries)
{
    switch (direction) {
    case Up:
        return GetClosestItemAbove(current, entries);
    case Down:
        return GetClosestItemBelow(current, entries);
    case Left:
        return GetClosestItemLeft(current, entries);
    case Right:
        return GetClosestItemRight(current, entries);
    default:
        return std::nullopt;
    }
}

Entries GalleryNavigation::GetGalleryItems(MainViewModel* vm, int around)
{
    GalleryListBox* list = listOf(vm);
    return list ? list->ItemPositionsAround(around) : Entries();
}

void GalleryNavigation::NavigateGallery(int direction, MainViewModel* vm)
{
    if (!vm)
        return;
    const int index = vm->Orvixer()->Index();
    if (index < 0 || index >= tileCount(vm))
        return;
    // The current tile is looked up by its index (the entries hold the tiles around it only).
    const Entries entries = GetGalleryItems(vm, index);
    const auto current = std::find_if(
        entries.cbegin(), entries.cend(), [index](const Position& entry) { return entry.Index == index; });
    if (current == entries.cend())
        return;
    if (const std::optional<Position> next = GetClosestItem(direction, *current, entries))
        SetHighlightedGalleryItem(vm, next->Index);
}

void GalleryNavigation::NavigateGalleryToEnd(bool last, MainViewModel* vm)
{
    if (!vm)
        return;
    const int index = vm->Orvixer()->Index();
    const int count = tileCount(vm);
    // This also stops an empty gallery, because no index from 0 up is below a count of 0; past
    // this point index 0 and count - 1 both exist.
    if (index < 0 || index >= count)
        return;
    if (last) {
        SetHighlightedGalleryItem(vm, count - 1);
    } else {
        vm->Orvixer()->setIndex(0);
        CenterScrollToSelectedItem(vm);
    }
}

void GalleryNavigation::SetHighlightedGalleryItem(MainViewModel* vm, int index)
{
    if (!vm)
        return;
    // The index is stored first because CenterScrollToSelectedItem reads it back instead of taking
    // it as an argument.
    vm->Orvixer()->setIndex(index);
    CenterScrollToSelectedItem(vm);
}

void GalleryNavigation::CenterScrollToSelectedItem(MainViewModel* vm)
{
    if (!vm || vm->Orvixer()->Index() < 0)
        return;
    const int index = vm->Orvixer()->Index();
    if (index >= tileCount(vm))
        return;
    CenterScrollToItem(vm, index);
}

void GalleryNavigation::CenterScrollToItem(MainViewModel* vm, int index)
{
    if (!vm)
        return;
    if (!settings::window().AutoFit) {
        centreNow(vm, index);
        return;
    }
    // The auto-fitted window takes its new size first; an index gone by then is let be.
    QPointer<MainViewModel> alive(vm);
    core::Dispatcher::post([alive, index] {
        if (alive)
            centreNow(alive, index);
    });
}

QCoro::Task<void> GalleryNavigation::GalleryClick(MainViewModel* vm)
{
    if (!vm || !vm->Gallery()->IsFullGalleryOpen())
        co_return;
    // The gallery is toggled before the index is checked, so confirming the picture already shown
    // only closes it.
    GalleryFunctions::ToggleGallery(vm);
    const int index = vm->Orvixer()->Index();
    // The upper bound is the navigation's count rather than the tile count, because Navigate takes
    // an index into that list.
    if (index == NavigationManager::GetCurrentIndex() || index < 0 || index >= NavigationManager::GetCount())
        co_return;
    QCoro::Task<void> navigate = NavigationManager::Navigate(index, vm);
    co_await std::move(navigate);
}

QCoro::Task<void> GalleryNavigation::ScrollGallery(MainViewModel* vm, bool right)
{
    // listOf accepts a null view model, so no separate test is needed; the paging is done by the
    // time the task is returned.
    if (GalleryListBox* list = listOf(vm))
        list->PageBy(right);
    co_return;
}

} // namespace mervane::ui
