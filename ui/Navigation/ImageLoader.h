// Opens whatever the user hands the running program: a text that names a file, a folder, a web link,
// a base64 image or an archive; a file; a folder; an archive; a link to download; a base64 text. A
// file of the current list only moves the iterator; another file or a folder builds a new iterator;
// an archive is extracted to a temporary folder and browsed like a folder; a download and a base64
// image are shown on their own, without a list.
//
// It also owns the one stop source of navigation: every navigation and load stops the previous one
// before it starts, so that a late result of an earlier one is abandoned (the iterator drops it by
// index, downloads and extractions are stopped and their results dropped). GUI thread.
#pragma once

#include "core/FileHandling/LoadableTextResult.h"
#include "ui/Navigation/ImageIterator.h"

#include <QFileInfo>
#include <QString>

#include <memory>
#include <optional>
#include <stop_token>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class ImageLoader
{
public:
    // Blank texts are ignored. A text that names nothing loadable is reported and recovered from;
    // a file URI names a file or folder, or nothing (missingFileMessage).
    static QCoro::Task<void> LoadPicFromStringAsync(
        QString text, MainViewModel* vm, std::shared_ptr<ImageIterator> iterator);
    // The local path of a copied or dropped file: the file, folder or archive as the string loader
    // opens it, or, when nothing is there, missingFileMessage. Never read as a text (a link).
    static QCoro::Task<void> LoadPicFromPathAsync(
        QString path, MainViewModel* vm, std::shared_ptr<ImageIterator> iterator);
    // "“path” cannot be opened: there is no file or folder by that name."
    static QString missingFileMessage(const QString& path);
    static QCoro::Task<void> LoadPicFromFile(
        QString path, MainViewModel* vm, std::shared_ptr<ImageIterator> iterator, std::optional<QFileInfo> file);
    // The folder's first image with a new list; a folder with images only in its subfolders opens
    // with all of them.
    static QCoro::Task<void> LoadPicFromDirectoryAsync(
        QString folder, MainViewModel* vm, std::optional<QFileInfo> file);
    static QCoro::Task<void> LoadPicFromArchiveAsync(
        QString path, MainViewModel* vm, std::shared_ptr<ImageIterator> iterator);
    static QCoro::Task<void> LoadPicFromUrlAsync(
        QString url, MainViewModel* vm, std::shared_ptr<ImageIterator> iterator);
    static QCoro::Task<void> LoadPicFromBase64Async(
        QString base64, MainViewModel* vm, std::shared_ptr<ImageIterator> iterator);

    // Stops the navigation in progress and starts a new stop source.
    static void CancelAsync();
    // Stops the previous navigation and steps the iterator to index with a new stop source, linked
    // to the caller's token when one is given. isStep: a step (side-by-side display lands on the
    // next pair), not a jump to a chosen file.
    static QCoro::Task<void> CheckCancellationAndStartIterateToIndex(
        int index, std::shared_ptr<ImageIterator> iterator, std::stop_token callerToken = {}, bool isStep = true);
    // Steps with the current stop source, cancelling nothing.
    static QCoro::Task<void> IterateToIndexAsync(int index, std::shared_ptr<ImageIterator> iterator);
    static QCoro::Task<void> FirstIterationAsync(std::shared_ptr<ImageIterator> iterator);
    static QCoro::Task<void> LastIterationAsync(std::shared_ptr<ImageIterator> iterator);

    // The token of the navigation in progress (a stop is requested when a newer one starts).
    static std::stop_token currentToken();
    // Forgets the stop source (tests).
    static void reset();
    // Deletes the extraction folders this process has made, except keep: those of loads that were
    // overtaken on the way, or all of them when the program ends (keep empty).
    static void DeleteExtractionFoldersExcept(const QString& keep);

private:
    // localPath: the text is a local path (LoadPicFromPathAsync), not a free text.
    static QCoro::Task<void> loadResolvedAsync(
        QString text, bool localPath, MainViewModel* vm, std::shared_ptr<ImageIterator> iterator);
    static QCoro::Task<void> routeFor(
        const core::LoadableTextResult& resolved, MainViewModel* vm, std::shared_ptr<ImageIterator> iterator);
};

} // namespace mervane::ui
