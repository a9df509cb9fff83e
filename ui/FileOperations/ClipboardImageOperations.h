// Images on the clipboard: the shown picture copied as PNG (encoded on a worker, so another program
// reading it never waits on the window), the file or the picture as Base64 text, and a pasted
// picture shown as an image without a file. Pasted bytes go through the hardened decoder (allow-
// listed formats, size caps). GUI thread.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <qcoro/qcorotask.h>

class QMimeData;

namespace mervane::ui {

class MainViewModel;

class ClipboardImageOperations
{
public:
    // False when nothing bitmap-like is shown or there is no clipboard.
    static QCoro::Task<bool> CopyImageToClipboard(MainViewModel* vm);
    static QCoro::Task<bool> CopyBase64ToClipboard(QString path, MainViewModel* vm);
    // The Base64 text of the file's bytes, else of the shown bitmap as PNG; empty when neither.
    static QCoro::Task<QString> GetBase64String(QString path, MainViewModel* vm);
    // Shows the clipboard's picture; nothing when it has none or it does not decode.
    static QCoro::Task<void> PasteClipboardImage(MainViewModel* vm);
    // The picture the data offers, decoded on the calling thread through the hardened road.
    static QImage decodeOffered(const QByteArray& encoded);
    static QByteArray encodePng(const QImage& image);
};

} // namespace mervane::ui
