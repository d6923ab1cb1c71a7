// The input router: every frame while riding it turns the on-screen sticks, the device's tilt
// or a gamepad into the rider's throttle, brake, steering and lean, and hands the moped the
// whole input once, after reading them. The ride's buttons reach the operations below; a press
// hands the input over at once with its change (presses arrive before the frame's physics
// steps, so those steps see them).
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/format.h"
#include "engine/math/mathf.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

// Mopeds whose speedometer reads in the faster unit.
bool fastUnitSpeedometer(int mopo) {
    // Both ranges include their ends: 16 and 23 count, 17 to 22 do not. writeHud multiplies the
    // shown speed by 1.5 for these.
    return (mopo >= 13 && mopo <= 16) || (mopo >= 23 && mopo <= 26);
}

// The gearbox's throttle, clutch and shift operations are reached by name, as the ride's
// buttons reach the camera's.
void tell(BikeControl& b, const char* operation) {
    // The operation is a plain string, so the compiler does not notice a misspelled name.
    b.obj().sendMessage(operation);
}

void setText(const engine::Ref<engine::Text>& t, std::string s) {
    if (engine::Text* text = t.get()) text->text = std::move(s);
}

}  // namespace

// Works on a copy of the moped's current input, so a change touches its own fields and the rest is
// handed back as it was. Without a moped the change is not run at all, which is what lets
// throttleInto and brakeInto dereference `bikeScript` unchecked when called from here.
template <class Change>
void BikeCamera::press(Change&& change) {
    if (!bikeScript) return;
    BikeInput in = bikeScript->input;
    change(in);
    bikeScript->setInput(in);
}

void BikeCamera::update() {
    // Runs first so that keys held as fingers on the on-screen controls are already in the stick
    // values read below.
    keyFingers();
    if (ready == 1 && bikeScript) {
        // The input as it stands (the buttons held, what was pressed since the last frame),
        // with this frame's sticks, tilt or gamepad read into it.
        BikeInput in = bikeScript->input;
        // The touch controls are skipped only when a gamepad is present and a preset is chosen.
        // With `joystick` 1 and `joystikkii` 0 both calls run, but gamepadInput falls to its
        // default case and changes nothing.
        if (joystick != 1 || joystikkii == 0) touchInput(in);
        if (joystick == 1) gamepadInput(in);
        in.kallistusarvo = gyropower;
        in.kallistusarvo2 = gyropowerc;
        bikeScript->setInput(in);
    }
    if (ready == 1) {
        if (!target) return;
        // Counts down to 0 and stops there. It runs only while riding, so the reset button's lock
        // does not shorten in the crash view.
        restTime = engine::mathf::moveTowards(restTime, 0, time().deltaTime);
        writeHud();
    }
    if (ready == 2) crashView();
}

// Tilt is doubled: at sensitivity 1 a reading of 0.3 steers 0.6. Tilt leaves `gyropowerc` alone,
// so the lean keeps the last value the stick gave it.
void BikeCamera::touchInput(BikeInput& in) {
    if (gyrokaannos == 1) {
        gyropower = 2 * engine().system<engine::Input>().acceleration().x * sensitivy;
    } else {
        engine::Vec2 d = variableJoystick2 ? variableJoystick2->direction() : engine::Vec2{};
        gyropower = d.x * sensitivy;
        gyropowerc = d.y;
    }
    // With the throttle on buttons, `in` keeps the values the buttons put there. Otherwise the
    // sign of the stick is flipped unless `onkoinvertedpois` is 1: a y of -0.6 becomes 0.6,
    // throttle, by default and stays -0.6, brake, with the setting on.
    if (nappiskaasu == 0) {
        float y = variableJoystick ? variableJoystick->direction().y : 0.0f;
        float amount = onkoinvertedpois == 1 ? y : -y;
        gyropowerb = amount;
        throttleStick(in, amount);
    }
}

