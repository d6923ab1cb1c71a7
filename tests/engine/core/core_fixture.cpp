/*
 * Gives the engine core tests a running engine and a record of what happened in it. Probe
 * callbacks append to one journal shared by the whole process, which the helpers here filter and
 * count. The fixture empties the journal and the log tail before each test body, so counts start
 * from zero. Registering Probe's members by name is what lets tests add it, message it and start
 * its sequence through strings.
 */
#include "tests/engine/core/core_fixture.h"

#include "engine/assets/fields.h"

namespace coretest {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Matches at position 0 only. End the prefix with the colon: "p" would also pick up
// "parent:setup", "p:" would not.
std::vector<std::string> entriesOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : journal())
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

int countOf(const std::string& entry) {
    int n = 0;
    for (auto& e : journal()) n += e == entry;
    return n;
}

int logCount(const std::string& fragment) {
    int n = 0;
    for (auto& l : engine::logtail::lines()) n += l.find(fragment) != std::string::npos;
    return n;
}

// The name is read at the moment of the call, so after a rename one object's history is split
// between two prefixes.
void Probe::note(const std::string& what) const {
    journal().push_back(obj().name() + ":" + what);
}

void Probe::update() {
    ++updates;
    if (journalSteps) note("update");
}
void Probe::fixedUpdate() {
    ++fixedUpdates;
    if (journalSteps) note("fixed");
}
void Probe::lateUpdate() {
    ++lateUpdates;
    if (journalSteps) note("late");
}

engine::Sequence Probe::tick() {
    for (;;) {
        co_await engine::waitFrame();
        note("tick");
    }
}

REGISTER_COMPONENT(Probe) {
    REGISTER_FIELD(count);
    REGISTER_FIELD(speed);
    REGISTER_FIELD(text);
    REGISTER_FIELD(offset);
    REGISTER_FIELD(target);
    REGISTER_FIELD(partner);
    REGISTER_FIELD(targets);
    REGISTER_FIELD(spawn);
    REGISTER_FIELD(onPress);
    // The accessor returns a reference into the nested hinge, so a write through "turns" changes
    // this very probe.
    c.field("turns", [](Probe& p) -> int& { return p.hinge.turns; });
    c.field("pin", [](Probe& p) -> engine::Ref<engine::GameObject>& { return p.hinge.pin; });
    c.method("ping", &Probe::ping);
    c.method("add", &Probe::add);
    c.method("setSpeed", &Probe::setSpeed);
    c.method("say", &Probe::say);
    c.method("fail", &Probe::fail);
    c.method("tick", &Probe::tick);
}

engine::EngineConfig CoreTest::config() {
    engine::EngineConfig cfg;
    cfg.assetDir = GAME_TEST_DATA "/core/assets";
    return cfg;
}

CoreTest::CoreTest() : engine_(config()) {
    engine::logtail::setQuiet(true);
    // The engine member is built before this body runs, so lines logged while it came up are
    // dropped too.
    engine::logtail::clear();
    journal().clear();
}

CoreTest::~CoreTest() {
    engine::logtail::setQuiet(false);
}

Probe* CoreTest::probe(const std::string& name, engine::GameObject* parent, bool active) {
    return scene().create(name, parent, active)->addComponent<Probe>();
}

}  // namespace coretest
