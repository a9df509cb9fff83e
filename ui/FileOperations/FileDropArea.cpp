/*
 * Turns drag events into the state of the preview overlay, and a drop into loading. Entering
 * builds a plan and sets the preview; leaving and dropping both clear it. A drop builds its own
 * plan and passes it to the coroutine Drop, which reports problems, starts the further windows and
 * loads the first entry. The preview properties share one signal, so setPreview stores all its
 * values before it emits.
 */
#include "ui/FileOperations/FileDropArea.h"

#include "core/Infrastructure/Async.h"
#include "core/Preloading/PreLoadValue.h"
#include "ui/Navigation/ErrorHandling.h"
#include "ui/Navigation/ImageIterator.h"
#include "ui/Navigation/ImageLoader.h"
#include "ui/Navigation/InstanceHandOff.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"

#include <QDropEvent>
#include <QMimeData>

namespace mervane::ui {

FileDropArea::FileDropArea(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag Qt Quick sends the item no drag events.
    setFlag(ItemAcceptsDrops, true);
}

void FileDropArea::setVm(MainViewModel* vm)
{
    if (m_vm == vm)
        return;
    m_vm = vm;
    Q_EMIT vmChanged();
}

void FileDropArea::setPreview(bool dragging, PreviewKind kind, const QUrl& source, const QImage& cached)
{
    // Images are compared by cacheKey, which is cheap and needs no look at the pixels; equal
    // pictures with separate data count as a change.
    if (m_dragging == dragging && m_previewKind == kind && m_previewSource == source
        && m_cachedPreview.cacheKey() == cached.cacheKey())
        return;
    m_dragging = dragging;
    m_previewKind = kind;
    m_previewSource = source;
    m_cachedPreview = cached;
    Q_EMIT previewChanged();
}

QImage FileDropArea::cachedPictureOf(const QString& path)
{
    const std::shared_ptr<ImageIterator> iterator = NavigationManager::CurrentIterator();
    if (!iterator || path.isEmpty())
        return {};
    const core::PreLoadValuePtr entry = iterator->GetPreLoadValue(QFileInfo(path));
    // An entry still loading counts as absent, so a drag never waits for a decode.
    const core::ImageModelPtr model = entry && !entry->IsLoading() ? entry->ImageModel() : nullptr;
    if (!model || !model->SvgDocument.isEmpty())
        return {};
    return model->shownImage();
}

void FileDropArea::dragEnterEvent(QDragEnterEvent* event)
{
    const DropPlan plan = event->mimeData() ? DropPlan::forDrag(*event->mimeData()) : DropPlan {};
    // A drag with URLs is accepted even when nothing in it can be opened, with an empty preview.
    // The drop then still arrives, and Drop can report names it could not read.
    const bool offersFiles = event->mimeData() && event->mimeData()->hasUrls();
    if (plan.kind == DropPlan::Kind::Nothing && !offersFiles) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Stored before setPreview, whose signal announces the caption too.
    m_caption = ServiceCalls::Text("DropToLoad");
    switch (plan.kind) {
    case DropPlan::Kind::Image:
        setPreview(true, ImagePreview, QUrl::fromLocalFile(plan.first), cachedPictureOf(plan.first));
        break;
    case DropPlan::Kind::Folder:
        setPreview(true, FolderPreview, {});
        break;
    case DropPlan::Kind::Archive:
        setPreview(true, ArchivePreview, {});
        break;
    case DropPlan::Kind::Link:
        setPreview(true, LinkPreview, {});
        break;
    case DropPlan::Kind::Nothing:
    case DropPlan::Kind::Missing:
        setPreview(true, NoPreview, {});
        break;
    }
}

void FileDropArea::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void FileDropArea::dragLeaveEvent(QDragLeaveEvent*)
{
    setPreview(false, NoPreview, {});
}

void FileDropArea::dropEvent(QDropEvent* event)
{
    // Cleared before the checks, so the overlay also goes away when the drop is not handled.
    setPreview(false, NoPreview, {});
    if (!event->mimeData() || !m_vm)
        return;
    event->acceptProposedAction();
    // The plan is built here, while the event's data is valid; the coroutine gets its own copy and
    // needs nothing from the event.
    core::runContained(
        Drop(DropPlan::forDrop(*event->mimeData(), settings::ui().OpenInSameWindow), m_vm), {}, QString());
}

QCoro::Task<void> FileDropArea::Drop(DropPlan plan, MainViewModel* vm)
{
    // Taken as text, such a name would open another file, or none.
    if (vm && plan.unreadable > 0)
        ErrorHandling::ShowMessage(vm, InstanceHandOff::unreadableNameMessage());
    // Comes after the message about unreadable names, so a drop of such names alone is still
    // reported.
    if (!vm || plan.kind == DropPlan::Kind::Nothing || plan.first.trimmed().isEmpty())
        co_return;
    // A missing first file ends the whole drop: the further images are not opened either.
    if (plan.kind == DropPlan::Kind::Missing) {
        ErrorHandling::ShowMessage(vm, ImageLoader::missingFileMessage(plan.first));
        co_return;
    }
    for (const QString& path : std::as_const(plan.further))
        InstanceHandOff::StartNewProcess(path);
    // Away from the start screen before anything loads.
    if (vm->MainWindow()->CurrentView() != MainWindowViewModel::ViewKind::ImageViewer)
        vm->MainWindow()->setCurrentView(MainWindowViewModel::ViewKind::ImageViewer);
    // A dropped file is opened as a file, never read as a text: only a link goes to the string loader.
    QCoro::Task<void> loading = plan.kind == DropPlan::Kind::Link
        ? NavigationManager::LoadPicFromStringAsync(plan.first, vm)
        : NavigationManager::LoadPicFromPathAsync(plan.first, vm);
    co_await std::move(loading);
}

} // namespace mervane::ui
