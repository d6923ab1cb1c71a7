// The looks of the parts the garage fits, on the real templates: every fitted part (found by
// the tag its fitting removes it by) and the moped's own wheelie bar, crash cage and caliper
// variants draw a modelled mesh that loads, never a bare box or cylinder; fitted rims and tyres
// stay within the tyre's outside round the axle, so none pokes through the tyre or the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/render/MeshFilter.h"
#include "game/common/moped.h"
#include "tests/game/asset_engine.h"

namespace {

const std::set<std::string> kFittedTags = {
    "etuvanne", "takavanne",   "etukumi",     "takakumi", "putkiparent", "tanko", "tupet",
    "keula",    "takaiskari",  "etualaputki", "etualasuoja", "lokari",   "etumaski",
    "jarrulevy", "jarrucaliber", "alkukayra", "penkki",   "tankki",     "leverparent"};
const std::set<std::string> kPrimitives = {"box", "cube", "cylinder", "wheel", "torus",
                                           "sphere", "capsule", "plane", "quad"};

void eachObject(const engine::GameObject& o, const std::function<void(const engine::GameObject&)>& f) {
    f(o);
    for (auto* c : o.children()) eachObject(*c, f);
}

struct PartModels : ::testing::Test {
    engine::Engine e{game_test::assetConfig()};

    std::vector<std::string> fittedParts() {
        std::vector<std::string> out;
        for (const auto& f : std::filesystem::directory_iterator(e.config().assetDir / "templates")) {
            const std::string n = f.path().stem().string();
            if (n.rfind("mopo", 0) == 0) continue;
            if (kFittedTags.count(e.templates().get(n).tag())) out.push_back(n);
        }
        return out;
    }

    // The piece draws a mesh of its own that loads with triangles.
    void expectModelled(const engine::GameObject& o, const std::string& where) {
        auto* f = o.getComponent<engine::MeshFilter>();
        ASSERT_NE(f, nullptr) << where;
        EXPECT_EQ(kPrimitives.count(f->mesh.name), 0u) << where << " draws a plain " << f->mesh.name;
        ASSERT_NE(f->get(), nullptr) << where << " names " << f->mesh.name;
        EXPECT_GT(f->get()->triangleCount(), 40u) << where;
    }
};

TEST_F(PartModels, EveryFittedPartAndTheMopedsOwnExtrasDrawAModel) {
    const std::vector<std::string> parts = fittedParts();
    ASSERT_GT(parts.size(), 300u) << "both fittings' part models";
    for (const std::string& name : parts)
        eachObject(e.templates().get(name), [&](const engine::GameObject& o) {
            if (o.getComponent<engine::MeshFilter>()) expectModelled(o, name + "/" + o.name());
        });
    for (int n = 0; n < game::kMopedCount; ++n) {
        const std::string moped = game::mopedTemplateName(n);
        int extras = 0;
        eachObject(e.templates().get(moped), [&](const engine::GameObject& o) {
            const std::string& p = o.name();
            if (p == "wheeliebar" || p == "crashcage" || p.rfind("caliperpad", 0) == 0) {
                expectModelled(o, moped + "/" + p);
                ++extras;
            }
        });
        EXPECT_EQ(extras, 7) << moped << ": the wheelie bar, the crash cage and five calipers";
    }
}

TEST_F(PartModels, FittedRimsAndTyresStayWithinTheTyresOutside) {
    int wheels = 0;
    for (const std::string& name : fittedParts()) {
        const engine::GameObject& root = e.templates().get(name);
        const std::string tag = root.tag();
        if (tag != "etuvanne" && tag != "takavanne" && tag != "etukumi" && tag != "takakumi") continue;
        ++wheels;
        float widest = 0;
        eachObject(root, [&](const engine::GameObject& o) {
            auto* f = o.getComponent<engine::MeshFilter>();
            if (!f || !f->get()) return;
            for (const engine::Vec3& v : f->get()->positions) {
                // In the wheel's units, where the part is fitted: its axle is x.
                const engine::Vec3 p = root.inverseTransformPoint(o.transformPoint(v));
                widest = std::max(widest, std::sqrt(p.y * p.y + p.z * p.z));
                EXPECT_LT(std::fabs(p.x), 0.25f) << name << "/" << o.name();
            }
        });
        EXPECT_LT(widest, 0.515f) << name << " reaches past the tyre's outside";
        EXPECT_GT(widest, 0.3f) << name;
    }
    EXPECT_GT(wheels, 40);
}

}  // namespace
