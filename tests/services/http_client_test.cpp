// The networked HTTP client against an HTTPS server of our own on loopback: pictures, status
// errors, network errors, the body cap, https-only redirects, headers and the one-part POST.
#include <gtest/gtest.h>

#include "engine/core/completions.h"
#include "engine/render/texture.h"
#include "services/http/CurlHttp.h"
#include "tests/services/support/loopback.h"

namespace {

using namespace servicetest;
using services::HttpOutcome;

// Encodes a solid red picture of the given size and returns the PNG as a string, the form that
// server bodies and upload parts take here. The size is the only thing that varies, so tests
// recognise a picture by its width and height or by its exact bytes.
std::string pngBytes(int w, int h) {
    engine::Texture t(w, h, engine::Color{1, 0, 0, 1});
    auto v = engine::encodePng(t);
    return std::string(v.begin(), v.end());
}

// A PNG signature and header claiming a huge picture, then junk: decoding it would need 40 GB.
std::string hugePngHeader() {
    // 33 bytes are the 8-byte PNG signature plus the whole header chunk: 4 of length, 4 of type,
    // 13 of data and 4 of checksum. The pixel data of the 1 x 1 picture is cut away.
    std::string b = pngBytes(1, 1).substr(0, 33);
    // PNG numbers are stored most significant byte first: 100000 is 0x000186a0 and goes in as 00
    // 01 86 a0.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
    };
    // The width sits at byte 16, after the signature, chunk length and chunk type, and the height
    // follows at byte 20. The chunk's checksum stays that of the 1 x 1 picture.
    put(16, 100000);
    put(20, 100000);
    return b + std::string(4096, 'x');
}

// Fixture with an engine and a loopback HTTPS server for each test. The constructor registers the
// routes, client() builds a CurlHttp that answers through the engine's Completions, and fetch()
// runs engine frames until that answer has come. Nothing is delivered unless frames run.
class HttpClient : public ::testing::Test {
  protected:
    HttpClient() : engine_(testEngineConfig()) {
        auto& s = https_.server();
        s.Get("/pic.png", [](const httplib::Request&, httplib::Response& r) {
            // The 3 x 2 size is what the tests look for after redirects too. The oddly cased
            // header name below lets them check that header lookup ignores case.
            r.set_content(pngBytes(3, 2), "image/png");
            r.set_header("dAtE", "Sun, 27 Dec 2026 18:00:00 GMT");
        });
        s.Get("/missing.png", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("no such picture", "text/plain");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& r) {
            r.status = 500;
            r.set_content("server fell over", "text/plain");
        });
        s.Get("/text.png", [](const httplib::Request&, httplib::Response& r) {
            // The content type claims a PNG, so the refusal has to come from looking at the bytes.
            r.set_content("this is not a picture at all, just words", "image/png");
        });
        s.Get("/huge.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(hugePngHeader(), "image/png");
        });
        s.Get("/endless", [](const httplib::Request&, httplib::Response& r) {
            // A chunked answer carries no Content-Length, so the client cannot refuse it up front
            // and has to count bytes as they arrive.
            r.set_chunked_content_provider("application/octet-stream",
                                           [](size_t offset, httplib::DataSink& sink) {
                                               // Ends the stream once more than 4 MiB went out.
                                               // Blocks are 16384 bytes, so after 256 blocks the
                                               // offset equals the limit and one more is sent; the
                                               // call after that returns false.
                                               if (offset > (4 << 20)) return false;
                                               std::string block(16384, 'z');
                                               return sink.write(block.data(), block.size());
                                           });
        });
        s.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
            // 800 ms is longer than the 200 ms timeout one test sets and well within the default
            // of 5000 ms. The cancellation test's 900 ms wait depends on it too.
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            r.set_content("late", "text/plain");
        });
        s.Get(R"(/hop(\d))", [this](const httplib::Request& q, httplib::Response& r) {
            int n = std::stoi(q.matches[1]);
            // The digit is the number of redirects before the picture: /hop3 goes to /hop2, /hop1
            // and then /pic.png, which makes three.
            r.set_redirect(n <= 1 ? https_.url("/pic.png") : https_.url("/hop" + std::to_string(n - 1)));
        });
        s.Get("/to-plain-http", [this](const httplib::Request&, httplib::Response& r) {
            r.set_redirect("http://127.0.0.1:" + std::to_string(https_.port()) + "/pic.png");
        });
        s.Post("/upload", [this](const httplib::Request& q, httplib::Response& r) {
            // Runs on the server's side. The test reads both fields after its request is done,
            // when this handler has already answered.
            uploadedParts = q.files.size();
            if (q.has_file("picture")) uploaded = q.get_file_value("picture");
            r.set_content("thanks", "text/plain");
        });
        https_.start();
    }

    // Builds a client that accepts certificates of the given authority. The defaults, 5 seconds
    // and a 1 MiB cap, leave the ordinary routes plenty of room, so a test passes only the limit
    // it wants to hit.
    services::CurlHttp client(std::string ca = pki().caFile.string(), long timeoutMs = 5000,
                              size_t cap = 1 << 20) {
        services::CurlHttpConfig c;
        c.caFile = std::move(ca);
        c.timeoutMs = timeoutMs;
        c.connectTimeoutMs = 2000;
        c.maxBodyBytes = cap;
        return services::CurlHttp(engine_.system<engine::Completions>(), c);
    }

    // Sends one GET, as a picture or as plain bytes, and returns the response handed to the
    // callback. It also checks that the callback ran exactly once.
    services::HttpResponse fetch(services::Http& http, const std::string& url, bool picture) {
        services::HttpResponse got;
        int calls = 0;
        auto cb = [&](const services::HttpResponse& r) {
            got = r;
            ++calls;
        };
        auto req = picture ? http.getPicture(url, {}, cb) : http.get(url, {}, cb);
        EXPECT_TRUE(runUntil(engine_, [&] { return req->done(); })) << url;
        // Two more frames give a mistaken second delivery the chance to show up in the count.
        engine_.runFrames(2);
        EXPECT_EQ(calls, 1) << url;
        return got;
    }

    engine::Engine engine_;
    LoopbackHttps https_;
    size_t uploadedParts = 0;
    httplib::MultipartFormData uploaded;
};

