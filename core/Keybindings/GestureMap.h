// A map from key gesture to a value that remembers a placement order.
//
// Entries are enumerated in the order of their places. Setting a gesture that is already present
// replaces its value in its place. A new gesture takes the place of the most recently removed entry whose
// place is still free, otherwise a new place at the end. clear() forgets every place. That order says
// which gesture of a command is its first and its last, and in which order the bindings are written.
#pragma once

#include "core/Keybindings/KeyGesture.h"

#include <QHash>

#include <optional>
#include <utility>
#include <vector>

namespace mervane::core {

template <class V> class GestureMap
{
public:
    using Entry = std::pair<KeyGesture, V>;

    void set(const KeyGesture& gesture, V value)
    {
        const auto found = m_places.constFind(gesture);
        if (found != m_places.cend()) {
            m_slots[*found]->second = std::move(value);
            return;
        }
        std::size_t place;
        if (!m_freePlaces.empty()) {
            place = m_freePlaces.back();
            m_freePlaces.pop_back();
            m_slots[place].emplace(gesture, std::move(value));
        } else {
            place = m_slots.size();
            m_slots.emplace_back(std::in_place, gesture, std::move(value));
        }
        m_places.insert(gesture, place);
    }

    // False when the gesture was not present.
    bool remove(const KeyGesture& gesture)
    {
        const auto found = m_places.constFind(gesture);
        if (found == m_places.cend())
            return false;
        const std::size_t place = *found;
        m_places.erase(found);
        m_slots[place].reset();
        m_freePlaces.push_back(place);
        return true;
    }

    const V* find(const KeyGesture& gesture) const
    {
        const auto found = m_places.constFind(gesture);
        return found == m_places.cend() ? nullptr : &m_slots[*found]->second;
    }

    bool contains(const KeyGesture& gesture) const { return m_places.contains(gesture); }
    qsizetype size() const { return m_places.size(); }
    bool isEmpty() const { return m_places.isEmpty(); }

    void clear()
    {
        m_slots.clear();
        m_freePlaces.clear();
        m_places.clear();
    }

    // The entries in placement order.
    std::vector<Entry> entries() const
    {
        std::vector<Entry> result;
        result.reserve(std::size_t(m_places.size()));
        for (const auto& slot : m_slots) {
            if (slot)
                result.push_back(*slot);
        }
        return result;
    }

private:
    std::vector<std::optional<Entry>> m_slots;
    std::vector<std::size_t> m_freePlaces; // most recently freed last
    QHash<KeyGesture, std::size_t> m_places;
};

} // namespace mervane::core
