#include "ui/FileOperations/ClipboardPayload.h"

#include "core/FileHandling/FileNameRules.h"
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

namespace {

// The links of GNOME's list ("copy" or "cut", then one link a line), which GNOME's and MATE's file
// managers may offer without a "text/uri-list" beside it; none when the data holds no such list.
std::optional<QList<QUrl>> gnomeLinks(const QMimeData& data)
{
    if (!data.hasFormat(gnomeFormat))
        return std::nullopt;
    const QList<QByteArray> lines = data.data(gnomeFormat).split('\n');
    const QByteArray verb = lines.value(0).trimmed();
    if (verb != "copy" && verb != "cut")
        return std::nullopt;
    QList<QUrl> urls;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Some writers end the list with a line break or a NUL.
        const QByteArray line = lines.at(i).trimmed();
        if (!line.isEmpty() && line != QByteArray(1, '\0'))
            urls.append(QUrl::fromEncoded(line));
    }
    return urls;
}

} // namespace

std::optional<QStringList> ClipboardPayload::localFiles(const QMimeData& data, int* unreadable)
{
    std::optional<QList<QUrl>> urls;
    if (data.hasFormat(uriListFormat))
        urls = data.urls();
    else
        urls = gnomeLinks(data);
    if (!urls)
        return std::nullopt;
    QStringList paths;
    for (const QUrl& url : *urls) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty())
            continue;
        // The link carries the name's bytes: ones that are not UTF-8 would come out as another name.
        const QByteArray stored = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (!core::FileNameRules::isRepresentable(stored)) {
            if (unreadable)
                ++*unreadable;
            continue;
        }
        paths.append(url.toLocalFile());
    }
    return paths;
}

bool ClipboardPayload::isCut(const QMimeData& data)
{
    if (data.data(kdeCutFormat).trimmed() == "1")
        return true;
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
    if (text.size() > core::InputLimits::Base64TextMaxBytes)
        return std::nullopt;
    // Binary junk (control characters other than line breaks and tabs) is no path, link or base64.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 && c != u'\n' && c != u'\r' && c != u'\t')
            return std::nullopt;
    }
    return text;
}

QByteArray ClipboardPayload::encodedImage(const QMimeData& data)
{
    for (const char* format : { "image/png", "image/bmp", "image/jpeg", "image/webp", "image/gif", "image/tiff" }) {
        const QString name = QString::fromLatin1(format);
        if (data.hasFormat(name))
            return data.data(name);
    }
    return {};
}

} // namespace mervane::ui
