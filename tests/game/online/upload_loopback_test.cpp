// The real garage's picture senders against moped-backend on loopback, over a test Redis and a
// test mail server: a garage picture goes up, is stored as picture 0 and comes back first when
// the gallery reloads; it carries the install session's ticket only to the backend's own
// server; the review picture reaches the mailbox at the screen's size, and a mail the server
// could not send leaves "Loading.." with the garage UI hidden.
#include "engine/input/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/render/ScenePictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/online/gallery/SendImage.h"
#include "services/backend/client/Backend.h"
#include "services/backend/server/BackendServer.h"
#include "services/pictures/ReviewMail.h"
#include "tests/game/asset_engine.h"
#include "tests/game/online/gallery_fixture.h"
#include "tests/services/support/loopback.h"
#include "tests/services/support/redis.h"
#include "tests/services/support/smtp.h"

namespace {

using namespace gallery_test;

// The test mail server accepts this password. A test that hands open() another one gets a backend
// whose mail login is refused.
const char* kPassword = "garage-mail-password";

// Redis comes up with the fixture and the mail server in SetUp(), and both last for the whole
// test. The backend and the game are built in open(), which a test may call once per case.
struct GarageOnLoopback : Stand {
    servicetest::RedisProcess redis;
    std::unique_ptr<servicetest::SmtpProcess> smtp;
    std::unique_ptr<services::server::BackendServer> server;

    void SetUp() override {
        // A machine without redis-server skips the test, but an installed one that does not start
        // is a failure. `command -v` exits non-zero when the program is not found, which tells the
        // two apart.
        if (!redis.ok()) {
            if (std::system("command -v redis-server >/dev/null 2>&1") != 0)
                GTEST_SKIP() << "redis-server is not installed (scripts/setup.sh installs it)";
            FAIL() << "the test Redis did not start";
        }
        // unavailable() returns the reason as text, and an empty text means the mail server can be
        // used.
        if (std::string why = servicetest::SmtpProcess::unavailable(); !why.empty())
            GTEST_SKIP() << why;
        smtp = std::make_unique<servicetest::SmtpProcess>(
            servicetest::SmtpProcess::Options{.user = "mailer", .password = kPassword});
        ASSERT_TRUE(smtp->ok());
    }
    void TearDown() override {
        e.reset();  // the game's requests go before the server does
        if (server) server->stop();
    }
    // moped-backend with this mail password, and the garage on a 2400 x 1080 screen talking to it.
    void open(const std::string& mailPassword,
              const std::function<void(services::Settings&, const std::string&)>& more = {}) {
        services::server::ServerConfig c;
        // Port 0 lets the system choose a free port. The real number is known only after start(),
        // so the addresses below are built from server->port().
        c.port = 0;
        c.certFile = servicetest::pki().certFile.string();
        c.keyFile = servicetest::pki().keyFile.string();
        c.redis = services::server::RedisAddress::parse(redis.address());
        c.workers = 4;
        c.log = [](const std::string&) {};
        c.pictures.reviewMailbox = "garage-review@moped.test";
        c.pictures.smtp = {"127.0.0.1", smtp->port(), "mailer", mailPassword,
                           servicetest::pki().caFile.string(), 10000};
        if (server) server->stop();
        server = std::make_unique<services::server::BackendServer>(c);
        ASSERT_GT(server->start(), 0);
        const std::string base = "https://127.0.0.1:" + std::to_string(server->port()) + "/";
        e.reset();
        e = std::make_unique<engine::Engine>(game_test::assetConfig(save));
        services::Settings s;
        // Requests leave the game over real TLS connections, so the client is given the test
        // authority's certificate to verify the server with.
        s.set("http.mode", "network");
        s.set("http.caFile", servicetest::pki().caFile.string());
        s.set("gallery.baseUrl", base);
        s.set("upload.url", base + "upload");
        s.set("review.url", base + "review");
        // Runs after the defaults and before configure(), so a test can replace an address such as
        // upload.url. The port is passed along because the caller cannot know it earlier.
        if (more) more(s, std::to_string(server->port()));
        services::Services::of(*e).configure(s);
        // The size is set before the scene loads; the review picture is later expected at exactly
        // these 2400 x 1080 pixels.
        e->system<engine::Screen>().setSize(2400, 1080);
        e->loadSceneNow(0);
        e->runFrames(2);
    }
};

TEST_F(GarageOnLoopback, AnUploadComesBackFirstWhenTheGalleryReloads) {
    open(kPassword);
    press("sendimage");
    ASSERT_TRUE(servicetest::runUntil(*e, [] {
        return engine::logtail::contains("Finished Uploading Screenshot");
    }));
    // redis-cli prints the number and a line break, so "1\n" means that one picture is listed.
    EXPECT_EQ(redis.cli("LLEN pic:uploader4"), "1\n");
    // The reload asks 3 s later; the slot of picture 0 gets what the server keeps.
    game::SendImage& g = *object("sendimage").getComponent<game::SendImage>();
    auto& pics = e->scene().system<engine::ScenePictures>();
    ASSERT_TRUE(servicetest::runUntil(*e, [&] {
        // Slot 1 of the gallery shows the server's picture 0. The slot may still be empty, hence
        // the null check, and the width of 1280 tells that the uploaded picture has arrived.
        auto t = pics.find(g.pictureName(1));
        return t && t->width() == 1280;
    }, std::chrono::seconds(30)));
    // A separate client fetches the stored file, so the comparison does not lean on the game's own
    // download path.
    httplib::SSLClient c("127.0.0.1", server->port());
    c.set_ca_cert_path(servicetest::pki().caFile.c_str());
    c.enable_server_certificate_verification(true);
    auto stored = c.Get("/uploader4/uploaded_images/mopokuva0.png");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->status, 200);
    auto decoded = engine::decodePng(std::vector<uint8_t>(stored->body.begin(), stored->body.end()));
    ASSERT_TRUE(decoded);
    // Compared as decoded pixels, which ties the slot to what the server really keeps and not just
    // to a picture of the same size.
    EXPECT_EQ(pics.find(g.pictureName(1))->pixels(), decoded->pixels());
    EXPECT_FALSE(object("sendimage").getComponent<engine::Button>()->interactable);
}

