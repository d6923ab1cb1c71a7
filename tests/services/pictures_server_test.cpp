// moped-backend's galleries, uploads and review mail over a test Redis and a test mail server:
// the move-up kept by the store (also with two server processes taking uploads at once),
// refusals of anything but one PNG of a gallery's size within the cap, rate limits per session
// and per client address, and the review mail delivered only over verified STARTTLS with the
// right login, its account never reaching the program's output.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/render/texture.h"
#include "services/backend/server/BackendServer.h"
#include "services/http/Http.h"
#include "services/pictures/GalleryRules.h"
#include "services/pictures/ReviewMail.h"
#include "tests/services/support/backend_program.h"
#include "tests/services/support/loopback.h"
#include "tests/services/support/redis.h"
#include "tests/services/support/smtp.h"

namespace {

using nlohmann::json;
using namespace servicetest;
namespace fs = std::filesystem;
using services::server::BackendServer;
using services::server::ServerConfig;

// A picture told apart from the others by its colour; `noise` makes it large.
std::string png(int w, int h, int shade = 0, bool noise = false) {
    // The shade raises red and lowers blue by the same amount: 0 gives full blue, 255 full red.
    // Shades must stay within 0 to 255, and different shades give different files, which the order
    // checks rely on.
    engine::Texture t(w, h, engine::Color(shade / 255.0f, 0.5f, 1.0f - shade / 255.0f));
    if (noise) {
        // A fixed starting value gives the same bytes in every run. Such noise hardly compresses,
        // so an 800 x 400 picture ends up above the 200000-byte cap one test sets.
        uint32_t s = 12345;
        for (auto& b : t.pixels()) b = static_cast<uint8_t>((s = s * 1103515245u + 12345u) >> 16);
    }
    auto b = engine::encodePng(t);
    return {b.begin(), b.end()};
}

// What the tests need of an HTTP answer. Status 0 means that no answer came at all, which no test
// expects, so a broken connection fails the status checks.
struct Answer {
    int status = 0;
    std::string body;
    std::string retryAfter;
    // Parsing without exceptions: a body that is not JSON gives a discarded value, on which
    // contains() is false, so the test reports a failed check instead of being aborted.
    json j() const { return json::parse(body, nullptr, false); }
};

// Makes a new HTTPS client that verifies the server against the test authority. Every request
// helper opens its own, so concurrent senders share no connection.
std::unique_ptr<httplib::SSLClient> client(int port) {
    auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
    c->set_ca_cert_path(pki().caFile.c_str());
    c->enable_server_certificate_verification(true);
    c->set_read_timeout(30, 0);
    return c;
}

Answer answer(const httplib::Result& r) {
    Answer a;
    if (!r) return a;
    a.status = r->status;
    a.body = r->body;
    a.retryAfter = r->get_header_value("Retry-After");
    return a;
}

// Posts the bytes as a multipart form with a single file part. The headers carry a session or a
// forwarded address where a test needs one.
Answer postPicture(int port, const std::string& path, const std::string& bytes,
                   httplib::Headers headers = {}) {
    auto c = client(port);
    httplib::MultipartFormDataItems form{{"myimage", bytes, "myimage.png", "image/png"}};
    return answer(c->Post(path.c_str(), headers, form));
}

Answer get(int port, const std::string& path) {
    auto c = client(port);
    return answer(c->Get(path.c_str()));
}

// Returns the picture's bytes, or a text such as "status 404". One comparison then covers both
// what was served and whether it was served.
std::string picture(int port, const services::GalleryKind& k, int n) {
    Answer a = get(port, "/" + services::galleryPath(k, n));
    return a.status == 200 ? a.body : "status " + std::to_string(a.status);
}

// The attachment of a review mail, decoded.
std::string attachment(const std::string& mail) {
    // Finds the image part by its type, then the blank line that ends the part's headers; the
    // base64 text begins four bytes after that. The substring runs to the end of the mail, so
    // whatever follows the attachment is handed to unbase64 as well.
    size_t part = mail.find("Content-Type: image/png");
    if (part == std::string::npos) return {};
    size_t at = mail.find("\r\n\r\n", part);
    return at == std::string::npos ? std::string() : services::unbase64(mail.substr(at + 4));
}

// Fixture with a Redis of its own for each test, so galleries and counters start empty. config()
// gives settings for a server inside the test process, startProgram() starts the real program on
// the same Redis, and mailTo() adds the mail settings.
struct PictureServer : ::testing::Test {
    RedisProcess redis;
    fs::path dir = fs::temp_directory_path() / ("picture_server_" + std::to_string(::getpid()));
    std::vector<std::string> logged;
    std::mutex logMutex;
    // The server's time in seconds. It stands still until a test moves it, so a rate window cannot
    // run out in the middle of a test.
    double clock = 1.8e9;

