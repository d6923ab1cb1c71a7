#pragma once
// Shared set-up of the rendering tests: an engine over the render test data, with the null
// renderer or an offscreen GL one (tests that need pixels skip when no context can be made).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace rendertest {

inline engine::EngineConfig config() {
    engine::EngineConfig cfg;
    cfg.assetDir = GAME_TEST_DATA "/render";
    return cfg;
}

// An object with a primitive mesh and a material.
inline engine::GameObject* shape(engine::Scene& s, const std::string& name, const std::string& mesh,
                                 std::shared_ptr<engine::Material> m, engine::Vec3 pos) {
    auto* o = s.create(name);
    o->setPosition(pos);
    o->addComponent<engine::MeshFilter>()->setMesh(engine::loadMesh(mesh));
    o->addComponent<engine::MeshRenderer>()->setSharedMaterial(std::move(m));
    return o;
}

inline std::shared_ptr<engine::Material> colored(engine::Color c, const std::string& name) {
    auto m = std::make_shared<engine::Material>();
    m->color = c;
    m->name = name;
    return m;
}

inline engine::Camera* camera(engine::Scene& s, engine::Vec3 pos, engine::Vec3 lookAt) {
    auto* o = s.create("Main Camera");
    o->setTag("MainCamera");
    o->setPosition(pos);
    o->lookAt(lookAt);
    return o->addComponent<engine::Camera>();
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::logtail::clear();
        engine::logtail::setQuiet(true);
        e = std::make_unique<engine::Engine>(config());
        r = &e->system<engine::Renderer>();
        r->keepCounting(true);  // these tests read the null renderer's counts
    }
    void TearDown() override {
        e.reset();
        engine::logtail::setQuiet(false);
    }
    // Opens an offscreen context; the caller skips when it returns false.
    bool openGl(int w = 160, int h = 120) {
        std::string why;
        if (r->open({engine::RenderMode::Offscreen, w, h}, &why)) return true;
        reason = why;
        return false;
    }
    engine::Scene& scene() { return e->scene(); }

    std::unique_ptr<engine::Engine> e;
    engine::Renderer* r = nullptr;
    std::string reason;
};

#define REQUIRE_GL(...) \
    if (!openGl(__VA_ARGS__)) GTEST_SKIP() << "no OpenGL context can be made here: " << reason

}  // namespace rendertest
