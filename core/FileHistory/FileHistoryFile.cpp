/*
 * Converts between the JSON text of the history and its records. Reading goes over the entries
 * twice: backwards to check each one and choose the newest unpinned, then forwards to choose the
 * pinned and build the list in file order. One malformed entry makes the whole text unreadable,
 * whereas writing puts out the record as given and applies no limits.
 */
#include "core/FileHistory/FileHistoryFile.h"

#include "core/Json/JsonDocumentReader.h"
#include "core/Json/JsonTextWriter.h"

#include <boost/json/value.hpp>

#include <vector>

namespace mervane::core {

namespace {

// Keys that are missing leave the defaults in entry, so "{}" becomes an unpinned entry with a null
// path. False means a wrong type.
bool readHistoryEntry(const boost::json::value& json, FileHistoryEntry& entry)
{
    if (!json.is_object())
        return false;
    const boost::json::object& object = json.get_object();
    if (const boost::json::value* path = object.if_contains("Path")) {
        if (path->is_string()) {
            const boost::json::string& text = path->get_string();
            entry.Path = QString::fromUtf8(text.data(), qsizetype(text.size()));
        } else if (!path->is_null()) {
            return false;
        }
    }
    if (const boost::json::value* pinned = object.if_contains("IsPinned")) {
        if (!pinned->is_bool())
            return false;
        entry.IsPinned = pinned->get_bool();
    }
    return true;
}

} // namespace

FileHistoryFile::ReadResult FileHistoryFile::read(QByteArrayView bytes)
{
    ReadResult result;
    // Each early return in this method leaves both fields unset, which tells the caller that
    // nothing was readable.
    if (bytes.size() > MaxFileBytes)
        return result;
    const std::optional<boost::json::value> document = JsonDocumentReader::parse(bytes, ByteOrderMark::Accept);
    if (!document || !document->is_object())
        return result;
    const boost::json::object& root = document->get_object();
    bool descending = true;
    if (const boost::json::value* flag = root.if_contains("IsSortingDescending")) {
        if (!flag->is_bool())
            return result;
        descending = flag->get_bool();
    }
    const boost::json::value* entries = root.if_contains("Entries");
    if (entries && !entries->is_null() && !entries->is_array())
        return result;
    QList<FileHistoryEntry> list;
    if (entries && entries->is_array()) {
        const boost::json::array& elements = entries->get_array();
        // The newest unpinned entries are the last ones: count them from the end first.
        std::size_t unpinnedSeen = 0;
        std::vector<bool> kept(elements.size(), false);
        int pinnedKept = 0;
        // The index is lowered after the test, so the body sees size - 1 down to 0 and an empty
        // array is skipped. With 53 unpinned entries at 0 to 52, those at 52 down to 3 are kept
        // and 0 to 2 dropped.
        for (std::size_t i = elements.size(); i-- > 0;) {
            FileHistoryEntry entry;
            if (!readHistoryEntry(elements[i], entry))
                return result;
            if (entry.IsPinned)
                continue;
            kept[i] = unpinnedSeen < std::size_t(KeptUnpinnedEntries);
            ++unpinnedSeen;
        }
        for (std::size_t i = 0; i < elements.size(); ++i) {
            FileHistoryEntry entry;
            // The result needs no check: the first pass has already accepted this element.
            readHistoryEntry(elements[i], entry);
            // Counted from the front, so of too many pinned entries the later ones are dropped,
            // the reverse of the unpinned rule.
            if (entry.IsPinned && pinnedKept < KeptPinnedEntries) {
                ++pinnedKept;
                kept[i] = true;
            }
            if (kept[i])
                list.append(entry);
        }
    }
    // A readable record without its list still carries the flag.
    result.IsSortingDescending = descending;
    // An empty array gives an empty list; a missing or null one leaves Entries unset although the
    // flag is set.
    if (entries && entries->is_array())
        result.Entries = std::move(list);
    return result;
}

QByteArray FileHistoryFile::write(const FileHistoryEntries& record)
{
    JsonTextWriter writer;
    writer.beginObject();
    writer.key("IsSortingDescending");
    writer.boolValue(record.IsSortingDescending);
    writer.key("Entries");
    writer.beginArray();
    for (const FileHistoryEntry& entry : record.Entries) {
        writer.element();
        writer.beginObject();
        writer.key("Path");
        writer.stringValue(entry.Path);
        writer.key("IsPinned");
        writer.boolValue(entry.IsPinned);
        writer.endObject();
    }
    writer.endArray();
    writer.endObject();
    return writer.text();
}

} // namespace mervane::core
