/*
 * Sets up the gallery's state and commands and carries a changed tile height into the settings. An
 * ItemHeight change passes through handleItemHeight, which merges a burst of changes, to
 * handleItemHeightAsync, which stores the height for the open gallery kind and fits the window
 * again. The settings file is saved later through a debouncer, or at once through commitItemSize.
 * Height changes have no effect until GalleryItemSizeUpdateSubscription has been called with a
 * main view model.
 */
#include "ui/ViewModels/GalleryViewModel.h"

#include "core/Infrastructure/Async.h"
#include "ui/ViewModels/CommandFactory.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/GalleryHelper.h"
#include "ui/ViewModels/InterfaceState/GalleryStretchMode.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/IGalleryService.h"

#include <QLoggingCategory>
#include <QTimer>

#include <chrono>
#include <cmath>

namespace mervane::ui {
namespace {

Q_LOGGING_CATEGORY(lcGallerySize, "mervane.gallery.size", QtWarningMsg)

// How long a tile size must stay unchanged before it is saved, when no slider release says so.
constexpr std::chrono::milliseconds kSizeSaveDelay { 800 };

bool sameSize(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

QCoro::Task<void> closeGallery(MainViewModel* vm)
{
    if (IGalleryService* gallery = vm->galleryService())
        gallery->CloseGallery();
    co_return;
}

QCoro::Task<void> setItemStretch(MainViewModel* vm, QVariant parameter)
{
    GalleryHelper::SetGalleryItemStretch(parameter.toString(), vm);
    co_return;
}

// Stores a size as one gallery kind's height (its setting), then fits the window again.
QCoro::Task<void> rememberSize(MainViewModel* vm, double size, bool expanded)
{
    GalleryItemViewModel* item = vm->Gallery()->GalleryItem();
    const double remembered = expanded ? item->ExpandedGalleryItemHeight() : item->BottomGalleryItemHeight();
    // A size that is already stored ends here, so the window is not fitted again for nothing.
    if (sameSize(size, remembered))
        co_return;
    if (expanded)
        item->setExpandedGalleryItemHeight(size);
    else
        item->setBottomGalleryItemHeight(size);
    // ItemHeight is not written back here: it already holds this size, or a newer one that must stay.
    QCoro::Task<void> resize = ServiceCalls::SetSizeAsync(vm);
    co_await std::move(resize);
}

} // namespace

GalleryViewModel::GalleryViewModel(QObject* parent)
    : QObject(parent)
    , m_galleryItem(new GalleryItemViewModel(this))
    , m_saveSize(kSizeSaveDelay, this)
{
    // Preview mode starts without the bottom gallery, whatever the setting says.
    m_IsBottomGalleryShown = !settings::ui().PreviewMode && settings::gallery().IsBottomGalleryShown;
    // The commands get the address of m_root, not its value, because setRoot is called only after
    // construction.
    m_CloseGalleryCommand = CommandFactory::forRoot(
        QStringLiteral("CloseGallery"), &m_root, [](MainViewModel* vm, QVariant) { return closeGallery(vm); }, this);
    m_GalleryItemStretchCommand
        = CommandFactory::forRoot(QStringLiteral("GalleryItemStretch"), &m_root, &setItemStretch, this);
}

void GalleryViewModel::bindCommandTable(const ICommandTable& table)
{
    m_ToggleGalleryCommand = CommandFactory::fromTable(table, QStringLiteral("ToggleGallery"), this);
    m_ToggleBottomGalleryCommand = CommandFactory::fromTable(table, QStringLiteral("OpenCloseBottomGallery"), this);
    Q_EMIT CommandsChanged();
}

void GalleryViewModel::OpenBottomGallery()
{
    setGalleryMode(Mode::ClosedToBottom);
}

void GalleryViewModel::GalleryItemSizeUpdateSubscription(MainViewModel* vm)
{
    // A null view model leaves the subscription open, so a later call with a real one still
    // connects.
    if (m_subscribed || !vm)
        return;
    m_subscribed = vm;
    connect(m_galleryItem, &GalleryItemViewModel::ItemHeightChanged, this, &GalleryViewModel::handleItemHeight);
}

void GalleryViewModel::handleItemHeight()
{
    // Changes before the event loop runs again count as one change to the last value.
    if (m_sizePending)
        return;
    m_sizePending = true;
    // The timer is tied to this object, so it does not fire once the view model is gone.
    QTimer::singleShot(0, this, [this] {
        m_sizePending = false;
        core::runContained(
            handleItemHeightAsync(),
            [](const QString& message) { qCWarning(lcGallerySize).noquote() << "Tile size not stored:" << message; },
            QStringLiteral("The tile size could not be stored."));
    });
}

QCoro::Task<void> GalleryViewModel::handleItemHeightAsync()
{
    // One size at a time: a size that arrives meanwhile is handled after it.
    if (m_handlingSize) {
        // Goes back through the timer until the running change has ended. ItemHeight is read anew
        // each time, so the latest size is the one stored.
        handleItemHeight();
        co_return;
    }
    // The view model can be destroyed during the wait below, so this pointer is tested before any
    // member is touched again.
    QPointer<GalleryViewModel> self(this);
    MainViewModel* vm = m_subscribed;
    if (!vm)
        co_return;
    m_handlingSize = true;
    // The heights before the change show afterwards whether anything was really stored.
    const double bottom = m_galleryItem->BottomGalleryItemHeight();
    const double expanded = m_galleryItem->ExpandedGalleryItemHeight();
    try {
        QCoro::Task<void> change = GalleryItemSizeChangedAsync(vm, m_galleryItem->ItemHeight());
        co_await std::move(change);
    } catch (...) {
        // Without this reset after a failure, every later size would only reschedule itself and
        // never be stored.
        if (self)
            self->m_handlingSize = false;
        throw;
    }
    if (!self)
        co_return;
    m_handlingSize = false;
    // Only a changed height asks for a save of the file: 60 becoming 80 schedules one, 60 staying
    // 60 does not.
    if (!sameSize(bottom, m_galleryItem->BottomGalleryItemHeight())
        || !sameSize(expanded, m_galleryItem->ExpandedGalleryItemHeight()))
        m_saveSize.schedule([] { core::runContained(ServiceCalls::SaveSettingsAsync(), {}, QString()); });
}

void GalleryViewModel::DetermineStretchMode()
{
    GalleryStretchMode::DetermineStretchMode(m_root);
}

void GalleryViewModel::commitItemSize()
{
    // With no save pending, letting go of the slider writes nothing.
    if (m_saveSize.isPending())
        m_saveSize.flush();
}

QCoro::Task<void> GalleryViewModel::GalleryItemSizeChangedAsync(MainViewModel* vm, double size)
{
    if (!vm)
        co_return;
    // Whenever the full gallery is not open the height goes to the bottom gallery, even if no
    // gallery is on screen.
    QCoro::Task<void> change = vm->Gallery()->IsFullGalleryOpen() ? ExpandedGalleryItemSizeChangedAsync(vm, size)
                                                                  : BottomGalleryItemSizeChangedAsync(vm, size);
    co_await std::move(change);
}

QCoro::Task<void> GalleryViewModel::ExpandedGalleryItemSizeChangedAsync(MainViewModel* vm, double size)
{
    return rememberSize(vm, size, true);
}

QCoro::Task<void> GalleryViewModel::BottomGalleryItemSizeChangedAsync(MainViewModel* vm, double size)
{
    return rememberSize(vm, size, false);
}

} // namespace mervane::ui
