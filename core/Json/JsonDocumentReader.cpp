#include "core/Json/JsonDocumentReader.h"

#include <QStringDecoder>

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value_stack.hpp>

#include <charconv>
#include <string>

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

// Builds the document like Boost.JSON's own parser, except that a number with a fraction or an
// exponent is converted from its text with std::from_chars. Boost.JSON 1.81 converts such numbers
// with a fast method that is off by one unit in the last place for many values, so a number
// written in its shortest round-trip form would not read back as the same value.
struct PreciseNumberHandler
{
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    boost::json::value_stack st;
    std::string number; // the parts of a number split across input chunks

    bool on_document_begin(boost::json::error_code&) { return true; }
    bool on_document_end(boost::json::error_code&) { return true; }
    bool on_object_begin(boost::json::error_code&) { return true; }
    bool on_object_end(std::size_t n, boost::json::error_code&)
    {
        st.push_object(n);
        return true;
    }
    bool on_array_begin(boost::json::error_code&) { return true; }
    bool on_array_end(std::size_t n, boost::json::error_code&)
    {
        st.push_array(n);
        return true;
    }
    bool on_key_part(boost::json::string_view s, std::size_t, boost::json::error_code&)
    {
        st.push_chars(s);
        return true;
    }
    bool on_key(boost::json::string_view s, std::size_t, boost::json::error_code&)
    {
        st.push_key(s);
        return true;
    }
    bool on_string_part(boost::json::string_view s, std::size_t, boost::json::error_code&)
    {
        st.push_chars(s);
        return true;
    }
    bool on_string(boost::json::string_view s, std::size_t, boost::json::error_code&)
    {
        st.push_string(s);
        return true;
    }
    bool on_number_part(boost::json::string_view s, boost::json::error_code&)
    {
        number.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, boost::json::string_view, boost::json::error_code&)
    {
        number.clear();
        st.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, boost::json::string_view, boost::json::error_code&)
    {
        number.clear();
        st.push_uint64(u);
        return true;
    }
    bool on_double(double d, boost::json::string_view s, boost::json::error_code&)
    {
        number.append(s.data(), s.size());
        double exact = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), exact);
        // Out of range (overflow or underflow): keep the parser's value, an infinity or a zero.
        if (error == std::errc() && end == number.data() + number.size())
            d = exact;
        number.clear();
        st.push_double(d);
        return true;
    }
    bool on_bool(bool b, boost::json::error_code&)
    {
        st.push_bool(b);
        return true;
    }
    bool on_null(boost::json::error_code&)
    {
        st.push_null();
        return true;
    }
    bool on_comment_part(boost::json::string_view, boost::json::error_code&) { return true; }
    bool on_comment(boost::json::string_view, boost::json::error_code&) { return true; }
};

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

    boost::json::basic_parser<PreciseNumberHandler> parser(options);
    parser.handler().st.reset();
    boost::json::error_code error;
    const std::size_t used = parser.write_some(false, bytes.data(), std::size_t(bytes.size()), error);
    // Anything but white space after the root value is an error.
    if (error || used < std::size_t(bytes.size()) || !parser.done())
        return std::nullopt;
    return parser.handler().st.release();
}

} // namespace mervane::core
