// The embedded galleries and review outbox: uploads numbered by their size with the older
// pictures moving up and the oldest going, refusals of what is no picture of a gallery, too
// large or too many, the seed pictures, and the review mail's form.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/clock.h"
#include "engine/core/completions.h"
#include "engine/core/engine.h"
#include "engine/render/texture.h"
#include "services/http/EmbeddedHttp.h"
#include "services/pictures/EmbeddedPictures.h"
#include "services/pictures/GalleryRules.h"
#include "services/pictures/ReviewMail.h"

namespace {

namespace fs = std::filesystem;

// A flat picture of one colour as PNG bytes. The tests compare stored files with a second call of
// this, so they rely on the encoder giving the same bytes for the same size and colour.
std::string png(int w, int h, engine::Color c = engine::Color::white()) {
    engine::Texture t(w, h, c);
    auto b = engine::encodePng(t);
    return {b.begin(), b.end()};
}

// Members are built in the order they stand: http takes the engine's systems and a path under dir,
// so both must come before it.
struct Pictures : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("pictures_test_" + std::to_string(::getpid()));
    engine::Engine e{engine::EngineConfig{}};
    services::EmbeddedHttp http{e.system<engine::Completions>(), e.system<engine::Clock>(),
                                "https://moped.invalid/", dir / "web"};
    services::EmbeddedPicturesConfig config;

