// The ride's part of the save: what a first ride on a new install leaves in the store, each
// key with the type the ride's key table gives it.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <string>

#include "game/common/ride_key_table.h"
#include "ride_harness.h"

namespace {

using game::keys::KeyType;

// The type a stored key holds; nullopt when it is missing.
std::optional<KeyType> storedType(const engine::Prefs& p, std::string_view k) {
    if (!p.hasKey(k)) return std::nullopt;
    if (p.getInt(k, INT_MIN) != INT_MIN) return KeyType::Int;
    if (!std::isnan(p.getFloat(k, NAN))) return KeyType::Float;
    return KeyType::Text;
}

KeyType tableType(std::string_view k) {
    for (const auto& r : game::keys::rideWrites)
        if (r.form == game::keys::KeyForm::Plain && r.word == k) return r.type;
    ADD_FAILURE() << k << " is not in the ride's key table";
    return KeyType::Text;
}

using RideKeys = ride_test::RideHarness;

TEST_F(RideKeys, AFirstRideWritesItsGuardsAndNoRecord) {
    ride();
    auto& p = e.prefs();
    struct Written {
        const char* key;
        float value;
    };
    const Written written[] = {
        {"controlinfo55a", 1}, {"dailytasklimit", 5000}, {"dailytaskdone", 0}, {"controlinfo", 1},
        {"pelasi", 1},         {"playedthegame", 1},     {"ajoi", 1}};
    for (const Written& w : written) {
        SCOPED_TRACE(w.key);
        const KeyType t = tableType(w.key);
        EXPECT_EQ(storedType(p, w.key), t);
        EXPECT_EQ(t == KeyType::Int ? static_cast<float>(p.getInt(w.key)) : p.getFloat(w.key),
                  w.value);
    }
    for (const char* record :
         {"myrecord", "myrecord2", "hyppyennatys", "totalwheelie", "kaatuilaskuri2", "dailyrecord"})
        EXPECT_FALSE(p.hasKey(record)) << record;
}

TEST(RideKeyTable, NamesEachWrittenKeyOnce) {
    std::set<std::pair<std::string_view, int>> seen;
    for (const auto& r : game::keys::rideWrites)
        EXPECT_TRUE(seen.insert({r.word, static_cast<int>(r.form)}).second) << r.word;
}

}  // namespace
