// Systems run in their named order in every phase of the frame, whatever order something
// first asked for them in; systems without a place run after the named ones, as made.
#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

template <engine::SystemOrder O, char Name>
struct Ranked : engine::EngineSystem {
    static constexpr engine::SystemOrder kOrder = O;
    explicit Ranked(engine::Engine&) {}
    void beginFrame(engine::Engine&) override { calls().push_back(std::string(1, Name) + ".begin"); }
    void render(engine::Engine&) override { calls().push_back(std::string(1, Name) + ".render"); }
};
template <char Name>
struct Unranked : engine::EngineSystem {
    explicit Unranked(engine::Engine&) {}
    void beginFrame(engine::Engine&) override { calls().push_back(std::string(1, Name) + ".begin"); }
};
template <engine::SystemOrder O, char Name>
struct SceneRanked : engine::SceneSystem {
    static constexpr engine::SystemOrder kOrder = O;
    explicit SceneRanked(engine::Scene&) {}
    void simulate(float) override { calls().push_back(std::string(1, Name) + ".simulate"); }
};

using SystemOrderTest = CoreTest;

TEST_F(SystemOrderTest, PhasesRunSystemsByTheirNamedPlaceNotByWhenTheyWereMade) {
    engine::Engine& e = engine_;
    calls().clear();
    using engine::SystemOrder;
    e.system<Unranked<'x'>>();
    e.system<Ranked<SystemOrder::Render, 'r'>>();
    e.system<Unranked<'y'>>();
    e.system<Ranked<SystemOrder::Input, 'i'>>();
    e.system<Ranked<SystemOrder::Platform, 'p'>>();
    e.scene().system<SceneRanked<SystemOrder::Animation, 'a'>>();
    e.scene().system<SceneRanked<SystemOrder::Physics, 'f'>>();
    e.time().timeScale = 1.2f;  // one physics step this frame
    e.runFrames(1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"p.begin", "i.begin", "r.begin", "x.begin",
                                                 "y.begin", "f.simulate", "a.simulate",
                                                 "p.render", "i.render", "r.render"}));
}

}  // namespace
}  // namespace coretest
