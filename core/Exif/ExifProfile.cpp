/*
 * Keeps a profile as Exiv2 tag data plus a byte order, and turns typed requests into lookups and
 * replacements in that data. Reads go through find, then check the kind of the stored value before
 * converting it; setters build a typed Exiv2 value and hand it to replace. Comparisons work on
 * sorted entry lists made by contentOf, so the stored tags stay untouched. Each object owns one
 * Native, which construction, copying and moving keep non-null because the methods dereference it
 * without a check.
 */
#include "core/Exif/ExifProfile.h"

#include "core/Exif/ExifProfileNative.h"

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>

namespace mervane::core {

namespace {

using Native = ExifProfile::Native;

// Exiv2 throws when it cannot parse a key, and that is turned into nullptr here, so a read treats
// such a key like an absent tag. The pointer refers into native.Data and is good only while that
// tag stays there. With duplicate keys the first one found is returned.
const Exiv2::Exifdatum* find(const Native& native, const char* key)
{
    try {
        const auto it = native.Data.findKey(Exiv2::ExifKey(key));
        return it == native.Data.end() ? nullptr : &*it;
    } catch (const Exiv2::AnyError&) {
        return nullptr;
    }
}

// Rationals are left out because converting one to an integer would drop its fraction, and
// UNDEFINED because its bytes are not declared to be numbers.
bool isIntegerType(Exiv2::TypeId type)
{
    switch (type) {
    case Exiv2::unsignedByte:
    case Exiv2::unsignedShort:
    case Exiv2::unsignedLong:
    case Exiv2::signedByte:
    case Exiv2::signedShort:
    case Exiv2::signedLong:
        return true;
    default:
        return false;
    }
}

// The integer at position i when it lies within [low, high].
std::optional<std::int64_t> integerAt(const Exiv2::Exifdatum& datum, long i, std::int64_t low, std::int64_t high)
{
    // The count test also covers a tag with no values, where even position 0 does not exist.
    if (!isIntegerType(datum.typeId()) || i >= datum.count())
        return std::nullopt;
    const std::int64_t value = datum.toLong(i);
    // The range is tested before callers narrow the result: 70000 asked for as 16 bits gives
    // nothing, where a bare cast would wrap it to 4464.
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

// Leaves exactly one tag under the key, however many there were. The key is built before anything
// is erased, so one that Exiv2 rejects throws with the profile unchanged; unlike in find, that
// exception reaches the setter's caller. The search restarts after each erase because the erased
// iterator can no longer be used.
void replace(Native& native, const char* key, const Exiv2::Value& value)
{
    const Exiv2::ExifKey exifKey(key);
    for (auto it = native.Data.findKey(exifKey); it != native.Data.end(); it = native.Data.findKey(exifKey))
        native.Data.erase(it);
    native.Data.add(exifKey, &value);
}

// Pointers and offsets that a writer lays out anew.
bool isLayoutTag(const Exiv2::Exifdatum& datum)
{
    const std::string name = datum.tagName();
    const std::string group = datum.groupName();
    if (name == "ExifTag" || name == "GPSTag" || name == "InteroperabilityTag" || name == "SubIFDs"
        || name == "JPEGInterchangeFormat")
        return true;
    // Matches names by their ending, such as "StripOffsets": 12 characters, compared from position
    // 5. The length test comes first because size() - 7 would wrap around for a shorter name.
    if (name.size() >= 7 && name.compare(name.size() - 7, 7, "Offsets") == 0)
        return true;
    // These two names count as layout only in the MakerNote group; tags with the same names in
    // other groups are still compared.
    return group == "MakerNote" && (name == "Offset" || name == "ByteOrder");
}

// A maker note that the library understood is read as its own tags; its raw bytes hold offsets
// that move whenever the block around it is laid out anew.
bool hasDecodedMakerNote(const Native& native)
{
    return std::any_of(native.Data.begin(), native.Data.end(),
        [](const Exiv2::Exifdatum& datum) { return Exiv2::ExifTags::isMakerGroup(datum.groupName()); });
}

using ExifDatumEntry = std::tuple<std::string, int, long, std::string>;

// Every tag's key, kind, count and value. Numbers are written out in one byte order whatever the
// profile's own, so that a profile compares equal to the same values in the other order.
std::vector<ExifDatumEntry> contentOf(const Native& native, const std::function<bool(const QString&)>& ignore = {})
{
    // Decided for each profile on its own, from whether at least one of its tags belongs to a
    // maker group.
    const bool skipRawMakerNote = hasDecodedMakerNote(native);
    std::vector<ExifDatumEntry> entries;
    for (const Exiv2::Exifdatum& datum : native.Data) {
        // An empty ignore must be tested before the call, since calling an empty std::function
        // throws.
        if (isLayoutTag(datum) || (ignore && ignore(QString::fromStdString(datum.key()))))
            continue;
        if (skipRawMakerNote && datum.key() == "Exif.Photo.MakerNote")
            continue;
        std::string bytes(static_cast<std::size_t>(datum.size()), '\0');
        // With the order fixed to little-endian, a SHORT of 258 becomes the bytes 02 01 in both
        // profiles, even if one of them is big-endian.
        if (!bytes.empty())
            datum.copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), Exiv2::littleEndian);
        // Kind and count are part of the entry, so a SHORT 1 and a LONG 1 under the same key count
        // as different.
        entries.emplace_back(datum.key(), static_cast<int>(datum.typeId()), datum.count(), std::move(bytes));
    }
    // Sorting makes the order of tags irrelevant when two lists are compared with ==.
    std::sort(entries.begin(), entries.end());
    return entries;
}

} // namespace

