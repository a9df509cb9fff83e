// Parses the text of a configuration file into a Boost.JSON document.
//
// Rules shared by every configuration file: one comma after the last member of an object or
// array is accepted, comments are an error, nesting is limited to 64 levels, the text must be
// valid UTF-8 and nothing but white space may follow the root value.
#pragma once

#include <QByteArrayView>

#include <boost/json/value.hpp>

#include <optional>

namespace mervane::core {

enum class ByteOrderMark {
    // A leading byte-order mark makes the text unreadable.
    Reject,
    // A leading UTF-8, UTF-16 or UTF-32 signature selects the encoding and is skipped.
    Accept,
};

class JsonDocumentReader
{
public:
    // The parsed document, or std::nullopt when the text breaks a rule.
    static std::optional<boost::json::value> parse(QByteArrayView bytes, ByteOrderMark byteOrderMark);
};

} // namespace mervane::core
