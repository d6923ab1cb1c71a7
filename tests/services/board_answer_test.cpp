// A board's answer written as text must be the very bytes the JSON library writes for the
// same answer built as a tree, for every row shape and every text a profile can hold.
#include "services/backend/server/BoardAnswer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using services::server::BoardAnswer;
using services::server::BoardRow;

// The answer as the tree the server used to build and dump.
json asTree(const std::vector<BoardRow>& rows, int64_t version) {
    json entries = json::array();
    for (const BoardRow& r : rows) {
        json e{{"position", r.position}, {"playerId", std::string(r.playerId)}, {"value", r.value}};
        if (r.displayName) e["displayName"] = *r.displayName;
        if (r.lastLogin) e["lastLogin"] = *r.lastLogin;
        if (r.continent && r.country)
            e["locations"] = json::array({{{"continent", *r.continent}, {"country", *r.country}}});
        entries.push_back(std::move(e));
    }
    return {{"version", version}, {"entries", entries}};
}

std::string asText(const std::vector<BoardRow>& rows, int64_t version) {
    BoardAnswer a(rows.size());
    for (const BoardRow& r : rows) a.add(r);
    return a.finish(version);
}

TEST(BoardAnswer, EveryRowShapeIsWrittenAsTheLibraryDumpsIt) {
    const std::string name = "Zireze42", eu = "EU", fi = "FI", odd = "Tu\"u\\li\tk\x01ki\x7f",
                      wide = "\xc3\xa4\xe2\x82\xac\xf0\x9f\x9b\xb5", empty;
    struct Case {
        const char* what;
        std::vector<BoardRow> rows;
        int64_t version;
    };
    const Case cases[] = {
        {"no rows", {}, 0},
        {"every field", {{0, "a1b2", 240000, &name, 1735689600.25, &eu, &fi}}, 3},
        {"no name, no login, no location", {{7, "ff00", -5, nullptr, {}, nullptr, nullptr}}, -1},
        {"escapes and wide letters",
         {{1, "x\"y", 1, &odd, 1e300, &wide, &empty}, {2, "", 0, &wide, 0.0, nullptr, nullptr}},
         9000000000LL},
        {"logins the library writes as whole, tiny, huge or not finite",
         {{0, "p", 1, &empty, 1735689600.0, nullptr, nullptr},
          {1, "q", 2, nullptr, 5e-324, nullptr, nullptr},
          {2, "r", 3, nullptr, 1e21, nullptr, nullptr},
          {3, "s", 4, nullptr, std::numeric_limits<double>::infinity(), nullptr, nullptr},
          {4, "t", INT32_MIN, nullptr, -0.0, nullptr, nullptr}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(asText(c.rows, c.version), asTree(c.rows, c.version).dump());
    }
    // A full top-100 board, as the server answers one.
    std::vector<std::string> names;
    for (int i = 0; i < 100; ++i) names.push_back("Rider " + std::to_string(i));
    std::vector<BoardRow> board;
    for (int i = 0; i < 100; ++i)
        board.push_back({i, names[static_cast<size_t>(i)], 100000 - i, i % 7 ? &names[static_cast<size_t>(i)] : nullptr,
                         1735689600.0 + i / 3.0, i % 3 ? &eu : nullptr, i % 3 ? &fi : nullptr});
    EXPECT_EQ(asText(board, 4), asTree(board, 4).dump());
}

// Random short byte strings over the bytes that matter to escaping and to UTF-8's edges: the
// text is the library's, or both refuse it with the library's error.
TEST(BoardAnswer, AnyTextIsEscapedAsTheLibraryDoesOrRefusedAsItIs) {
    const unsigned char bytes[] = {0x00, 0x01, 0x08, 0x09, 0x0a, 0x0c, 0x0d, 0x1f, 0x20, '"',  '\\',
                                   'a',  0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0, 0xc1, 0xc2,
                                   0xdf, 0xe0, 0xe1, 0xed, 0xee, 0xef, 0xf0, 0xf1, 0xf4, 0xf5, 0xff};
    std::mt19937 random(7);
    int refused = 0;
    for (int n = 0; n < 50000; ++n) {
        std::string s;
        for (size_t len = random() % 7; s.size() < len;) s += static_cast<char>(bytes[random() % sizeof bytes]);
        std::string expected;
        bool libraryRefuses = false;
        try {
            expected = json(s).dump();
        } catch (const json::type_error&) {
            libraryRefuses = true;
        }
        std::string got;
        if (libraryRefuses) {
            ++refused;
            EXPECT_THROW(BoardAnswer::appendString(got, s), json::type_error) << testing::PrintToString(s);
        } else {
            BoardAnswer::appendString(got, s);
            EXPECT_EQ(got, expected) << testing::PrintToString(s);
        }
    }
    EXPECT_GT(refused, 1000);
    EXPECT_LT(refused, 49000);
}

}  // namespace
