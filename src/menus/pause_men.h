#pragma once
// The level's pause menu. It sits on the object of the driving input: it fades the level
// in, then pauses (time scale 0) and resumes it, retries the level and leaves for the garage.
// Escape pauses and, while paused, resumes. Resuming brings back only what was showing when
// the game paused: a level that ended behind the pause panel keeps its controls away.

#include <string>

#include "machine/input_type.h"
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace gw {

class PauseMen : public Component {
  public:
    Handle<GameObject> PauseMenu;
    Handle<GameObject> mobileControlls;
    Handle<GameObject> startFade;
    Handle<Text> LoadingText;
    std::string garageName = "Garage";
    // Seconds of game time before the fade-in overlay goes and pausing is allowed.
    float fadeTime = 3;
    bool started = false;

    void Pause();
    void Resume();
    void Retry();
    void Exit();
    void SetTrue(GameObject* target);
    void SetFalse(GameObject* target);

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    Routine FadeIn();
    // True when the driving input on this object is in that mode; false without one.
    bool DrivingInputIs(InputType mode) const;
    void ShowPleaseWait();

    bool paused_ = false;
    // Whether the on-screen controls were up when the game paused; Resume without a pause
    // shows them.
    bool controlsShownAtPause_ = true;
};

}  // namespace gw