    Pictures() {
        // Clears what a broken-off run with the same process id may have left. Only the seed
        // folder is made here; the web and outbox folders are just named.
        fs::remove_all(dir);
        fs::create_directories(dir / "seed");
        config.root = dir / "web";
        config.outbox = dir / "outbox";
        config.seed = dir / "seed";
        config.uploadPath = "upload";
        config.reviewPath = "review";
    }
    ~Pictures() override { fs::remove_all(dir); }
    // Kept out of the constructor so that a test can change config or write seed files first, and
    // can call it again as a later start.
    void install() { services::installEmbeddedPictures(http, config, e.system<engine::Clock>()); }
    // The part's names and type are the same whatever the bytes are, so a refusal can only come
    // from the bytes or from the limits in config.
    services::HttpResponse post(const std::string& path, std::string bytes) {
        services::HttpCall c;
        c.method = "POST";
        c.url = "https://moped.invalid/" + path;
        c.file = services::HttpFilePart{"myimage", "myimage.png", "image/png", std::move(bytes)};
        return http.answer(c);
    }
    // A missing file reads as an empty string, which is why the tests ask fs::exists when a
    // picture should be gone.
    std::string stored(const services::GalleryKind& k, int n) {
        std::ifstream in(config.root / services::galleryPath(k, n), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(Pictures, UploadBecomesPictureZeroAndTheOldestGoes) {
    install();
    using services::kMessageWall;
    using services::kMopedGallery;
    // Each upload has its own red, k / 20, so the bytes tell which one it was. After twelve,
    // picture n is upload 11 - n: picture 0 is k = 11, picture 9 is k = 2, and k = 0 and 1 have
    // dropped out.
    for (int k = 0; k < 12; ++k)
        ASSERT_EQ(post("upload", png(1280, 720, engine::Color{k / 20.0f, 0, 0, 1})).status, 200);
    // The size alone picks the gallery: the same upload path puts 800 by 400 on the message wall
    // and leaves the moped gallery's numbers as they were.
    ASSERT_EQ(post("upload", png(800, 400)).status, 200);
    // The newest is 0; ten are kept; 11 and 10 have gone.
    EXPECT_EQ(stored(kMopedGallery, 0), png(1280, 720, engine::Color{11 / 20.0f, 0, 0, 1}));
    EXPECT_EQ(stored(kMopedGallery, 9), png(1280, 720, engine::Color{2 / 20.0f, 0, 0, 1}));
    EXPECT_FALSE(fs::exists(config.root / "uploader4/uploaded_images/mopokuva10.png"));
    EXPECT_EQ(stored(kMessageWall, 0), png(800, 400));
    EXPECT_FALSE(fs::exists(config.root / services::galleryPath(kMessageWall, 1)));
}

TEST_F(Pictures, WhatIsNoGalleryPictureIsRefused) {
    // Both limits must be set before install() hands config over.
    config.uploadMaxBytes = 200000;
    config.perRunLimit = 3;
    install();
    struct Case {
        const char* what;
        std::string bytes;
        int status;
    };
    std::string big = png(1280, 720);
    // The start is still that of a 1280 by 720 PNG and only the length is one byte over, so the
    // answer has to be 413 and not 415.
    big.resize(config.uploadMaxBytes + 1, '\0');
    // The order matters: the three refused uploads come first and must not count towards the limit
    // of 3, or the third good one would already get 429.
    for (const Case& c : {Case{"other size", png(1280, 721), 415}, Case{"no PNG", "GIF89a...", 415},
                          Case{"too large", big, 413}, Case{"good", png(800, 400), 200},
                          Case{"good", png(800, 400), 200}, Case{"good", png(800, 400), 200},
                          Case{"past the run's limit", png(800, 400), 429}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(post("upload", c.bytes).status, c.status);
    }
    // The picture is sent as the plain body without a file part. The run's limit is used up by
    // now, yet the answer is 400, so the missing part is noticed first.
    services::HttpCall noPart;
    noPart.method = "POST";
    noPart.url = "https://moped.invalid/upload";
    noPart.body = png(800, 400);
    EXPECT_EQ(http.answer(noPart).status, 400);
}

TEST_F(Pictures, GalleriesStartWithTheSeedPicturesOnce) {
    // The file name carries the gallery's folder and the picture's number. The sizes differ so
    // that the two can be told apart, and neither is a size that uploads to this gallery need.
    // Each stream closes at the end of its statement, before install() reads the file.
    std::ofstream(config.seed / "galleryseed_uploader4_0.png") << png(4, 4);
    std::ofstream(config.seed / "galleryseed_uploader4_1.png") << png(5, 4);
    install();
    EXPECT_EQ(stored(services::kMopedGallery, 1), png(5, 4));
    // A later start leaves what the players sent.
    fs::remove(config.root / services::galleryPath(services::kMopedGallery, 1));
    install();
    EXPECT_FALSE(fs::exists(config.root / services::galleryPath(services::kMopedGallery, 1)));
}

TEST_F(Pictures, ReviewMailHoldsSubjectBodyAndThePicture) {
    const std::string picture = png(30, 20);
    std::string m = services::composeReviewMail("box@moped.invalid", picture,
                                                "Sun, 27 Dec 2026 18:00:00 GMT", "abc@moped");
    EXPECT_EQ(m.find("From: box@moped.invalid\r\nTo: box@moped.invalid\r\n"), 0u);
    EXPECT_NE(m.find("\r\nSubject: vant4 garagepic \r\n"), std::string::npos);
    // The blank line ends the headers of the picture's part, and 4 skips its two line ends. All
    // the rest of the mail is decoded, so unbase64 has to cope with line breaks.
    size_t at = m.find("\r\n\r\n", m.find("Content-Type: image/png"));
    EXPECT_EQ(services::unbase64(m.substr(at + 4)), picture);
    // Walks from line end to line end; 78 is the length without CRLF that the mail format
    // recommends as the most for a line.
    for (size_t p = 0, n; (n = m.find("\r\n", p)) != std::string::npos; p = n + 2)
        EXPECT_LE(n - p, 78u);

    install();
    EXPECT_EQ(post("review", "not a picture").status, 415);
    EXPECT_EQ(post("review", picture).status, 200);
    ASSERT_TRUE(fs::exists(config.outbox));
    // One file only: the refused post before it left nothing in the outbox.
    EXPECT_EQ(std::distance(fs::directory_iterator(config.outbox), fs::directory_iterator{}), 1);
}

TEST(GalleryRules, PathsAreDecimalWithinTheGallery) {
    const services::GalleryKind* k = nullptr;
    int n = -1;
    EXPECT_TRUE(services::parseGalleryPath("uploader5/uploaded_images/mopokuva19.png", k, n));
    // Compared by address: the parser hands back the shared gallery constant, not a copy.
    EXPECT_EQ(k, &services::kMessageWall);
    EXPECT_EQ(n, 19);
    // In turn: one past the last of ten pictures, a leading zero that would give picture 1 a
    // second name, a sign, no digits, and an unknown folder.
    for (const char* bad : {"uploader4/uploaded_images/mopokuva10.png",
                            "uploader4/uploaded_images/mopokuva01.png",
                            "uploader4/uploaded_images/mopokuva-1.png",
                            "uploader4/uploaded_images/mopokuva.png", "uploader6/x.png"})
        EXPECT_FALSE(services::parseGalleryPath(bad, k, n)) << bad;
    // A line break in the address would end its header and start another one in the mail.
    EXPECT_FALSE(services::plainMailbox("a@b\r\nBcc: x@y"));
    EXPECT_TRUE(services::plainMailbox("review@moped.invalid"));
}

}  // namespace
