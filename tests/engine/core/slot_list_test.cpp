// The scene's ordered lists: entries found by key, and at once by the place a list keeps in its
// items, through inserts in the middle and squeezes; holes skipped, order kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "engine/core/slot_list.h"

namespace {

using engine::SlotKey;

struct Item {
    uint32_t place = 0;
};
using Placed = engine::SlotList<Item*, &Item::place>;

std::vector<Item*> walk(const Placed& list) {
    std::vector<Item*> out;
    for (size_t i = 0; i < list.slots(); ++i)
        if (list[i]) out.push_back(list[i]);
    return out;
}

TEST(SlotList, TakesFindTheirEntryByPlaceOrKeyThroughInsertsAndSqueezes) {
    // Keys in groups under one major key, as components share their object's serial.
    std::vector<SlotKey> keys;
    for (uint64_t i = 0; i < 300; ++i)
        for (uint64_t k = 0; k < 3; ++k) keys.push_back({i * 5, k});
    std::vector<Item> items(keys.size());
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::mt19937 rng(3);
    std::shuffle(order.begin(), order.end(), rng);

    Placed list;
    std::map<SlotKey, Item*> model;
    for (size_t i : order) {  // mostly into the middle, moving what follows
        list.insert(keys[i], &items[i]);
        model[keys[i]] = &items[i];
    }
    for (size_t i = 0; i < list.slots(); ++i) ASSERT_EQ(list[i]->place, i) << "place after inserts";

    // Strangers are not found, whatever hint comes with them.
    for (SlotKey k : {SlotKey{0, 7}, SlotKey{1, 0}, SlotKey{5000, 0}})
        for (size_t hint : {size_t{0}, size_t{17}, list.slots() - 1, Placed::kNoHint})
            EXPECT_EQ(list.take(k, hint), nullptr);

    // Take two thirds: by their places, by a wrong hint, by key alone.
    int n = 0;
    for (size_t i : order) {
        if (n++ % 3 == 2) continue;
        Item* it = &items[i];
        size_t hint = n % 3 == 0 ? it->place : n % 3 == 1 ? (it->place + 1) % list.slots() : Placed::kNoHint;
        ASSERT_EQ(list.take(keys[i], hint), it);
        EXPECT_EQ(list.take(keys[i], it->place), nullptr) << "taken twice";
        model.erase(keys[i]);
    }
    EXPECT_EQ(list.size(), model.size());
    std::vector<Item*> expected;
    for (auto& [k, v] : model) expected.push_back(v);
    EXPECT_EQ(walk(list), expected) << "holes skipped, order by key";

    list.squeeze();
    EXPECT_EQ(list.slots(), model.size());
    EXPECT_EQ(walk(list), expected);
    for (size_t i = 0; i < list.slots(); ++i) ASSERT_EQ(list[i]->place, i) << "place after squeeze";
    for (auto& [k, v] : model) ASSERT_EQ(list.take(k, v->place), v);
    EXPECT_EQ(list.size(), 0u);
}

}  // namespace