ExifProfile::ExifProfile()
    : m_native(std::make_unique<Native>())
{ }

// Defined here, where Native is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
ExifProfile::~ExifProfile() = default;

ExifProfile::ExifProfile(const ExifProfile& other)
    : m_native(std::make_unique<Native>(*other.m_native))
{ }

// The copy is built before the old data is released, so a throw while copying leaves this profile
// as it was.
ExifProfile& ExifProfile::operator=(const ExifProfile& other)
{
    if (this != &other)
        m_native = std::make_unique<Native>(*other.m_native);
    return *this;
}

ExifProfile::ExifProfile(ExifProfile&& other) noexcept
    : m_native(std::move(other.m_native))
{
    // Gives the moved-from profile an empty Native so that its methods can still be called. As the
    // move is noexcept, a failed allocation here ends the program.
    other.m_native = std::make_unique<Native>();
}

ExifProfile& ExifProfile::operator=(ExifProfile&& other) noexcept
{
    // Without this test, moving a profile onto itself would replace its own tags with the fresh
    // empty Native.
    if (this != &other) {
        m_native = std::move(other.m_native);
        other.m_native = std::make_unique<Native>();
    }
    return *this;
}

ExifProfile::Native& ExifProfile::native()
{
    return *m_native;
}

const ExifProfile::Native& ExifProfile::native() const
{
    return *m_native;
}

bool ExifProfile::isEmpty() const
{
    return m_native->Data.empty();
}

bool ExifProfile::has(const char* key) const
{
    return find(*m_native, key) != nullptr;
}

QStringList ExifProfile::keys() const
{
    QStringList result;
    for (const Exiv2::Exifdatum& datum : m_native->Data)
        result << QString::fromStdString(datum.key());
    return result;
}

ExifProfile::ByteOrder ExifProfile::byteOrder() const
{
    return m_native->Order == Exiv2::bigEndian ? ByteOrder::BigEndian : ByteOrder::LittleEndian;
}

void ExifProfile::setByteOrder(ByteOrder order)
{
    // Only the recorded order changes; the values in Data are not converted. It matters to later
    // calls of bytes and setComment, which use it.
    m_native->Order = order == ByteOrder::BigEndian ? Exiv2::bigEndian : Exiv2::littleEndian;
}

