#pragma once
// The made-up players that fill the boards of a fresh backend, so every board shows rows on the
// first day: at least 100 rows on the plain boards, 50 on each text-list board, 49 well-formed
// opponents on each opponent board, some players unnamed, some without a location or with only
// one of its codes, every continent and Finland among them. The embedded backend seeds itself
// with it; moped-backend loads the same data from a JSON file (--seed FILE).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace services::backend {

struct SeedPlayer {
    std::string publicId;
    std::optional<std::string> name;  // missing: an unnamed player
    bool hasLocation = true;
    std::string continent, country;   // either may be empty
    double lastLogin = 0;             // seconds since 1970 UTC
};

struct SeedRow {
    int player;  // index into players
    std::string statistic;
    int32_t value;
};

struct Seed {
    std::vector<SeedPlayer> players;
    std::vector<SeedRow> rows;
};

const Seed& standardSeed();
nlohmann::json seedToJson(const Seed& s);
// Throws std::runtime_error naming what is wrong with the file's data.
Seed seedFromJson(const nlohmann::json& j);

}  // namespace services::backend
