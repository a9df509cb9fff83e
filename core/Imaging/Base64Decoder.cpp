#include "core/Imaging/Base64Decoder.h"

#include "core/Imaging/MagickSafety.h"

#include "core/Imaging/MagickSetup.h"

#include <QLoggingCategory>

#include <array>
#include <string>
#include <string_view>

Q_LOGGING_CATEGORY(lcBase64, "mervane.base64", QtWarningMsg)

namespace mervane::core {

namespace {

// Data-URI prefixes removed in this order; each is tried once, so two prefixes in this order both go.
constexpr std::array<QLatin1StringView, 4> kDataUriPrefixes {
    QLatin1StringView("data:image/webp;base64,"),
    QLatin1StringView("data:image/jpeg;base64,"),
    QLatin1StringView("data:image/png;base64,"),
    QLatin1StringView("data:image/gif;base64,"),
};

int base64Value(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+')
        return 62;
    if (c == u'/')
        return 63;
    return -1;
}

bool isSkippedWhitespace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// The ImageMagick format that the content's signature names, or empty. Reads no image.
std::string detectFormat(const QByteArray& bytes)
{
    MagickCore::ImageInfo* info = MagickCore::AcquireImageInfo();
    MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
    MagickCore::SetImageInfoBlob(info, bytes.constData(), static_cast<size_t>(bytes.size()));
    std::string format;
    if (MagickCore::SetImageInfo(info, 0, exception) != MagickCore::MagickFalse)
        format = info->magick;
    MagickCore::DestroyExceptionInfo(exception);
    MagickCore::DestroyImageInfo(info);
    // ImageMagick has no signature for icons and cursors: their header is 0, 0, type (1 or 2), 0.
    if (format.empty() && bytes.size() >= 6 && bytes[0] == 0 && bytes[1] == 0 && bytes[3] == 0) {
        if (bytes[2] == 1)
            format = "ICO";
        else if (bytes[2] == 2)
            format = "CUR";
    }
    return format;
}

// Reads the first frame with the given coder only (no detection), at 300 DPI on a transparent black
// background and quality 100. Null when the coder reports an error.
MagickCore::Image* readWithFormat(const QByteArray& bytes, const std::string& format)
{
    MagickCore::ImageInfo* info = MagickCore::AcquireImageInfo();
    MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
    MagickCore::CopyMagickString(info->magick, format.c_str(), MaxTextExtent);
    info->affirm = MagickCore::MagickTrue;
    info->quality = 100;
    info->scene = 0;
    info->number_scenes = 1;
    MagickCore::CloneString(&info->density, "300x300");
    MagickCore::QueryColorDatabase("#00000000", &info->background_color, exception);
    MagickCore::Image* image
        = MagickCore::BlobToImage(info, bytes.constData(), static_cast<size_t>(bytes.size()), exception);
    if (image && exception->severity >= MagickCore::ErrorException) {
        image = MagickCore::DestroyImageList(image);
    }
    if (image && image->next) {
        MagickCore::DestroyImageList(MagickCore::SplitImageList(image));
    }
    if (!image)
        qCDebug(lcBase64) << "base64 image not readable:" << (exception->reason ? exception->reason : "");
    MagickCore::DestroyExceptionInfo(exception);
    MagickCore::DestroyImageInfo(info);
    return image;
}

} // namespace

QByteArray Base64Decoder::decodeBase64(QStringView payload, bool* ok)
{
    if (ok)
        *ok = false;
    QByteArray out;
    out.reserve(payload.size() / 4 * 3 + 3);
    quint32 group = 0;
    int groupLength = 0; // characters of the current group of four, padding included
    int padding = 0;
    bool ended = false; // a group with padding was completed: nothing but whitespace may follow
    for (QChar qc : payload) {
        const char16_t c = qc.unicode();
        if (isSkippedWhitespace(c))
            continue;
        if (ended)
            return {};
        if (c == u'=') {
            // Padding may fill only the last one or two places of a group.
            if (groupLength < 2)
                return {};
            ++padding;
            ++groupLength;
        } else {
            const int value = base64Value(c);
            if (value < 0 || padding > 0)
                return {};
            group = (group << 6) | static_cast<quint32>(value);
            ++groupLength;
        }
        if (groupLength == 4) {
            group <<= 6 * padding;
            out.append(static_cast<char>((group >> 16) & 0xFF));
            if (padding < 2)
                out.append(static_cast<char>((group >> 8) & 0xFF));
            if (padding < 1)
                out.append(static_cast<char>(group & 0xFF));
            ended = padding > 0;
            group = 0;
            groupLength = 0;
            padding = 0;
        }
    }
    if (groupLength != 0)
        return {};
    if (ok)
        *ok = true;
    return out;
}

QString Base64Decoder::IsBase64String(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringView rest(text);
    for (QLatin1StringView prefix : kDataUriPrefixes) {
        if (rest.startsWith(prefix, Qt::CaseSensitive))
            rest = rest.mid(prefix.size());
    }
    bool ok = false;
    const QByteArray bytes = decodeBase64(rest, &ok);
    // A payload that decodes to nothing (blank, or a prefix alone) holds no image.
    if (!ok || bytes.isEmpty())
        return {};
    return rest.toString();
}

std::optional<Magick::Image> Base64Decoder::Base64ToMagickImage(const QString& payload)
{
    bool ok = false;
    const QByteArray bytes = decodeBase64(payload, &ok);
    if (!ok || bytes.isEmpty())
        return std::nullopt;
    try {
        ensureMagickInitialized();
        const std::string format = detectFormat(bytes);
        if (!MagickSafety::mayRead(QString::fromStdString(format), ImageTrust::Untrusted)) {
            qCDebug(lcBase64) << "refused base64 image of format" << format.c_str();
            return std::nullopt;
        }
        MagickCore::Image* read = readWithFormat(bytes, format);
        if (!read)
            return std::nullopt;
        Magick::Image image(read); // takes ownership
        if (image.columns() == 0 || image.rows() == 0)
            return std::nullopt;
        return image;
    } catch (const std::exception& error) {
        qCDebug(lcBase64) << "base64 image not readable:" << error.what();
        return std::nullopt;
    }
}

} // namespace mervane::core
