#pragma once
// The clock texts of the game: "MM:SS" for the level clock, the finish panel's best and
// current time and the level selection's best times.

#include <string>

namespace gw {

// Whole minutes and the seconds rounded down, each two digits or more ("03:07" for 3 min
// 7.4 s, "12:05"). Values below 0 show as 00: the clock's last step can overshoot zero by
// a fraction of a frame, and that must not read "0-1".
std::string TimeText(float minutes, float seconds);

}  // namespace gw
