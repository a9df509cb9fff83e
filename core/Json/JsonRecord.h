// Reads and writes records as JSON through their Boost.Describe description.
//
// A record is a struct described with BOOST_DESCRIBE_STRUCT. Its description (the members in
// declaration order, base members first) drives both directions, so the key list used for
// reading and the order of the written keys can never disagree. The JSON key of a member is its
// name, matched case-sensitively.
//
// Member types and their JSON form:
//   bool                   true / false
//   int                    a number without fraction or exponent inside the signed 32-bit range
//   double                 any finite number (no quoted numbers; a non-finite value cannot be written)
//   QString                a string, or null for a null QString
//   std::optional<int>     like int, or null (std::nullopt)
//   std::optional<double>  like double, or null
//   std::optional<Record>  a nested described record (a section) as an object, or null
//
// Reading (readJsonRecord): the record starts from its default constructor, so a missing key
// keeps its default value; a nested record present in the text starts from its own default
// constructor. Keys the record does not have are skipped with whatever value they hold. Any
// breach (a wrong type, an out-of-range int, malformed text, a comment) makes the whole text
// unreadable: std::nullopt, nothing of it is used.
//
// Writing (writeJsonRecord): every member is written, in declaration order, in the layout of
// JsonTextWriter. std::nullopt when a double is not finite; nothing has been written anywhere.
#pragma once

#include "core/Json/JsonDocumentReader.h"
#include "core/Json/JsonTextWriter.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <boost/describe/members.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace mervane::core {

template <class T>
concept DescribedRecord = boost::describe::has_describe_members<T>::value;

// How the root of a text is read.
struct JsonReadOptions
{
    ByteOrderMark byteOrderMark = ByteOrderMark::Reject;
    // When true, a root that is the literal null gives the record with its defaults; otherwise
    // such a root makes the text unreadable. A root that is neither null nor an object always does.
    bool nullRootGivesDefaults = false;
};

namespace json_detail {

template <class T> struct IsOptional : std::false_type
{ };
template <class T> struct IsOptional<std::optional<T>> : std::true_type
{ };

template <class T> bool readValue(const boost::json::value& json, T& out);

template <DescribedRecord T> bool readMembers(const boost::json::object& object, T& record)
{
    using Members = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
    bool ok = true;
    boost::mp11::mp_for_each<Members>([&](auto member) {
        if (!ok)
            return;
        if (const boost::json::value* value = object.if_contains(member.name))
            ok = readValue(*value, record.*member.pointer);
    });
    return ok;
}

inline bool readInt(const boost::json::value& json, int& out)
{
    // Boost.JSON keeps a number written with a fraction or an exponent as a double, so only
    // plain integers arrive here as int64 or uint64.
    if (!json.is_int64())
        return false;
    const std::int64_t value = json.get_int64();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    out = int(value);
    return true;
}

inline bool readDouble(const boost::json::value& json, double& out)
{
    if (!json.is_number())
        return false;
    const double value = json.to_number<double>();
    if (!std::isfinite(value))
        return false;
    out = value;
    return true;
}

template <class T> bool readValue(const boost::json::value& json, T& out)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_bool())
            return false;
        out = json.get_bool();
        return true;
    } else if constexpr (std::is_same_v<T, int>) {
        return readInt(json, out);
    } else if constexpr (std::is_same_v<T, double>) {
        return readDouble(json, out);
    } else if constexpr (std::is_same_v<T, QString>) {
        if (json.is_null()) {
            out = QString();
            return true;
        }
        if (!json.is_string())
            return false;
        const boost::json::string& text = json.get_string();
        out = QString::fromUtf8(text.data(), qsizetype(text.size()));
        return true;
    } else if constexpr (IsOptional<T>::value) {
        using Inner = typename T::value_type;
        if (json.is_null()) {
            out.reset();
            return true;
        }
        if constexpr (DescribedRecord<Inner>) {
            if (!json.is_object())
                return false;
            Inner section {};
            if (!readMembers(json.get_object(), section))
                return false;
            out = std::move(section);
            return true;
        } else {
            Inner value {};
            if (!readValue(json, value))
                return false;
            out = value;
            return true;
        }
    } else {
        static_assert(DescribedRecord<T>, "unsupported JSON member type");
        if (!json.is_object())
            return false;
        T record {};
        if (!readMembers(json.get_object(), record))
            return false;
        out = std::move(record);
        return true;
    }
}

template <class T> void writeValue(JsonTextWriter& writer, const T& value);

template <DescribedRecord T> void writeMembers(JsonTextWriter& writer, const T& record)
{
    using Members = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
    writer.beginObject();
    boost::mp11::mp_for_each<Members>([&](auto member) {
        writer.key(member.name);
        writeValue(writer, record.*member.pointer);
    });
    writer.endObject();
}

template <class T> void writeValue(JsonTextWriter& writer, const T& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        writer.boolValue(value);
    } else if constexpr (std::is_same_v<T, int>) {
        writer.intValue(value);
    } else if constexpr (std::is_same_v<T, double>) {
        writer.doubleValue(value);
    } else if constexpr (std::is_same_v<T, QString>) {
        writer.stringValue(value);
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            writeValue(writer, *value);
        else
            writer.nullValue();
    } else {
        static_assert(DescribedRecord<T>, "unsupported JSON member type");
        writeMembers(writer, value);
    }
}

} // namespace json_detail

// Reads a record from JSON text; std::nullopt when the text is unreadable for the record.
template <DescribedRecord T> std::optional<T> readJsonRecord(QByteArrayView bytes, const JsonReadOptions& options = {})
{
    const std::optional<boost::json::value> document = JsonDocumentReader::parse(bytes, options.byteOrderMark);
    if (!document)
        return std::nullopt;
    if (document->is_null() && options.nullRootGivesDefaults)
        return T {};
    if (!document->is_object())
        return std::nullopt;
    T record {};
    if (!json_detail::readMembers(document->get_object(), record))
        return std::nullopt;
    return record;
}

// The JSON text of a record; std::nullopt when a number in it is not finite.
template <DescribedRecord T> std::optional<QByteArray> writeJsonRecord(const T& record)
{
    JsonTextWriter writer;
    json_detail::writeMembers(writer, record);
    if (!writer.ok())
        return std::nullopt;
    return writer.text();
}

} // namespace mervane::core
