/*
 * Follows the player's moped during a run and turns the result into a JSON summary. endFrame adds
 * up the distance and sceneLoaded notes the scenes; json joins these with what it reads from the
 * engine at the moment it is called, and write puts that text in a file. The system has to exist
 * before the first scene loads, or that scene is missing from the list.
 */
#include "app/ride_report.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/InputScript.h"
#include "game/common/keys.h"
#include "game/common/names.h"
#include "game/online/network/netride.h"
#include "game/online/network/verkkonakyma.h"

namespace app {

namespace {
// A frame's move longer than this is a respawn or a reset, not riding.
constexpr float kTeleport = 10.0f;

nlohmann::json vec(engine::Vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}
nlohmann::json quat(engine::Quat q) {
    return nlohmann::json::array({q.x, q.y, q.z, q.w});
}
}  // namespace

RideReport::RideReport(engine::Engine&) {}

// Distance counts only between two sightings of the same object, so the first sighting, or a new
// moped after a scene change, just sets the starting point. A frame without a moped leaves the
// state as it was.
void RideReport::endFrame(engine::Engine& e) {
    engine::Ref<engine::GameObject> now = e.scene().find(game::names::mopo);
    if (!now) return;
    engine::Vec3 p = now->position();
    if (now == moped_) {
        float step = (p - last_).length();
        // A step of 0.3 is added and one of 40 is not, but last_ moves either way, so the next
        // step is measured from the new place.
        if (step < kTeleport) distance_ += step;
    }
    moped_ = now;
    last_ = p;
}

void RideReport::sceneLoaded(engine::Scene& s) {
    // Keeps the first 1000 loads and drops later ones, so a long run cannot grow the report
    // without end.
    if (scenes_.size() < 1000) scenes_.push_back(s.buildIndex());
}

std::string RideReport::json(engine::Engine& e) const {
    nlohmann::json r;
    engine::Scene& s = e.scene();
    r["scene"] = s.name();
    r["buildIndex"] = s.buildIndex();
    r["gameSeconds"] = e.time().time;
    r["frames"] = e.time().frameCount;
    r["scenesLoaded"] = scenes_;
    nlohmann::json m;
    // Looked up afresh, because moped_ can still hold one from an earlier scene. Without a moped,
    // position and speed are left out but the distance is still written.
    engine::Ref<engine::GameObject> mopo = s.find(game::names::mopo);
    m["found"] = static_cast<bool>(mopo);
    if (mopo) {
        m["position"] = vec(mopo->position());
        auto* body = mopo->getComponent<engine::Rigidbody>();
        m["speed"] = body ? body->velocity().length() : 0.0f;
    }
    m["distance"] = distance_;
    r["moped"] = m;
    engine::Prefs& prefs = e.prefs();
    // nlohmann makes an object of a list whose items are all pairs starting with a string; lists
    // of numbers, such as the positions below, stay arrays.
    r["wallet"] = {{"coins", prefs.getInt(game::keys::coins)}};
    r["records"] = {{"myrecord", prefs.getFloat(game::keys::myrecord)},
                    {"myrecord2", prefs.getFloat(game::keys::myrecord2)},
                    {"hyppyennatys", prefs.getFloat(game::keys::hyppyennatys)}};
    r["stopped"] = {{"count", engine::stopped::count()},
                    {"first", engine::stopped::firstLines()}};
    nlohmann::json net;
    // Set up as an array so that a run that saw nobody reports [] and not null.
    net["remoteMopeds"] = nlohmann::json::array();
    for (auto& seen : game::netride::remoteMopedsSeen())
        net["remoteMopeds"].push_back(
            {{"nickname", seen.nickname},
             {"position", {seen.position[0], seen.position[1], seen.position[2]}},
             {"rotation", {seen.rotation[0], seen.rotation[1], seen.rotation[2], seen.rotation[3]}},
             {"updates", seen.updates}});
    net["chatLines"] = game::netride::chatLinesHeard();
    net["mine"] = nlohmann::json::array();
    for (auto* view : s.findComponents<game::verkkonakyma>())
        if (view->isMine && view->viewID != 0 && view->obj().compareTag(game::netride::kPlayerTag))
            net["mine"].push_back({{"name", view->obj().name()},
                                   {"position", vec(view->obj().position())},
                                   {"rotation", quat(view->obj().rotation())}});
    r["network"] = net;
    // The "input" key is absent when the engine has no InputScript.
    if (auto* script = e.findSystem<engine::InputScript>())
        r["input"] = {{"events", script->events().size()}, {"played", script->played()}};
    return r.dump(2) + "\n";
}

bool RideReport::write(engine::Engine& e, const std::filesystem::path& file,
                       std::string& error) const {
    // Opening empties an existing file before the report is built. If opening fails, the output is
    // skipped and the check below reports it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << json(e);
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace app
