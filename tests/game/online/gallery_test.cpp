// The picture galleries: the waves in which pictures are asked for, what a slot shows after a
// good, a missing and a broken answer, the reloads, and the garage's buttons.
#include "engine/render/ScenePictures.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/garage/rendercamera.h"
#include "game/online/gallery/SendImage.h"
#include "game/online/gallery/gallery_routines.h"
#include "tests/game/online/gallery_fixture.h"

namespace {

using namespace gallery_test;

// The tests open galleries on game::SendImage, let game time run and compare which pictures were
// asked for, and when, with what the slots show. Galleries makes a small scene with one sender and
// twenty slots, which build() ties to the sender through this table, entry k - 1 for slot k;
// GarageGalleries uses the loaded garage instead. build() must come before fill(), because it
// starts the engine that owns the web folder and then empties that folder. Requests are read with
// asked(), results with shown(), size() and picture().
engine::Ref<engine::GameObject> game::SendImage::* const kSlots[] = {
#define SLOT_MEMBER(k) &game::SendImage::bikeoftheday##k,
    GAME_GALLERY_SLOTS(SLOT_MEMBER)
#undef SLOT_MEMBER
};

struct Galleries : Stand {
    game::SendImage* g = nullptr;
    engine::GameObject* menu = nullptr;