void BikeCamera::throttleStick(BikeInput& in, float amount) {
    BikeControl& b = *bikeScript;
    if (amount < 0) {
        in.accelFwd = 0;
        in.accelBack = amount;
        brakeInto(in, amount);
        return;
    }
    // Arms only while the clutch is held and fires once on a return to exactly 0. For example 0.95
    // arms it, 0.4 does nothing, 0 sends the message and disarms. Going straight from throttle to
    // brake leaves it armed until the stick next rests at 0.
    if (amount > 0.9f && onkokytkinpohjas == 1) ottilahot = 1;
    if (amount == 0 && ottilahot == 1) {
        ottilahot = 0;
        tell(b, "loysaanyt");
    }
    in.accelFwd = amount;
    brakeInto(in, 0);
}

void BikeCamera::gamepadInput(BikeInput& in) {
    BikeControl& b = *bikeScript;
    auto& input = engine().system<engine::Input>();
    switch (joystikkii) {
        case 1: {
            gyropower = input.getAxis("Horizontal") * sensitivy;
            float a = input.getAxis("Vertical");
            gyropowerb = a;
            if (a < 0) {
                in.accelFwd = 0;
                in.accelBack = a;
            } else {
                if (a > 0.9f && onkokytkinpohjas == 1) ottilahot = 1;
                if (a == 0 && ottilahot == 1) {
                    ottilahot = 0;
                    tell(b, "loysaanyt");
                }
                in.accelFwd = a;
                in.accelBack = painaatakajarruanyt == 1 ? -1.0f : 0.0f;
            }
            gamepadViewButtons();
            // The trigger overrides the brake value the stick has just set. While it is held, the
            // throttle trigger and the burnout stop below are not looked at.
            if (input.getAxis("Debug Next") > 0) {
                brakeInto(in, -1);
                padBrake_ = true;
            } else {
                if (padBrake_) {
                    // The brake trigger was let go: the brake follows the stick again instead
                    // of staying fully on.
                    padBrake_ = false;
                    // brakeInto also clears `painaatakajarruanyt`, which otherwise makes the stick
                    // branch above brake fully again next frame. With the stick at 0.4 the brake
                    // goes to 0, with it at -0.5 it goes to -0.5.
                    brakeInto(in, std::min(a, 0.0f));
                }
                if (input.getAxis("Debug Previous") > 0)
                    throttleInto(in, 1);
                else
                    b.stunts.stopBurnout(b);
            }
            break;
        }
        case 2:
            gyropower = input.getAxis("Horizontal") * sensitivy;
            // This preset takes its brake and throttle from two buttons, each fully on or off, and
            // does not read the vertical axis.
            brakeInto(in, input.getAxis("Fire1") == 1 ? -1.0f : 0.0f);
            if (input.getAxis("Fire2") == 1) {
                throttleInto(in, 1);
            } else {
                throttleInto(in, 0);
                b.stunts.stopBurnout(b);
            }
            gamepadViewButtons();
            break;
        case 3: {
            gyropower = input.getAxis("Horizontal") * sensitivy;
            float v = input.getAxis("Vertical");
            // Pushing forward opens the throttle and pulling back brakes; each keeps the other
            // where it was until the stick comes back to the middle.
            if (v > 0) {
                throttleInto(in, 1);
            } else if (v < 0) {
                brakeInto(in, -1);
            } else {
                brakeInto(in, 0);
                throttleInto(in, 0);
                b.stunts.stopBurnout(b);
            }
            break;
        }
        default:
            break;
    }
}

// `ottaa` blocks a second switch until takaisin clears it 0.3 seconds later, so a button kept down
// switches again after each such pause instead of every frame. `mirror` has no such latch and
// follows its button directly.
void BikeCamera::gamepadViewButtons() {
    auto& input = engine().system<engine::Input>();
    if (input.getAxis("Debug Validate") > 0 && ottaa == 0) {
        ottaa = 1;
        obj().sendMessage(messages::takaisin);
        CameraSwitch();
    }
    mirror = input.getAxis("Debug Persistent") > 0 ? 1 : 0;
}

engine::Sequence BikeCamera::takaisin() {
    co_await engine::waitSeconds(0.3f);
    ottaa = 0;
}

