/*
 * Makes the invented players and scores a backend can start with, and carries such data to and
 * from JSON. build draws from one fixed-seed generator, players first and then rows, and
 * standardSeed keeps the single result. Rows refer to players by index into the players list, so
 * that list's order matters, also in the JSON. seedFromJson checks ids, names, indexes and
 * statistics before it returns a seed.
 */
#include "services/backend/common/seed.h"

#include <random>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "services/backend/common/rules.h"
#include "services/common/json_number.h"

namespace services::backend {

namespace {
const char* kStarts[] = {"Ka", "Ve", "Tu", "Mo", "Ri", "Sa", "Jo", "Pe", "Lu", "Ni", "Ha", "Or"};
const char* kMiddles[] = {"ro", "lu", "ki", "va", "ne", "so", "mi", "ta", "pu", "ra"};
const char* kEnds[] = {"x", "nen", "ski", "tor", "la", "mo", "ris", "ka", "vo", "li"};
// The rows of kCountries follow this order, as one index picks from both. AQ is repeated there so
// that pick(3) fits that row too.
const char* kContinents[] = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};
const char* kCountries[][3] = {{"NG", "KE", "EG"}, {"AQ", "AQ", "AQ"}, {"JP", "IN", "KR"},
                               {"FI", "SE", "DE"}, {"US", "CA", "MX"}, {"AU", "NZ", "FJ"},
                               {"BR", "AR", "CL"}};

Seed build() {
    // The fixed seed repeats the same sequence of numbers each run. Each pick takes one of them,
    // so adding, removing or moving a draw changes what follows.
    std::mt19937 rng(24680);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Seed s;
    const int players = 120;
    const double lastLoginBase = 1798761600.0;  // 2027-01-01: "a few days ago" for a long time
    for (int i = 0; i < players; ++i) {
        SeedPlayer p;
        char id[17];
        std::snprintf(id, sizeof id, "%08x%08x", static_cast<unsigned>(rng()),
                      static_cast<unsigned>(rng()));
        p.publicId = id;
        // Players 5, 16, 27 and so on have no name; the remainder tests below likewise leave out
        // locations, continents and countries, so the data holds each of these gaps.
        if (i % 11 != 5) {
            std::string n = std::string(kStarts[pick(12)]) + kMiddles[pick(10)] + kEnds[pick(10)];
            if (i % 3 == 0) n += std::to_string(10 + pick(90));
            p.name = n;
        }
        int c = i % 7;
        p.continent = kContinents[c];
        p.country = kCountries[c][pick(3)];
        if (i % 9 == 4) p.hasLocation = false;
        if (i % 13 == 6) p.continent.clear();
        if (i % 17 == 8) p.country.clear();
        // The country was still drawn above, so fixing it here does not shift the later draws.
        if (i == 3) p.country = "FI";
        // Higher indexes logged in longer ago: player 0 up to 49 hours before the base, player 119
        // between 833 and 882 hours.
        p.lastLogin = lastLoginBase - 3600.0 * (i * 7 + pick(50));
        s.players.push_back(std::move(p));
    }
    auto fill = [&](const char* stat, int count, auto value) {
        // 7 and 120 share no factor, so up to 120 rows of a statistic name different players: i =
        // 17 gives 119 and i = 18 gives 6. A larger count would repeat players.
        for (int i = 0; i < count; ++i) s.rows.push_back({(i * 7) % players, stat, value(i)});
    };
    auto spread = [&](int lo, int hi) { return lo + pick(hi - lo + 1); };
    fill("vantorix6", 110, [&](int) { return spread(200, 250000); });
    fill("totalexp", 100, [&](int) { return spread(100, 900000); });
    fill("exp", 100, [&](int) { return spread(10, 90000); });
    fill("academylevel", 100, [&](int) { return spread(1, 400); });
    // Negative, so that a smaller magnitude is the larger value and gets the higher boardScore:
    // -38000 ranks above -120000.
    fill("timeattack", 100, [&](int) { return -spread(38000, 120000); });
    fill("time8", 100, [&](int) { return -spread(25000, 90000); });
    fill("wheelie", 100, [&](int) { return spread(5, 2500); });
    fill("endo", 60, [&](int) { return spread(3, 400); });
    fill("stuntareacoins", 100, [&](int) { return spread(50, 60000); });
    fill("vant7dailyscore", 30, [&](int) { return spread(100, 40000); });
    fill("vant7dailyscore2", 30, [&](int) { return -spread(40000, 150000); });
    fill("vant7dailyscore3", 30, [&](int) { return -spread(40000, 150000); });
    fill("endlessrecord2a", 50, [&](int) { return spread(100, 30000); });
    fill("endlessrecord2apacket", 50, [&](int) { return spread(100, 30000); });
    fill("vant5traffic", 50, [&](int) { return spread(500, 90000); });
    fill("vant5lava", 50, [&](int) { return spread(500, 90000); });
    // Opponents: "1" + moped number in two digits (00..27) + score (1..99998).
    auto opponent = [&](int) {
        // The leading 1 keeps the zero of a one-digit number: moped 5 with score 1234 becomes
        // 1051234. The largest result, 12799998, fits in 32 bits.
        std::string t = "1";
        int mopo = pick(28);
        if (mopo < 10) t += "0";
        t += std::to_string(mopo) + std::to_string(spread(1, 99998));
        return static_cast<int32_t>(std::stol(t));
    };
    fill("vant5stunts", 49, opponent);
    fill("vant5stunts2", 49, opponent);
    return s;
}
}  // namespace

