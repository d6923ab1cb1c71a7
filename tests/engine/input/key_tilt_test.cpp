// The arrow keys as a tilted device: a held arrow ramps the tilt as a hand would, a tap tilts a
// little, and letting go levels it the same way.
#include "engine/input/key_tilt.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyTilt, AHeldArrowRampsToFullTiltAndBack) {
    engine::KeyTilt t;
    float prev = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        const float x = t.step(false, true);
        EXPECT_GT(x, prev) << "frame " << frame << ": still tilting further";
        prev = x;
    }
    EXPECT_NEAR(prev, engine::KeyTilt::kFull, 1e-5f) << "full tilt after half a second";
    EXPECT_NEAR(t.step(false, true), engine::KeyTilt::kFull, 1e-5f) << "and no further";
    for (int frame = 0; frame < 30; ++frame) t.step(false, false);
    EXPECT_NEAR(t.x, 0, 1e-5f) << "released, it comes back level in the same time";
}

TEST(KeyTilt, ATapTiltsALittleAndBothArrowsCancel) {
    engine::KeyTilt t;
    for (int frame = 0; frame < 6; ++frame) t.step(true, false);  // 0.1 s
    EXPECT_NEAR(t.x, -0.1f, 1e-4f) << "a fifth of the full tilt";
    for (int frame = 0; frame < 60; ++frame) t.step(true, true);
    EXPECT_NEAR(t.x, 0, 1e-5f);
}

}  // namespace