void BikeCamera::writeHud() {
    BikeControl& b = *bikeScript;
    gearst = b.gearbox.currentGear;
    if (fastUnitSpeedometer(mopo))
        setText(BikeUI.speedText, engine::formatPattern(b.speed * 1.5f, "#"));
    else
        setText(BikeUI.speedText, engine::formatInt(engine::mathf::truncToInt(b.speed)));
    std::string gear;
    // Automatic mopeds show a gear only above speed 1: gear 2 at 0.5 reads N, and gear 0 at 5
    // reads R. Manual ones show N only for `NeutralGear`, so gear 2 at a standstill still reads 2.
    if (b.bikeSetting.automaticGear) {
        if (gearst >= 1 && b.speed > 1)
            gear = engine::formatInt(gearst);
        else
            gear = b.speed > 1 ? "R" : "N";
    } else if (b.gearbox.NeutralGear) {
        gear = "N";
    } else {
        gear = gearst == 0 ? "R" : engine::formatInt(gearst);
    }
    setText(BikeUI.GearText, gear);
}

void BikeCamera::BikeAccelForward(float amount) {
    press([&](BikeInput& in) { throttleInto(in, amount); });
}

void BikeCamera::throttleInto(BikeInput& in, float amount) {
    BikeControl& b = *bikeScript;
    // Must come before the assignment below, because it compares the new amount with the old one:
    // the message goes out only when the throttle jumps from 0 to exactly 1.
    if (amount == 1 && in.accelFwd == 0) tell(b, "paastaakytkimen2");
    in.accelFwd = amount;
    in.jarrutti = 0;
    // Outside riding the throttle value is still stored, but the snap messages are held back.
    if (ready != 1) return;
    // The latch sends one message per pull, and no clutch is needed here, unlike on the stick.
    // Amounts 1, 1, 0 send "ottaalahot", nothing, then "loysaanyt".
    if (amount > 0.9f && ottilahot == 0) {
        ottilahot = 1;
        tell(b, "ottaalahot");
    } else if (amount == 0 && ottilahot == 1) {
        ottilahot = 0;
        tell(b, "loysaanyt");
    }
}

// Unlike the operations that go through press, this one dereferences the moped directly, so a
// moped must be bound before it is called.
void BikeCamera::BikeAccelForward22() {
    tell(*bikeScript, "loysaanyt");
}

void BikeCamera::BikeAccelBack(float amount) {
    press([&](BikeInput& in) { brakeInto(in, amount); });
}

// `amount` runs from 0 (released) to -1 (full). The squeal needs more than 0.8 of brake and the
// hard-brake flags more than 0.9, so -0.85 squeals without setting them. `jarrutti` is raised here
// but lowered in throttleInto.
void BikeCamera::brakeInto(BikeInput& in, float amount) {
    BikeControl& b = *bikeScript;
    if (amount < -0.8f && myaudio) {
        engine::AudioSource& src = *myaudio;
        auto squeal = [&](const engine::ClipAsset& clip, float volume) {
            src.clip = clip;
            // Volume is set only when the sound starts, so pressing harder does not change a
            // running squeal. Full brake plays at 1 above speed 120 and at 0.7 above 20.
            if (!src.isPlaying()) {
                src.volume = volume;
                src.play();
            }
            soittaa = 1;
        };
        if (b.speed > 120)
            squeal(squel2, -amount);
        else if (b.speed > 20)
            squeal(squel1, -0.7f * amount);
    }
    // The stick calls this with 0 on every frame without braking; the flag keeps those calls from
    // stopping the source when no squeal was started. Easing off to -0.5 does not end the squeal,
    // only 0 does.
    if (amount == 0 && soittaa == 1) {
        soittaa = 0;
        if (myaudio && myaudio->isPlaying()) myaudio->stop();
    }
    in.accelBack = amount;
    if (amount < -0.9f) {
        painaatakajarruanyt = 1;
        in.painaajarruanyttt = 1;
        in.jarrutti = 1;
    } else {
        painaatakajarruanyt = 0;
        in.painaajarruanyttt = 0;
    }
}

// In stick mode touchInput rewrites `accelBack` every frame and would wipe out a button's value,
// so the press goes into a field of its own. In button mode nothing there overwrites it.
void BikeCamera::takajarruu() {
    press([&](BikeInput& in) {
        if (nappiskaasu == 1)
            in.accelBack = -1;
        else
            in.painaatakajarrua = 1;
    });
}

void BikeCamera::takajarrupois() {
    press([&](BikeInput& in) {
        if (nappiskaasu == 1)
            in.accelBack = 0;
        else
            in.painaatakajarrua = 0;
    });
}

