/*
 * Turns SDL events and device readings into the engine's raw input and device state. Each poll()
 * first walks the events PlatformEvents collected this frame, which give pointers, keys, text and
 * controller connections, and then samples the controllers and sensors directly. Positions are
 * converted to pixels with y growing upwards, using the size held by Screen. If SDL fails to
 * start, ok stays false and the other methods return early, leaving the device state at its
 * defaults.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/input/key_tilt.h"
#include "engine/input/platform_queue.h"
#include "engine/input/screen.h"

namespace engine {

namespace {
// Lower-casing SDL's names gives the spelling the input configuration uses: "Left Ctrl" becomes
// "left ctrl". The cast to unsigned char is needed because tolower is undefined for negative
// values, which bytes of non-ASCII names can be.
std::string keyName(SDL_Keycode k) {
    std::string n = SDL_GetKeyName(k);
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
}

float axisUnit(Sint16 v) {
    // The Sint16 range is lopsided: -32768 / 32767 falls just below -1, so the clamp is what keeps
    // the result within -1..1.
    return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}
}  // namespace

struct SdlInput::Impl {
    // Both are references, so the screen and the event reader must outlive this backend.
    Screen& screen;
    PlatformEvents& events;
    bool ok = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads;  // instance id -> controller
    // The map sorts by instance id, so this list keeps the order that gamepad indices follow.
    // addPad and removePad change the two together; an id found here must have an entry in pads.
    std::vector<SDL_JoystickID> order;                   // connection order
    SDL_Sensor* accel = nullptr;
    SDL_Sensor* gyro = nullptr;
    bool tiltLeft = false, tiltRight = false;
    KeyTilt tilt;

    Impl(Screen& s, PlatformEvents& e) : screen(s), events(e) {}

    // Mouse events come in window units from the top left, which differ from pixels on a
    // high-density display. In a 640 x 360 window with 1280 x 720 pixels, (100, 50) scales to
    // (200, 100) and flips to (200, 620). An unknown window or a zero size leaves the scale at 1.
    Vec2 windowToScreen(Uint32 windowId, float x, float y) const {
        SDL_Window* w = SDL_GetWindowFromID(windowId);
        float sx = 1, sy = 1;
        if (w) {
            int ww = 0, wh = 0, pw = 0, ph = 0;
            SDL_GetWindowSize(w, &ww, &wh);
            SDL_GetWindowSizeInPixels(w, &pw, &ph);
            if (ww > 0 && wh > 0) {
                sx = static_cast<float>(pw) / static_cast<float>(ww);
                sy = static_cast<float>(ph) / static_cast<float>(wh);
            }
        }
        return {x * sx, static_cast<float>(screen.height()) - y * sy};
    }

    // Opens the first sensor of the type, or returns null when there is none. The caller owns the
    // handle and must close it.
    SDL_Sensor* openSensor(SDL_SensorType type) {
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == type) return SDL_SensorOpen(i);
        return nullptr;
    }

    // Takes a device index, which is what SDL's added event carries; the removed event carries the
    // instance id that removePad expects. The two are not interchangeable.
    void addPad(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) return;
        SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
        if (!c) return;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        // SDL counts opens of one controller, so when it is already listed this extra open is
        // closed again and the first handle stays valid.
        if (pads.count(id)) {
            SDL_GameControllerClose(c);
            return;
        }
        pads[id] = c;
        order.push_back(id);
    }
    void removePad(SDL_JoystickID id) {
        auto it = pads.find(id);
        if (it == pads.end()) return;
        SDL_GameControllerClose(it->second);
        pads.erase(it);
        std::erase(order, id);
    }
};

SdlInput::SdlInput(Screen& screen, PlatformEvents& events)
    : impl_(std::make_unique<Impl>(screen, events)) {
    Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;
    if (SDL_InitSubSystem(flags) != 0) {
        log("input: SDL could not start (", SDL_GetError(), "); no input devices");
        return;
    }
    impl_->ok = true;
    // The accelerometer stays open for the backend's whole life; the gyroscope is opened only on
    // request.
    impl_->accel = impl_->openSensor(SDL_SENSOR_ACCEL);
}

// Devices are closed before their subsystems are released, with the same flags the constructor
// started.
SdlInput::~SdlInput() {
    if (!impl_->ok) return;
    for (auto& [id, c] : impl_->pads) SDL_GameControllerClose(c);
    if (impl_->accel) SDL_SensorClose(impl_->accel);
    if (impl_->gyro) SDL_SensorClose(impl_->gyro);
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

void SdlInput::setGyroEnabled(bool on) {
    if (!impl_->ok) return;
    if (on && !impl_->gyro) impl_->gyro = impl_->openSensor(SDL_SENSOR_GYRO);
    if (!on && impl_->gyro) {
        SDL_SensorClose(impl_->gyro);
        impl_->gyro = nullptr;
        // The poll no longer writes the rate once the sensor is closed, so the last reading is
        // zeroed here or it would look like a lasting rotation.
        state_.rotationRate = {};
    }
}

void SdlInput::poll(RawInput& raw) {
    Impl& m = *impl_;
    if (!m.ok) return;
    // The frame's events, read from the platform by PlatformEvents before the input's turn.
    for (const SDL_Event& e : m.events.queue().events) {
        switch (e.type) {
            case SDL_QUIT:
                state_.quitRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int pw = 0, ph = 0;
                    // Asks for the size in pixels, since the event itself reports window units.
                    SDL_GetWindowSizeInPixels(SDL_GetWindowFromID(e.window.windowID), &pw, &ph);
                    m.screen.setSize(pw, ph);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, seen below
                // SDL gives finger positions as fractions of the window from the top left: (0.25,
                // 0.25) on a 1280 x 720 screen becomes (320, 540).
                Vec2 p{e.tfinger.x * static_cast<float>(m.screen.width()),
                       (1.0f - e.tfinger.y) * static_cast<float>(m.screen.height())};
                auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Down
                            : e.type == SDL_FINGERUP ? PointerEvent::Up
                                                     : PointerEvent::Move;
                // Finger ids are 64-bit; the low bits keep them apart on any real device.
                int id = static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
                // The masked id is never negative, so a finger cannot be taken for the mouse's
                // touch id of -1.
                raw.pointers.push_back({kind, id, p});
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a touch, seen above
                state_.mousePosition =
                    m.windowToScreen(e.motion.windowID, static_cast<float>(e.motion.x),
                                     static_cast<float>(e.motion.y));
                // The position follows every real mouse motion, but a touch moves only while the
                // left button is held.
                if (e.motion.state & SDL_BUTTON_LMASK)
                    raw.pointers.push_back(
                        {PointerEvent::Move, Touch::kMouseId, state_.mousePosition});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                state_.mousePosition =
                    m.windowToScreen(e.button.windowID, static_cast<float>(e.button.x),
                                     static_cast<float>(e.button.y));
                raw.pointers.push_back(
                    {e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Down : PointerEvent::Up,
                     Touch::kMouseId, state_.mousePosition});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is dropped, so a held key gives one down event and one up event.
                if (e.key.repeat) break;
                bool down = e.type == SDL_KEYDOWN;
                raw.keys.push_back({keyName(e.key.keysym.sym), down});
                if (e.key.keysym.sym == SDLK_LEFT) m.tiltLeft = down;
                if (e.key.keysym.sym == SDLK_RIGHT) m.tiltRight = down;
                break;
            }
            case SDL_TEXTINPUT:
                // Appended, as several text events can arrive in one frame.
                raw.text += e.text.text;
                break;
            case SDL_CONTROLLERDEVICEADDED:
                m.addPad(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                m.removePad(e.cdevice.which);
                break;
            default:
                break;
        }
    }

    // Rebuilt on every poll from the current controller state, so a removed controller disappears
    // at once and the later ones move down an index.
    state_.gamepads.clear();
    for (SDL_JoystickID id : m.order) {
        SDL_GameController* c = m.pads[id];
        Gamepad p;
        const char* name = SDL_GameControllerName(c);
        p.name = name ? name : "Controller";
        // The casts rely on PadAxis and PadButton listing their values in the same order as SDL's
        // enums; reordering either would swap controls without a compile error.
        for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a) {
            float v =
                axisUnit(SDL_GameControllerGetAxis(c, static_cast<SDL_GameControllerAxis>(a)));
            // Triggers come after the sticks in PadAxis, so this test picks them out and keeps
            // them in 0..1.
            p.axes[a] = a >= static_cast<int>(PadAxis::TriggerLeft) ? std::max(0.0f, v) : v;
        }
        for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
            p.buttons[b] =
                SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)) != 0;
        state_.gamepads.push_back(std::move(p));
    }

    // SDL reports metres a second squared pointing away from the ground; the game reads g
    // towards it, so a phone lying flat reads (0, 0, -1).
    if (m.accel) {
        float v[3] = {0, 0, 0};
        // A device at rest on its back gives about +9.81 on z, which becomes -1. If the read
        // fails, the previous value stays.
        if (SDL_SensorGetData(m.accel, v, 3) == 0)
            state_.acceleration = Vec3{v[0], v[1], v[2]} * (-1.0f / SDL_STANDARD_GRAVITY);
    } else {
        // Without an accelerometer the arrow keys tilt the device, one step per poll: right held
        // for three polls gives 3/60, or 0.05 g. An extra poll in a frame would speed up the tilt.
        state_.acceleration = {m.tilt.step(m.tiltLeft, m.tiltRight), 0, -1};
    }
    if (m.gyro) {
        float v[3] = {0, 0, 0};
        if (SDL_SensorGetData(m.gyro, v, 3) == 0) state_.rotationRate = {v[0], v[1], v[2]};
    }
}

}  // namespace engine
