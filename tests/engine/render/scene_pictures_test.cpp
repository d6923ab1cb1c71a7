// Pictures made at run time shown by UI images: a held picture is drawn in place of the asset
// of the same name, a camera with a target picture draws into a texture the scene holds, and
// PNGs come out as RGBA or as 24-bit RGB.
#include "engine/render/ScenePictures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/render_fixture.h"

namespace rendertest {
namespace {

class ScenePictures : public RenderTest {
  protected:
    engine::Image* image(const std::string& sprite) {
        auto* canvas = scene().create("Canvas");
        canvas->addComponent<engine::Canvas>();
        auto* o = scene().create("picture", canvas);
        o->addComponent<engine::RectTransform>()->size = {200, 100};
        auto* i = o->addComponent<engine::Image>();
        i->sprite.name = sprite;
        return i;
    }
    std::shared_ptr<engine::Texture> drawnTexture() {
        const auto& quads = r->lastDrawList().overlay;
        return quads.empty() ? nullptr : quads.back().texture;
    }
};

TEST_F(ScenePictures, HeldPictureIsDrawnInPlaceOfTheAssetAndGoesWithItsScene) {
    image("runtime.one");
    e->runFrames(1);
    auto before = drawnTexture();
    ASSERT_TRUE(before);
    EXPECT_TRUE(before->isFallback());  // no asset of that name

    auto held = std::make_shared<engine::Texture>(64, 32, engine::Color{1, 0, 0, 1});
    scene().system<engine::ScenePictures>().set("runtime.one", held);
    e->runFrames(1);
    EXPECT_EQ(drawnTexture(), held);

    scene().system<engine::ScenePictures>().set("runtime.one", nullptr);  // released
    e->runFrames(1);
    EXPECT_NE(drawnTexture(), held);
}

TEST_F(ScenePictures, CameraTargetPictureIsMadeAtStartAndShownByName) {
    auto* cam = camera(scene(), {0, 10, 0}, {0, 0, 0});
    cam->targetPicture = "mapview";
    cam->targetPictureSize = {256, 128};
    image("mapview");
    e->runFrames(1);
    ASSERT_TRUE(cam->targetTexture);
    EXPECT_EQ(cam->targetTexture->width(), 256);
    EXPECT_EQ(cam->targetTexture->height(), 128);
    EXPECT_EQ(scene().system<engine::ScenePictures>().find("mapview"), cam->targetTexture);
    EXPECT_EQ(drawnTexture(), cam->targetTexture);
}

TEST(PngChannels, RgbLeavesAlphaOutAndKeepsTheColours) {
    engine::Texture t(3, 2, engine::Color{0, 0, 1, 0.5f});
    t.setPixel(0, 0, engine::Color{1, 0, 0, 1});
    for (auto [channels, colourType] :
         {std::pair{engine::PngChannels::Rgba, 6}, std::pair{engine::PngChannels::Rgb, 2}}) {
        std::vector<uint8_t> png = engine::encodePng(t, channels);
        ASSERT_GT(png.size(), 25u);
        EXPECT_EQ(png[25], colourType);
        auto back = engine::decodePng(png);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width(), 3);
        EXPECT_EQ(back->pixel(0, 0).r, 1.0f);
        EXPECT_EQ(back->pixel(2, 1).b, 1.0f);
        EXPECT_NEAR(back->pixel(2, 1).a, channels == engine::PngChannels::Rgb ? 1.0f : 0.5f, 0.01f);
    }
}

}  // namespace
}  // namespace rendertest
