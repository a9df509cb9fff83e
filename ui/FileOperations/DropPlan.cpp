/*
 * Sorts the data of a drag or a drop into a plan. Both entry points go through planFor, which
 * takes local files first and looks for a link only when there are none; kindOfDropped then checks
 * the path on disk. A drag and a drop differ in when a folder is recognised and in whether further
 * images are collected.
 */
#include "ui/FileOperations/DropPlan.h"

#include "core/FileHandling/FileTypeResolver.h"
#include "core/FileHandling/SupportedFiles.h"
#include "ui/FileOperations/ClipboardFileOperations.h"
#include "ui/FileOperations/ClipboardPayload.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace mervane::ui {

namespace {

DropPlan::Kind kindOfDropped(const QString& path, bool folderFirst)
{
    using Kind = DropPlan::Kind;
    const QFileInfo file(path);
    if (!file.exists())
        return Kind::Missing;
    const bool folder = file.isDir();
    // Without folderFirst, a folder whose path IsSupported accepts comes out as Image, because
    // that test runs before the second folder test.
    if (folderFirst && folder)
        return Kind::Folder;
    if (core::SupportedFiles::IsSupported(path))
        return Kind::Image;
    if (folder)
        return Kind::Folder;
    if (core::SupportedFiles::IsArchive(path))
        return Kind::Archive;
    return Kind::Nothing;
}

QString linkOf(const QMimeData& data)
{
    if (const QString moz = DropPlan::mozUrl(data); !moz.isEmpty())
        return moz;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile() && (url.scheme() == u"http" || url.scheme() == u"https"))
            return url.toString();
    }
    return {};
}

DropPlan planFor(const QMimeData& data, bool folderFirst, bool openInSameWindow)
{
    DropPlan plan;
    const std::optional<QStringList> files = ClipboardPayload::localFiles(data, &plan.unreadable);
    // With unreadable names alone the kind stays Nothing, but the count goes back to the caller,
    // and no link is looked for.
    if (files && files->isEmpty() && plan.unreadable > 0)
        return plan;
    if (!files || files->isEmpty()) {
        const QString link = linkOf(data);
        // A file link names a file or nothing: it opens as a dropped file would.
        if (const std::optional<QString> local = core::FileTypeResolver::fileUriPath(link)) {
            plan.first = *local;
            if (!local->isEmpty())
                plan.kind = kindOfDropped(*local, folderFirst);
            return plan;
        }
        plan.first = link;
        if (!plan.first.isEmpty())
            plan.kind = DropPlan::Kind::Link;
        return plan;
    }
    plan.first = files->first();
    plan.kind = kindOfDropped(plan.first, folderFirst);
    if (openInSameWindow)
        return plan;
    // Starts at 1 because the first file opens here. The limit counts the images taken, not the
    // files looked at, so skipped folders and unsupported files use up no place.
    for (qsizetype i = 1; i < files->size() && plan.further.size() < ClipboardFileOperations::MaxFurtherWindows; ++i) {
        if (core::SupportedFiles::IsSupported(files->at(i)) && !QFileInfo(files->at(i)).isDir())
            plan.further.append(files->at(i));
    }
    return plan;
}

} // namespace

DropPlan DropPlan::forDrag(const QMimeData& data)
{
    return planFor(data, true, true);
}

DropPlan DropPlan::forDrop(const QMimeData& data, bool openInSameWindow)
{
    return planFor(data, false, openInSameWindow);
}

QString DropPlan::mozUrl(const QMimeData& data)
{
    const QByteArray bytes = data.data(QStringLiteral("text/x-moz-url"));
    if (bytes.size() < 2)
        return {};
    // Two bytes make one unit, so an odd last byte is dropped: 7 bytes give 3 units. trimmed()
    // also removes a carriage return before the line break.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    return text.section(u'\n', 0, 0).trimmed();
}

} // namespace mervane::ui
