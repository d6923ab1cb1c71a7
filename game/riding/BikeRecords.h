/*
 * Holds the tuning, transforms, sounds and particles that a moped's template supplies, and the
 * run-time state of a wheel. The template records carry default values and a static fields() that
 * pairs a template name with a member pointer, so generic code can walk a record without knowing
 * its type. Records nest: BikeSetting holds a list of HitGround, and BikeWheels holds two smaller
 * records. Other riding code changes some of these values later, so they are starting points and
 * not constants.
 */
#pragma once
// The records hanging off the moped controller. Their values come from each moped's model
// template; the template files write them as objects of named values.
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/record_codec.h"

namespace game {

using engine::Ref;
using ObjRef = engine::Ref<engine::GameObject>;

// One ground surface: the entry whose tag matches the ground under a wheel sets the brake effect.
struct HitGround {
    std::string tag = "street";
    bool grounded = false;
    engine::ClipAsset brakeSound;
    engine::ClipAsset groundSound;
    engine::Color brakeColor{1, 1, 1, 1};

    // The strings are the names used in the templates, so renaming a C++ member is harmless while
    // changing a string cuts the link to existing template files. A member left out of the tuple
    // is not seen by code that walks it.
    static constexpr auto fields() {
        return std::make_tuple(member("tag", &HitGround::tag),
                               member("grounded", &HitGround::grounded),
                               member("brakeSound", &HitGround::brakeSound),
                               member("groundSound", &HitGround::groundSound),
                               member("brakeColor", &HitGround::brakeColor));
    }
};

// The moped's tuning: gearbox, power, brakes, wheelie limits, steering, springs.
struct BikeSetting {
    bool showNormalGizmos = false;
    // Entries are told apart by their tag, which is compared with the tag of the ground.
    std::vector<HitGround> hitGround;
    ObjRef bikerMan;
    std::vector<ObjRef> cameraSwitchView;
    // Pitched by the wheelie while the moped is in the air.
    ObjRef MainBody;
    // Set back to no rotation in the air. The start-up looks for the rider and the steering
    // handles among its direct children.
    ObjRef MainBody2;
    ObjRef bikeSteer;
    ObjRef bikeSteer2;
    ObjRef bikeSteer3;
    float maxWheelie = 40;
    float speedWheelie = 30;
    float speedWheelie2 = 30;
    float slipBrake = 3;
    float springs = 35000;
    float dampers = 4000;
    // A starting value: the gearbox overwrites it, shiftPower and LimitForwardSpeed when it
    // applies a gear row or its base values.
    float bikePower = 120;
    float shiftPower = 150;
    float brakePower = 8000;
    engine::Vec3 shiftCentre{0, -0.6f, 0};
    float maxSteerAngle = 30;
    float maxTurn = 1.5f;
    float shiftDownRPM = 1100;
    float shiftUpRPM = 4000;
    float idleRPM = 700;
    float stiffness = 1;
    // Set by the gearbox modes: true for semi-automatic and automatic, false for manual. While it
    // is true a downshift skips the check for high revolutions.
    bool automaticGear = true;
    // The number of entries matters as well as their values. These six give a top gear of 5 and
    // choose the six-entry tables of the gearbox; a size outside 4 to 7 finds no table, so gear
    // rows change nothing.
    std::vector<float> gears{-10, 9, 6, 4.5f, 3, 2.5f};
    float LimitBackwardSpeed = 60;
    // The clutch pops compare the speed with this limit, less 5 or less 15, before they push.
    float LimitForwardSpeed = 220;

