#pragma once
// The clock texts of the game: "MM:SS" for the level clock, the finish panel's best and
// current time and the level selection's best times, and "MM : SS : HH" for the elapsed-time
// display of a cargo or route level.

#include <string>

namespace gw {

// Whole minutes and the seconds rounded down, each two digits or more ("03:07" for 3 min
// 7.4 s, "12:05"). Values below 0 show as 00: the clock's last step can overshoot zero by
// a fraction of a frame, and that must not read "0-1".
std::string TimeText(float minutes, float seconds);

// Minutes, seconds and hundredths, each two digits or more, spaced out ("01 : 05 : 25");
// minutes are not wrapped into hours ("60 : 00 : 00").
std::string ElapsedTimeText(int minutes, int seconds, int hundredths);

}  // namespace gw
