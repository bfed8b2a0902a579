/*
 * Measures game time from Start and rewrites the label on every Update. The parts are worked out
 * afresh from the total each time, so no rounding error builds up from frame to frame.
 */
#include "levelplay/timer.h"

#include <cmath>

#include "levelplay/scene_refs.h"
#include "levelplay/time_text.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

void Timer::Start() {
    start_ = engine().time().time;
    starttime = static_cast<float>(start_);
}

void Timer::Update() {
    // Subtract as double first, then narrow: the difference is small enough for a float to keep
    // its hundredths.
    timecount = static_cast<float>(engine().time().time - start_);
    // For 65.25 s: 65.25 / 60 floors to 1, the remainder is 5, and 6525 mod 100 leaves 25.
    minutes = static_cast<int>(std::floor(timecount / 60));
    seconds = static_cast<int>(std::floor(std::fmod(timecount, 60.0f)));
    fraction = static_cast<int>(std::floor(std::fmod(timecount * 100, 100.0f)));
    SetText(timerLabel, ElapsedTimeText(minutes, seconds, fraction));
}

GW_REGISTER_COMPONENT(Timer) {
    t.field("timerLabel", &Timer::timerLabel)
        .field("timecount", &Timer::timecount)
        .field("time", &Timer::time)
        .field("starttime", &Timer::starttime)
        .field("fraction", &Timer::fraction)
        .field("minutes", &Timer::minutes)
        .field("seconds", &Timer::seconds);
}

}  // namespace gw
