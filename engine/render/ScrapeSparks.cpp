/*
 * Turns collision contacts into particle bursts: the contacts are averaged into one point and
 * normal, and the sliding speed sets the count.
 */
#include "engine/render/ScrapeSparks.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/time.h"
#include "engine/physics/physics_types.h"

namespace engine {

int ScrapeSparks::scrape(const Collision& c) {
    ParticleSystem* ps = sparks.get();
    if (!ps || c.contacts.empty() || !c.gameObject) return 0;
    const std::string& tag = c.gameObject->tag();
    if (std::find(surfaces.begin(), surfaces.end(), tag) == surfaces.end()) return 0;
    // The slide is the motion along the surface; pressing straight into it throws nothing.
    Vec3 n{};
    Vec3 at{};
    for (const ContactPoint& p : c.contacts) {
        n += p.normal;
        at += p.point;
    }
    at = at / static_cast<float>(c.contacts.size());
    // Opposed normals can cancel out; up stands in, as a near-zero sum has no direction.
    n = n.sqrLength() > 1e-8f ? n.normalized() : Vec3::up();
    const Vec3 slide = c.relativeVelocity - n * dot(c.relativeVelocity, n);
    const float speed = slide.length();
    if (!std::isfinite(speed) || speed < minSpeed) return 0;
    // The fraction is carried to the next step: rate 120 at 10 m/s with a 0.02 s step adds 2.4, so
    // 2 are thrown and 0.4 stays.
    debt_ += rate * time().fixedDeltaTime * std::min(speed, 60.0f) / 10;
    const int count = static_cast<int>(debt_);
    debt_ -= static_cast<float>(count);
    if (count > 0) ps->emitAt(at, slide.normalized() + n * 0.6f, count);
    return count;
}

REGISTER_COMPONENT(ScrapeSparks) {
    REGISTER_FIELD(sparks);
    REGISTER_FIELD(minSpeed);
    REGISTER_FIELD(rate);
    REGISTER_FIELD(surfaces);
}

}  // namespace engine
