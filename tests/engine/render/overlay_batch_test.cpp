// The screen overlay in few draws: quads of one texture go into one run unless something of
// another texture drawn between them covers them, so the screen shows what the given order
// shows.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/render/overlay_batch.h"

namespace {

using engine::OverlayQuad;
using engine::Texture;

std::shared_ptr<Texture> tex() {
    return std::make_shared<Texture>(4, 4);
}

OverlayQuad quad(float x0, float y0, float x1, float y1, std::shared_ptr<Texture> t,
                 float tag = 0) {
    // The tag rides in the colour, so a test can tell the quads apart after the batching.
    return OverlayQuad::rect({x0, y0}, {x1, y1}, {0, 0}, {1, 1}, {tag, 0, 0, 1}, std::move(t));
}

struct Batched {
    std::vector<OverlayQuad> quads;
    engine::OverlayRuns runs;
};

Batched batch(const std::vector<OverlayQuad>& in, int w = 200, int h = 100) {
    Batched b;
    engine::batchOverlay(in, w, h, b.quads, b.runs);
    return b;
}

std::vector<float> tags(const Batched& b) {
    std::vector<float> t;
    for (const OverlayQuad& q : b.quads) t.push_back(q.color.r);
    return t;
}

bool overlap(const OverlayQuad& a, const OverlayQuad& b) {
    return a.p[0].x < b.p[2].x && b.p[0].x < a.p[2].x && a.p[0].y < b.p[2].y &&
           b.p[0].y < a.p[2].y;
}

TEST(OverlayBatch, WidgetsSideBySideDrawInOneRunPerTexture) {
    // Three buttons in a row, each a panel, a caption and an icon: nine changes of texture.
    auto panel = tex(), font = tex(), icons = tex();
    std::vector<OverlayQuad> in;
    for (int k = 0; k < 3; ++k) {
        float x = 10 + 60.0f * k;
        in.push_back(quad(x, 10, x + 50, 40, panel, 3 * k + 1));
        in.push_back(quad(x + 5, 15, x + 30, 35, font, 3 * k + 2));
        in.push_back(quad(x + 32, 15, x + 45, 35, icons, 3 * k + 3));
    }
    Batched b = batch(in);
    ASSERT_EQ(b.runs.size(), 3u);
    EXPECT_EQ(tags(b), (std::vector<float>{1, 4, 7, 2, 5, 8, 3, 6, 9}))
        << "each run keeps the order its quads came in";
    for (auto [first, end] : b.runs)
        for (size_t i = first; i < end; ++i)
            EXPECT_EQ(b.quads[i].texture, b.quads[first].texture);
}

TEST(OverlayBatch, WhatCoversAQuadStaysDrawnAfterIt) {
    // A case's quads by corners and texture, tagged 1, 2, 3 in the order they are given.
    enum Look { kA, kT, kPlain };
    struct Box {
        float x0, y0, x1, y1;
        Look look;
    };
    constexpr Box panel{0, 0, 50, 50, kA}, text{10, 10, 40, 40, kT};  // a panel with a text on it
    struct Case {
        const char* what;
        std::vector<Box> in;
        std::vector<float> order;
        size_t runs;
    } cases[] = {
        {"a panel over a text over a panel keeps three draws",
         {panel, text, {20, 20, 60, 60, kA}}, {1, 2, 3}, 3},
        {"a second panel clear of the text joins the first",
         {panel, text, {100, 0, 150, 50, kA}}, {1, 3, 2}, 2},
        {"edges that only touch do not count as covering",
         {panel, {50, 0, 100, 50, kT}, {100, 0, 150, 50, kA}}, {1, 3, 2}, 2},
        {"quads of one texture over each other keep their order in the run",
         {panel, {10, 10, 60, 60, kA}, {120, 0, 130, 10, kT}}, {1, 2, 3}, 2},
        {"plain fills are a texture of their own",
         {{0, 0, 20, 20, kPlain}, {30, 0, 50, 20, kT}, {60, 0, 80, 20, kPlain}}, {1, 3, 2}, 2},
    };
    const std::shared_ptr<Texture> textures[] = {tex(), tex(), nullptr};
    for (const Case& c : cases) {
        std::vector<OverlayQuad> in;
        for (const Box& q : c.in)
            in.push_back(quad(q.x0, q.y0, q.x1, q.y1, textures[q.look],
                              static_cast<float>(in.size() + 1)));
        Batched b = batch(in);
        EXPECT_EQ(tags(b), c.order) << c.what;
        EXPECT_EQ(b.runs.size(), c.runs) << c.what;
    }
}

TEST(OverlayBatch, QuadsWhollyOffTheScreenAreLeftOut) {
    auto a = tex();
    // A parked panel far off, one half on the screen, one on the screen.
    Batched b = batch({quad(9990, 9990, 10500, 10300, a, 1), quad(-20, 10, 20, 30, a, 2),
                       quad(50, 50, 60, 60, a, 3), quad(0, 100, 10, 120, a, 4)});
    EXPECT_EQ(tags(b), (std::vector<float>{2, 3}));
    // Without a screen size nothing is dropped.
    Batched all = batch({quad(9990, 9990, 10500, 10300, a, 1), quad(0, 0, 1, 1, a, 2)}, 0, 0);
    EXPECT_EQ(all.quads.size(), 2u);
}

// Many random quads of four textures (one of them plain fills), large and small: every pair
// that overlaps is drawn in its given order, every run holds one texture, nothing is lost, and
// there are fewer runs than changes of texture in the given order.
TEST(OverlayBatch, RandomScreensDrawEveryOverlapInItsOrder) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(-40, 1320), wide(1, 400), pick(0, 1);
    std::vector<std::shared_ptr<Texture>> textures = {tex(), tex(), tex(), nullptr};
    for (int round = 0; round < 20; ++round) {
        std::vector<OverlayQuad> in;
        for (int i = 0; i < 400; ++i) {
            float x = at(rng), y = at(rng) * 0.55f, w = wide(rng) * (pick(rng) < 0.9f ? 0.1f : 1),
                  h = wide(rng) * (pick(rng) < 0.9f ? 0.1f : 1);
            in.push_back(quad(x, y, x + w, y + h, textures[static_cast<size_t>(pick(rng) * 3.99f)],
                              static_cast<float>(i)));
        }
        Batched b = batch(in, 1280, 720);
        std::map<float, size_t> placeOf;
        for (size_t i = 0; i < b.quads.size(); ++i) placeOf[b.quads[i].color.r] = i;
        size_t kept = 0, changes = 1;
        for (size_t i = 0; i < in.size(); ++i) {
            if (i > 0 && in[i].texture != in[i - 1].texture) ++changes;
            const bool onScreen = in[i].p[2].x > 0 && in[i].p[0].x < 1280 && in[i].p[2].y > 0 &&
                                  in[i].p[0].y < 720;
            ASSERT_EQ(placeOf.count(static_cast<float>(i)), onScreen ? 1u : 0u) << i;
            if (!onScreen) continue;
            ++kept;
            for (size_t j = i + 1; j < in.size(); ++j) {
                if (!placeOf.count(static_cast<float>(j)) || !overlap(in[i], in[j])) continue;
                ASSERT_LT(placeOf[static_cast<float>(i)], placeOf[static_cast<float>(j)])
                    << "quad " << j << " covers " << i << " and must stay drawn after it";
            }
        }
        EXPECT_EQ(b.quads.size(), kept);
        for (auto [first, end] : b.runs)
            for (size_t i = first; i < end; ++i)
                ASSERT_EQ(b.quads[i].texture, b.quads[first].texture);
        EXPECT_LT(b.runs.size(), changes);
    }
}

}  // namespace
