// Whole numbers in what a server answers or a client sends: within range they read as before,
// anything past the range (which a plain cast would turn into undefined behaviour) is refused
// as a malformed message.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/completions.h"
#include "services/backend/client/NetworkBackend.h"
#include "services/common/json_number.h"
#include "services/http/EmbeddedHttp.h"
#include "tests/services/support/loopback.h"

namespace {

using nlohmann::json;

// Feeds wholeNumber parsed JSON of each number kind: the library stores a plain number as signed
// or unsigned, and one with a fraction or exponent as a double. Every kind needs its own range
// check before the conversion, and anything that is no number must throw too.
TEST(OutsideNumbers, ReadWithinTheirRangeAndRefusedPastIt) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // The cut comes before the range check: 2147483647.5 becomes 2147483647 and is taken, while
    // 2147483648 is one too many. 18446744073709551615 must be refused, not wrapped to -1.
    const Case int32Cases[] = {
        {"5", true, 5},
        {"-7", true, -7},
        {"5.9", true, 5},  // a float is cut toward zero, as before
        {"-2147483648", true, INT32_MIN},
        {"2147483647", true, INT32_MAX},
        {"2147483647.5", true, INT32_MAX},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"1e300", false, 0},
        {"-1e300", false, 0},
        {"18446744073709551615", false, 0},
        {"\"5\"", false, 0},
        {"null", false, 0},
        {"[1]", false, 0},
    };
    for (const Case& c : int32Cases) {
        const json j = json::parse(c.text);
        if (c.ok)
            EXPECT_EQ(services::wholeNumber<int32_t>(j), c.value) << c.text;
        else
            EXPECT_THROW(services::wholeNumber<int32_t>(j), json::exception) << c.text;
    }
    // The largest int64_t is taken. The next number still parses, but as an unsigned value, so it
    // must be refused on the way to the signed type.
    EXPECT_EQ(services::wholeNumber<int64_t>(json::parse("9223372036854775807")), INT64_MAX);
    EXPECT_THROW(services::wholeNumber<int64_t>(json::parse("9223372036854775808")),
                 json::exception);
    // As a double, 9.3e18 lies a little above 2^63, which is about 9.22e18.
    EXPECT_THROW(services::wholeNumber<int64_t>(json::parse("9.3e18")), json::exception);
    // Unsigned: negatives are out of range too (a plain cast would wrap them).
    EXPECT_EQ(services::wholeNumber<uint32_t>(json::parse("4294967295")), UINT32_MAX);
    EXPECT_EQ(services::wholeNumber<uint32_t>(json::parse("4294967295.5")), UINT32_MAX);
    // Cutting -0.5 toward zero gives 0, which is in range although the text has a minus sign.
    EXPECT_EQ(services::wholeNumber<uint32_t>(json::parse("-0.5")), 0u);
    // 4294967296 comes as an integer and again as a double, so both checks meet the first value
    // past the range.
    for (const char* wild : {"-1", "4294967296", "4294967296.0", "-1e300", "1e300"})
        EXPECT_THROW(services::wholeNumber<uint32_t>(json::parse(wild)), json::exception) << wild;
    EXPECT_EQ(services::wholeNumber<uint64_t>(json::parse("18446744073709551615")), UINT64_MAX);
    // 2^64 is about 1.845e19, so this is just out of range even for the widest type.
    EXPECT_THROW(services::wholeNumber<uint64_t>(json::parse("1.9e19")), json::exception);
    // The form with a key returns the fallback when the key is absent. A key that is present with
    // a wild number must throw instead of quietly becoming the fallback.
    EXPECT_EQ(services::wholeNumber<int>(json::parse("{}"), "start", 3), 3);
    EXPECT_THROW(services::wholeNumber<int>(json::parse("{\"start\":1e40}"), "start", 3),
                 json::exception);
}

// Runs a whole leaderboard call: NetworkBackend posts to the embedded server, the handler returns
// the prepared body, and the parsed board or the error comes back through the completion queue.
TEST(OutsideNumbers, ABoardWithWildNumbersIsAMalformedAnswer) {
    engine::Engine e(servicetest::testEngineConfig());
    auto& queue = e.system<engine::Completions>();
    services::EmbeddedHttp web(queue, e.system<engine::Clock>(), "https://backend.test",
                               std::filesystem::temp_directory_path());
    std::string body;
    // The handler reads body by reference, so changing that string before a call changes the next
    // answer.
    web.handlePost("v1/board", [&](const services::HttpCall&) {
        services::HttpResponse r;
        r.status = 200;
        r.body = body;
        services::classifyStatus(r);
        return r;
    });
    services::NetworkBackend backend(queue, web, "https://backend.test");
    // One field is out of range in each row: the version, a position and a value. The rest of each
    // answer is well formed.
    const char* wild[] = {
        R"({"version":1e300,"entries":[]})",
        R"({"version":1,"entries":[{"position":2147483648,"playerId":"A","value":1}]})",
        R"({"version":1,"entries":[{"position":0,"playerId":"A","value":-1e10}]})",
    };
    for (const char* w : wild) {
        body = w;
        std::string refused;
        bool shown = false;
        backend.getLeaderboard(
            "vantorix6", 0, 10, {}, {}, [&](const services::Board&) { shown = true; },
            [&](const services::BackendError& err) { refused = err.message; });
        // Waits for either callback, so a board wrongly accepted fails on the next check and not
        // by running out of time.
        ASSERT_TRUE(servicetest::runUntil(e, [&] { return shown || !refused.empty(); })) << w;
        EXPECT_FALSE(shown) << w;
        EXPECT_EQ(refused, "malformed answer") << w;
    }
    // A whole number written with a fraction part arrives as a double, and the largest int32_t
    // must survive that unchanged.
    body = R"({"version":2,"entries":[{"position":0,"playerId":"A","value":2147483647.0}]})";
    services::Board got;
    bool shown = false;
    backend.getLeaderboard(
        "vantorix6", 0, 10, {}, {},
        [&](const services::Board& b) {
            got = b;
            shown = true;
        },
        {});
    // No error callback was given, so a refusal here would show up as this wait failing.
    ASSERT_TRUE(servicetest::runUntil(e, [&] { return shown; }));
    ASSERT_EQ(got.entries.size(), 1u);
    EXPECT_EQ(got.entries[0].value, INT32_MAX);
}

}  // namespace
