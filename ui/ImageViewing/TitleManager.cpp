/*
 * Makes the window title, title and tooltip for what is on show and writes them to the view
 * model's Orvixer model through ApplyTitles. The setters pass their work to inLine, which numbers
 * the request on the calling thread and runs it on the GUI thread if no later one has overtaken
 * it. The functions ending in Now are the work itself: they read navigation, settings and zoom
 * when they run, and call one another directly, without a new ticket.
 */
#include "ui/ImageViewing/TitleManager.h"

#include "core/FileHandling/LinkFinder.h"
#include "core/FileHandling/SupportedFiles.h"
#include "core/FileHandling/TiffManager.h"
#include "core/Infrastructure/Dispatcher.h"
#include "core/Localization/TranslationManager.h"
#include "ui/ImageViewing/IDisplayNavigation.h"
#include "ui/ImageViewing/ImageDisplayService.h"
#include "ui/ImageViewing/WindowResizing.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QPointer>

#include <exception>

namespace mervane::ui {

namespace {

Q_LOGGING_CATEGORY(lcTitles, "mervane.titles", QtCriticalMsg)

using Formatter = core::ImageTitleFormatter;

// Long enough to read two lines.
constexpr int UnreadableMessageMs = 3000;

// Null both without a display service and without a navigation, so callers need only one test.
const IDisplayNavigation* navigationOf(MainViewModel* vm)
{
    const ImageDisplayService* service = ImageDisplayService::of(vm);
    return service ? service->navigation() : nullptr;
}

// Read afresh for each title, so a change of the setting counts from the next one.
bool checkExistence()
{
    return settings::navigation().IsFileWatcherEnabled;
}

// The upright size in the header of `file`; empty when unreadable. The titles are rebuilt at every zoom step: the last
// file read is remembered (by path and modification time) so that zooming reads no file. GUI thread only.
QSize headerSize(const QFileInfo& file)
{
    struct Entry
    {
        QString path;
        QDateTime modified;
        QSize size;
    };
    static Entry last;
    const QString path = file.absoluteFilePath();
    const QDateTime modified = file.lastModified();
    // A file without a valid modification time is read again each time, which also keeps the
    // initial blank entry from matching. An empty size is remembered like any other, so an
    // unreadable file is not read again until its time changes.
    if (last.path == path && last.modified == modified && modified.isValid())
        return last.size;
    const QSize size = WindowResizing::ReadHeaderSize(file).value_or(QSizeF()).toSize();
    last = Entry { path, modified, size };
    return size;
}

// A model of a file whose size comes from the next preload entry or, failing that, its header.
core::ImageModelPtr nextModel(const IDisplayNavigation& navigation)
{
    // A preloaded entry counts only when its model has a file and a width above 0; an entry
    // without them falls through to the header of the next file.
    if (const core::PreLoadValuePtr entry = navigation.nextPreLoadValue()) {
        const core::ImageModelPtr model = entry->ImageModel();
        if (model && model->FileInfo && model->PixelWidth > 0)
            return model;
    }
    const std::optional<QFileInfo> file = navigation.nextFile();
    if (!file)
        return nullptr;
    auto model = std::make_shared<core::ImageModel>();
    model->FileInfo = *file;
    const QSize size = headerSize(*file);
    // Null here means that the size is unknown, and above that there is no next file. Callers
    // cannot tell the two apart from the result.
    if (size.isEmpty())
        return nullptr;
    model->PixelWidth = size.width();
    model->PixelHeight = size.height();
    return model;
}

} // namespace

template <class Work> void TitleManager::inLine(MainViewModel* vm, Work work)
{
    ImageDisplayService* service = ImageDisplayService::of(vm);
    // The ticket is taken before the work is posted, so the order is that of the requests and not
    // of their arrival. If a worker takes ticket 4 and the GUI thread then takes 5 and writes at
    // once, the work of ticket 4 is turned away when it arrives.
    const std::uint64_t ticket = service ? service->takeTitleTicket() : 0;
    QPointer<MainViewModel> target(vm);
    auto run = [target, ticket, work = std::move(work)]() mutable {
        // Posted work can outlive the view model, and the service is looked up again for the same
        // reason. With no service there is nothing to compare tickets with, and the work simply
        // runs.
        if (!target)
            return;
        ImageDisplayService* current = ImageDisplayService::of(target.data());
        if (current && !current->admitTitle(ticket))
            return;
        work(target.data());
    };
    if (core::Dispatcher::isGuiThread())
        run();
    else
        core::Dispatcher::post(std::move(run));
}

bool TitleManager::isListed(const IDisplayNavigation& navigation)
{
    // The index can be below 0 or, with a shorter list, past its end. With 3 files only 0, 1 and 2
    // pass.
    const int index = navigation.currentIndex();
    return index >= 0 && index < navigation.fileList().size();
}

core::ImageModelPtr TitleManager::currentModel(MainViewModel* vm)
{
    // A new model is built for each call, so callers can hold it without touching the shown
    // image's own. Its file is empty when the current image has none.
    auto model = std::make_shared<core::ImageModel>();
    model->FileInfo = vm->Orvixer()->currentFile();
    model->PixelWidth = vm->Orvixer()->PixelWidth();
    model->PixelHeight = vm->Orvixer()->PixelHeight();
    return model;
}

void TitleManager::ApplyTitles(MainViewModel* vm, const core::WindowTitles& titles)
{
    OrvixerModel* orvixer = vm->Orvixer();
    orvixer->setWindowTitle(titles.WindowTitle);
    orvixer->setTitle(titles.Title);
    orvixer->setTitleTooltip(titles.TitleTooltip);
}

bool TitleManager::ValidateImageModel(MainViewModel* vm, const core::ImageModelPtr& model)
{
    if (model && model->FileInfo)
        return true;
    // This has a side effect that callers rely on or write over: some stop here and leave the
    // error titles standing, others go on with a substitute model and replace them in the same
    // run.
    ApplyTitles(vm, Formatter::GenerateUnableToRenderTitle());
    return false;
}

void TitleManager::SetTitle(MainViewModel* vm)
{
    if (vm)
        inLine(vm, [](MainViewModel* target) { setTitleNow(target); });
}

void TitleManager::setTitleNow(MainViewModel* vm)
{
    OrvixerModel* orvixer = vm->Orvixer();
    const IDisplayNavigation* navigation = navigationOf(vm);
    // A file that its folder's list does not hold (a name the listing skips) has the title of an
    // image without a list, under its own name.
    if (navigation && navigation->HasFolderList() && isListed(*navigation)) {
        // The order of the cases matters: a TIFF page wins over the side-by-side setting, and that
        // over the plain folder form.
        if (const std::optional<core::TiffPageNumber> page = navigation->tiffPage()) {
            ApplyTitles(vm,
                Formatter::GenerateTiffTitleStrings(orvixer->PixelWidth(), orvixer->PixelHeight(),
                    navigation->currentIndex(), orvixer->currentFile(), page, orvixer->ZoomValue(),
                    navigation->fileList(), checkExistence()));
            return;
        }
        if (settings::imageScaling().ShowImageSideBySide) {
            try {
                // A null result is not an error: control leaves the block and the current image
                // gets the folder form below.
                if (const core::ImageModelPtr next = nextModel(*navigation)) {
                    setSideBySideTitleNow(vm, currentModel(vm), next);
                    return;
                }
            } catch (const std::exception& error) {
                // The titles stay as they were.
                qCDebug(lcTitles) << "No side-by-side title:" << error.what();
                return;
            }
            // The last picture without looping has no second one beside it: it is titled alone.
        }
        const core::ImageModelPtr model = currentModel(vm);
        // The model built from the current state fails this test when no current file is set; the
        // error titles are then the final ones.
        if (!ValidateImageModel(vm, model))
            return;
        ApplyTitles(vm,
            Formatter::GenerateFolderTitle(model->PixelWidth, model->PixelHeight, model->FileInfo, orvixer->ZoomValue(),
                navigation->fileList(), navigation->currentIndex(), checkExistence()));
        return;
    }

    // An image without a folder list: labelled by its address, else as base64 image, else by the name
    // of its file (whose folder is still being listed), else as clipboard image.
    QString label = core::LinkFinder::GetURL(orvixer->WindowTitle());
    // The address and the base64 mark are both looked for in the window title still standing, so
    // this has to come before ApplyTitles replaces it.
    if (label.isEmpty()) {
        const auto translation = core::TranslationManager::Translation();
        const QString base64 = translation ? translation->textOrEmpty(core::LanguageKey::Base64Image) : QString();
        const QString clipboard = translation ? translation->textOrEmpty(core::LanguageKey::ClipboardImage) : QString();
        const std::optional<QFileInfo> file = orvixer->currentFile();
        // Every string contains the empty string, so without the test for a missing translation
        // every image would be labelled as base64.
        if (!base64.isEmpty() && orvixer->WindowTitle().contains(base64))
            label = base64;
        else if (file)
            label = file->fileName();
        else
            label = clipboard;
    }
    ApplyTitles(vm,
        Formatter::GenerateTitleForSingleImage(
            orvixer->PixelWidth(), orvixer->PixelHeight(), label, orvixer->ZoomValue()));
}

void TitleManager::RefreshForLanguage(MainViewModel* vm)
{
    if (!vm)
        return;
    const MainWindowViewModel* mw = vm->MainWindow();
    // The start menu is tested first, since what the model still holds does not matter while that
    // view is up.
    if (mw->CurrentView() == MainWindowViewModel::ViewKind::StartUpMenu) {
        SetNoImageTitle(vm);
        return;
    }
    // A load on its way writes its own titles; with nothing on show there is no title to make.
    const OrvixerModel* orvixer = vm->Orvixer();
    // Both conditions are needed for nothing on show: a file with width 0 passes on to the error
    // titles below, and a picture of width 800 without a file, such as one from the clipboard, to
    // SetTitle.
    if (mw->IsLoadingIndicatorShown() || (!orvixer->currentFile() && orvixer->PixelWidth() <= 0))
        return;
    // A file without a picture keeps its error titles.
    if (orvixer->PixelWidth() <= 0 || orvixer->PixelHeight() <= 0) {
        ReturnError(vm);
        return;
    }
    SetTitle(vm);
}

void TitleManager::SetTitle(MainViewModel* vm, core::ImageModelPtr model)
{
    // The model is captured as a shared pointer, which keeps it alive until the work has run.
    if (vm)
        inLine(vm, [model](MainViewModel* target) { setTitleNow(target, model); });
}

void TitleManager::setTitleNow(MainViewModel* vm, core::ImageModelPtr model)
{
    // When the given model has no file, the error titles are written first and then replaced below
    // by those of the current image.
    if (!ValidateImageModel(vm, model))
        model = currentModel(vm);
    const IDisplayNavigation* navigation = navigationOf(vm);
    // Without a navigation the formatter gets index -1 and an empty list.
    const int index = navigation ? navigation->currentIndex() : -1;
    const QList<QFileInfo> files = navigation ? navigation->fileList() : QList<QFileInfo>();
    ApplyTitles(vm,
        Formatter::GenerateFolderTitle(model->PixelWidth, model->PixelHeight, model->FileInfo,
            vm->Orvixer()->ZoomValue(), files, index, checkExistence()));
}

void TitleManager::SetTiffTitle(
    MainViewModel* vm, core::TiffPageNumber page, int width, int height, int index, std::optional<QFileInfo> file)
{
    if (!vm)
        return;
    // Page, size, index and file are those of the moment of the call; the zoom and the file list
    // are read when the work runs.
    inLine(vm, [page, width, height, index, file](MainViewModel* target) {
        const IDisplayNavigation* navigation = navigationOf(target);
        const QList<QFileInfo> files = navigation ? navigation->fileList() : QList<QFileInfo>();
        ApplyTitles(target,
            Formatter::GenerateTiffTitleStrings(
                width, height, index, file, page, target->Orvixer()->ZoomValue(), files, checkExistence()));
    });
}

void TitleManager::TrySetTiffTitle(MainViewModel* vm, core::ImageModelPtr model)
{
    if (!vm)
        return;
    inLine(vm, [model](MainViewModel* target) {
        if (!ValidateImageModel(target, model))
            return;
        // A failed count leaves 0, which is treated like 1 page: the file gets the folder form and
        // not an error.
        int pages = 0;
        try {
            // The file is opened here, inside the queued work, and therefore on the GUI thread.
            // ValidateImageModel has made sure that FileInfo holds a value.
            pages = core::TiffManager::GetTiffPageCount(model->FileInfo->absoluteFilePath());
        } catch (const std::exception& error) {
            qCDebug(lcTitles) << "No page count:" << error.what();
        }
        if (pages <= 1) {
            setTitleNow(target, model);
            return;
        }
        const IDisplayNavigation* navigation = navigationOf(target);
        const int index = navigation ? navigation->currentIndex() : -1;
        const QList<QFileInfo> files = navigation ? navigation->fileList() : QList<QFileInfo>();
        // Pages count from 0 in TiffPageNumber, so a file of 5 pages gives { 0, 5 }.
        ApplyTitles(target,
            Formatter::GenerateTiffTitleStrings(model->PixelWidth, model->PixelHeight, index, model->FileInfo,
                core::TiffPageNumber { 0, pages }, target->Orvixer()->ZoomValue(), files, checkExistence()));
    });
}

void TitleManager::SetSideBySideTitle(MainViewModel* vm, core::ImageModelPtr current, core::ImageModelPtr next)
{
    // Both models are shared pointers captured by value. Either may be null, since the work finds
    // a substitute for it.
    if (vm)
        inLine(vm, [current, next](MainViewModel* target) { setSideBySideTitleNow(target, current, next); });
}

void TitleManager::setSideBySideTitleNow(MainViewModel* vm, core::ImageModelPtr current, core::ImageModelPtr next)
{
    if (!ValidateImageModel(vm, current))
        current = currentModel(vm);
    const IDisplayNavigation* navigation = navigationOf(vm);
    if (!ValidateImageModel(vm, next)) {
        if (!navigation || !navigation->HasFolderList())
            return;
        // No next file means the end of a list that does not loop, so the current image is titled
        // alone. This is asked before nextModel, whose null result could also mean an unreadable
        // size.
        if (!navigation->nextFile()) {
            setTitleNow(vm, current);
            return;
        }
        try {
            next = nextModel(*navigation);
        } catch (const std::exception& error) {
            qCDebug(lcTitles) << "No size of the next image:" << error.what();
            return;
        }
        if (!next)
            return;
    }
    const QList<QFileInfo> files = navigation ? navigation->fileList() : QList<QFileInfo>();
    const double zoom = vm->Orvixer()->ZoomValue();
    // Both halves use the same zoom and file list, read once above, and differ only in model and
    // index.
    const auto titlesOf = [&](const core::ImageModelPtr& model, int index) {
        return Formatter::GenerateFolderTitle(
            model->PixelWidth, model->PixelHeight, model->FileInfo, zoom, files, index, checkExistence());
    };
    const int index = navigation ? navigation->currentIndex() : -1;
    const int nextIndex = navigation ? navigation->nextIndex() : -1;
    // The current image comes first and the next one second; both models have a file by now or the
    // function has returned.
    ApplyTitles(vm, Formatter::JoinSideBySide(titlesOf(current, index), titlesOf(next, nextIndex)));
}

void TitleManager::SetLoadingTitle(MainViewModel* vm)
{
    // This takes a ticket like the other titles, so a loading title posted late cannot cover the
    // title of an image that was requested after it.
    if (vm)
        inLine(vm, [](MainViewModel* target) { ApplyTitles(target, Formatter::GenerateLoadingTitle()); });
}

void TitleManager::SetNoImageTitle(MainViewModel* vm)
{
    if (vm)
        inLine(vm, [](MainViewModel* target) { ApplyTitles(target, Formatter::GenerateNoImageTitle()); });
}

void TitleManager::ReturnError(MainViewModel* vm)
{
    if (vm)
        inLine(vm, [](MainViewModel* target) { ApplyTitles(target, Formatter::GenerateUnableToRenderTitle()); });
}

QString TitleManager::unreadableMessage(const QFileInfo& file, const QString& reason)
{
    // A given reason is used as it stands. Only without one does the file's type choose between
    // the two translated texts.
    const QString said = !reason.isEmpty()
        ? reason
        : core::TranslationManager::GetTranslation(core::SupportedFiles::IsSupported(file)
                ? QStringLiteral("UnableToRender")
                : QStringLiteral("UnsupportedFile"));
    // The name goes on a second line; a file without a name gives the text alone, with no trailing
    // line break.
    return file.fileName().isEmpty() ? said : said + QLatin1Char('\n') + file.fileName();
}

void TitleManager::ShowUnreadable(MainViewModel* vm, const QFileInfo& file, const QString& reason)
{
    if (!vm)
        return;
    // Only the titles go through inLine. The message is handed over from the calling thread, as a
    // function with its own copies of file and reason, so that its text can be made when it is
    // needed.
    ReturnError(vm);
    TooltipHelper::ShowTranslatedMessage(
        vm, [file, reason] { return unreadableMessage(file, reason); }, true, UnreadableMessageMs);
}

} // namespace mervane::ui