std::optional<QString> ExifProfile::text(const char* key) const
{
    const Exiv2::Exifdatum* datum = find(*m_native, key);
    if (datum == nullptr || datum->typeId() != Exiv2::asciiString)
        return std::nullopt;
    const std::string raw = datum->value().toString();
    const std::size_t end = raw.find('\0');
    // With no zero byte the whole value is taken. An ASCII tag without characters gives an empty
    // text, not nothing.
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(end == std::string::npos ? raw.size() : end));
}

std::optional<std::uint16_t> ExifProfile::uint16(const char* key) const
{
    const Exiv2::Exifdatum* datum = find(*m_native, key);
    if (datum == nullptr)
        return std::nullopt;
    const auto value = integerAt(*datum, 0, 0, std::numeric_limits<std::uint16_t>::max());
    return value ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(*value)) : std::nullopt;
}

std::optional<std::uint32_t> ExifProfile::uint32(const char* key) const
{
    const Exiv2::Exifdatum* datum = find(*m_native, key);
    if (datum == nullptr)
        return std::nullopt;
    const auto value = integerAt(*datum, 0, 0, std::numeric_limits<std::uint32_t>::max());
    return value ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*value)) : std::nullopt;
}

// One number out of range refuses the whole list: 1 and 70000 give nothing, not just the 1. An
// integer tag without values gives an empty list.
std::optional<std::vector<std::uint16_t>> ExifProfile::uint16Array(const char* key) const
{
    const Exiv2::Exifdatum* datum = find(*m_native, key);
    if (datum == nullptr || !isIntegerType(datum->typeId()))
        return std::nullopt;
    std::vector<std::uint16_t> values;
    for (long i = 0; i < datum->count(); ++i) {
        const auto value = integerAt(*datum, i, 0, std::numeric_limits<std::uint16_t>::max());
        if (!value)
            return std::nullopt;
        values.push_back(static_cast<std::uint16_t>(*value));
    }
    return values;
}

std::optional<std::vector<ExifURational>> ExifProfile::urationals(const char* key) const
{
    const Exiv2::Exifdatum* datum = find(*m_native, key);
    if (datum == nullptr)
        return std::nullopt;
    // The cast tests the class of the stored value, so a signed rational gives nothing here, just
    // as an unsigned one does in srational.
    const auto* typed = dynamic_cast<const Exiv2::URationalValue*>(&datum->value());
    if (typed == nullptr)
        return std::nullopt;
    std::vector<ExifURational> values;
    for (const Exiv2::URational& pair : typed->value_)
        values.push_back({ pair.first, pair.second });
    return values;
}

std::optional<ExifURational> ExifProfile::urational(const char* key) const
{
    const auto values = urationals(key);
    if (!values || values->empty())
        return std::nullopt;
    return values->front();
}

std::optional<ExifSRational> ExifProfile::srational(const char* key) const
{
    const Exiv2::Exifdatum* datum = find(*m_native, key);
    if (datum == nullptr)
        return std::nullopt;
    const auto* typed = dynamic_cast<const Exiv2::RationalValue*>(&datum->value());
    if (typed == nullptr || typed->value_.empty())
        return std::nullopt;
    return ExifSRational { typed->value_.front().first, typed->value_.front().second };
}

std::optional<QByteArray> ExifProfile::bytes(const char* key) const
{
    const Exiv2::Exifdatum* datum = find(*m_native, key);
    if (datum == nullptr)
        return std::nullopt;
    const Exiv2::TypeId type = datum->typeId();
    if (type != Exiv2::unsignedByte && type != Exiv2::undefined && type != Exiv2::signedByte)
        return std::nullopt;
    QByteArray result(static_cast<qsizetype>(datum->size()), '\0');
    // Copying in the profile's order matters for a comment value, whose UCS-2 text is turned to
    // that order on the way out.
    if (!result.isEmpty())
        datum->copy(reinterpret_cast<Exiv2::byte*>(result.data()), m_native->Order);
    return result;
}

