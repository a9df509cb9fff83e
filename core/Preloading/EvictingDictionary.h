// A small thread-safe map from a position in a circular list to a shared value, with a capacity.
//
// When a new key arrives while more entries than the capacity are held, the entry lying farthest
// behind the new key (counted around the list against the direction of travel) is evicted and handed
// back to the caller. So the map holds at most capacity + 1 entries.
//
// Entries enumerate in slot order: insertion order while nothing was removed; a later insertion
// reuses the most recently freed slot. Ties in the eviction rule go to the entry met first.
// Every operation takes the one lock for its whole duration and never calls out of the class.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mervane::core {

template <typename T> class EvictingDictionary
{
public:
    using Value = std::shared_ptr<T>;
    using Pair = std::pair<std::int32_t, Value>;

    // Throws std::out_of_range ("Size must be positive.") for a capacity of 0 or less.
    explicit EvictingDictionary(std::int32_t maxSize)
        : m_capacity(maxSize)
    {
        if (maxSize <= 0)
            throw std::out_of_range("Size must be positive.");
        m_index.reserve(static_cast<std::size_t>(maxSize) + 1);
        m_slots.reserve(static_cast<std::size_t>(maxSize) + 1);
    }

    std::int32_t capacity() const { return m_capacity; }

    // Inserts or replaces the value under key. When a new key arrives while more entries than the
    // capacity are held, evicts one entry; true exactly when a (non-null) value was evicted and
    // handed back in evicted. listLength is the current length of the circular list.
    bool TryAdd(std::int32_t key, Value value, std::int32_t listLength, bool reverse, Value& evicted)
    {
        return tryAddRelativeTo(key, std::move(value), key, listLength, reverse, evicted);
    }

    // TryAdd with the distances counted from referenceKey instead of the new key: a caller that fills
    // a window of keys passes the window's front, so that no key of the window evicts another one.
    bool tryAddRelativeTo(
        std::int32_t key, Value value, std::int32_t referenceKey, std::int32_t listLength, bool reverse, Value& evicted)
    {
        evicted.reset();
        std::lock_guard lock(m_mutex);
        if (const auto found = m_index.find(key); found != m_index.end()) {
            m_slots[found->second]->second = std::move(value);
            return false;
        }
        if (static_cast<std::int32_t>(m_index.size()) > m_capacity)
            evictFor(referenceKey, listLength, reverse, evicted);
        insertNew(key, std::move(value));
        return static_cast<bool>(evicted);
    }

    bool Remove(std::int32_t key)
    {
        Value ignored;
        return Remove(key, ignored);
    }

    bool Remove(std::int32_t key, Value& removed)
    {
        std::lock_guard lock(m_mutex);
        return removeLocked(key, removed);
    }

    // Removes key only while it still holds exactly this value (the same object), so that a
    // failed load never drops an entry that another load or an insertion put there since.
    bool removeIfSame(std::int32_t key, const Value& expected)
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_index.find(key);
        if (found == m_index.end() || m_slots[found->second]->second != expected)
            return false;
        Value removed;
        return removeLocked(key, removed);
    }

    // Removes the entry that holds exactly this value (the same object), under whatever key it sits
    // now; false when no entry holds it.
    bool removeValue(const Value& expected)
    {
        std::lock_guard lock(m_mutex);
        for (const auto& slot : m_slots) {
            if (slot && slot->second == expected) {
                Value removed;
                return removeLocked(slot->first, removed);
            }
        }
        return false;
    }

    bool ContainsKey(std::int32_t key) const
    {
        std::lock_guard lock(m_mutex);
        return m_index.contains(key);
    }

    bool TryGetValue(std::int32_t key, Value& value) const
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_index.find(key);
        if (found == m_index.end()) {
            value.reset();
            return false;
        }
        value = m_slots[found->second]->second;
        return true;
    }

    std::vector<std::int32_t> Keys() const
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::int32_t> keys;
        keys.reserve(m_index.size());
        for (const auto& slot : m_slots) {
            if (slot)
                keys.push_back(slot->first);
        }
        return keys;
    }

    std::vector<Value> Values() const
    {
        std::lock_guard lock(m_mutex);
        std::vector<Value> values;
        values.reserve(m_index.size());
        for (const auto& slot : m_slots) {
            if (slot)
                values.push_back(slot->second);
        }
        return values;
    }

    // A copy of the pairs taken under the lock; later changes of the map do not affect it.
    std::vector<Pair> Entries() const
    {
        std::lock_guard lock(m_mutex);
        std::vector<Pair> pairs;
        pairs.reserve(m_index.size());
        for (const auto& slot : m_slots) {
            if (slot)
                pairs.push_back(*slot);
        }
        return pairs;
    }

    std::int32_t Count() const
    {
        std::lock_guard lock(m_mutex);
        return static_cast<std::int32_t>(m_index.size());
    }

    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_index.clear();
        m_slots.clear();
        m_freeSlots.clear();
    }

private:
    // Wrapping 32-bit arithmetic with a remainder that keeps the sign of the dividend.
    static std::int32_t distance(std::int32_t from, std::int32_t to, std::int32_t n)
    {
        const auto sum = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(from) - static_cast<std::uint32_t>(to) + static_cast<std::uint32_t>(n));
        return sum % n;
    }

    void evictFor(std::int32_t key, std::int32_t n, bool reverse, Value& evicted)
    {
        std::optional<std::int32_t> chosen;
        // A list length below 1 gives no distances: fall through to the smallest/largest rule.
        if (n > 0) {
            std::int32_t farthest = -1;
            for (const auto& slot : m_slots) {
                if (!slot)
                    continue;
                const std::int32_t held = slot->first;
                const std::int32_t d = reverse ? distance(held, key, n) : distance(key, held, n);
                if (d > farthest) {
                    farthest = d;
                    chosen = held;
                }
            }
        }
        if (chosen) {
            removeLocked(*chosen, evicted);
            return;
        }
        std::optional<std::int32_t> extreme;
        for (const auto& entry : m_index) {
            if (!extreme || (reverse ? entry.first > *extreme : entry.first < *extreme))
                extreme = entry.first;
        }
        Value dropped;
        if (extreme)
            removeLocked(*extreme, dropped);
    }

    void insertNew(std::int32_t key, Value value)
    {
        std::size_t slot;
        if (!m_freeSlots.empty()) {
            slot = m_freeSlots.back();
            m_freeSlots.pop_back();
            m_slots[slot].emplace(key, std::move(value));
        } else {
            slot = m_slots.size();
            m_slots.emplace_back(std::in_place, key, std::move(value));
        }
        m_index.emplace(key, slot);
    }

    bool removeLocked(std::int32_t key, Value& removed)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end()) {
            removed.reset();
            return false;
        }
        const std::size_t slot = found->second;
        removed = std::move(m_slots[slot]->second);
        m_slots[slot].reset();
        m_freeSlots.push_back(slot);
        m_index.erase(found);
        return true;
    }

    const std::int32_t m_capacity;
    mutable std::mutex m_mutex;
    std::unordered_map<std::int32_t, std::size_t> m_index;
    std::vector<std::optional<Pair>> m_slots;
    std::vector<std::size_t> m_freeSlots;
};

} // namespace mervane::core
