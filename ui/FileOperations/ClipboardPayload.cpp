/*
 * Translates file paths, text and image bytes to and from the clipboard's formats. Writing offers
 * the same files in several formats at once, so that programs knowing just one of them can still
 * paste. Reading files or images takes the first known format present, and an empty optional means
 * there is nothing usable of that kind. No state is kept between calls.
 */
#include "ui/FileOperations/ClipboardPayload.h"

#include "core/FileHandling/CopiedFilesList.h"
#include "core/Infrastructure/InputLimits.h"

#include <QMimeData>
#include <QUrl>

namespace mervane::ui {

namespace {

const QString uriListFormat = QStringLiteral("text/uri-list");
const QString gnomeFormat = QStringLiteral("x-special/gnome-copied-files");
const QString kdeCutFormat = QStringLiteral("application/x-kde-cutselection");

} // namespace

std::unique_ptr<QMimeData> ClipboardPayload::forFiles(const QStringList& paths, bool cut)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    QByteArray gnome = cut ? "cut" : "copy";
    for (const QString& path : paths) {
        const QUrl url = QUrl::fromLocalFile(path);
        urls.append(url);
        gnome += '\n' + url.toEncoded();
    }
    data->setUrls(urls);
    data->setData(gnomeFormat, gnome);
    if (cut)
        data->setData(kdeCutFormat, "1");
    data->setText(paths.join(u'\n'));
    return data;
}

std::optional<QStringList> ClipboardPayload::localFiles(const QMimeData& data, int* unreadable)
{
    std::optional<QList<QUrl>> urls;
    // A "text/uri-list" on offer is final: GNOME's list is not consulted, even if the first yields
    // no files.
    if (data.hasFormat(uriListFormat))
        urls = core::CopiedFilesList::uriList(data.data(uriListFormat));
    else if (data.hasFormat(gnomeFormat))
        // GNOME's and MATE's file managers may offer their list without a "text/uri-list" beside it.
        urls = core::CopiedFilesList::gnomeList(data.data(gnomeFormat));
    if (!urls)
        return std::nullopt;
    const core::CopiedFilesList::LocalFiles files = core::CopiedFilesList::localFiles(*urls);
    // Added to the caller's count, not assigned, so the caller must start it at a known value.
    if (unreadable)
        *unreadable += files.Unreadable;
    return files.Paths;
}

bool ClipboardPayload::isCut(const QMimeData& data)
{
    if (data.data(kdeCutFormat).trimmed() == "1")
        return true;
    // The verb must be the whole first line, so a longer word that begins with "cut" does not
    // match.
    return data.data(gnomeFormat).startsWith("cut\n") || data.data(gnomeFormat) == "cut";
}

std::optional<QString> ClipboardPayload::boundedText(const QMimeData& data)
{
    if (!data.hasText())
        return std::nullopt;
    return acceptableText(data.text());
}

std::optional<QString> ClipboardPayload::acceptableText(const QString& text)
{
    // The size is counted in UTF-16 units, and a text exactly at the limit is accepted.
    if (text.size() > core::InputLimits::Base64TextMaxBytes)
        return std::nullopt;
    // Binary junk (control characters other than line breaks and tabs) is no path, link or base64.
    for (const QChar c : text) {
        // One such character refuses the whole text; nothing is stripped.
        if (c.unicode() < 0x20 && c != u'\n' && c != u'\r' && c != u'\t')
            return std::nullopt;
    }
    return text;
}

QByteArray ClipboardPayload::encodedImage(const QMimeData& data)
{
    // The order is the preference. The first format present is returned even if its data is empty,
    // and later ones are not tried.
    for (const char* format : { "image/png", "image/bmp", "image/jpeg", "image/webp", "image/gif", "image/tiff" }) {
        const QString name = QString::fromLatin1(format);
        if (data.hasFormat(name))
            return data.data(name);
    }
    return {};
}

} // namespace mervane::ui
