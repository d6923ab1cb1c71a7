#pragma once
// The ride camera on "Main Camera": follows the moped `target` and routes the player's input to
// it. `ready` is the camera state (0 idle, 1 riding, 2 crash view, 3 crash menu or spectator).
// BikeCamera.cpp binds it to a new moped, BikeCamera_input.cpp reads the sticks, tilt, buttons
// and gamepads each frame and writes the HUD, BikeCamera_views.cpp places the camera after
// every component's frame step.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/common/record_codec.h"
#include "game/riding/BikeInput.h"

namespace game {

class BikeControl;

// The HUD texts the camera writes while riding.
struct BikeUIRecord {
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> GearText;

    static constexpr auto fields() {
        return std::make_tuple(member("speedText", &BikeUIRecord::speedText),
                               member("GearText", &BikeUIRecord::GearText));
    }
};

class BikeCamera : public engine::Component {
  public:
    // --- input ---
    engine::ClipAsset squel1;  // brake squeal above speed 20
    engine::ClipAsset squel2;  // brake squeal above speed 120
    engine::Ref<engine::AudioSource> myaudio;
    int nappiskaasu = 0;   // 1: throttle and brake by buttons, 0: by the throttle stick
    float gyropower = 0;   // steering read this frame (handed to the moped with the input)
    float gyropowerb = 0;  // last signed throttle-stick value
    float gyropowerc = 0;  // lean read this frame, written only while steering by the stick
    int onkoinvertedpois = 0;

    // --- views and binding ---
    engine::Ref<engine::GameObject> target;
    engine::Ref<BikeControl> bikeScript;
    engine::Ref<engine::Rigidbody> myRigidbody;
    engine::Ref<engine::GameObject> cameratarget;
    engine::Ref<engine::GameObject> kyytilaisenpaikka;
    engine::Ref<engine::GameObject> BikerMan;
    std::vector<engine::Ref<engine::GameObject>> cameraSwitchView;
    float smooth = 0.3f;
    float distance = 5;
    float height = 1;
    float Angle = 20;
    int Switch = 0;
    int mirror = 0;
    int ready = 0;
    engine::Ref<engine::GameObject> myhelmet;
    engine::Ref<engine::GameObject> skinmesh;
    int lineOfSightMask = 0;
    float yVelocity = 0;
    float xVelocity = 0;
    engine::Vec3 direction{};

    // --- HUD, gamepad and button state ---
    BikeUIRecord BikeUI;
    engine::Ref<engine::Joystick> variableJoystick;   // throttle and brake
    engine::Ref<engine::Joystick> variableJoystick2;  // steering and lean
    int gearst = 0;
    float restTime = 0;  // seconds until the reset button works again
    int painaatakajarruanyt = 0;
    int ottaa = 0;    // the gamepad's view button is held
    int soittaa = 0;  // a brake squeal was started
    int mopo = 0;
    int nojaanyt = 0;
    int ottilahot = 0;    // the throttle snap is armed
    int gyrokaannos = 0;  // 1: steering by tilting the device
    int onkokytkinpohjas = 0;

    // Written by other parts of the game (gamepad settings, sensitivity, the ride's coins).
    int joystick = 0;
    int joystikkii = 0;
    // Scales the steering input; 1 steers as the stick or the tilt gives it.
    float sensitivy = 1;
    float roundcoins = 0;
    int maxkekespeed = 60;
    int maxkekevaihe = 1;

    void start() override;
    void update() override;
    void lateUpdate() override;

    // --- binding ---
    // Binds to the ride's moped "mopo" and starts the binding routine.
    void newtarget();
    // Binds the view points and anchors of the moped 1.5 s later and sets the camera riding.
    engine::Sequence findparts();
    // Binding in a network ride, where the moped has set target, rider and look point itself.
    void newtargetONLINE();
    // Dresses the rider and applies the helmet view's visibility.
    void teeonlinee();

    // --- operations of the ride's buttons, sliders and gamepads ---
    void BikeAccelForward(float amount);
    void BikeAccelForward22();
    void BikeAccelBack(float amount);
    void takajarruu();
    void takajarrupois();
    void BikeHandBrake(int on);
    void BikeShift(int on);
    void BikeShift2(int on);
    void shiftiiup();
    void shiftiidown();
    void clutchii();
    void clutchii2();
    void nojaataakse();
    void nojaataakse2();
    void nitro(float amount);
    void RestBike();
    void BikeStuntnew(int number);
    void openchat();
    void closeechat();
    void nappikaasu();
    void joystickkaasu();
    void gyrosteering();
    void joysticksteering();
    void vaihtaanapit(int ignored);
    void checkohjain();
    // Clears the gamepad's view-button hold a moment after a switch.
    engine::Sequence takaisin();

    // --- views ---
    void CameraSwitch();
    void mirrorii();
    void kyparaa();
    void enabloi();
    void aktivoispectaatoor();
    void suljespectaatoor();

  private:
    bool padBrake_ = false;  // the brake trigger of gamepad preset 1 was held last frame
    // Without a game controller the keys are extra fingers on the on-screen controls
    // (BikeCamera_keys.cpp): one finger per control, held while its keys are.
    struct KeyFinger {
        engine::Ref<engine::GameObject> on;  // the control it is held on
        engine::Vec2 at;                     // where it is now, in screen pixels
        bool down = false;
    };
    std::vector<KeyFinger> keyFingers_;
    void keyFingers();
    void holdFinger(size_t index, engine::GameObject* control, engine::Vec2 offset);
    // Hands the moped its input with one change made to it (a button press between frames).
    template <class Change>
    void press(Change&& change);
    // This frame's sticks, tilt or gamepad read into the input `in` being composed.
    void touchInput(BikeInput& in);
    void gamepadInput(BikeInput& in);
    void gamepadViewButtons();
    void throttleStick(BikeInput& in, float amount);
    // The throttle and brake buttons' changes to `in` (with the clutch and throttle-snap
    // messages and the brake squeal they set off).
    void throttleInto(BikeInput& in, float amount);
    void brakeInto(BikeInput& in, float amount);
    void writeHud();
    void crashView();
    void placeView();
    void chaseView();
    // The camera at the rider's head: the helmet view.
    void toHelmetAnchor();
    void showHelmet(bool on);
    void hideHelmets();
    void enableBody(bool on);
    void setRiderAnimation(bool on);
};

}  // namespace game
