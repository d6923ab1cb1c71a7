// The four camera views, each with its alternate look, the crash view, the view switch and the
// helmet, spectator and body-visibility states. The view is placed after every component's
// frame step, so it sees the moped where this frame left it.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/keys.h"
#include "game/common/names.h"
#include "game/garage/clothesparent.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

// Switches only the drawing of `o`: the object stays active, so its children and other components
// carry on. A null object, or one without a MeshRenderer, is passed over.
void setRenderer(engine::GameObject* o, bool on) {
    if (!o) return;
    if (auto* r = o->getComponent<engine::MeshRenderer>()) r->setEnabled(on);
}

}  // namespace

// Only `ready` 1 places the view. In the spectator state (`ready` 3) the camera is left where it
// is.
void BikeCamera::lateUpdate() {
    if (ready == 1 && target) placeView();
}

void BikeCamera::placeView() {
    engine::GameObject& cam = obj();
    const engine::Vec3 t = target->position();
    engine::GameObject* look = cameratarget.get();
    // Without a rider the looks that follow the rider fall back to the moped's look point.
    engine::GameObject* rider = BikerMan ? BikerMan.get() : look;
    // An index past the end of the list gives null, just like an empty entry, and the views that
    // use a point then leave the camera alone.
    auto point = [&](int i) -> engine::GameObject* {
        return i < static_cast<int>(cameraSwitchView.size()) ? cameraSwitchView[i].get() : nullptr;
    };
    switch (Switch) {
        case 0:
            if (mirror == 0) {
                chaseView();
            } else if (look && rider) {
                cam.setPosition(look->position() + engine::Vec3{0, 3, 0});
                cam.lookAt(rider->position());
            }
            break;
        case 1:
            if (mirror == 0) {
                if (engine::GameObject* p0 = point(0)) {
                    // The view point gives only the place on the map; the height comes from the
                    // moped. With the moped at height 5 the camera stands at 7 and looks at 6, so
                    // it always looks slightly down.
                    engine::Vec3 at{p0->position().x, t.y + 2, p0->position().z};
                    cam.setPosition(at);
                    cam.setRotation(engine::Quat::lookRotation((t + engine::Vec3{0, 1, 0}) - at));
                }
            } else if (look && rider) {
                cam.setPosition(look->position() + target->right() * 2.0f + engine::Vec3{0, 3, 0});
                cam.lookAt(rider->position());
            }
            break;
        case 2:
            if (!look) break;
            // This view only turns the camera, because its place comes from the helmet anchor it
            // hangs on. The alternate look mirrors the look point through the camera: with the
            // camera at z 0 and the point at z 10 it aims at z -10, and 5 lower.
            if (mirror == 0)
                cam.lookAt(look->position());
            else
                cam.lookAt(cam.position() * 2.0f - look->position() - engine::Vec3{0, 5, 0});
            break;
        case 3:
            if (engine::GameObject* p3 = point(3); p3 && look && rider) {
                engine::Vec3 at{p3->position().x, t.y + 2, p3->position().z};
                if (mirror == 0) {
                    cam.setPosition(at);
                    cam.lookAt(look->position());
                } else {
                    // Closes 2% of the remaining gap per call, so the camera drifts toward the
                    // point: from 10 units away it comes to 9.8, then about 9.6.
                    cam.setPosition(engine::lerp(cam.position(), at, 0.02f));
                    cam.lookAt(rider->position());
                }
            }
            break;
        default:
            break;
    }
}

void BikeCamera::chaseView() {
    engine::GameObject& cam = obj();
    const engine::Vec3 t = target->position();
    float current = cam.eulerAngles().y;
    // Takes the short way round past 360. From 350 to a moped heading of 10 the difference is 20,
    // so the goal is 370; aiming at 10 itself would swing the camera back through 340 degrees.
    float goal = current + engine::mathf::deltaAngle(current, target->eulerAngles().y);
    float yaw = engine::mathf::smoothDamp(current, goal, yVelocity, smooth,
                                          engine::mathf::kInfinity, time().deltaTime);

    const engine::Vec3 from = t + engine::Vec3{0, height, 0};
    float d = distance;
    // The ray runs along the direction the previous call left, since this call's yaw is applied
    // further down. A zero direction has nothing to test yet, and a zero mask turns the test off.
    // A hit pulls the camera in to the obstacle.
    if (lineOfSightMask != 0 && direction.sqrLength() > 0) {
        engine::RaycastHit hit;
        if (engine::PhysicsWorld::of(scene()).raycast(from, direction, hit, distance,
                                                      lineOfSightMask))
            d = hit.distance;
    }
    cam.setEulerAngles({Angle, yaw, 0});
    // Must follow the new rotation, as it is read from it. It places the camera now and aims the
    // next call's ray.
    direction = cam.rotation() * engine::Vec3::back();
    cam.setPosition(from + direction * d);
}

