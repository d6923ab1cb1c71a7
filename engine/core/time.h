#pragma once
// The game's clocks. Frames run 60 a real second; game time is real time times the time scale.
#include <cstdint>

namespace engine {

struct Time {
    static constexpr float kFrameRate = 60.0f;
    static constexpr float kRealFrame = 1.0f / kFrameRate;

    int64_t frameCount = 0;      // frames run so far
    int64_t fixedStepCount = 0;  // physics steps run so far
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;  // game seconds per physics step
    int maxStepsPerFrame = 8;      // beyond this a frame drops steps: game time slows down
    int targetFrameRate = 60;

    // Game seconds of the current step: the frame's scaled time in frame callbacks,
    // fixedDeltaTime inside physics steps.
    float deltaTime = 0.0f;
    float unscaledDeltaTime = kRealFrame;
    double time = 0.0;          // game seconds since the engine started
    double unscaledTime = 0.0;  // real seconds of frames run
    double sceneStartTime = 0.0;
    bool inFixedStep = false;

    double timeSinceLevelLoad() const { return time - sceneStartTime; }
    float frameDeltaTime() const { return kRealFrame * timeScale; }
};

}  // namespace engine