TEST_F(HttpClient, PictureStatusesAndBadBodies) {
    auto http = client();
    struct Case {
        const char* path;
        HttpOutcome outcome;
        int status;
        const char* errorHas;
    };
    const Case cases[] = {
        {"/pic.png", HttpOutcome::Ok, 200, ""},
        {"/missing.png", HttpOutcome::HttpError, 404, "404"},
        {"/broken", HttpOutcome::HttpError, 500, "500"},
        {"/text.png", HttpOutcome::BadContent, 200, "not a PNG"},
        {"/huge.png", HttpOutcome::BadContent, 200, "100000 x 100000"},
        {"/hop3", HttpOutcome::Ok, 200, ""},                 // three redirects are followed
        {"/hop4", HttpOutcome::NetworkError, 0, ""},         // a fourth is not
        {"/to-plain-http", HttpOutcome::NetworkError, 0, "refused"},
    };
    for (const Case& c : cases) {
        auto r = fetch(http, https_.url(c.path), true);
        EXPECT_EQ(r.outcome, c.outcome) << c.path << ": " << r.error;
        // A status of 0 in the table marks the rows that end in a network error; their status is
        // not compared.
        if (c.status) {
            EXPECT_EQ(r.status, c.status) << c.path;
        }
        EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << c.path << ": " << r.error;
        // A texture must be there exactly when the outcome is Ok, so a caller can never get a
        // picture along with a failure.
        EXPECT_EQ(r.texture != nullptr, c.outcome == HttpOutcome::Ok) << c.path;
        if (c.outcome == HttpOutcome::Ok) {
            EXPECT_EQ(r.texture->width(), 3);
            EXPECT_EQ(r.texture->height(), 2);
            EXPECT_EQ(r.header("date"), "Sun, 27 Dec 2026 18:00:00 GMT");
            EXPECT_EQ(r.header("DATE"), r.header("Date"));
        }
        if (c.outcome != HttpOutcome::Ok) {
            EXPECT_FALSE(r.error.empty()) << c.path;
        }
    }
}

