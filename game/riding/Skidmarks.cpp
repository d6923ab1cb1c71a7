#include "game/riding/Skidmarks.h"

#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/TrailMesh.h"
#include "game/common/names.h"
#include "game/riding/WheelSkidmarks.h"

namespace game {

namespace {
// A second moped some scenes carry for the menus; it never leaves marks.
constexpr std::string_view kMenuMoped = "vastusmopo";
}  // namespace

void Skidmarks::setup() {
    skidmarks.assign(static_cast<size_t>(std::max(1, maxMarks)), markSection{});
}

void Skidmarks::start() {
    // The sections are in world space.
    if (obj().position() != engine::Vec3{}) obj().setPosition({});
}

engine::TrailMesh& Skidmarks::trail() {
    if (auto* t = getComponent<engine::TrailMesh>()) return *t;
    return *obj().addComponent<engine::TrailMesh>();
}

void Skidmarks::lateUpdate() {
    if (!skidmake) {
        attachEmitters(false);
        skidmake = true;
    }
    // The trail mesh rebuilds itself once this frame when sections came.
    updated = false;
}

void Skidmarks::testtt() {
    attachEmitters(true);
    skidmake = true;
}

void Skidmarks::attachEmitters(bool playerOnly) {
    for (engine::WheelCollider* wc : scene().findComponents<engine::WheelCollider>()) {
        engine::GameObject* vehicle = wc->obj().parent();
        const bool chosen = playerOnly ? vehicle && vehicle->name() == names::mopo
                                       : !(vehicle && vehicle->name() == kMenuMoped);
        if (!chosen) continue;
        // Called again for the same moped (the ride start asks more than once) the wheel keeps
        // its one emitter, now drawing here.
        auto* emitter = wc->obj().getComponent<WheelSkidmarks>();
        if (!emitter) emitter = wc->obj().addComponent<WheelSkidmarks>();
        emitter->skidmarks = this;
    }
}

int Skidmarks::AddSkidMark(engine::Vec3 pos, engine::Vec3 normal, float intensity, int lastIndex) {
    if (intensity > 1) intensity = 1;
    if (!(intensity >= 0)) return -1;
    if (skidmarks.empty()) setup();
    const int size = static_cast<int>(skidmarks.size());
    // The mesh's ring runs in step with ours: slot = section number mod size.
    engine::TrailMesh& mesh = trail();
    mesh.maxSections = size;
    // A predecessor the buffer no longer holds cannot be joined: the trail starts again.
    if (lastIndex < 0 || lastIndex >= numMarks || lastIndex <= numMarks - size) lastIndex = -1;

    markSection& s = skidmarks[slot(numMarks)];
    s = markSection{};
    s.pos = pos + normal * groundOffset;
    s.normal = normal;
    s.intensity = intensity;
    s.lastIndex = lastIndex;
    s.posl = s.posr = s.pos;
    if (lastIndex != -1) {
        markSection& prev = skidmarks[slot(lastIndex)];
        engine::Vec3 side = cross(s.pos - prev.pos, normal).normalized();
        // A wheel spinning on the spot keeps the direction its trail had.
        if (side == engine::Vec3{}) side = {prev.tangent[0], prev.tangent[1], prev.tangent[2]};
        const engine::Vec3 half = side * (markWidth / 2);
        s.posl = s.pos + half;
        s.posr = s.pos - half;
        s.tangent = {side.x, side.y, side.z, 1};
        if (prev.lastIndex == -1) {
            // The trail's first section learns its direction from the second; its edges stay
            // at its own position so the trail's first stretch is drawn too.
            prev.tangent = s.tangent;
            prev.posl = prev.pos + half;
            prev.posr = prev.pos - half;
            mesh.setEdges(slot(lastIndex), prev.posl, prev.posr);
        }
    }
    mesh.add(s.posl, s.posr, s.intensity, lastIndex == -1 ? -1 : slot(lastIndex));
    ++numMarks;
    updated = true;
    return numMarks - 1;
}

const Skidmarks::markSection* Skidmarks::section(int number) const {
    const int size = static_cast<int>(skidmarks.size());
    if (number < 0 || number >= numMarks || number <= numMarks - 1 - size) return nullptr;
    return &skidmarks[slot(number)];
}

REGISTER_COMPONENT(Skidmarks) {
    using S = Skidmarks;
    c.field("maxMarks", &S::maxMarks);
    c.field("markWidth", &S::markWidth);
    c.field("groundOffset", &S::groundOffset);
    c.field("minDistance", &S::minDistance);
    c.method("testtt", &S::testtt);
}

}  // namespace game