    static constexpr auto fields() {
        using S = BikeSetting;
        // A new tuning value needs its member above and its entry here, or a template cannot set
        // it.
        return std::make_tuple(
            member("showNormalGizmos", &S::showNormalGizmos), member("hitGround", &S::hitGround),
            member("bikerMan", &S::bikerMan), member("cameraSwitchView", &S::cameraSwitchView),
            member("MainBody", &S::MainBody), member("MainBody2", &S::MainBody2),
            member("bikeSteer", &S::bikeSteer), member("bikeSteer2", &S::bikeSteer2),
            member("bikeSteer3", &S::bikeSteer3), member("maxWheelie", &S::maxWheelie),
            member("speedWheelie", &S::speedWheelie), member("speedWheelie2", &S::speedWheelie2),
            member("slipBrake", &S::slipBrake), member("springs", &S::springs),
            member("dampers", &S::dampers), member("bikePower", &S::bikePower),
            member("shiftPower", &S::shiftPower), member("brakePower", &S::brakePower),
            member("shiftCentre", &S::shiftCentre), member("maxSteerAngle", &S::maxSteerAngle),
            member("maxTurn", &S::maxTurn), member("shiftDownRPM", &S::shiftDownRPM),
            member("shiftUpRPM", &S::shiftUpRPM), member("idleRPM", &S::idleRPM),
            member("stiffness", &S::stiffness), member("automaticGear", &S::automaticGear),
            member("gears", &S::gears), member("LimitBackwardSpeed", &S::LimitBackwardSpeed),
            member("LimitForwardSpeed", &S::LimitForwardSpeed));
    }
};

// Which transforms are the wheels and axles.
struct ConnectWheel {
    ObjRef wheelFront;
    // Required: the start step reads its position without testing for it, and the swingarm step
    // does so again.
    ObjRef wheelBack;
    ObjRef AxleFront;
    ObjRef AxleFront2;
    // In a network ride this stands in for the rear wheel that other rides find by name.
    ObjRef AxleBack;
    ObjRef wheelFront2;

    static constexpr auto fields() {
        using S = ConnectWheel;
        return std::make_tuple(
            member("wheelFront", &S::wheelFront), member("wheelBack", &S::wheelBack),
            member("AxleFront", &S::AxleFront), member("AxleFront2", &S::AxleFront2),
            member("AxleBack", &S::AxleBack), member("wheelFront2", &S::wheelFront2));
    }
};

// One set of numbers for a moped: BikeWheels holds a single WheelSetting, so the front and rear
// wheels have no separate values here.
struct WheelSetting {
    float Radius = 0.3f;
    float Weight = 1000;
    float Distance = 0.2f;

    static constexpr auto fields() {
        return std::make_tuple(member("Radius", &WheelSetting::Radius),
                               member("Weight", &WheelSetting::Weight),
                               member("Distance", &WheelSetting::Distance));
    }
};

struct BikeWheels {
    ConnectWheel wheels;
    WheelSetting setting;

    static constexpr auto fields() {
        // Both members are records with a fields() of their own, so walking this one leads on into
        // them.
        return std::make_tuple(member("wheels", &BikeWheels::wheels),
                               member("setting", &BikeWheels::setting));
    }
};

using SourceRef = engine::Ref<engine::AudioSource>;

struct BikeSounds {
    SourceRef IdleEngine;
    SourceRef LowEngine;
    SourceRef HighEngine;
    SourceRef revjatkuu;
    SourceRef revloppuu;
    SourceRef lowCrash;
    SourceRef nitro;
    // Played by the gearbox on a change; an empty reference makes the change silent.
    SourceRef switchGear;

    static constexpr auto fields() {
        using S = BikeSounds;
        return std::make_tuple(
            member("IdleEngine", &S::IdleEngine), member("LowEngine", &S::LowEngine),
            member("HighEngine", &S::HighEngine), member("revjatkuu", &S::revjatkuu),
            member("revloppuu", &S::revloppuu), member("lowCrash", &S::lowCrash),
            member("nitro", &S::nitro), member("switchGear", &S::switchGear));
    }
};

// The brake dust template and the two gear-shift puffs.
struct BikeParticles {
    // Copied into an effect object for a wheel at its first ground contact; without a template the
    // wheels have no effect.
    engine::Template brakeParticlePrefab;
    engine::Ref<engine::ParticleSystem> shiftParticle1;
    engine::Ref<engine::ParticleSystem> shiftParticle2;

    static constexpr auto fields() {
        return std::make_tuple(member("brakeParticlePrefab", &BikeParticles::brakeParticlePrefab),
                               member("shiftParticle1", &BikeParticles::shiftParticle1),
                               member("shiftParticle2", &BikeParticles::shiftParticle2));
    }
};

// One simulated wheel, built by the set-up step.
struct WheelComponent {
    // This record has no fields(), so it is working state and not something a template fills in.
    ObjRef wheel;
    ObjRef axle;
    // May be empty; the flight test then treats the wheel as off the ground.
    engine::Ref<engine::WheelCollider> collider;
    engine::Vec3 startPos{};
    float rotation = 0;
    float maxSteer = 0;
    bool drive = false;
    float pos_y = 0;
};

}  // namespace game