    void SetUp() override {
        if (!redis.ok()) {
            // A machine without Redis skips the tests, but an installed Redis that does not start
            // is a failure and must not pass unnoticed.
            if (std::system("command -v redis-server >/dev/null 2>&1") != 0)
                GTEST_SKIP() << "redis-server is not installed (scripts/setup.sh installs it)";
            FAIL() << "the test Redis did not start";
        }
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    ServerConfig config() {
        ServerConfig c;
        // Port 0 lets the system pick a free port; start() returns the one in use.
        c.port = 0;
        c.certFile = pki().certFile.string();
        c.keyFile = pki().keyFile.string();
        c.redis = services::server::RedisAddress::parse(redis.address());
        c.workers = 4;
        c.clock = [this] { return clock; };
        c.log = [this](const std::string& l) {
            // The server may log from several worker threads, so the list is guarded here and
            // wherever a test reads it.
            std::lock_guard<std::mutex> lock(logMutex);
            logged.push_back(l);
        };
        // Limits far above what the tests send, so that rate limiting shows up just where a test
        // lowers them.
        c.pictures.uploadsPerAddress = c.pictures.uploadsPerSession = 1000;
        c.pictures.reviewsPerAddress = c.pictures.reviewsPerSession = 1000;
        return c;
    }
    // Points review mail at the given test mail server. The password is a parameter and the
    // authority file can be replaced afterwards, so each kind of failed delivery can be set up
    // from the same base.
    void mailTo(ServerConfig& c, const SmtpProcess& smtp, const std::string& password) {
        c.pictures.reviewMailbox = "garage-review@moped.test";
        c.pictures.smtp.host = "127.0.0.1";
        c.pictures.smtp.port = smtp.port();
        c.pictures.smtp.user = "mailer";
        c.pictures.smtp.password = password;
        c.pictures.smtp.caFile = pki().caFile.string();
        c.pictures.smtp.timeoutMs = 10000;
    }
    // Logs in and returns the session ticket, or an empty string when no answer came or it held no
    // ticket. Callers check for that before using it.
    std::string ticket(int port) {
        auto c = client(port);
        auto r = c->Post("/v1/login", json{{"title", "M0PED"}, {"customId", "picture-test-" + std::to_string(clock)}}.dump(),
                        "application/json");
        return r ? json::parse(r->body).value("ticket", "") : "";
    }

    // The program itself, configured by a settings file and (the mail password) the environment.
    int startProgram(BackendProgram& p, const json& extra, const std::string& smtpPassword = {}) {
        json server = {{"cert", pki().certFile.string()},
                       {"key", pki().keyFile.string()},
                       {"redis", redis.address()},
                       {"workers", 4}};
        // Adds the caller's settings to the base ones; a key present in both takes the caller's
        // value.
        server.update(extra);
        std::vector<std::pair<std::string, std::string>> env;
        // The password goes in through the environment and so stays out of the settings file. An
        // empty one leaves the variable unset.
        if (!smtpPassword.empty()) env.emplace_back("MOPED_SERVER_SMTPPASSWORD", smtpPassword);
        return p.start(dir, server, env);
    }
};

// Nothing in the upload names a gallery: both kinds are posted to the same path, and the picture's
// size decides where it is stored.
TEST_F(PictureServer, UploadBecomesPictureZeroAndTheOlderOnesMoveUp) {
    BackendServer server(config());
    int port = server.start();
    ASSERT_GT(port, 0);
    for (const services::GalleryKind* k : {&services::kMopedGallery, &services::kMessageWall}) {
        SCOPED_TRACE(k->folder);
        EXPECT_EQ(picture(port, *k, 0), "status 404") << "an empty gallery";
        // Two more than the gallery holds. With ten places, shades 0 to 11 are sent, picture 0
        // must be shade 11, picture 9 shade 2, and shades 0 and 1 are gone.
        const int sent = k->length + 2;
        for (int i = 0; i < sent; ++i) {
            Answer a = postPicture(port, "/upload", png(k->width, k->height, i));
            ASSERT_EQ(a.status, 200) << a.body;
            EXPECT_EQ(a.j()["stored"], k->folder);
        }
        // Newest first; the two oldest went.
        for (int n = 0; n < k->length; ++n)
            EXPECT_EQ(picture(port, *k, n), png(k->width, k->height, sent - 1 - n)) << "picture " << n;
        // Checks the store itself: pictures past the end must be dropped from the Redis list, not
        // just left unserved. The newline is part of what redis-cli prints.
        EXPECT_EQ(redis.cli("LLEN pic:" + std::string(k->folder)), std::to_string(k->length) + "\n");
        Answer got = get(port, "/" + services::galleryPath(*k, 0));
        EXPECT_EQ(got.status, 200);
    }
    // Only the numbers the game asks for.
    for (const char* path : {"/uploader4/uploaded_images/mopokuva10.png",
                             "/uploader4/uploaded_images/mopokuva01.png",
                             "/uploader5/uploaded_images/mopokuva20.png",
                             "/uploader6/uploaded_images/mopokuva0.png"})
        EXPECT_EQ(get(port, path).status, 404) << path;
    // The message wall holds twenty, so 19 is its last number and 20 above was already past the
    // end.
    EXPECT_EQ(get(port, "/uploader5/uploaded_images/mopokuva19.png").status, 200);
}

TEST_F(PictureServer, RefusesAnythingButOnePngOfAGallerySizeWithinTheCap) {
    ServerConfig c = config();
    c.pictures.uploadMaxBytes = 200000;
    BackendServer server(c);
    int port = server.start();
    ASSERT_GT(port, 0);
    std::string broken = png(1280, 720);
    // Half the file still has a correct signature and size, so the damage is found only by
    // decoding the picture data.
    broken.resize(broken.size() / 2);
    struct Case {
        const char* what;
        httplib::MultipartFormDataItems form;
        int status;
    };
    auto part = [](std::string bytes) {
        return httplib::MultipartFormDataItems{{"myimage", std::move(bytes), "myimage.png", "image/png"}};
    };
    // Each of the two pictures would be accepted alone. It is their number that makes the request
    // bad.
    auto two = part(png(1280, 720));
    two.push_back({"second", png(800, 400), "b.png", "image/png"});
    const Case cases[] = {
        {"text called a picture", part("GIF89a not a picture at all"), 415},
        {"a PNG cut in half", part(broken), 415},
        {"a size no gallery takes", part(png(1280, 721)), 415},
        {"over the upload cap", part(png(800, 400, 0, true)), 413},
        {"two parts", two, 400},
        {"no part", {}, 400},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto cl = client(port);
        // A row with an empty form sends a raw body instead, that is, a request that is not
        // multipart at all.
        Answer a = answer(k.form.empty() ? cl->Post("/upload", "raw bytes", "image/png")
                                         : cl->Post("/upload", k.form));
        EXPECT_EQ(a.status, k.status) << a.body;
        // Refusals have to explain themselves in JSON, whichever check made them.
        EXPECT_TRUE(a.j().contains("error")) << a.body;
    }
    // Past the server's whole body limit the connection layer refuses it before any handler.
    EXPECT_EQ(postPicture(port, "/upload", std::string(400000, 'x')).status, 413);
    // Looks at both galleries, because either could have taken one of the refused pictures.
    for (const services::GalleryKind* k : {&services::kMopedGallery, &services::kMessageWall})
        EXPECT_EQ(picture(port, *k, 0), "status 404") << "nothing was stored";
    // The JSON calls keep their own small cap.
    auto cl = client(port);
    // A hundred thousand bytes would pass the 200000-byte upload cap, so a 413 here shows that the
    // login path has a lower limit.
    EXPECT_EQ(answer(cl->Post("/v1/login", std::string(100000, ' '), "application/json")).status, 413);
}

// The two limits are counted side by side. Two uploads with a session bring both counts to 2; the
// third is refused by the session limit but still raises the address count to 3, so a fourth
// without a session meets the address limit.
TEST_F(PictureServer, RateLimitsPerSessionAndPerClientAddress) {
    ServerConfig c = config();
    c.pictures.uploadsPerSession = 2;
    c.pictures.uploadsPerAddress = 3;
    c.pictures.rateWindowSeconds = 600;
    BackendServer server(c);
    int port = server.start();
    ASSERT_GT(port, 0);
    const std::string pic = png(800, 400);
    const std::string t = ticket(port);
    ASSERT_FALSE(t.empty());
    httplib::Headers session{{"X-Session", t}};
    EXPECT_EQ(postPicture(port, "/upload", pic, session).status, 200);
    EXPECT_EQ(postPicture(port, "/upload", pic, session).status, 200);
    Answer third = postPicture(port, "/upload", pic, session);
    EXPECT_EQ(third.status, 429);
    // The details say which limit was hit, the one thing that tells the two 429 answers apart.
    EXPECT_NE(third.j().value("details", "").find("session"), std::string::npos);
    EXPECT_FALSE(third.retryAfter.empty());
    // The address has used up its three (the refused one counts too).
    Answer fourth = postPicture(port, "/upload", pic);
    EXPECT_EQ(fourth.status, 429);
    EXPECT_NE(fourth.j().value("details", "").find("address"), std::string::npos);
    // An unknown session gives 401 even though this address is already over its limit, so the
    // session has to be checked before the address count.
    EXPECT_EQ(postPicture(port, "/upload", pic, {{"X-Session", "forged"}}).status, 401);
    // Just the two accepted uploads were stored; the refused ones left nothing behind.
    EXPECT_EQ(redis.cli("LLEN pic:uploader5"), "2\n");
    // A new window starts the counts again.
    clock += 600;
    // The same ticket still works after the clock has moved on by one whole window of 600 seconds.
    EXPECT_EQ(postPicture(port, "/upload", pic, session).status, 200);
}

TEST_F(PictureServer, ForwardedAddressesCountOnlyBehindATrustedProxy) {
    struct Case {
        const char* what;
        std::vector<std::string> trusted;
        const char* secondFrom;
        int second;
    };
    // In the second row the last entry counts, the one the proxy itself adds, so the address
    // written in front of it changes nothing. In the third the peer is not a listed proxy, so both
    // uploads count for the peer's own address.
    const Case cases[] = {
        {"trusted proxy, another client", {"127.0.0.1"}, "10.0.0.2", 200},
        {"trusted proxy, the same client behind a made-up entry", {"127.0.0.1"}, "6.6.6.6, 10.0.0.1", 429},
        {"untrusted peer: the header is ignored", {"10.9.9.9"}, "10.0.0.2", 429},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The counts live in Redis and the clock stands still, so without this the next case would
        // start with its limit already used up.
        redis.cli("FLUSHALL");
        ServerConfig c = config();
        c.pictures.uploadsPerAddress = 1;
        c.pictures.trustedProxies = k.trusted;
        BackendServer server(c);
        int port = server.start();
        ASSERT_GT(port, 0);
        const std::string pic = png(800, 400);
        EXPECT_EQ(postPicture(port, "/upload", pic, {{"X-Forwarded-For", "10.0.0.1"}}).status, 200);
        EXPECT_EQ(postPicture(port, "/upload", pic, {{"X-Forwarded-For", k.secondFrom}}).status, k.second);
    }
}

TEST_F(PictureServer, AFreshStoreStartsWithTheSeedPicturesOnce) {
    fs::create_directories(dir / "seed");
    // Writes one seed file, for example galleryseed_uploader4_0.png. The unnamed stream closes at
    // the end of the statement, so the file is complete before a server reads it.
    auto seed = [&](const char* gallery, int n, const std::string& bytes) {
        std::ofstream(dir / "seed" / ("galleryseed_" + std::string(gallery) + "_" + std::to_string(n) + ".png"),
                      std::ios::binary)
            << bytes;
    };
    // The number in the file name is the picture's place: seed 0 must be served as picture 0. A
    // load in the wrong order would turn the gallery round.
    for (int n = 0; n < 3; ++n) seed("uploader4", n, png(1280, 720, 200 + n));
    seed("uploader5", 0, png(800, 400, 210));
    ServerConfig c = config();
    c.pictures.gallerySeed = dir / "seed";
    {
        BackendServer server(c);
        int port = server.start();
        ASSERT_GT(port, 0);
        for (int n = 0; n < 3; ++n) EXPECT_EQ(picture(port, services::kMopedGallery, n), png(1280, 720, 200 + n));
        EXPECT_EQ(picture(port, services::kMopedGallery, 3), "status 404");
        EXPECT_EQ(picture(port, services::kMessageWall, 0), png(800, 400, 210));
        // This upload changes the gallery, so a second seeding would be visible in both order and
        // length.
        ASSERT_EQ(postPicture(port, "/upload", png(1280, 720, 1)).status, 200);
    }
    // A later start, also of another process, seeds nothing again.
    BackendServer again(c);
    int port = again.start();
    ASSERT_GT(port, 0);
    EXPECT_EQ(picture(port, services::kMopedGallery, 0), png(1280, 720, 1));
    EXPECT_EQ(picture(port, services::kMopedGallery, 1), png(1280, 720, 200));
    // Three seeds and one upload. A repeated seeding would make the list longer.
    EXPECT_EQ(redis.cli("LLEN pic:uploader4"), "4\n");
}

// On a cluster, keys live on different nodes, so this repeats the move-up, the trimming and the
// session count there. The fixture's single Redis is replaced in the settings.
TEST_F(PictureServer, UploadsAndLimitsOnARedisCluster) {
    RedisCluster cluster;
    if (!cluster.ok()) GTEST_SKIP() << "the three-node Redis cluster did not come up in time";
    ServerConfig c = config();
    c.redis = services::server::RedisAddress::parse(cluster.address());
    c.redisCluster = true;
    // The limit equals the number of uploads below: eleven pass, which also pushes one picture out
    // of the ten places, and the twelfth is refused.
    c.pictures.uploadsPerSession = 11;
    BackendServer server(c);
    int port = server.start();
    ASSERT_GT(port, 0);
    const std::string t = ticket(port);
    ASSERT_FALSE(t.empty());
    for (int i = 0; i < 11; ++i)
        ASSERT_EQ(postPicture(port, "/upload", png(1280, 720, i), {{"X-Session", t}}).status, 200);
    // Shades 0 to 10 were sent, so picture n is shade 10 - n and shade 0 has moved out.
    for (int n = 0; n < 10; ++n) EXPECT_EQ(picture(port, services::kMopedGallery, n), png(1280, 720, 10 - n));
    EXPECT_EQ(picture(port, services::kMessageWall, 0), "status 404");
    EXPECT_EQ(postPicture(port, "/upload", png(1280, 720), {{"X-Session", t}}).status, 429);
}

TEST_F(PictureServer, TwoServerProcessesOnOneRedisAgreeOnTheOrder) {
    BackendServer first(config());
    int a = first.start();
    ASSERT_GT(a, 0);
    // The second server is the real program in its own process, so the two share nothing but
    // Redis. Agreement between them must come from the store.
    BackendProgram program;
    int b = startProgram(program, json::object());
    ASSERT_GT(b, 0) << program.output();
    // One after another, alternating: both serve the same newest-first order.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(postPicture(i % 2 ? b : a, "/upload", png(1280, 720, i)).status, 200);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(picture(a, services::kMopedGallery, n), png(1280, 720, 3 - n));
        EXPECT_EQ(picture(b, services::kMopedGallery, n), png(1280, 720, 3 - n));
    }
    // At once from both: nothing lost or doubled, ten distinct pictures, the same on both.
    std::vector<std::thread> senders;
    // Four threads send five pictures each, two threads to each server. The shades 100 + t * 10 +
    // i, from 100 to 134, do not repeat, so any double seen later is a fault of the store.
    for (int t = 0; t < 4; ++t)
        senders.emplace_back([&, t] {
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(postPicture(t % 2 ? b : a, "/upload", png(1280, 720, 100 + t * 10 + i)).status, 200);
        });
    for (auto& s : senders) s.join();
    std::set<std::string> seen;
    // The order of simultaneous uploads is not predictable, so the two servers are compared with
    // each other, and the set shows that no picture appears twice.
    for (int n = 0; n < 10; ++n) {
        std::string p = picture(a, services::kMopedGallery, n);
        EXPECT_EQ(p, picture(b, services::kMopedGallery, n));
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 10u);
    // Shade 3 was the newest of the earlier pictures. If it has moved out, the older ones must
    // have gone before it.
    EXPECT_EQ(seen.count(png(1280, 720, 3)), 0u) << "the earlier pictures moved out";
    EXPECT_EQ(redis.cli("LLEN pic:uploader4"), "10\n");
    // The program must end by exiting, not by being killed by a signal.
    EXPECT_TRUE(WIFEXITED(program.stop()));
}

TEST_F(PictureServer, ReviewMailGoesOutOnlyOverVerifiedStarttlsWithTheRightLogin) {
    if (std::string why = SmtpProcess::unavailable(); !why.empty()) GTEST_SKIP() << why;
    SmtpProcess tls;
    SmtpProcess plain(SmtpProcess::Options{.starttls = false});
    ASSERT_TRUE(tls.ok());
    ASSERT_TRUE(plain.ok());
    // Both passwords used here contain "horse", so one search of the log covers the right and the
    // wrong one.
    const std::string good = "right-horse-battery";
    struct Case {
        const char* what;
        const SmtpProcess* smtp;
        std::string password;
        bool otherCa;
        int status;
    };
    // Each failing row changes one thing from the good one: the password, the server's STARTTLS or
    // the authority the client accepts. The sender gets 502 in each, since the picture was fine
    // and the mail server was the trouble.
    const Case cases[] = {
        {"good login", &tls, good, false, 200},
        {"wrong password", &tls, "wrong-horse", false, 502},
        {"a server without STARTTLS", &plain, good, false, 502},
        {"a certificate of another authority", &tls, good, true, 502},
    };
    // No gallery takes this size; a review accepts it.
    const std::string shot = png(2400, 1080);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ServerConfig c = config();
        mailTo(c, *k.smtp, k.password);
        if (k.otherCa) c.pictures.smtp.caFile = pki().otherCaFile.string();
        BackendServer server(c);
        int port = server.start();
        ASSERT_GT(port, 0);
        size_t before = k.smtp->messages().size();
        Answer a = postPicture(port, "/review", shot);
        EXPECT_EQ(a.status, k.status) << a.body;
        // A successful review adds exactly one message and a failed one adds none, so a refused
        // login must not leave a mail behind.
        EXPECT_EQ(k.smtp->messages().size(), before + (k.status == 200 ? 1 : 0));
    }
    ASSERT_EQ(tls.messages().size(), 1u);
    const std::string mail = tls.messages()[0];
    // Position 0 matters: the mail has to begin with this header, with nothing in front of it.
    EXPECT_EQ(mail.find("From: garage-review@moped.test\r\n"), 0u);
    EXPECT_NE(mail.find("\r\nTo: garage-review@moped.test\r\n"), std::string::npos);
    EXPECT_NE(mail.find("\r\nSubject: vant4 garagepic \r\n"), std::string::npos);
    EXPECT_NE(mail.find("\r\n\r\nkuva\r\n"), std::string::npos);
    EXPECT_NE(mail.find("filename=\"image.png\""), std::string::npos);
    // The picture must come through the mail byte for byte, not re-encoded.
    EXPECT_EQ(attachment(mail), shot);
    std::lock_guard<std::mutex> lock(logMutex);
    EXPECT_EQ(logged.size(), 3u) << "one line for each failed send";
    for (const std::string& l : logged) {
        // The log lines tell of the failure without giving away the password or, in the next
        // check, the user name.
        EXPECT_EQ(l.find("horse"), std::string::npos) << l;
        EXPECT_EQ(l.find("mailer"), std::string::npos) << l;
    }
}