    void build() {
        startGame({{"gallery.baseUrl", "https://moped.invalid/"}});
        fs::remove_all(webRoot());  // no seed pictures: each test puts its own
        auto& sc = e->scene();
        menu = sc.create("gallerymenu");
        menu->addComponent<engine::Animation>();
        g = sc.create("sendimage")->addComponent<game::SendImage>();
        g->gallerymenu = menu;
        for (int k = 1; k <= 20; ++k) {
            engine::GameObject* s = sc.create("bikeoftheday" + std::to_string(k));
            s->addComponent<engine::RectTransform>()->size = {10, 10};
            // The placeholder name and the 10 by 10 size differ from what an opening sets, so a
            // slot left alone can be told from one that was handled.
            s->addComponent<engine::Image>()->sprite.name = "galleryslot";
            g->*kSlots[k - 1] = s;
        }
        e->runFrames(1);
    }
    // Pictures 0 .. length-1 of a gallery, each a plain picture of its own width.
    void fill(const char* folder, int length, int skip = -1) {
        // The width is the picture's mark: number n is 100 + n wide, so a test can tell which
        // picture landed in a slot. The number in `skip` gets no file, and asking for it finds
        // nothing.
        for (int n = 0; n < length; ++n)
            if (n != skip)
                putPicture(std::string(folder) + "/uploaded_images/mopokuva" + std::to_string(n) +
                               ".png",
                           pngOf(100 + n, 50));
    }
    std::string shown(int k) { return g->slot(k)->getComponent<engine::Image>()->sprite.name; }
    engine::Vec2 size(int k) { return g->slot(k)->getComponent<engine::RectTransform>()->size; }
    // Goes from the slot's sprite name to the texture stored under that name, so a hit needs both
    // the renamed sprite and the decoded picture.
    std::shared_ptr<engine::Texture> picture(int k) {
        return e->scene().system<engine::ScenePictures>().find(shown(k));
    }
};

TEST_F(Galleries, MopedGalleryAsksInTwoWavesThreeSecondsApart) {
    build();
    fill("uploader4", 10);
    g->opengallery();
    // The checks stand just before and after each wave: 2.95 and 3.05 s around the first, 5.95 and
    // 6.05 s around the second. The last 0.2 s lets the answers come in.
    seconds(2.95);
    EXPECT_TRUE(asked().empty());
    seconds(0.1);
    std::vector<std::string> first = asked();
    ASSERT_EQ(first.size(), 5u);
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(first[n], "https://moped.invalid/uploader4/uploaded_images/mopokuva" +
                                std::to_string(n) + ".png");
    seconds(2.9);
    EXPECT_EQ(asked().size(), 5u);
    seconds(0.1);
    ASSERT_EQ(asked().size(), 10u);
    EXPECT_EQ(asked()[9], "https://moped.invalid/uploader4/uploaded_images/mopokuva9.png");
    seconds(0.2);
    for (int k = 1; k <= 10; ++k) {
        ASSERT_TRUE(picture(k)) << k;
        // Slot k shows picture k - 1, whose width is 100 + (k - 1) = 99 + k.
        EXPECT_EQ(picture(k)->width(), 99 + k);
        EXPECT_EQ(size(k), (engine::Vec2{600, 400}));
    }
    EXPECT_EQ(shown(11), "galleryslot");  // the moped gallery uses ten slots
}

TEST_F(Galleries, MessageWallAsksOneEveryThirdOfASecondAfterASecond) {
    build();
    fill("uploader5", 20);
    g->opengallerywrite();
    // The panel has moved as soon as the call returns, before any time has run and before the
    // first request.
    EXPECT_EQ(menu->localPosition(), (engine::Vec3{0, -9990, 0}));
    seconds(0.95);
    EXPECT_TRUE(asked().empty());
    seconds(0.1);
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_NE(asked()[0].find("uploader5/uploaded_images/mopokuva0.png"), std::string::npos);
    // 1.05 s have already passed, so this brings the clock to 6.65 s. With one request every 0.3 s
    // from 1 s on, the nineteenth is due at 6.4 s and the twentieth at 1 + 19 x 0.3 = 6.7 s,
    // between the two checks.
    seconds(6.65 - 1.05);
    EXPECT_EQ(asked().size(), 19u);
    seconds(0.1);
    ASSERT_EQ(asked().size(), 20u);
    EXPECT_NE(asked()[19].find("mopokuva19.png"), std::string::npos);
    seconds(0.2);
    EXPECT_EQ(picture(20)->width(), 119);
    EXPECT_EQ(size(20), (engine::Vec2{800, 400}));
}

TEST_F(Galleries, MissingOrBrokenPictureKeepsTheSlotAndLogsOneLine) {
    struct Case {
        const char* what;
        bool missing;
    };
    for (Case c : {Case{"a 404", true}, Case{"no PNG", false}}) {
        SCOPED_TRACE(c.what);
        // Starts a new engine with an empty web folder for each case, so the second does not see
        // the first one's pictures or requests.
        build();
        fill("uploader4", 10, 3);
        // Fills the gap left by `skip` with text under a .png name: the request then succeeds and
        // the decoding is what fails. Picture 3 belongs to slot 4.
        if (!c.missing) putPicture("uploader4/uploaded_images/mopokuva3.png", "<html>oops</html>");
        engine::logtail::clear();
        g->opengallery();
        seconds(6.3);
        EXPECT_EQ(shown(4), "galleryslot");
        // The slot gets its gallery size even though no picture came; the sprite alone depends on
        // a good answer.
        EXPECT_EQ(size(4), (engine::Vec2{600, 400}));
        int lines = 0;
        for (const std::string& l : engine::logtail::lines())
            if (l.find("SendImage: DownloadImage4:") != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1);
        // One bad answer must not hold up its neighbours, neither in its own wave (slots 1 to 5)
        // nor in the next.
        for (int k : {1, 2, 3, 5, 6, 7, 8, 9, 10}) EXPECT_TRUE(picture(k)) << k;
    }
}

TEST_F(Galleries, TwoOpeningsAskTwiceAndTheLastGoodAnswerWins) {
    build();
    fill("uploader4", 10);
    g->opengallery();
    seconds(1);
    g->opengallery();
    seconds(3.1);  // the first opening's second wave is not out yet
    // The openings at 0 and 1 s ask for pictures 5 to 9 at 6 and 7 s. The file is replaced at 4.1
    // s, before both, so slot 8 ends with the 777 wide picture and not the 107 wide one.
    putPicture("uploader4/uploaded_images/mopokuva7.png", pngOf(777, 10));
    seconds(3.2);
    EXPECT_EQ(asked().size(), 20u);
    EXPECT_EQ(asked("mopokuva7.png").size(), 2u);
    EXPECT_EQ(picture(8)->width(), 777);
}

TEST_F(Galleries, UploadReloadOfTheWallTurnsTheCardViewOffBeforeAnyPicture) {
    build();
    engine::GameObject* view = e->scene().create("writecameraobj");
    // The card is a child of the view, and its own active flag is what the test reads right after
    // the call, with no frame in between.
    engine::GameObject* card = e->scene().create("messagecard", view);
    g->lahettikuvanwrite();
    EXPECT_FALSE(card->activeSelf());
    EXPECT_TRUE(asked().empty());
    seconds(1.05);
    EXPECT_EQ(asked("uploader5").size(), 1u);
}

TEST_F(Galleries, DownloadOutlivingItsSceneIsDropped) {
    build();
    // No pictures: each answer, were it delivered, would log a line.
    web().faults().latencyFrames = 30;
    // The first wave leaves at 3 s and its answers are held back for 30 frames, so all five are
    // still under way at 3.05 s when the scene is replaced. The second after that gives them time
    // to arrive.
    g->opengallery();
    seconds(3.05);
    EXPECT_EQ(asked().size(), 5u);
    engine::logtail::clear();
    e->loadScene(0);
    seconds(1);
    EXPECT_FALSE(engine::logtail::contains("SendImage: DownloadImage"));
}

// The real garage: its buttons, its two senders and their slots.
struct GarageGalleries : Stand {
    void open() {
        startGame();
        e->loadSceneNow(0);
        e->runFrames(2);
    }
    // Hides the fixture's lookup of the same name and uses the scene's own find; the name goes
    // along as the message for a failed lookup.
    engine::GameObject& object(const std::string& name) {
        return engine::need(e->scene().find(name).get(), name.c_str());
    }
    game::SendImage& sender(const std::string& name) {
        return engine::need(object(name).getComponent<game::SendImage>(), "no SendImage");
    }
};

TEST_F(GarageGalleries, ButtonsOpenTheGalleriesWithTheSeedPictures) {
    open();
    auto& rc = engine::need(object("renderplace").getComponent<game::rendercamera>(), "rc");
    object("gallerybutton").getComponent<engine::Button>()->click();
    EXPECT_EQ(rc.toimii, 0);
    // Past the second wave at 6 s, with time for its answers.
    seconds(6.3);
    game::SendImage& moped = sender("sendimage");
    auto& pics = e->scene().system<engine::ScenePictures>();
    EXPECT_TRUE(pics.find(moped.pictureName(1)));  // the generated seed pictures
    EXPECT_EQ(moped.slot(1)->getComponent<engine::Image>()->sprite.name, moped.pictureName(1));
    EXPECT_EQ(moped.slot(10)->getComponent<engine::RectTransform>()->size,
              (engine::Vec2{600, 400}));

    // The reload inside the gallery scrolls to the start and leaves panel and touch alone.
    rc.toimii = 1;
    auto* scroll = object("Scroll Viewgallery").getComponent<engine::ScrollRect>();
    // Moved away from the start first, so that the zero position below can come only from the
    // reload.
    scroll->setNormalizedPosition({0, 1});
    engine::Vec3 at = object("gallerymenu").localPosition();
    object("galleryreload").getComponent<engine::Button>()->click();
    EXPECT_EQ(scroll->normalizedPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(object("gallerymenu").localPosition(), at);
    // It was set to 1 by hand before the reload; an opening sets it to 0, as seen above, so the 1
    // shows that the reload did not take that path.
    EXPECT_EQ(rc.toimii, 1);

    object("wallbutton").getComponent<engine::Button>()->click();
    // The wall's last request leaves at 6.7 s, so 7 s covers all twenty slots.
    seconds(7);
    game::SendImage& wall = sender("sendimage2");
    EXPECT_TRUE(pics.find(wall.pictureName(1)));
    EXPECT_EQ(wall.slot(20)->getComponent<engine::RectTransform>()->size,
              (engine::Vec2{800, 400}));
}

}  // namespace
