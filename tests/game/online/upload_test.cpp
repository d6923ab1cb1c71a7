// Sending pictures from the real garage: a garage picture and a message card posted at their
// fixed sizes whatever the screen, the gallery reloading with the new picture first, failed
// uploads bringing the garage back without a reload, and the review picture becoming a mail
// in the outbox (or leaving "Loading.." when it does not go).
#include "engine/input/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/render/ScenePictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/modes/levelcalculator.h"
#include "game/online/gallery/SendImage.h"
#include "services/pictures/ReviewMail.h"
#include "tests/game/online/gallery_fixture.h"

namespace {

using namespace gallery_test;

// Runs the garage against the embedded web server, so requests are answered inside the game's
// frames and no other process is needed. `posted` keeps the calls that catchPosts() took, in the
// order they came.
struct Garage : Stand {
    std::vector<services::HttpCall> posted;

    void open(std::vector<std::pair<std::string, std::string>> settings = {}) {
        startGame(settings);
        e->system<engine::Screen>().setSize(2400, 1080);
        e->loadSceneNow(0);
        e->runFrames(2);
    }
    // Posts to `path` are kept and answered with `status`.
    void catchPosts(const std::string& path, int status = 200) {
        // The handler answers in the server's place, so a caught upload does not reach the stored
        // gallery pictures. It writes to the fixture's own list, which outlives the call to
        // catchPosts().
        web().handlePost(path, [this, status](const services::HttpCall& c) {
            posted.push_back(c);
            services::HttpResponse r;
            r.status = status;
            services::classifyStatus(r);
            return r;
        });
    }
    void type(const std::string& field, const std::string& text) {
        object(field).getComponent<engine::InputField>()->setText(text);
    }
    static void sizeOf(const std::string& png, int& w, int& h) {
        // ASSERT_TRUE can only be used in a function returning void, so the size comes back
        // through the references.
        ASSERT_TRUE(services::pngSize(png, w, h));
    }
};

TEST_F(Garage, PicturesArePostedAtTheirOwnSizeAsOnePart) {
    open();
    catchPosts("upload");
    press("sendimage");
    // Checked before any frame runs: the press itself locks the button and swaps the garage canvas
    // for the picture's own view.
    EXPECT_FALSE(interactable("sendimage"));
    EXPECT_FALSE(canvasOn("Canvas"));
    EXPECT_TRUE(object("tools").activeSelf());
    e->runFrames(3);

    e->prefs().setString("myname", "Vespina");
    // The card takes its level from this component and its name from the prefs, both read when the
    // card is sent.
    e->scene().find("levelcalculator")->getComponent<game::levelcalculator>()->mylevel = 7;
    press("writebutton");
    // The write menu is opened by moving it to the origin, so its position is what tells that it
    // is up.
    EXPECT_EQ(object("writemenu").localPosition(), (engine::Vec3{0, 0, 0}));
    type("inputwrite", "Hello wall");
    press("writesend");
    EXPECT_EQ(label("cardname"), "Vespina");
    EXPECT_EQ(label("cardmessage"), "Hello wall");
    EXPECT_EQ(label("cardlevel"), "7");
    EXPECT_TRUE(object("messagecard").activeSelf());
    EXPECT_TRUE(object("toolscard").activeSelf());
    e->runFrames(3);

    ASSERT_EQ(posted.size(), 2u);
    int w = 0, h = 0;
    for (const auto& p : posted) {
        ASSERT_TRUE(p.file);
        EXPECT_EQ(p.file->field, "myimage");
        EXPECT_EQ(p.file->fileName, "myimage.png");
        EXPECT_EQ(p.file->contentType, "image/png");
        // The picture travels as a file part alone, with nothing in the plain body.
        EXPECT_TRUE(p.body.empty());
    }
    sizeOf(posted[0].file->bytes, w, h);
    // The screen is 2400 x 1080, so neither 1280 x 720 nor the card's 800 x 400 could come from
    // capturing it as it is.
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    sizeOf(posted[1].file->bytes, w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 400);
    // A success hands the garage back and reloads the wall; the card view goes off.
    EXPECT_TRUE(canvasOn("Canvas"));
    EXPECT_FALSE(object("tools").activeSelf());
    EXPECT_FALSE(object("messagecard").activeSelf());
    EXPECT_FALSE(interactable("sendimage"));  // until the garage is loaded again
}

TEST_F(Garage, AfterAnUploadTheGalleryShowsTheNewPictureFirst) {
    open();
    // catchPosts() is not called in this test, so the embedded server handles the post and really
    // stores the picture.
    press("sendimage");
    seconds(0.2);
    EXPECT_TRUE(engine::logtail::contains("Finished Uploading Screenshot"));
    // The embedded server moved the seed pictures up one.
    int w = 0, h = 0;
    std::ifstream in(webRoot() / "uploader4/uploaded_images/mopokuva0.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    sizeOf(bytes, w, h);
    EXPECT_EQ(w, 1280);
    EXPECT_TRUE(fs::exists(webRoot() / "uploader4/uploaded_images/mopokuva4.png"));
    // The gallery asks again only some seconds after the upload, so the clock is run well past
    // that point.
    seconds(6.2);
    game::SendImage& g = *object("sendimage").getComponent<game::SendImage>();
    auto first = e->scene().system<engine::ScenePictures>().find(g.pictureName(1));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 1280);
    EXPECT_FALSE(interactable("sendimage"));
}

TEST_F(Garage, FailedUploadBringsTheGarageBackWithoutAReload) {
    struct Case {
        const char* what;
        bool offline;
    };
    for (Case c : {Case{"HTTP 500", false}, Case{"no network", true}}) {
        SCOPED_TRACE(c.what);
        // Two failures are tried: the server refusing just the upload call, and no network at all.
        // The offline fault is set after open(), when the garage is already loaded.
        open({{"http.failCall", c.offline ? "" : "upload"}});
        web().faults().offline = c.offline;
        // The first case leaves the same failure line in the log, which would let the second pass
        // without failing.
        engine::logtail::clear();
        press("sendimage");
        // Longer than the 0.2 + 6.2 = 6.4 seconds in which the test above sees its reload finish,
        // so an empty asked() means that none was started.
        seconds(7);
        EXPECT_TRUE(engine::logtail::contains("WWWFormImage: the upload failed"));
        EXPECT_TRUE(canvasOn("Canvas"));
        // After a failure only the canvas of the tools goes off and the object stays active,
        // unlike after a success, where the object is switched off.
        EXPECT_FALSE(canvasOn("tools"));
        EXPECT_TRUE(object("tools").activeSelf());
        EXPECT_TRUE(asked().empty());
        EXPECT_FALSE(interactable("sendimage"));
    }
}

TEST_F(Garage, ReviewPictureBecomesAMailWithTheScreenSizedRgbPicture) {
    open();
    e->prefs().setString("myname", "Vespina");
    // The delayed answer leaves a few frames between the post and its reply, in which the hidden
    // garage and the name canvas can be checked.
    web().faults().latencyFrames = 5;
    press("openreview");
    EXPECT_EQ(object("confirmationbackground").localPosition(), (engine::Vec3{0, 0, 0}));
    press("sendforreview");
    EXPECT_EQ(label("reviewtext"), "Loading..");
    // 0.08 s is still short of the 0.1 s wait, so only the label has changed. The next 0.04 s
    // bring the total to 0.12 s and trigger the capture.
    seconds(0.08);
    EXPECT_TRUE(interactable("sendforreview"));
    EXPECT_TRUE(canvasOn("Canvas"));
    EXPECT_TRUE(asked("review").empty());
    seconds(0.04);  // the frame that passes 0.1 s: button, canvases and the capture
    EXPECT_FALSE(interactable("sendforreview"));
    EXPECT_FALSE(canvasOn("Canvas"));
    EXPECT_TRUE(canvasOn("namecanvas"));
    EXPECT_EQ(label("reviewname"), "Vespina");
    EXPECT_EQ(asked("review").size(), 1u);
    seconds(0.2);
    EXPECT_EQ(label("reviewtext"), "Picture\nsent");
    EXPECT_TRUE(canvasOn("Canvas"));
    EXPECT_FALSE(canvasOn("namecanvas"));

    std::vector<fs::path> mails;
    for (const auto& f : fs::directory_iterator(save / "outbox")) mails.push_back(f.path());
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].extension(), ".eml");
    std::ifstream in(mails[0], std::ios::binary);
    std::string mail((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(mail.find("\r\nSubject: vant4 garagepic \r\n"), std::string::npos);
    // From is the first header, so it has to stand at position 0. The other headers are searched
    // with a leading line break, which proves that they begin a line.
    EXPECT_EQ(mail.find("From: review@moped.invalid\r\n"), 0u);
    EXPECT_NE(mail.find("\r\nTo: review@moped.invalid\r\n"), std::string::npos);
    EXPECT_NE(mail.find("\r\n\r\nkuva\r\n"), std::string::npos);
    EXPECT_NE(mail.find("filename=\"image.png\""), std::string::npos);
    size_t at = mail.find("\r\n\r\n", mail.find("Content-Type: image/png"));
    std::string png = services::unbase64(mail.substr(at + 4));
    int w = 0, h = 0;
    sizeOf(png, w, h);
    EXPECT_EQ(w, 2400);
    EXPECT_EQ(h, 1080);
    // Guards the index in the next check, since a picture cut short would have no byte 25.
    ASSERT_GT(png.size(), 25u);
    EXPECT_EQ(png[25], 2);  // colour type 2: RGB without alpha
}

TEST_F(Garage, FailedReviewKeepsLoadingUntilBack) {
    open({{"http.failCall", "review"}});
    press("sendforreview");
    // Well past the 0.1 s wait and the failed answer, so what is seen here is the lasting state.
    seconds(0.5);
    EXPECT_EQ(label("reviewtext"), "Loading..");
    EXPECT_FALSE(canvasOn("Canvas"));
    EXPECT_TRUE(canvasOn("namecanvas"));
    EXPECT_FALSE(interactable("sendforreview"));
    EXPECT_FALSE(fs::exists(save / "outbox"));
    // Nothing but this button brings the garage back here; the failure itself leaves the canvases
    // as they were.
    press("reviewback");
    EXPECT_TRUE(canvasOn("Canvas"));
    EXPECT_FALSE(canvasOn("namecanvas"));
}

}  // namespace