TEST_F(PictureServer, ReviewRefusalsSendNoMail) {
    if (std::string why = SmtpProcess::unavailable(); !why.empty()) GTEST_SKIP() << why;
    SmtpProcess smtp;
    ASSERT_TRUE(smtp.ok());
    ServerConfig c = config();
    mailTo(c, smtp, "right-horse-battery");
    // With one review allowed, the refused text below already uses it up. The real picture after
    // it then gets 429, which shows that refused tries count.
    c.pictures.reviewsPerAddress = 1;
    c.pictures.reviewMaxBytes = 100000;
    BackendServer server(c);
    int port = server.start();
    ASSERT_GT(port, 0);
    EXPECT_EQ(postPicture(port, "/review", "not a picture").status, 415);
    Answer limited = postPicture(port, "/review", png(640, 480));
    EXPECT_EQ(limited.status, 429);
    EXPECT_FALSE(limited.retryAfter.empty());
    // The mail settings were complete and working, so an empty mailbox means that both requests
    // were stopped before sending.
    EXPECT_TRUE(smtp.messages().empty());
    // Without mail settings the endpoint is off.
    ServerConfig off = config();
    // The plain config() has no mail settings, and its limit is the high default, so the 503
    // cannot come from the count used up above.
    BackendServer quiet(off);
    int q = quiet.start();
    ASSERT_GT(q, 0);
    EXPECT_EQ(postPicture(q, "/review", png(640, 480)).status, 503);
}

