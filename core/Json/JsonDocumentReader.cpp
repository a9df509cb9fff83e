#include "core/Json/JsonDocumentReader.h"

#include <QStringDecoder>

#include <boost/json/parse.hpp>

namespace mervane::core {

namespace {

bool startsWithUtf8Signature(QByteArrayView bytes)
{
    return bytes.size() >= 3 && uchar(bytes[0]) == 0xEF && uchar(bytes[1]) == 0xBB && uchar(bytes[2]) == 0xBF;
}

// Turns text with a Unicode signature into plain UTF-8; std::nullopt when it cannot be decoded.
std::optional<QByteArray> toUtf8WithoutSignature(QByteArrayView bytes)
{
    if (startsWithUtf8Signature(bytes))
        return bytes.sliced(3).toByteArray();
    const auto encoding = QStringConverter::encodingForData(bytes);
    if (!encoding || *encoding == QStringConverter::Utf8)
        return bytes.toByteArray();
    QStringDecoder decoder(*encoding, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text.toUtf8();
}

} // namespace

std::optional<boost::json::value> JsonDocumentReader::parse(QByteArrayView bytes, ByteOrderMark byteOrderMark)
{
    QByteArray converted;
    if (byteOrderMark == ByteOrderMark::Accept) {
        auto utf8 = toUtf8WithoutSignature(bytes);
        if (!utf8)
            return std::nullopt;
        converted = std::move(*utf8);
        bytes = converted;
    }

    boost::json::parse_options options;
    options.allow_trailing_commas = true;
    options.allow_comments = false;
    options.max_depth = 64;

    boost::system::error_code error;
    boost::json::value document
        = boost::json::parse(boost::json::string_view(bytes.data(), size_t(bytes.size())), error, {}, options);
    if (error)
        return std::nullopt;
    return document;
}

} // namespace mervane::core
