/*
 * Exercises a dictionary of shared pointers, keyed by list index, that makes room by removing the
 * entry farthest from the new key against the direction of travel. A parameterised table covers
 * the choice of entry, including wrapping around the list; separate tests cover reference keys,
 * replacement, removal by identity, and enumeration while another thread writes. The dictionary
 * holds up to capacity + 1 entries, and only an add beyond that removes one. An evicted value
 * comes back through the out parameter, with true as the result.
 */
#include "core/Preloading/EvictingDictionary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using mervane::core::EvictingDictionary;

namespace {

using Dictionary = EvictingDictionary<int>;

// Makes a new object on each call, so two results with equal numbers are still different to the
// checks that compare by identity.
std::shared_ptr<int> value(int v)
{
    return std::make_shared<int>(v);
}

// Both ends are included: range(0, 9) gives ten keys, and range(0, 10) fills a dictionary of
// capacity 10 to its limit of 11.
std::vector<int> range(int first, int last)
{
    std::vector<int> keys;
    for (int k = first; k <= last; ++k)
        keys.push_back(k);
    return keys;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct EvictionCase
{
    // Also becomes the test's name in GoogleTest, so it must be unique and free of spaces and
    // punctuation.
    std::string name;
    int capacity;
    // The order matters where distances tie, since the entry met first in the enumeration is the
    // one evicted.
    std::vector<int> heldKeys; // added forward in this order, without evictions
    int listLength;
    bool reverse;
    int newKey;
    std::optional<int> evictedKey; // handed back
    // For this removal TryAdd returns false and leaves the out parameter null, so the caller
    // cannot tell it from a plain add by the result alone.
    std::optional<int> droppedKey; // removed without being handed back
};

class EvictionTable : public testing::TestWithParam<EvictionCase>
{ };

TEST_P(EvictionTable, EvictsTheEntryFarthestBehindTheNewKey)
{
    const EvictionCase& c = GetParam();
    Dictionary dictionary(c.capacity);
    // A row must hold at most capacity + 1 distinct keys here, or the setup itself would evict and
    // the assertion would end the test.
    for (int key : c.heldKeys) {
        std::shared_ptr<int> evicted;
        ASSERT_FALSE(dictionary.TryAdd(key, value(key), c.listLength, false, evicted));
    }
    const int countBefore = dictionary.Count();

    // Starts non-null so that the null check below proves TryAdd clears the out parameter when it
    // hands nothing back.
    std::shared_ptr<int> evicted = value(-999);
    const bool result = dictionary.TryAdd(c.newKey, value(c.newKey), c.listLength, c.reverse, evicted);

    EXPECT_EQ(result, c.evictedKey.has_value());
    if (c.evictedKey) {
        ASSERT_TRUE(evicted);
        EXPECT_EQ(*evicted, *c.evictedKey);
        EXPECT_FALSE(dictionary.ContainsKey(*c.evictedKey));
    } else {
        EXPECT_FALSE(evicted);
    }
    if (c.droppedKey) {
        EXPECT_FALSE(dictionary.ContainsKey(*c.droppedKey));
    }
    // An add that removes an entry leaves the count unchanged; any other add in this table raises
    // it by one, as the new keys are not held yet.
    const bool removedOne = c.evictedKey || c.droppedKey;
    EXPECT_EQ(dictionary.Count(), countBefore + (removedOne ? 0 : 1));
    EXPECT_TRUE(dictionary.ContainsKey(c.newKey));
}

// Distances run around the list. In ForwardCountsAroundTheList, key 15 is 6 - 15 + 20 = 11 behind
// the new key 6, while key 0 is only 6 behind, so 15 goes. In the tie row, 3 and 13 are both 2
// behind 5 in a list of 10.
INSTANTIATE_TEST_SUITE_P(Cases, EvictionTable,
    testing::Values(EvictionCase { "EleventhKeyIsAddedWithoutEviction", 10, range(0, 9), 100, false, 10, std::nullopt,
                        std::nullopt },
        EvictionCase { "TwelfthKeyEvictsTheOldest", 10, range(0, 10), 100, false, 11, 0, std::nullopt },
        EvictionCase { "ForwardEvictsTheFarthestBehind", 10, range(46, 56), 100, false, 57, 46, std::nullopt },
        EvictionCase { "BackwardEvictsTheFarthestAhead", 10, range(46, 56), 100, true, 45, 56, std::nullopt },
        EvictionCase {
            "ForwardCountsAroundTheList", 10, join(range(15, 19), range(0, 5)), 20, false, 6, 15, std::nullopt },
        EvictionCase {
            "BackwardCountsAroundTheList", 10, join(range(15, 19), range(0, 5)), 20, true, 14, 5, std::nullopt },
        EvictionCase { "TiesGoToTheEntryMetFirst", 1, { 3, 13 }, 10, false, 5, 3, std::nullopt },
        EvictionCase { "ForwardWithOnlyNegativeDistancesDropsTheSmallestKey", 10, range(201, 211), 100, false, 0,
            std::nullopt, 201 },
        EvictionCase { "BackwardWithOnlyNegativeDistancesDropsTheLargestKey", 10, range(-211, -201), 100, true, 0,
            std::nullopt, -201 },
        EvictionCase { "ZeroListLengthDropsTheSmallestKeyWithoutDividing", 1, { 4, 2 }, 0, false, 7, std::nullopt, 2 }),
    [](const testing::TestParamInfo<EvictionCase>& info) { return info.param.name; });

TEST(EvictingDictionary, DistancesCanCountFromAReferenceKey)
{
    // Filling the window 51 .. 56 out of order: counted from the window's front (56), the entry
    // farthest behind is the stale 40, not the window's own 55.
    Dictionary dictionary(3);
    std::shared_ptr<int> evicted;
    for (int key : { 40, 52, 55, 53 })
        dictionary.TryAdd(key, value(key), 100, false, evicted);

    // Four entries already fill a capacity of 3, so this add must evict. Behind 56 lie 40 by 16,
    // 52 by 4, 53 by 3 and 55 by 1.
    EXPECT_TRUE(dictionary.tryAddRelativeTo(51, value(51), 56, 100, false, evicted));
    ASSERT_TRUE(evicted);
    EXPECT_EQ(*evicted, 40);

    // The plain rule, counted from 54 itself, takes 55 (99 behind when going backwards).
    EXPECT_TRUE(dictionary.TryAdd(54, value(54), 100, false, evicted));
    EXPECT_EQ(*evicted, 55);
}

TEST(EvictingDictionary, RefusesACapacityBelowOne)
{
    for (int capacity : { 0, -1 }) {
        try {
            Dictionary dictionary(capacity);
            // FAIL returns from the test, so the remaining capacity is not tried once one has been
            // accepted.
            FAIL() << "capacity " << capacity << " was accepted";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Size must be positive.");
        }
    }
}

TEST(EvictingDictionary, AddingAHeldKeyReplacesItsValueAndHandsNothingBack)
{
    Dictionary dictionary(2);
    std::shared_ptr<int> evicted;
    dictionary.TryAdd(1, value(10), 5, false, evicted);
    dictionary.TryAdd(2, value(20), 5, false, evicted);
    dictionary.TryAdd(3, value(30), 5, false, evicted);

    // The dictionary is at its limit of three entries, yet replacing a held key needs no room, so
    // nothing is evicted. The old value is not handed back either.
    EXPECT_FALSE(dictionary.TryAdd(2, value(21), 5, false, evicted));
    EXPECT_FALSE(evicted);
    EXPECT_EQ(dictionary.Count(), 3);
    std::shared_ptr<int> held;
    ASSERT_TRUE(dictionary.TryGetValue(2, held));
    EXPECT_EQ(*held, 21);
}

TEST(EvictingDictionary, RemoveLookupsAndCopies)
{
    Dictionary dictionary(5);
    std::shared_ptr<int> evicted;
    for (int k : { 7, 3, 9 })
        dictionary.TryAdd(k, value(k * 10), 10, false, evicted);

    EXPECT_EQ(dictionary.Keys(), (std::vector<int> { 7, 3, 9 }));
    std::shared_ptr<int> removed;
    EXPECT_TRUE(dictionary.Remove(3, removed));
    EXPECT_EQ(*removed, 30);
    EXPECT_FALSE(dictionary.Remove(3));
    EXPECT_FALSE(dictionary.ContainsKey(3));
    // Set beforehand to show that a failed lookup resets the out parameter instead of leaving the
    // old pointer.
    std::shared_ptr<int> missing = value(1);
    EXPECT_FALSE(dictionary.TryGetValue(3, missing));
    EXPECT_FALSE(missing);

    // A later insertion takes the place of the removed entry in the enumeration order.
    dictionary.TryAdd(1, value(10), 10, false, evicted);
    EXPECT_EQ(dictionary.Keys(), (std::vector<int> { 7, 1, 9 }));
    std::vector<int> values;
    for (const auto& v : dictionary.Values())
        values.push_back(*v);
    EXPECT_EQ(values, (std::vector<int> { 70, 10, 90 }));

    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_TRUE(dictionary.Entries().empty());
}

TEST(EvictingDictionary, RemoveIfSameKeepsAReplacedValue)
{
    Dictionary dictionary(5);
    std::shared_ptr<int> evicted;
    const auto first = value(1);
    dictionary.TryAdd(4, first, 10, false, evicted);
    dictionary.TryAdd(4, value(2), 10, false, evicted);

    // The comparison is by object, not by key alone: whoever still holds the first value cannot
    // remove the one that replaced it.
    EXPECT_FALSE(dictionary.removeIfSame(4, first));
    EXPECT_TRUE(dictionary.ContainsKey(4));
    std::shared_ptr<int> current;
    dictionary.TryGetValue(4, current);
    EXPECT_TRUE(dictionary.removeIfSame(4, current));
    EXPECT_FALSE(dictionary.ContainsKey(4));
}

TEST(EvictingDictionary, RemoveValueFindsTheValueUnderAnyKey)
{
    Dictionary dictionary(5);
    std::shared_ptr<int> evicted;
    const auto moved = value(7);
    dictionary.TryAdd(1, value(1), 10, false, evicted);
    dictionary.TryAdd(6, moved, 10, false, evicted);

    // The search goes by object, so the caller need not know the value is held under key 6.
    EXPECT_TRUE(dictionary.removeValue(moved));
    EXPECT_EQ(dictionary.Keys(), (std::vector<int> { 1 }));
    EXPECT_FALSE(dictionary.removeValue(moved));
    EXPECT_FALSE(dictionary.removeValue(value(1))); // an equal value is not the same object
    EXPECT_EQ(dictionary.Count(), 1);
}

TEST(EvictingDictionary, EnumerationSeesThePairsAsTheyWereWhenItBegan)
{
    Dictionary dictionary(10);
    std::shared_ptr<int> evicted;
    // Eleven entries bring the dictionary to its limit, so the writer's adds evict while the
    // reader copies.
    for (int k = 0; k < 11; ++k)
        dictionary.TryAdd(k, value(k), 100, false, evicted);

    std::atomic<bool> stop { false };
    std::thread writer([&] {
        std::shared_ptr<int> out;
        for (int round = 0; !stop.load(); ++round) {
            // Keys cycle through 11 .. 60, so adds, evictions and removals go on for as long as
            // the reader runs.
            const int key = 11 + round % 50;
            dictionary.TryAdd(key, value(key), 100, false, out);
            dictionary.Remove(key - 3);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        const auto pairs = dictionary.Entries();
        std::set<int> keys;
        for (const auto& [key, held] : pairs) {
            ASSERT_TRUE(held);
            // Each value equals its key, so a pair mixed from two different states would show up
            // here.
            EXPECT_EQ(*held, key);
            keys.insert(key);
        }
        EXPECT_EQ(keys.size(), pairs.size());
        EXPECT_LE(pairs.size(), 11u);
    }
    // The writer's loop has no other end, so the flag must be set before the join. The join must
    // come before the locals that the thread captured by reference go away.
    stop = true;
    writer.join();

    // Entries returns a copy, which must keep its pairs after Clear.
    const auto snapshot = dictionary.Entries();
    dictionary.Clear();
    EXPECT_FALSE(snapshot.empty());
}

} // namespace
