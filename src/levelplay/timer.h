#pragma once
// The elapsed-time display of a level: game time since the level started, shown as
// minutes, seconds and hundredths ("01 : 05 : 25"). It stops while the game is paused.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

namespace gw {

class Timer : public Component {
  public:
    Handle<Text> timerLabel;
    float timecount = 0;  // seconds of game time since the start
    float time = 0;       // kept for scene files that set it; nothing reads it
    float starttime = 0;  // game time at the start
    int fraction = 0;     // hundredths of the current second
    int minutes = 0;
    int seconds = 0;  // of the current minute

    void Start() override;
    void Update() override;

  private:
    // The start as the engine's clock holds it: a float start loses hundredths once a run
    // has gone on for hours.
    double start_ = 0;
};

}  // namespace gw
