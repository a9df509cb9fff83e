// Recognises base64-encoded images (optionally behind a data-URI prefix) and decodes them with ImageMagick.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <Magick++.h>

#include <optional>

namespace mervane::core {

class Base64Decoder
{
public:
    // The base64 payload without its data-URI prefix when the text is a valid base64 image text,
    // otherwise the empty text. Never throws.
    static QString IsBase64String(const QString& text);

    // A new image read from the base64 payload (no prefix), or nullopt when it does not decode
    // or is not a readable image. Never throws.
    static std::optional<Magick::Image> Base64ToMagickImage(const QString& payload);

    // Strict standard base64 (RFC 4648 alphabet, "=" padding only at the end, groups of four);
    // spaces, tabs, CR and LF are skipped. *ok (when given) tells whether the text decoded.
    static QByteArray decodeBase64(QStringView payload, bool* ok);
};

} // namespace mervane::core