void BikeCamera::BikeHandBrake(int on) {
    press([&](BikeInput& in) { in.brake2 = on != 0; });
}

// `shift` sits on the moped itself and not in the input, so it is written separately. The lean
// flag is the one nojaataakse and nojaataakse2 also set, so the last of these calls decides it.
void BikeCamera::BikeShift(int on) {
    if (bikeScript) bikeScript->shift = on != 0;
    press([&](BikeInput& in) { in.nojaataakse = on != 0 ? 1 : 0; });
}

void BikeCamera::BikeShift2(int on) {
    bikeScript->shift2 = on != 0;
}

void BikeCamera::shiftiiup() {
    tell(*bikeScript, "vaiheup");
}

void BikeCamera::shiftiidown() {
    tell(*bikeScript, "vaihedown");
}

// `onkokytkinpohjas` is what allows a stick throttle above 0.9 to arm the snap, and `NeutralGear`
// makes a manual moped's HUD read N until clutchii2.
void BikeCamera::clutchii() {
    BikeControl& b = *bikeScript;
    b.gearbox.NeutralGear = true;
    onkokytkinpohjas = 1;
    b.shift = false;
    b.gearbox.clutchIn(b);
}

// A snap armed while the clutch was in stays armed, so the next return of the stick to 0 still
// sends its message.
void BikeCamera::clutchii2() {
    tell(*bikeScript, "paastaakytkimen");
    onkokytkinpohjas = 0;
    bikeScript->gearbox.NeutralGear = false;
}

void BikeCamera::nojaataakse() {
    nojaanyt = 1;
    press([](BikeInput& in) { in.nojaataakse = 1; });
}

void BikeCamera::nojaataakse2() {
    nojaanyt = 0;
    press([](BikeInput& in) { in.nojaataakse = 0; });
}

// The amount is ignored. Children 1 and 2 of the button are switched on, as far as they exist;
// child 0 is left alone.
void BikeCamera::nitro(float) {
    tell(*bikeScript, "activatenos");
    if (auto button = find(names::nitrobutton)) {
        for (int i = 1; i <= 2 && i < button->childCount(); ++i) button->child(i)->setActive(true);
    }
}

void BikeCamera::RestBike() {
    if (restTime > 0 || !target) return;
    engine::GameObject& moped = *target;
    if (auto* rb = moped.getComponent<engine::Rigidbody>())
        rb->addForce(engine::Vec3::up() * 500000.0f);
    // Drops pitch and roll and takes the camera's heading: with the camera at yaw 90 the moped
    // stands upright facing 90.
    moped.setRotation(engine::Quat::euler(0, obj().eulerAngles().y, 0));
    restTime = 2;
}

void BikeCamera::BikeStuntnew(int number) {
    // The stunt poses belong to the moped's stunt step.
    if (bikeScript) bikeScript->obj().sendMessage(messages::createstuntnew, number);
}

// The chat is found by its place as the eleventh child of the canvas, so reordering the canvas
// would open something else. closeechat relies on the same index.
void BikeCamera::openchat() {
    if (auto canvas = find(names::canvas); canvas && canvas->childCount() > 10)
        canvas->child(10)->setActive(true);
}

void BikeCamera::closeechat() {
    if (auto canvas = find(names::canvas); canvas && canvas->childCount() > 10)
        canvas->child(10)->setActive(false);
}

void BikeCamera::nappikaasu() {
    nappiskaasu = 1;
}

void BikeCamera::joystickkaasu() {
    nappiskaasu = 0;
}

void BikeCamera::gyrosteering() {
    gyrokaannos = 1;
    engine().system<engine::Input>().setGyroEnabled(true);
}

void BikeCamera::joysticksteering() {
    gyrokaannos = 0;
    engine().system<engine::Input>().setGyroEnabled(false);
}

void BikeCamera::vaihtaanapit(int) {
    engine().system<engine::Input>().setGyroEnabled(false);
}

// One connected pad is enough. update does not repeat this check, so a pad plugged in during the
// ride counts only after another call.
void BikeCamera::checkohjain() {
    joystick = engine().system<engine::Input>().gamepads().empty() ? 0 : 1;
}

}  // namespace game