TEST_F(HttpClient, NetworkErrorsAreToldFromStatuses) {
    auto http = client();
    auto refused = fetch(http, "https://127.0.0.1:" + std::to_string(freePort()) + "/x", false);
    EXPECT_EQ(refused.outcome, HttpOutcome::NetworkError);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());

    // The HTTPS server does listen on this port, so the word "refused" must come from the client
    // turning down the scheme, not from a refused connection.
    auto plain = fetch(http, "http://127.0.0.1:" + std::to_string(https_.port()) + "/pic.png", false);
    EXPECT_EQ(plain.outcome, HttpOutcome::NetworkError);
    EXPECT_NE(plain.error.find("refused"), std::string::npos);

    // This client knows only the other authority, so the handshake with the same working server
    // has to fail on the certificate.
    auto strangers = client(pki().otherCaFile.string());
    auto wrongCa = fetch(strangers, https_.url("/pic.png"), true);
    EXPECT_EQ(wrongCa.outcome, HttpOutcome::NetworkError) << wrongCa.error;

    auto impatient = client(pki().caFile.string(), 200);
    auto late = fetch(impatient, https_.url("/slow"), false);
    EXPECT_EQ(late.outcome, HttpOutcome::NetworkError);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(late.error.find("imed out"), std::string::npos) << late.error;
}

TEST_F(HttpClient, BodyWithoutLengthPastTheCapFails) {
    // 64 * 1024 is the 65536 named in the expected message. /endless offers over 4 MiB, so the cap
    // is reached long before the stream ends by itself.
    auto http = client(pki().caFile.string(), 5000, 64 * 1024);
    auto r = fetch(http, https_.url("/endless"), false);
    EXPECT_EQ(r.outcome, HttpOutcome::BadContent);
    EXPECT_NE(r.error.find("larger than 65536"), std::string::npos) << r.error;
    // The part read before the cap must not reach the caller as if it were an answer.
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpClient, PostSendsOneFilePart) {
    auto http = client();
    std::string picture = pngBytes(4, 4);
    services::HttpResponse got;
    auto req = http.postFile(https_.url("/upload"), {"picture", "mopokuva.png", "image/png", picture},
                             {}, [&](const services::HttpResponse& r) { got = r; });
    ASSERT_TRUE(runUntil(engine_, [&] { return req->done(); }));
    EXPECT_TRUE(got.ok()) << got.error;
    EXPECT_EQ(got.body, "thanks");
    EXPECT_EQ(uploadedParts, 1u);
    EXPECT_EQ(uploaded.filename, "mopokuva.png");
    EXPECT_EQ(uploaded.content_type, "image/png");
    // Comparing the whole string also checks its length, which matters because PNG data contains
    // zero bytes.
    EXPECT_EQ(uploaded.content, picture);
}

TEST_F(HttpClient, CancelledRequestNeverAnswers) {
    auto http = client();
    int calls = 0;
    auto req = http.get(https_.url("/slow"), {}, [&](const services::HttpResponse&) { ++calls; });
    // A few frames let the request get under way while the server is still sleeping.
    engine_.runFrames(3);
    req->cancel();
    // Cancelling takes effect at once: the request is done and no longer counted in flight before
    // another frame runs.
    EXPECT_TRUE(req->done());
    EXPECT_EQ(req->response().outcome, HttpOutcome::Cancelled);
    EXPECT_EQ(http.inFlight(), 0u);
    // Waits past the server's 800 ms, then runs frames, so that a late answer would have every
    // chance to reach the callback.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    engine_.runFrames(5);
    EXPECT_EQ(calls, 0);
}

}  // namespace
