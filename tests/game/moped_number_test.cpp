// The moped number the ride reads and the track it rides.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/common/maps.h"
#include "game/common/moped.h"

namespace {

// Checks how a stored moped number is turned into the one ridden, and how template names are built
// from numbers. Numbers 0 to 31 are ridden as stored, while 32, -1 and 1000 give moped 0 and a log
// line, and the preference keeps its value in each case.
TEST(MopedNumber, OutOfRangeRidesMopedZeroAndLeavesTheKey) {
    engine::logtail::setQuiet(true);
    engine::Engine e;
    struct Case {
        int stored;
        int ridden;
        bool logged;
    };
    for (Case c : {Case{0, 0, false}, Case{17, 17, false}, Case{31, 31, false}, Case{32, 0, true},
                   Case{-1, 0, true}, Case{1000, 0, true}}) {
        // Without this, a line logged by an earlier case would count for the next one.
        engine::logtail::clear();
        e.prefs().setInt("mopo", c.stored);
        EXPECT_EQ(game::savedMopedNumber(e.prefs()), c.ridden) << c.stored;
        EXPECT_EQ(engine::logtail::contains("not a moped of the list"), c.logged) << c.stored;
        EXPECT_EQ(e.prefs().getInt("mopo"), c.stored);
    }
    engine::logtail::setQuiet(false);
}

TEST(MopedNumber, TemplateNamesAndTrackNames) {
    EXPECT_EQ(game::mopedTemplateName(0), "mopo0");
    EXPECT_EQ(game::mopedTemplateName(31), "mopo31");
    EXPECT_EQ(game::trackTemplateName(999, false), "rata999");
    EXPECT_EQ(game::trackTemplateName(12, true), "ratahd12");
}

}  // namespace