TEST_F(PictureServer, TheProgramMailsWithAccountSettingsItNeverPrints) {
    if (std::string why = SmtpProcess::unavailable(); !why.empty()) GTEST_SKIP() << why;
    SmtpProcess smtp;
    ASSERT_TRUE(smtp.ok());
    BackendProgram program;
    // Mail settings go in by settings file and the password by environment, the way the program is
    // configured outside the tests.
    int port = startProgram(program,
                            {{"reviewMailbox", "garage-review@moped.test"},
                             {"smtpHost", "127.0.0.1"},
                             {"smtpPort", smtp.port()},
                             {"smtpUser", "mailer"},
                             {"smtpCaFile", pki().caFile.string()}},
                            "right-horse-battery");
    ASSERT_GT(port, 0) << program.output();
    EXPECT_EQ(postPicture(port, "/review", png(1920, 1080)).status, 200);
    EXPECT_EQ(smtp.messages().size(), 1u);
    // Stopped before the output is read, so lines written during shutdown are searched as well.
    EXPECT_TRUE(WIFEXITED(program.stop()));
    std::string out = program.output();
    EXPECT_EQ(out.find("right-horse-battery"), std::string::npos) << out;
    // A mailbox that would add header lines turns the mail off by name, without echoing it.
    BackendProgram bad;
    // The line break would let the text after it become a mail header of its own. The program
    // still starts and serves; reviews alone are turned off.
    int port2 = startProgram(bad, {{"reviewMailbox", "a@b\r\nBcc: x@y"}, {"smtpHost", "127.0.0.1"}});
    ASSERT_GT(port2, 0);
    EXPECT_EQ(postPicture(port2, "/review", png(640, 480)).status, 503);
    bad.stop();
    std::string badOut = bad.output();
    // The message names the setting so that it can be found, and the next check makes sure its
    // value is not printed.
    EXPECT_NE(badOut.find("server.reviewMailbox is no plain address"), std::string::npos) << badOut;
    EXPECT_EQ(badOut.find("Bcc"), std::string::npos);
}

}  // namespace
