#pragma once
// Game clocks. Game time and frame time follow the time scale (0 stops them and every wait
// on them); unscaled time runs on. Read through the static accessors while an Engine runs.

namespace gw {

struct TimeState {
    double time = 0;          // game time, seconds
    double unscaledTime = 0;  // wall time of the run, seconds
    double fixedTime = 0;     // game time of the last fixed step
    float deltaTime = 0;      // this frame's game time
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    int frameCount = 0;
    bool inFixedStep = false;  // deltaTime reads the fixed step inside FixedUpdate
};

class Time {
  public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static float fixedTime();
    static int frameCount();
};

}  // namespace gw