const Seed& standardSeed() {
    static const Seed seed = build();
    return seed;
}

nlohmann::json seedToJson(const Seed& s) {
    nlohmann::json j;
    // Created even when there is nothing to add, since seedFromJson requires both keys.
    j["players"] = nlohmann::json::array();
    for (const SeedPlayer& p : s.players) {
        nlohmann::json o{{"id", p.publicId}, {"lastLogin", p.lastLogin}};
        if (p.name) o["name"] = *p.name;
        if (p.hasLocation) o["location"] = {{"continent", p.continent}, {"country", p.country}};
        j["players"].push_back(o);
    }
    j["rows"] = nlohmann::json::array();
    for (const SeedRow& r : s.rows) j["rows"].push_back({r.player, r.statistic, r.value});
    return j;
}

Seed seedFromJson(const nlohmann::json& j) {
    Seed s;
    try {
        // Players are read before rows because each row's index is checked against their count.
        for (const auto& o : j.at("players")) {
            SeedPlayer p;
            p.publicId = o.at("id").get<std::string>();
            if (p.publicId.empty() || p.publicId.size() > 64)
                throw std::runtime_error("a player id is empty or too long");
            if (o.contains("name")) p.name = o.at("name").get<std::string>();
            if (p.name && !displayNameProblem(*p.name).empty())
                throw std::runtime_error("player " + p.publicId + ": " + displayNameProblem(*p.name));
            p.hasLocation = o.contains("location");
            if (p.hasLocation) {
                p.continent = o["location"].value("continent", "");
                p.country = o["location"].value("country", "");
            }
            p.lastLogin = o.value("lastLogin", 0.0);
            s.players.push_back(std::move(p));
        }
        for (const auto& r : j.at("rows")) {
            SeedRow row{wholeNumber<int>(r.at(0)), r.at(1).get<std::string>(),
                        wholeNumber<int32_t>(r.at(2))};
            if (row.player < 0 || row.player >= static_cast<int>(s.players.size()))
                throw std::runtime_error("a row names a player that is not in the file");
            if (!findStatistic(row.statistic))
                throw std::runtime_error("unknown statistic " + row.statistic);
            s.rows.push_back(std::move(row));
        }
    } catch (const nlohmann::json::exception& e) {
        // Only JSON errors are reworded here; the runtime_errors thrown above pass through with
        // their own text.
        throw std::runtime_error(std::string("the seed file is malformed: ") + e.what());
    }
    return s;
}

}  // namespace services::backend