void BikeCamera::crashView() {
    if (!target) return;
    engine::GameObject& cam = obj();
    engine::GameObject& moped = *target;
    cam.lookAt(moped.position());
    // The goal is 2 above and 3 behind the moped, approached by at most 0.05 per call, so a gap of
    // 3 takes 60 calls. The turn toward the moped comes first, from the old position.
    engine::Vec3 goal = moped.position() + engine::Vec3{0, 2, 0} - moped.forward() * 3.0f;
    cam.setPosition(engine::moveTowards(cam.position(), goal, 0.05f));
}

void BikeCamera::teeonlinee() {
    if (auto wardrobe = find(names::clothes))
        if (auto* c = wardrobe->getComponent<clothesparent>()) c->vaihavaatteetpeliin();
    // View 2 looks out from the helmet, so its hidden helmets and its body setting are applied
    // again after the clothes step.
    if (Switch == 2) {
        hideHelmets();
        enableBody(prefs().getInt(keys::shadow2) != 0);
    }
}

// Steps through the views as 0, 1, 2, 3 and back to 0; a value outside that range also restarts at
// 0.
void BikeCamera::CameraSwitch() {
    Switch = Switch >= 3 || Switch < 0 ? 0 : Switch + 1;
    // Lets go of the helmet anchor first, or a camera leaving view 2 would still be carried along
    // by the moped.
    obj().setParent(nullptr);
    if (Switch == 0) {
        distance = 4;
        height = 2;
        Angle = 0.22f;
        setRiderAnimation(true);
    }
    // Every helmet goes off before the chosen one comes on, so a helmet chosen earlier can't stay
    // visible beside it.
    hideHelmets();
    if (Switch == 2) {
        enableBody(prefs().getInt(keys::shadow2) != 0);
        toHelmetAnchor();
    } else {
        showHelmet(true);
        enableBody(true);
    }
    prefs().setInt(keys::cameraSwitch, Switch);
    if (bikeScript) bikeScript->mycameraangle = Switch;
}

void BikeCamera::mirrorii() {
    mirror = mirror == 1 ? 0 : 1;
    // The other views read `mirror` when they are placed. View 2 never sets its position there, so
    // the shift along the anchor is made here, and undone by returning to the anchor's origin.
    if (Switch == 2) obj().setLocalPosition(mirror == 1 ? engine::Vec3{0, 0, -36} : engine::Vec3{});
}

// Leaves `Switch` as it is, so in view 2 the camera is then only turned, from the place where it
// was let go.
void BikeCamera::kyparaa() {
    showHelmet(true);
    obj().setParent(nullptr);
}

void BikeCamera::enabloi() {
    enableBody(true);
    setRenderer(myhelmet.get(), true);
    // This turns drawing back on but activates nothing: a helmet child that `hideHelmets` made
    // inactive stays unseen.
    if (myhelmet && myhelmet->childCount() > 1) setRenderer(myhelmet->child(1), true);
}

void BikeCamera::aktivoispectaatoor() {
    ready = 3;
    showHelmet(true);
}

// Returns to the view chosen before spectating. View 2 needs its anchor and hidden helmet again;
// the body's visibility is not touched.
void BikeCamera::suljespectaatoor() {
    ready = 1;
    if (Switch == 2) {
        toHelmetAnchor();
        showHelmet(false);
    } else {
        showHelmet(true);
    }
}

void BikeCamera::toHelmetAnchor() {
    if (!bikeScript || !bikeScript->fpspaikka) return;
    obj().setParent(bikeScript->fpspaikka.get(), false);
    // Local values count from the parent, so they are zeroed only after the camera hangs on the
    // anchor.
    obj().setLocalPosition({0, 0, 0});
    obj().setLocalEulerAngles({0, 0, 0});
}

void BikeCamera::showHelmet(bool on) {
    if (!myhelmet) return;
    int chosen = prefs().getInt(keys::helmettype);
    // Touches only the helmet saved as chosen. A saved number without a matching child changes
    // nothing.
    if (chosen >= 0 && chosen < myhelmet->childCount()) myhelmet->child(chosen)->setActive(on);
}

void BikeCamera::hideHelmets() {
    if (!myhelmet) return;
    // Covers the first four children at most; later ones keep their state.
    for (int i = 0; i < 4 && i < myhelmet->childCount(); ++i) myhelmet->child(i)->setActive(false);
}

void BikeCamera::enableBody(bool on) {
    setRenderer(skinmesh.get(), on);
}

void BikeCamera::setRiderAnimation(bool on) {
    auto rider = find(names::player);
    if (!rider) return;
    if (auto* animator = rider->getComponent("Animator")) animator->setEnabled(on);
    if (auto* animation = rider->getComponent("BikeAnimation")) animation->setEnabled(on);
}

}  // namespace game
