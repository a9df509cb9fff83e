// The EXIF profile of an image: its tags by key (ExifTags), with typed reads and writes.
//
// Reads give nothing when the tag is absent or holds another kind of value. Writes replace the
// tag's value with the given kind and leave every other tag as it was. Text tags hold UTF-8 bytes
// (ASCII is the common case). A copy is independent of the original. Not thread-safe; copies may
// live on different threads.
#pragma once

#include "core/Exif/ExifRational.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mervane::core {

class ExifProfile
{
public:
    // The byte order the profile is written in (the file's own, little-endian for a new profile).
    enum class ByteOrder { LittleEndian, BigEndian };

    ExifProfile();
    ~ExifProfile();
    ExifProfile(const ExifProfile& other);
    ExifProfile& operator=(const ExifProfile& other);
    ExifProfile(ExifProfile&&) noexcept;
    ExifProfile& operator=(ExifProfile&&) noexcept;

    bool isEmpty() const;
    bool has(const char* key) const;
    // The keys of every tag, in the profile's order.
    QStringList keys() const;

    ByteOrder byteOrder() const;
    void setByteOrder(ByteOrder order);

    // An ASCII tag's text up to its first zero byte, decoded as UTF-8.
    std::optional<QString> text(const char* key) const;
    // The first number of an integer tag (BYTE, SHORT, LONG and their signed kinds) when it fits.
    std::optional<std::uint16_t> uint16(const char* key) const;
    std::optional<std::uint32_t> uint32(const char* key) const;
    // Every number of an integer tag that fits 16 bits; nothing when one does not.
    std::optional<std::vector<std::uint16_t>> uint16Array(const char* key) const;
    std::optional<ExifURational> urational(const char* key) const;
    std::optional<std::vector<ExifURational>> urationals(const char* key) const;
    std::optional<ExifSRational> srational(const char* key) const;
    // The raw bytes of a BYTE or UNDEFINED tag (the comment's 8-byte character code included).
    std::optional<QByteArray> bytes(const char* key) const;

    // ASCII text, stored with its terminating zero; the caller makes sure it holds no zero character.
    void setText(const char* key, const QString& value);
    void setUInt16(const char* key, std::uint16_t value);
    void setUInt16Array(const char* key, const std::vector<std::uint16_t>& values);
    void setURational(const char* key, ExifURational value);
    void setURationals(const char* key, const std::vector<ExifURational>& values);
    void setSRational(const char* key, ExifSRational value);
    // BYTE when undefinedType is false, else UNDEFINED.
    void setBytes(const char* key, const QByteArray& value, bool undefinedType);
    // A UserComment value: its 8-byte character code, then its text, UCS-2 in the profile's byte
    // order (as bytes() gives it back); a write in the other byte order turns the text with it.
    void setComment(const char* key, const QByteArray& value);
    void remove(const char* key);
    // Removes every tag for which remove(key) is true.
    void removeIf(const std::function<bool(const QString& key)>& remove);

    // The same tags with the same kinds, counts and values, whatever their order and whichever byte
    // order each profile is written in (numbers compare as numbers); the pointers and offsets that a
    // writer recomputes (directory pointers, strip, tile and thumbnail offsets, the maker note's own
    // offset and the raw bytes of a maker note whose tags are read) are not compared, nor the keys
    // `ignore` names.
    bool sameContent(const ExifProfile& other, const std::function<bool(const QString& key)>& ignore = {}) const;
    // The keys whose kind or value differ between the two (present in one only included).
    QStringList changedKeys(const ExifProfile& other) const;

    // The library's data; only the EXIF reader and writer use it.
    struct Native;
    Native& native();
    const Native& native() const;

private:
    std::unique_ptr<Native> m_native;
};

} // namespace mervane::core
