// The services' settings: file, environment, defaults, and bad settings named but never shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "services/settings/Settings.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder and a log that gathers what the settings report into `lines`.
// The tests write a settings.json, load it, then check both the resulting values and the wording
// of those reports. The folder goes away with the fixture, so no test sees another one's file.
struct SettingsFile : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("settings_test_" + std::to_string(::getpid()));
    std::vector<std::string> lines;
    services::Settings::Log log = [this](const std::string& l) { lines.push_back(l); };
    SettingsFile() { fs::create_directories(dir); }
    ~SettingsFile() override { fs::remove_all(dir); }
    // The unnamed stream is destroyed at the end of its statement, so the text is on disk before
    // the path is returned. A second call in the same test overwrites the first file.
    fs::path write(const std::string& text) {
        fs::path p = dir / "settings.json";
        std::ofstream(p) << text;
        return p;
    }
    // Matches a fragment anywhere in a line, so the tests don't depend on the full wording.
    bool logged(const std::string& fragment) const {
        for (auto& l : lines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SettingsFile, DefaultsSelectTheEmbeddedServices) {
    services::Settings s;
    EXPECT_EQ(s.text("backend.mode"), "embedded");
    EXPECT_EQ(s.text("http.mode"), "embedded");
    EXPECT_EQ(s.text("platform.mode"), "embedded");
    EXPECT_EQ(s.number("http.connectTimeoutMs"), 10000);
    EXPECT_FALSE(s.flag("backend.offline"));
}

// A dotted key and a nested object must reach the same setting: backend.mode comes from the flat
// form, backend.url from the nested one.
TEST_F(SettingsFile, FlatAndNestedNamesAndBadSettingsAreNamedWithoutTheirValues) {
    auto file = write(R"({
        "backend.mode": "network",
        "backend": {"url": "https://boards.example.test", "title": 42},
        "http": {"timeoutMs": "sekret-ish", "connectTimeoutMs": 2500, "offline": true},
        "mail.password": "hunter2-very-secret"
    })");
    services::Settings s;
    // Bad entries don't fail the load: it returns true and the good entries beside them still
    // apply.
    ASSERT_TRUE(s.loadFile(file, log));
    EXPECT_EQ(s.text("backend.mode"), "network");
    EXPECT_EQ(s.text("backend.url"), "https://boards.example.test");
    EXPECT_EQ(s.number("http.connectTimeoutMs"), 2500);
    EXPECT_TRUE(s.flag("http.offline"));
    // The bad ones keep their defaults and are named.
    EXPECT_EQ(s.text("backend.title"), "M0PED");
    // The file gives text where a number belongs, so 30000 stays; connectTimeoutMs in the same
    // object is well formed and becomes 2500.
    EXPECT_EQ(s.number("http.timeoutMs"), 30000);
    EXPECT_TRUE(logged("backend.title"));
    EXPECT_TRUE(logged("http.timeoutMs"));
    EXPECT_TRUE(logged("unknown setting mail.password"));
    // Every line is searched, not just those about the bad settings, so a value can't slip out in
    // some other message.
    for (auto& l : lines) {
        EXPECT_EQ(l.find("hunter2"), std::string::npos) << l;
        EXPECT_EQ(l.find("sekret"), std::string::npos) << l;
    }
}

// Three ways to fail: no file, text that isn't JSON, and valid JSON whose top level is an array
// instead of an object.
TEST_F(SettingsFile, UnreadableOrBrokenFileKeepsTheDefaultsAndQuotesNothingOfIt) {
    services::Settings s;
    EXPECT_FALSE(s.loadFile(dir / "missing.json", log));
    EXPECT_FALSE(s.loadFile(write(R"({"backend.url": "https://x", password-in-clear})"), log));
    EXPECT_FALSE(s.loadFile(write("[1, 2]"), log));
    // The broken file names a url before its syntax error, yet nothing of it is applied.
    EXPECT_EQ(s.text("backend.url"), "");
    // One line for each failed load, in order, which makes lines[1] the report on the broken file.
    // The count is asserted first because the next line indexes into the vector.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].find("password-in-clear"), std::string::npos) << lines[1];
}

TEST_F(SettingsFile, EnvironmentOverridesTheFile) {
    EXPECT_EQ(services::Settings::environmentName("http.caFile"), "MOPED_HTTP_CAFILE");
    ::setenv("MOPED_BACKEND_URL", "https://from.env.test", 1);
    ::setenv("MOPED_HTTP_LATENCYFRAMES", "not-a-number", 1);
    // Both variables must be set before this call and are unset straight after it, so that later
    // tests in this process don't inherit them.
    auto s = services::Settings::fromFileAndEnvironment(
        write(R"({"backend.url": "https://from.file.test", "http.latencyFrames": 4})"),
        services::gameSchema(), log);
    ::unsetenv("MOPED_BACKEND_URL");
    ::unsetenv("MOPED_HTTP_LATENCYFRAMES");
    EXPECT_EQ(s.text("backend.url"), "https://from.env.test");
    // An unusable variable falls back to the file's 4, not to the built-in default.
    EXPECT_EQ(s.number("http.latencyFrames"), 4);
    EXPECT_TRUE(logged("MOPED_HTTP_LATENCYFRAMES"));
    EXPECT_FALSE(logged("not-a-number"));
}

}  // namespace