TEST_F(GarageOnLoopback, APicturePostCarriesTheInstallSessionOnlyToTheBackendsServer) {
    struct Case {
        const char* what;
        const char* uploadHost;
        bool counted;
    };
    // Both names lead to the same server on loopback. Only the first matches the host in
    // backend.url, so the second must go without the ticket although it would reach the right
    // process.
    for (Case k : {Case{"the backend's own server", "127.0.0.1", true},
                   Case{"another address of it", "localhost", false}}) {
        SCOPED_TRACE(k.what);
        // Redis outlives the case. Without the flush the second case would find two pictures in
        // the list and the first case's rate keys.
        redis.cli("FLUSHALL");
        open(kPassword, [&](services::Settings& s, const std::string& port) {
            s.set("backend.mode", "network");
            s.set("backend.url", "https://127.0.0.1:" + port);
            s.set("upload.url", std::string("https://") + k.uploadHost + ":" + port + "/upload");
        });
        services::Backend& b = services::Services::of(*e).backend();
        b.setTitleId("M0PED");
        bool loggedIn = false;
        b.loginWithCustomId("garage-install-secret", true, {}, [&](const services::LoginResult&) { loggedIn = true; },
                            [](const services::BackendError&) {});
        // The login answers over the network some frames later. The upload must wait for it, or
        // there would be no ticket to send or hold back.
        ASSERT_TRUE(servicetest::runUntil(*e, [&] { return loggedIn; }));
        // The first case's "Finished Uploading Screenshot" would otherwise end the second case's
        // wait at once.
        engine::logtail::clear();
        press("sendimage");
        ASSERT_TRUE(servicetest::runUntil(*e, [] {
            return engine::logtail::contains("Finished Uploading Screenshot");
        }));
        EXPECT_EQ(redis.cli("LLEN pic:uploader4"), "1\n");
        EXPECT_EQ(redis.cli("--scan --pattern 'rate:upload:s:*'").empty(), !k.counted);
        EXPECT_FALSE(redis.cli("--scan --pattern 'rate:upload:a:*'").empty());
    }
}

