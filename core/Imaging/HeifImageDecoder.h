// Decodes HEIC, HEIF and AVIF files with libheif, which lives in the module "mervane-heif" opened by
// the first such picture. The imaging library's own coder keeps such a picture in its pixel cache at 8
// bytes a pixel and fails for the large pictures the program writes itself.
//
// libheif applies the file's turns and mirrors: the pictures come back upright, and the EXIF
// orientation a HEIF file may also carry is no instruction to turn them again.
#pragma once

#include "core/Imaging/IHeifBackend.h"
#include "core/Infrastructure/LibraryModule.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace mervane::core {

class HeifImageDecoder
{
public:
    // Whether the leading bytes open a HEIF file (an "ftyp" box naming a HEIF or AVIF brand), and
    // whether it is an AVIF one.
    static bool isHeifSignature(const QByteArray& head);
    static bool isAvifSignature(const QByteArray& head);

    // The upright size; throws std::runtime_error on damaged data or without the module.
    static QSize probeSize(const QByteArray& bytes);

    // The primary picture for display: upright, in sRGB (converted by its colour profile), 8-bit RGBA
    // at 96 DPI, within the allocation limit of every decoded picture. With thumbnailHeight > 0 the
    // file's own thumbnail when it is at least that tall. Throws std::runtime_error on failure.
    static QImage decodeForDisplay(const QByteArray& bytes, int thumbnailHeight = 0);
    // The same for a save or a batch: the pixels as the file describes them (its colour profile and
    // metadata in *metadata), up to maxBytes.
    static QImage decodeForSave(const QByteArray& bytes, quint64 maxBytes, IHeifBackend::Metadata* metadata);

    // The process's one HEIF module object, made by the first decode or save; null with the reason
    // when the module cannot be opened (LibraryModule logs it once).
    static LibraryModule::Instance<IHeifBackend> module();
};

} // namespace mervane::core