void ExifProfile::setText(const char* key, const QString& value)
{
    // EXIF counts the terminating zero as part of an ASCII value.
    std::string text = value.toUtf8().toStdString();
    // "AB" is therefore stored with a count of 3, and an empty text with a count of 1.
    text.push_back('\0');
    replace(*m_native, key, Exiv2::AsciiValue(text));
}

void ExifProfile::setUInt16(const char* key, std::uint16_t value)
{
    setUInt16Array(key, { value });
}

void ExifProfile::setUInt16Array(const char* key, const std::vector<std::uint16_t>& values)
{
    Exiv2::UShortValue value;
    value.value_.assign(values.begin(), values.end());
    replace(*m_native, key, value);
}

void ExifProfile::setURational(const char* key, ExifURational value)
{
    setURationals(key, { value });
}

void ExifProfile::setURationals(const char* key, const std::vector<ExifURational>& values)
{
    Exiv2::URationalValue value;
    for (const ExifURational& v : values)
        value.value_.emplace_back(v.Numerator, v.Denominator);
    replace(*m_native, key, value);
}

void ExifProfile::setSRational(const char* key, ExifSRational value)
{
    Exiv2::RationalValue typed;
    typed.value_.emplace_back(value.Numerator, value.Denominator);
    replace(*m_native, key, typed);
}

void ExifProfile::setBytes(const char* key, const QByteArray& value, bool undefinedType)
{
    Exiv2::DataValue typed(undefinedType ? Exiv2::undefined : Exiv2::unsignedByte);
    typed.read(reinterpret_cast<const Exiv2::byte*>(value.constData()), static_cast<long>(value.size()));
    replace(*m_native, key, typed);
}

void ExifProfile::setComment(const char* key, const QByteArray& value)
{
    // The library's comment value records the byte order of its UCS-2 text, as one read from a
    // file does; plain bytes would be written unturned into a file of the other order.
    Exiv2::CommentValue typed;
    // The text in value must already be in the profile's current byte order, because that order is
    // recorded with it; call setByteOrder before this, not between preparing the bytes and storing
    // them.
    typed.read(
        reinterpret_cast<const Exiv2::byte*>(value.constData()), static_cast<long>(value.size()), m_native->Order);
    replace(*m_native, key, typed);
}

// Compares key texts without building an Exiv2 key, so a key the library does not know matches
// nothing and does not throw. Duplicates of the key are all removed.
void ExifProfile::remove(const char* key)
{
    removeIf([wanted = QString::fromLatin1(key)](const QString& k) { return k == wanted; });
}

void ExifProfile::removeIf(const std::function<bool(const QString& key)>& remove)
{
    for (auto it = m_native->Data.begin(); it != m_native->Data.end();) {
        // erase returns the tag after the removed one, so the iterator advances only in the other
        // branch; advancing in both would skip a tag.
        if (remove(QString::fromStdString(it->key())))
            it = m_native->Data.erase(it);
        else
            ++it;
    }
}

bool ExifProfile::sameContent(const ExifProfile& other, const std::function<bool(const QString& key)>& ignore) const
{
    return contentOf(*m_native, ignore) == contentOf(*other.m_native, ignore);
}

// Compares whole entries in both directions. If a tag is SHORT 1 here and SHORT 6 in the other
// profile, each entry lacks a match and both passes report the key, but note lists it once. Keys
// found from this profile's side come first.
QStringList ExifProfile::changedKeys(const ExifProfile& other) const
{
    const std::vector<ExifDatumEntry> mine = contentOf(*m_native);
    const std::vector<ExifDatumEntry> theirs = contentOf(*other.m_native);
    QStringList keys;
    const auto note = [&keys](const ExifDatumEntry& entry) {
        const QString key = QString::fromStdString(std::get<0>(entry));
        if (!keys.contains(key))
            keys << key;
    };
    for (const ExifDatumEntry& entry : mine) {
        if (std::find(theirs.begin(), theirs.end(), entry) == theirs.end())
            note(entry);
    }
    for (const ExifDatumEntry& entry : theirs) {
        if (std::find(mine.begin(), mine.end(), entry) == mine.end())
            note(entry);
    }
    return keys;
}

} // namespace mervane::core