// A game left running past its install session's lifetime still holds the ticket; the picture
// server refuses a dead ticket but takes a post without one, so the picture must still go up.
TEST_F(GarageOnLoopback, APictureStillGoesUpAfterTheInstallSessionExpired) {
    open(kPassword, [&](services::Settings& s, const std::string& port) {
        s.set("backend.mode", "network");
        s.set("backend.url", "https://127.0.0.1:" + port);
    });
    services::Backend& b = services::Services::of(*e).backend();
    b.setTitleId("M0PED");
    bool loggedIn = false;
    b.loginWithCustomId("garage-expiring-secret", true, {}, [&](const services::LoginResult&) { loggedIn = true; },
                        [](const services::BackendError&) {});
    ASSERT_TRUE(servicetest::runUntil(*e, [&] { return loggedIn; }));
    // The ticket is asked for by address. The upload address has the host and port of backend.url
    // here, so one is expected.
    const std::string upload = services::Services::of(*e).settings().text("upload.url");
    const std::string ticket = b.installTicketFor(upload);
    ASSERT_FALSE(ticket.empty());
    // The session runs out on the server (Redis drops the key at its lifetime's end).
    const std::string session = redis.cli("--scan --pattern 'sess:*'");
    ASSERT_FALSE(session.empty());
    // Deleting the key ends the session for the server only; the client is told nothing and still
    // offers its ticket with the next post.
    redis.cli("DEL " + session);

    engine::logtail::clear();
    press("sendimage");
    // Either outcome ends the wait, so a failed upload is reported by the check below at once and
    // not by a timeout.
    ASSERT_TRUE(servicetest::runUntil(*e, [] {
        return engine::logtail::contains("Finished Uploading Screenshot") ||
               engine::logtail::contains("the upload failed");
    }));
    EXPECT_TRUE(engine::logtail::contains("Finished Uploading Screenshot"));
    // One entry shows that the picture was stored once, with no copy from a refused attempt.
    EXPECT_EQ(redis.cli("LLEN pic:uploader4"), "1\n");
    EXPECT_TRUE(redis.cli("--scan --pattern 'rate:upload:s:*'").empty()) << "it went without the ticket";
    EXPECT_TRUE(b.installTicketFor(upload).empty()) << "the dead ticket is not sent again";
    // The ticket itself must not turn up in any log line, also not in those about the refusal.
    for (const std::string& line : engine::logtail::lines())
        EXPECT_EQ(line.find(ticket), std::string::npos) << line;
}

TEST_F(GarageOnLoopback, TheReviewPictureIsMailedOnOnlyWhenTheServerCouldSendIt) {
    // `label` is the text the review button's label should end with; whether a mail was sent is
    // derived from it below.
    struct Case {
        const char* what;
        const char* password;
        const char* label;
    };
    for (Case k : {Case{"the server's mail login works", kPassword, "Picture\nsent"},
                   Case{"the mail server refuses the server's login", "stale-password", "Loading.."}}) {
        SCOPED_TRACE(k.what);
        open(k.password);
        e->prefs().setString("myname", "Vespina");
        // The mail server keeps its messages across both cases, since open() replaces only the
        // backend and the game. The second case therefore starts from the first one's mail and
        // must add none.
        const size_t before = smtp->messages().size();
        engine::logtail::clear();
        press("sendforreview");
        // Success shows in the label and failure only in the log, because the label then stays at
        // "Loading..". Waiting for both covers either case.
        ASSERT_TRUE(servicetest::runUntil(*e, [&] {
            return label("reviewtext") == "Picture\nsent" ||
                   engine::logtail::contains("SendImage: the review picture was not sent");
        }, std::chrono::seconds(30)));
        e->runFrames(2);
        EXPECT_EQ(label("reviewtext"), k.label);
        const bool sent = std::string(k.label) != "Loading..";
        // The two canvases swap places: a sent picture brings the garage back, while a failed one
        // leaves the name canvas up.
        EXPECT_EQ(canvasOn("Canvas"), sent);
        EXPECT_EQ(canvasOn("namecanvas"), !sent);
        ASSERT_EQ(smtp->messages().size(), before + (sent ? 1 : 0));
        if (!sent) continue;
        const std::string mail = smtp->messages().back();
        EXPECT_NE(mail.find("\r\nSubject: vant4 garagepic \r\n"), std::string::npos);
        // The search starts at the image part's type header and finds the blank line that ends its
        // headers. Adding 4 steps over "\r\n\r\n" to the first base64 character.
        size_t at = mail.find("\r\n\r\n", mail.find("Content-Type: image/png"));
        ASSERT_NE(at, std::string::npos);
        std::string png = services::unbase64(mail.substr(at + 4));
        int w = 0, h = 0;
        ASSERT_TRUE(services::pngSize(png, w, h));
        EXPECT_EQ(w, 2400);
        EXPECT_EQ(h, 1080);
        // A PNG starts with an 8-byte signature, then 4 bytes of length, 4 of chunk type, 4 of
        // width and 4 of height. That makes 24, so bit depth is byte 24 and colour type byte 25.
        EXPECT_EQ(png[25], 2);  // RGB without alpha
    }
}

}  // namespace
