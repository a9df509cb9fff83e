// What the program puts on the clipboard and reads back from it, as desktop programs exchange it:
// files as "text/uri-list" with the GNOME ("x-special/gnome-copied-files") and KDE
// ("application/x-kde-cutselection") markers that tell a cut from a copy, plus the plain paths as
// text; an image as PNG; a text. Reading caps what it takes: a text larger than a base64 image can
// be is refused, and so is binary junk. Pure functions over QMimeData, any thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QMimeData;

namespace mervane::ui {

class ClipboardPayload
{
public:
    // The files copied (or cut) for a file manager to paste.
    static std::unique_ptr<QMimeData> forFiles(const QStringList& paths, bool cut);
    // The local paths of the files the data offers ("text/uri-list", else GNOME's list of copied or
    // cut files); none when it does not offer files at all (an offered but empty list gives an empty
    // list). Links that are not local files are skipped, and so are files whose names are not UTF-8
    // (as text they would name other files): counted in `unreadable` when given.
    static std::optional<QStringList> localFiles(const QMimeData& data, int* unreadable = nullptr);
    // True when the files were cut rather than copied.
    static bool isCut(const QMimeData& data);
    // The text the data offers, when it is a plain text of bounded size; none otherwise.
    static std::optional<QString> boundedText(const QMimeData& data);
    // The text itself, when it is of bounded size and no binary junk; none otherwise.
    static std::optional<QString> acceptableText(const QString& text);
    // The encoded image bytes the data offers (PNG first), for the hardened decoder; empty when none.
    static QByteArray encodedImage(const QMimeData& data);
};

} // namespace mervane::ui
