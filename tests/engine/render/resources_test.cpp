// Resources by name: meshes, materials, textures, fonts; PNG round trips; plain fallbacks.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/load_context.h"
#include "engine/assets/loader.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/font.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_fixture.h"

namespace rendertest {
namespace {

using engine::Color;

int logCount(const std::string& fragment) {
    int n = 0;
    for (auto& l : engine::logtail::lines()) n += l.find(fragment) != std::string::npos;
    return n;
}

using Resources = RenderTest;

TEST_F(Resources, PrimitiveAndGeneratedMeshesAreSharedAndSized) {
    struct Case {
        const char* name;
        float radiusAtLeast;
    };
    for (Case c : {Case{"box", 0.86f}, Case{"sphere", 0.5f}, Case{"cylinder", 1.1f},
                   Case{"capsule", 1.0f}, Case{"plane", 7}, Case{"wheel", 0.6f}, Case{"jump", 3}}) {
        auto m = engine::loadMesh(c.name);
        ASSERT_TRUE(m) << c.name;
        EXPECT_EQ(m, engine::loadMesh(c.name)) << c.name;  // one shared mesh per name
        EXPECT_GT(m->triangleCount(), 0u) << c.name;
        EXPECT_EQ(m->normals.size(), m->positions.size()) << c.name;
        EXPECT_GE(m->boundsRadius(), c.radiusAtLeast) << c.name;
        for (uint32_t i : m->indices) ASSERT_LT(i, m->vertexCount()) << c.name;
    }
    EXPECT_FALSE(engine::loadMesh("spaceship"));
    EXPECT_FALSE(engine::loadMesh("broken"));
    EXPECT_EQ(logCount("unknown mesh kind"), 1);

    auto road = engine::shapes::roadTile(10, 6);
    EXPECT_EQ(road.subMeshCount(), 2);  // asphalt and kerbs take two materials
    auto strip = engine::shapes::terrainStrip({{0, 1, 0}, {0, 2, 0}, {0, 1, 0}}, 2);
    for (auto& n : strip.normals) EXPECT_GT(n.y, 0);
    EXPECT_THROW(engine::shapes::terrainStrip({{0, 1}, {0}}, 2), std::invalid_argument);
}

TEST_F(Resources, MaterialFilesGiveColourTextureAndEmission) {
    auto red = engine::loadMaterial("red");
    EXPECT_EQ(red->color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(red->emission.r, 0.1f);
    EXPECT_EQ(red, engine::loadMaterial("red"));
    auto tt = engine::loadMaterial("twotone");
    ASSERT_TRUE(tt->texture);
    EXPECT_FALSE(tt->texture->isFallback());
    EXPECT_EQ(tt->tiling.x, 2);
    // The file's first rows are the top of the picture: yellow above, blue below.
    EXPECT_EQ(tt->texture->pixel(0, 3), (Color{1, 1, 0, 1}));
    EXPECT_EQ(tt->texture->pixel(0, 0), (Color{0, 0, 1, 1}));
}

TEST_F(Resources, MissingTextureMaterialAndFontFallBackPlainWithOneLine) {
    auto lost = engine::loadMaterial("lost");
    ASSERT_TRUE(lost->texture);
    EXPECT_TRUE(lost->texture->isFallback());
    EXPECT_EQ(lost->texture->pixel(0, 0), Color::white());  // the material's colour shows plainly
    engine::loadTexture("no_such_picture");
    EXPECT_EQ(logCount("texture \"no_such_picture\" not found"), 1);
    // A file that is there but is no picture says so, and a header claiming a picture too big
    // to hold is refused before any memory is taken for it.
    EXPECT_TRUE(engine::loadTexture("undecodable")->isFallback());
    EXPECT_EQ(logCount("undecodable.png cannot be decoded ("), 1);
    EXPECT_EQ(logCount("texture \"undecodable\" not found"), 0);
    EXPECT_TRUE(engine::loadTexture("huge")->isFallback());
    EXPECT_EQ(logCount("huge.png cannot be decoded (9000x9000 is larger than 8192"), 1);

    auto none = engine::loadMaterial("nothing_here");
    EXPECT_EQ(none->color, Color::white());
    engine::loadMaterial("nothing_here");
    EXPECT_EQ(logCount("material \"nothing_here\" not found"), 1);

    auto f = engine::loadFont("NoSuchFace");
    ASSERT_TRUE(f->atlas);
    engine::loadFont("NoSuchFace");
    EXPECT_EQ(logCount("font \"NoSuchFace\" not found"), 1);
    std::vector<engine::GlyphQuad> q;
    float w = 0;
    f->layout("Äijä", 20, q, &w);
    EXPECT_EQ(q.size(), 4u);  // Latin-1 letters are in the atlas
    EXPECT_GT(w, 20);

    engine::Font boxes;
    boxes.makeBoxes(32);
    q.clear();
    boxes.layout("a b", 32, q);
    EXPECT_EQ(q.size(), 2u);  // the space draws nothing
}

TEST_F(Resources, PngRoundTripKeepsEveryPixel) {
    engine::Texture t(7, 5, Color::clear());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            t.setPixel(x, y, Color(x / 6.0f, y / 4.0f, 0.5f, (x + y) % 2 ? 1.0f : 0.5f));
    auto bytes = engine::encodePng(t);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    auto back = engine::decodePng(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 7);
    EXPECT_EQ(back->pixels(), t.pixels());

    auto file = std::filesystem::temp_directory_path() / "render_test_roundtrip.png";
    ASSERT_TRUE(engine::writePng(file, t));
    auto read = engine::readImage(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixels(), t.pixels());

    EXPECT_FALSE(engine::decodePng({1, 2, 3}));
    EXPECT_TRUE(engine::encodePng(engine::Texture()).empty());
}

TEST_F(Resources, GlCaptureRoundTripsThroughPng) {
    REQUIRE_GL(64, 48);
    camera(scene(), {0, 0, -5}, {0, 0, 0})->backgroundColor = {1, 0.5f, 0, 1};
    shape(scene(), "box", "box", engine::loadMaterial("red"), {0, 0, 0});
    e->runFrames(1);
    auto shot = r->captureScreen();
    ASSERT_TRUE(shot);
    auto back = engine::decodePng(engine::encodePng(*shot));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels(), shot->pixels());
    EXPECT_NEAR(back->pixel(1, 1).g, 0.5f, 0.01f);
}

TEST_F(Resources, NoGlContextFallsBackToTheNullRendererWithAMessage) {
    setenv("MOPED_GL", "off", 1);
    std::string why;
    EXPECT_FALSE(r->open({engine::RenderMode::Offscreen, 64, 64}, &why));
    unsetenv("MOPED_GL");
    EXPECT_TRUE(r->isNull());
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(logCount("no OpenGL context"), 1);
    // The null renderer keeps counting.
    camera(scene(), {0, 0, -5}, {0, 0, 0});
    shape(scene(), "box", "box", engine::loadMaterial("red"), {0, 0, 0});
    e->runFrames(1);
    EXPECT_EQ(r->stats().drawCalls, 1);

    // A window without a display says so.
    std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    std::string wayland = getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(r->open({engine::RenderMode::Window, 64, 64}, &why));
    EXPECT_NE(why.find("no display"), std::string::npos) << why;
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
}

TEST_F(Resources, SceneFilesSetRenderingComponents) {
    auto doc = nlohmann::json::parse(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [
        {"class": "Camera", "fields": {"fieldOfView": 80, "nearClipPlane": 0.1,
          "layerCullSpherical": true, "clearFlags": "depth", "rect": [0, 0, 0.5, 1]}},
        {"class": "LightShafts", "fields": {"intensity": 0.3}}]},
      {"name": "Spot Light", "components": [
        {"class": "Light", "fields": {"type": "spot", "spotAngle": 40, "shadows": "none",
          "color": "#ff8000"}}]},
      {"name": "box", "components": [
        {"class": "MeshFilter", "fields": {"mesh": {"mesh": "box"}}},
        {"class": "MeshRenderer", "fields": {"materials": [{"material": "red"}, "twotone"]}}]},
      {"name": "settings", "components": [
        {"class": "SceneRenderSettings", "fields": {"fog": true, "fogMode": "linear",
          "fogEndDistance": 120}}]}
    ]})");
    engine::loadSceneJson(scene(), doc, "inline");
    auto* cam = engine::Camera::main(scene());
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->fieldOfView, 80);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.1f);
    EXPECT_TRUE(cam->layerCullSpherical);
    EXPECT_EQ(cam->clearFlags, engine::ClearFlags::Depth);
    EXPECT_EQ(cam->rect.w, 0.5f);
    EXPECT_EQ(cam->rendererFeatures().size(), 1u);
    auto* l = scene().find("Spot Light")->getComponent<engine::Light>();
    EXPECT_EQ(l->type, engine::LightType::Spot);
    EXPECT_NEAR(l->color.g, 0.5f, 0.01f);
    auto* mr = scene().find("box")->getComponent<engine::MeshRenderer>();
    ASSERT_EQ(mr->materialCount(), 2);
    EXPECT_EQ(mr->sharedMaterials()[1], engine::loadMaterial("twotone"));
    auto& rs = engine::RenderSettings::of(scene());
    EXPECT_TRUE(rs.fog);
    EXPECT_EQ(rs.fogMode, engine::FogMode::Linear);
    EXPECT_EQ(rs.fogEndDistance, 120);

    auto bad = nlohmann::json::parse(R"({"objects": [{"name": "l", "components": [
        {"class": "Light", "fields": {"type": "laser"}}]}]})");
    try {
        engine::loadSceneJson(scene(), bad, "bad");
        ADD_FAILURE() << "an unknown light type was accepted";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("expected one of directional, point, spot"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace rendertest
