// The command line: bad values are refused with a message that states the limits (the
// program then exits with status 2), never taken as runs that do not end or pictures too big
// to hold.
#include "app/options.h"

#include <gtest/gtest.h>

namespace {

// Feeds argument lists and scene names straight to the parser, without starting the program. A
// refusal is an empty result plus a message in the caller's error string; an accepted list comes
// back as a value that holds the settings.
struct BadFlags {
    std::vector<std::string> args;
    // A part of the message, not all of it: the first row of a flag may spell out the limits,
    // later ones just name the flag.
    const char* mentions;
};

TEST(Options, BadValuesAreRefusedWithTheirLimits) {
    const BadFlags cases[] = {
        {{"--seconds", "inf"}, "--seconds wants a number from 0 to 100000"},
        {{"--seconds", "1e300"}, "--seconds wants a number from 0 to 100000"},
        {{"--seconds", "nan"}, "--seconds wants"},
        {{"--seconds", "-1"}, "--seconds wants"},
        {{"--frames", "99999999999999999999"}, "--frames wants a whole number from 0 to 10000000"},
        {{"--frames", "10000001"}, "--frames wants"},
        {{"--frames", "1.5"}, "--frames wants"},
        {{"--size", "16384x16384"}, "--size wants WIDTHxHEIGHT in pixels, each 16 to 8192"},
        {{"--size", "8193x100"}, "--size wants"},
        {{"--size", "15x100"}, "--size wants"},
        {{"--size", "640"}, "--size wants"},
        {{"--seed", "-3"}, "--seed wants"},
        {{"--seed", "99999999999999999999"}, "--seed wants"},
        {{"--frames"}, "--frames needs a value"},
        {{"--bogus"}, "unknown argument --bogus"},
    };
    for (const BadFlags& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        // A new string for each case, so a message left by the case before cannot satisfy the
        // search below.
        std::string error;
        EXPECT_FALSE(app::parseOptions(c.args, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(Options, ValuesAtTheLimitsAreTaken) {
    std::string error;
    auto o = app::parseOptions({"--seconds", "100000", "--size", "8192x16", "--frames", "10000000"},
                               error);
    // Stops the test here on a refusal, since the lines below dereference the result.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(*o->seconds, 100000.0);
    EXPECT_EQ(o->width, 8192);
    EXPECT_EQ(o->height, 16);
    EXPECT_EQ(*o->frames, 10000000);
    EXPECT_NE(app::usage().find("16 to 8192"), std::string::npos);
    EXPECT_NE(app::usage().find("0 to 100000"), std::string::npos);
}

TEST(Options, SceneNumbersNeverOverflow) {
    EXPECT_EQ(app::sceneNumber("0"), 0);
    EXPECT_EQ(app::sceneNumber("17"), 17);
    EXPECT_EQ(app::sceneNumber("99999999999999999999"), -1);
    // Ten digits that would still fit a 32-bit int (up to 2147483647) are refused too, so the
    // cutoff lies below the type's own limit.
    EXPECT_EQ(app::sceneNumber("1234567890"), -1);
    EXPECT_EQ(app::sceneNumber("garage"), -1);
    EXPECT_EQ(app::sceneNumber("-1"), -1);
    EXPECT_EQ(app::sceneNumber(""), -1);
}

}  // namespace
