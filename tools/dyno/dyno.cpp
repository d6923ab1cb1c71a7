// The dyno: drops the 1,000 kg wheel test body on flat ground and measures it.
//   dyno [--torque N] [--seconds S] [--brake N] [--speed V] [--travel M] [--trace]
// prints the settle time, the speed each half second under the rear motor torque and the
// braking distance from the given speed under the given brake torque on both wheels.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/dyno_rig.h"

using namespace engine;

namespace {

struct Args {
    float torque = 1500;
    float seconds = 10;
    float brake = 8000;
    float speed = 20;
    float travel = 0.3f;  // 0: rigid wheels
    bool trace = false;
};

Args parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        auto num = [&](float& v) {
            if (i + 1 < argc) v = std::strtof(argv[++i], nullptr);
        };
        if (!std::strcmp(argv[i], "--torque"))
            num(a.torque);
        else if (!std::strcmp(argv[i], "--seconds"))
            num(a.seconds);
        else if (!std::strcmp(argv[i], "--brake"))
            num(a.brake);
        else if (!std::strcmp(argv[i], "--speed"))
            num(a.speed);
        else if (!std::strcmp(argv[i], "--travel"))
            num(a.travel);
        else if (!std::strcmp(argv[i], "--trace"))
            a.trace = true;
        else {
            std::fprintf(
                stderr,
                "usage: dyno [--torque N] [--seconds S] [--brake N] [--speed V] [--travel M] "
                "[--trace]\n");
            std::exit(2);
        }
    }
    return a;
}

void step(Engine& e) {
    int64_t n = e.time().fixedStepCount + 1;
    while (e.time().fixedStepCount < n) e.frame();
}

float signedAngle(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

// Sets the body's ground speed along its heading and keeps its bounce on the springs.
void towAt(DynoRig& r, float speed) {
    Vec3 f = r.body->forward();
    Vec3 along = Vec3{f.x, 0, f.z}.normalized() * speed;
    r.rb->setVelocity({along.x, r.rb->velocity().y, along.z});
}

}  // namespace

int main(int argc, char** argv) {
    Args a = parse(argc, argv);
    EngineConfig cfg;
    cfg.assetDir = "assets";
    Engine e(cfg);
    DynoOptions o;
    o.travel = a.travel;
    if (a.travel <= 0) o.height = 0.31f;  // rigid wheels: dropped from just above the ground
    DynoRig r = buildDyno(e.scene(), o);

    // Settle: the first moment after which the body stays within 2 cm/s vertically for 0.5 s.
    float settled = -1, calmSince = -1;
    for (int i = 1; i <= 250 && settled < 0; ++i) {
        step(e);
        float t = i * 0.02f;
        if (a.trace)
            std::printf("settle t=%.2f y=%.4f vy=%.4f pitch=%.3f front c=%.3f rear c=%.3f\n", t,
                        r.body->position().y, r.rb->velocity().y,
                        signedAngle(r.body->eulerAngles().x), r.front->compression(),
                        r.rear->compression());
        if (std::abs(r.rb->velocity().y) < 0.02f) {
            if (calmSince < 0) calmSince = t;
            if (t - calmSince >= 0.5f) settled = calmSince;
        } else {
            calmSince = -1;
        }
    }
    WheelHit fh{}, rh{};
    r.front->getGroundHit(fh);
    r.rear->getGroundHit(rh);
    std::printf(
        "settle time: %.2f s (compression front %.3f m, rear %.3f m; load %.0f N, %.0f N; "
        "pitch %.3f deg)\n",
        settled, r.front->compression(), r.rear->compression(), fh.force, rh.force,
        signedAngle(r.body->eulerAngles().x));

    std::printf("rear motor torque %.0f N m:\n", a.torque);
    r.rear->motorTorque = a.torque;
    Vec3 start = r.body->position();
    int total = int(a.seconds / 0.02f);
    for (int i = 1; i <= total; ++i) {
        step(e);
        if (i % 25 == 0 || a.trace) {
            WheelHit h{};
            r.rear->getGroundHit(h);
            std::printf(
                "  t=%5.2f s  speed %6.2f m/s  distance %7.2f m  rear rpm %7.1f  slip %.3f  "
                "pitch %.3f  pitch rate %.3f  compression %.3f/%.3f\n",
                i * 0.02f, dot(r.rb->velocity(), r.body->forward()),
                distance(r.body->position(), start), r.rear->rpm(), h.forwardSlip,
                signedAngle(r.body->eulerAngles().x), dot(r.rb->angularVelocity(), r.body->right()),
                r.front->compression(), r.rear->compression());
        }
    }
    r.rear->motorTorque = 0;

    // Braking from the given speed. The body is towed at that speed for two seconds first, as a
    // dyno's rollers would, so the wheels roll with it: set free at once, the heavy wheels would
    // first trade speed with the body.
    for (int i = 0; i < 100; ++i) {
        towAt(r, a.speed);
        step(e);
    }
    towAt(r, a.speed);
    r.front->brakeTorque = r.rear->brakeTorque = a.brake;
    Vec3 from = r.body->position();
    int steps = 0;
    while (r.rb->velocity().length() > 0.05f && steps < 3000) {
        step(e);
        ++steps;
        if (a.trace) {
            WheelHit f{}, b{};
            r.front->getGroundHit(f);
            r.rear->getGroundHit(b);
            std::printf(
                "  brake t=%.2f v=%.3f y=%.3f yaw=%.2f pitch=%.2f slip %.3f/%.3f load %.0f/%.0f "
                "compression %.3f/%.3f rpm %.1f/%.1f\n",
                steps * 0.02f, r.rb->velocity().length(), r.body->position().y,
                r.body->eulerAngles().y, r.body->eulerAngles().x, f.forwardSlip, b.forwardSlip,
                f.force, b.force, r.front->compression(), r.rear->compression(), r.front->rpm(),
                r.rear->rpm());
        }
    }
    std::printf("braking from %.1f m/s with %.0f N m: %.2f m in %.2f s, sideways drift %.3f m\n",
                a.speed, a.brake, distance(r.body->position(), from), steps * 0.02f,
                std::abs(r.body->position().x - from.x));
    return 0;
}
