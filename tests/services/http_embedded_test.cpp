// The embedded web server: a folder behind the base address, the date from the engine's clock,
// POST handlers, and the failures it injects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/clock.h"
#include "engine/core/completions.h"
#include "engine/render/texture.h"
#include "services/http/EmbeddedHttp.h"
#include "tests/services/support/loopback.h"

namespace {

namespace fs = std::filesystem;
using services::HttpOutcome;

// Fixture that serves a temporary folder through EmbeddedHttp with no network involved. Each test
// builds its own server with web(), choosing the faults, and sends calls through get() or fetch(),
// which run engine frames until the request is done.
class EmbeddedWeb : public ::testing::Test {
  protected:
    EmbeddedWeb() : engine_(servicetest::testEngineConfig()) {
        fs::create_directories(root_ / "uploader4/uploaded_images");
        engine::Texture t(5, 4);
        engine::writePng(root_ / "uploader4/uploaded_images/mopokuva0.png", t);
        std::ofstream(root_ / "notes.txt") << "hello";
        // This file lies beside the served folder, not in it. Its text is what the path tests
        // search for to see whether a request got out.
        std::ofstream(root_.parent_path() / "outside.txt") << "private";
        // A fixed engine time makes the Date header predictable, down to the second.
        engine_.system<engine::Clock>().set(engine::Clock::fromCivil(2026, 12, 27, 18, 0, 5));
    }
    // Removes the parent folder, so outside.txt goes along with the served files.
    ~EmbeddedWeb() override { fs::remove_all(root_.parent_path()); }

    services::HttpResponse fetch(services::EmbeddedHttp& web, services::HttpCall call) {
        services::HttpResponse got;
        auto req = web.send(call, {}, [&](const services::HttpResponse& r) { got = r; });
        EXPECT_TRUE(servicetest::runUntil(engine_, [&] { return req->done(); }));
        return got;
    }
    // Builds the address under the base from a relative path and passes it on as written, so tests
    // can hand in dots, escapes and doubled slashes.
    services::HttpResponse get(services::EmbeddedHttp& web, const std::string& path,
                               bool picture = false) {
        services::HttpCall s;
        s.url = "https://pictures.test/" + path;
        s.picture = picture;
        return fetch(web, s);
    }
    services::EmbeddedHttp web(services::Faults f = {}) {
        return services::EmbeddedHttp(engine_.system<engine::Completions>(),
                                      engine_.system<engine::Clock>(), "https://pictures.test",
                                      root_, f);
    }

    engine::Engine engine_;
    // The process id keeps test processes that run at the same time out of each other's folders.
    // The extra "web" level leaves room for a file outside the root that cleanup still covers.
    fs::path root_ = fs::temp_directory_path() /
                     ("embedded_web_" + std::to_string(::getpid())) / "web";
};

TEST_F(EmbeddedWeb, FilesUnderTheBaseMissingOnesAre404AndTheDateIsTheEngineClocks) {
    auto w = web();
    auto pic = get(w, "uploader4/uploaded_images/mopokuva0.png", true);
    ASSERT_TRUE(pic.ok()) << pic.error;
    EXPECT_EQ(pic.texture->width(), 5);
    EXPECT_EQ(pic.header("date"), "Sun, 27 Dec 2026 18:00:05 GMT");
    auto missing = get(w, "uploader4/uploaded_images/mopokuva9.png", true);
    EXPECT_EQ(missing.outcome, HttpOutcome::HttpError);
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_TRUE(missing.hasHeader("Date"));
    // The query has to be dropped before the file is looked up, or this would be a 404. The file
    // is found, but "hello" is no PNG, hence BadContent.
    auto text = get(w, "notes.txt?x=1", true);
    EXPECT_EQ(text.outcome, HttpOutcome::BadContent);
}

TEST_F(EmbeddedWeb, AddressesCannotLeaveTheFolder) {
    auto w = web();
    // Covers plain, nested, percent-encoded and backslash ways up. The doubled slash names a
    // picture that does exist, yet it is refused as well.
    for (const char* path : {"../outside.txt", "uploader4/../../outside.txt", "%2e%2e/outside.txt",
                             "uploader4//uploaded_images/mopokuva0.png", "..\\outside.txt"}) {
        auto r = get(w, path);
        EXPECT_EQ(r.outcome, HttpOutcome::HttpError) << path;
        EXPECT_EQ(r.body.find("private"), std::string::npos) << path;
    }
    services::HttpCall other;
    other.url = "https://elsewhere.test/notes.txt";
    EXPECT_EQ(fetch(w, other).outcome, HttpOutcome::NetworkError);
    // The scheme is part of the base address: the right host over http counts as unreachable, not
    // as a missing file.
    other.url = "http://pictures.test/notes.txt";
    EXPECT_EQ(fetch(w, other).outcome, HttpOutcome::NetworkError);
}

TEST_F(EmbeddedWeb, PostsGoToTheirHandler) {
    auto w = web();
    std::string seen;
    // Handlers are registered by path below the base, without a leading slash.
    w.handlePost("upload", [&](const services::HttpCall& s) {
        seen = s.file ? s.file->fileName + ":" + s.file->bytes : "none";
        services::HttpResponse r;
        r.status = 201;
        // Derives the outcome from the status, so the handler sets just the number.
        services::classifyStatus(r);
        return r;
    });
    services::HttpCall s;
    s.method = "POST";
    s.url = "https://pictures.test/upload";
    s.file = services::HttpFilePart{"picture", "card.png", "image/png", "PNGDATA"};
    EXPECT_EQ(fetch(w, s).status, 201);
    EXPECT_EQ(seen, "card.png:PNGDATA");
    // A POST without a handler gets a 404 answer; it is not a network error.
    s.url = "https://pictures.test/nowhere";
    EXPECT_EQ(fetch(w, s).status, 404);
}

TEST_F(EmbeddedWeb, InjectedFailures) {
    auto offline = web({.offline = true, .failCall = "", .latencyFrames = 0});
    EXPECT_EQ(get(offline, "notes.txt").outcome, HttpOutcome::NetworkError);

    // failCall matches a part of the address: the picture's call gets a 500 while notes.txt still
    // works.
    auto failing = web({.offline = false, .failCall = "mopokuva0", .latencyFrames = 0});
    EXPECT_EQ(get(failing, "uploader4/uploaded_images/mopokuva0.png").status, 500);
    EXPECT_TRUE(get(failing, "notes.txt").ok());

    auto slow = web({.offline = false, .failCall = "", .latencyFrames = 10});
    int64_t start = engine_.time().frameCount;
    auto r = get(slow, "notes.txt");
    EXPECT_TRUE(r.ok());
    // Ten frames of latency, and the answer is there on the eleventh.
    EXPECT_EQ(engine_.time().frameCount - start, 11);
    // The server keeps a record of the calls it was sent, with their full addresses.
    ASSERT_EQ(slow.sent().size(), 1u);
    EXPECT_EQ(slow.sent()[0].url, "https://pictures.test/notes.txt");
}

}  // namespace
